#pragma once

#include "common/ui/Style.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace pvx {

// The colours, fonts and small widgets the settings sheet's cards are made of.
namespace settingsparts {

using Style::rgba;
using Style::white;
using Style::withAlpha;

QColor linkColour();

QColor appBadgeColour();

QColor legalDatabaseBadgeColour();

QFont pixelFont(int size, QFont::Weight weight, bool monospaced = false);

void setTextColour(QWidget *widget, const QColor &colour);

QLabel *textLabel(const QString &text, const QFont &font, const QColor &colour, QWidget *parent,
                  const QString &name = {});

// The card-title style: small bold monospaced capitals, faint, spaced out. Capitals with accents
// get a few pixels above them so their marks are not cut.
QLabel *cardTitle(const QString &text, QWidget *parent, const QString &name);

QPixmap tintedSymbol(const QString &symbol, const QColor &colour, int size);

void styleBadge(QLabel *badge, const QColor &colour);

QPushButton *linkButton(const QString &name, QWidget *parent);

// A row of the About card: the label, a flexible space, the value; 6 pixels above and below.
QLabel *aboutRow(QVBoxLayout *card, QWidget *value, const QString &labelName, QWidget *parent);

QPixmap roundedIcon(const QPixmap &source, int side, double radius);

// A filled rounded rectangle: the top bar, the separators and the status dots.
class Fill : public QWidget
{
public:
    Fill(const QColor &colour, int height, double radius, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_colour;
    double m_radius;
};

// A status dot of 8 pixels.
QWidget *dot(const QColor &colour, QWidget *parent);

// The frame of every card: white at 0.06 in a rounded rectangle with a faint rim, content padded 16.
class SheetCard : public QWidget
{
public:
    SheetCard(const QString &name, int spacing, QWidget *parent);

    QVBoxLayout *content() const { return m_layout; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_layout;
};

}  // namespace settingsparts

}  // namespace pvx
