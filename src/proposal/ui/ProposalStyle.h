#pragma once

#include "common/ui/Style.h"

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace pvx::proposalstyle {

// The colours of the legal workflow on the dark appearance: purple is its accent, PRO is orange
// and CONTRA blue wherever the screen colours by position.
QColor purple();
QColor orange();
QColor blue();
QColor green();
QColor yellow();
QColor red();
QColor secondary();
QColor controlBackground();
QColor textBackground();
QColor windowBackground();

// A colour as a style-sheet value at the opacity given.
using Style::css;

// The system font at a size in points (drawn as pixels), with a weight.
QFont font(double size, QFont::Weight weight = QFont::Normal, bool italic = false);

// A label in the font and colour given.
QLabel *label(const QString &text, double size, QFont::Weight weight, const QColor &color, QWidget *parent = nullptr);
void styleLabel(QLabel *label, double size, QFont::Weight weight, const QColor &color, double opacity = 1.0);

// A borderless button with a rounded background; the style sheet covers its fill, border, text
// colour and padding.
QPushButton *flatButton(const QString &objectName, QWidget *parent = nullptr);
void styleFlatButton(QPushButton *button, const QColor &fill, const QColor &border, const QColor &text, int radius,
                     int padV, int padH, double size, QFont::Weight weight, bool alignLeft = false);

}  // namespace pvx::proposalstyle
