#pragma once

#include "crossref/UCCCrossRefDirection.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

class QFrame;
class QLabel;
class QVariantAnimation;

namespace pvx {

// The cross-reference window's shared look: the modes' accents and symbols, its fonts and colours,
// and the small pieces every pane uses (captions, notices, dividers, the spinner).
namespace CrossRefStyle {

QColor modeAccent(UCCCrossRefDirection direction);
QString modeSymbol(UCCCrossRefDirection direction);
// The case name, for object names ("crossRefTab_uccToGenf").
QString caseName(UCCCrossRefDirection direction);

// The desktop's accent (selection) colour and the secondary text colour of the dark window.
QColor accent();
QColor secondary();
// The window's background and the lists' (control) background.
QColor windowBackground();
QColor controlBackground();

QFont font(int pixels, QFont::Weight weight = QFont::Normal);
QFont monospaced(int pixels, QFont::Weight weight = QFont::Normal);
// The caption and smaller caption fonts of notices and side texts.
QFont caption();
QFont caption2();

// A label for outside text: plain text only (a paragraph from the database is never read as markup).
QLabel *plainLabel(const QString &objectName, const QFont &font, const QColor &colour, QWidget *parent);
// A pane's caption: 11 px semibold in the secondary colour.
QLabel *captionLabel(const QString &objectName, QWidget *parent);
// A one-pixel line across a pane.
QFrame *divider(QWidget *parent);

}  // namespace CrossRefStyle

// A small indeterminate ring in the accent, `side` pixels square; it turns while animations are on.
class CrossRefSpinner : public QWidget
{
    Q_OBJECT

public:
    CrossRefSpinner(int side, const QString &objectName, QWidget *parent);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QVariantAnimation *m_turn = nullptr;
    double m_angle = 0;
};

}  // namespace pvx
