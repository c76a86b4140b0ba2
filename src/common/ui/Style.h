#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QAbstractButton;
class QFrame;
class QProgressBar;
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

// Named looks for one widget. Their rules name the widget by its object name, so a look never spills
// onto the labels and buttons laid out inside it; a widget without a name is named by its class,
// which also reaches children of that class. An invalid
// colour leaves its property out unless said otherwise.

// The selector that picks this widget: "#objectName", or its class ("QLabel", "pvx--PillButton").
QString selectorOf(const QWidget *widget);

// A line or other plain strip of colour, without a frame.
void setLine(QWidget *widget, const QColor &colour);

// A card, panel, row or box: a fill, rounded corners (none written where `radius` is negative) and a
// one-pixel solid border ("border: none" where `border` is invalid).
void setRoundedBox(QWidget *widget, const QColor &fill, int radius, const QColor &border = {});

// A drop area: no fill, a dashed border one and a half pixels wide, rounded corners.
void setDashedBox(QWidget *widget, const QColor &border, int radius);

// A tag, badge or chip: coloured text on a fill with rounded corners, padding (CSS, "2px 6px") and,
// where given, a one-pixel border.
void setTag(QWidget *widget, const QColor &text, const QColor &fill, int radius, const QString &padding = {},
            const QColor &border = {});

// A left-to-right (or, when `diagonal`, top-left to bottom-right) gradient as a sheet value.
QString linearGradient(const QColor &from, const QColor &to, bool diagonal = false);
// A box filled with such a gradient, rounded, with a one-pixel border ("none" where invalid).
void setGradientBox(QWidget *widget, const QColor &from, const QColor &to, int radius, const QColor &border = {},
                    bool diagonal = false);

// A button's look: fill ("transparent" where invalid), a one-pixel border ("none" where invalid),
// corners, padding and text, and the fills and colours of its states.
struct ButtonLook
{
    QColor text;
    QColor fill;
    QString gradient;  // a `linearGradient` that fills instead of `fill`
    QColor border;
    int radius = -1;
    QString padding;
    int fontWeight = 0;  // 0: the button's font decides
    bool alignLeft = false;
    QColor hoverFill;
    QColor pressedFill;
    QColor checkedFill;
    QColor checkedText;
    QColor disabledFill;
    QColor disabledText;
};
void setButtonLook(QAbstractButton *button, const ButtonLook &look);
// A button that is its text or icon alone: no frame, no fill.
void setTextButton(QAbstractButton *button, const QColor &text = {}, const QString &padding = {});
// A filled button with rounded corners and no frame.
void setFilledButton(QAbstractButton *button, const QColor &text, const QColor &fill, int radius,
                     const QString &padding, const QColor &pressedFill = {});
// A button that opens a menu, drawn as a rounded fill without the menu arrow.
void setMenuButton(QAbstractButton *button, const QColor &fill, int radius, const QColor &border = {});
// The same with a sheet value as its background (a `linearGradient`).
void setMenuButton(QAbstractButton *button, const QString &background, int radius, const QColor &border = {});

// A text field (line edit, plain or rich text editor): fill, one-pixel border ("none" where invalid),
// corners, padding, text colour and the border's colour while it has focus.
void setTextField(QWidget *field, const QColor &fill, const QColor &border, int radius, const QString &padding = {},
                  const QColor &text = {}, const QColor &focusBorder = {});

// A thin progress bar: a track and a chunk with the same rounded corners.
void setProgressBar(QProgressBar *bar, const QColor &track, const QColor &chunk, int radius);

// A caption's text colour, and its pixel size and weight where given (0: the widget's font), on
// no background when `transparent`.
void setCaption(QWidget *label, const QColor &text, int pixels = 0, int weight = 0, bool transparent = true);

// A list, page or editor that lets its parent's background through, without a frame when `frameless`.
void setTransparentView(QWidget *view, bool frameless = false);

}  // namespace pvx::Style
