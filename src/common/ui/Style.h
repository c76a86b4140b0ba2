#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QFrame;
class QPushButton;
class QScrollArea;
class QWidget;

namespace pvx::Style {

// The small colour, font and style-sheet pieces that the screens share, so each is written once.

// The colour with its opacity replaced.
QColor withAlpha(QColor colour, double alpha);
// The colour with its opacity multiplied by a factor.
QColor scaledAlpha(QColor colour, double factor);
// White at an opacity (the foregrounds and faint fills of the dark window).
QColor white(double alpha = 1.0);

// A colour in style-sheet form with its opacity as a whole number 0-255: "rgba(r, g, b, a)".
QString rgba(const QColor &colour);
// A colour in style-sheet form with the given opacity written as a fraction with two decimals.
QString rgba(const QColor &colour, double alpha);

// A colour in style-sheet form with its opacity multiplied by a factor, as a fraction with three
// decimals: "rgba(r,g,b,a)".
QString css(const QColor &colour, double opacity = 1.0);

// The application font at a pixel size and weight (or the given font, resized).
QFont pixelFont(int pixels, QFont::Weight weight = QFont::Normal);
QFont pixelFont(const QFont &base, int pixels, QFont::Weight weight = QFont::Normal);

// Sets the widget's text colour through its palette (window and button text), which wins over the
// colour the widget's style would pick.
void setTextColour(QWidget *widget, const QColor &colour);

// Named style sheets.
// A widget that lets its parent's background through.
void setTransparent(QWidget *widget);
// A scroll area with no background of its own.
void setTransparentScrollArea(QScrollArea *area);
// A push button without frame or fill: the text or icon alone.
void setBorderless(QPushButton *button);
// A widget filled with one colour.
void setFill(QWidget *widget, const QColor &colour);
// A text in one colour on no background.
void setTransparentText(QWidget *widget, const QColor &colour);

// A one-pixel horizontal line in a colour at an opacity.
QFrame *hairline(const QColor &colour, double alpha, QWidget *parent);

}  // namespace pvx::Style
