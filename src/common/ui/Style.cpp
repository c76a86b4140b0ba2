/*
 * Turns colours, sizes and flags into Qt style sheets and sets them on widgets. The setters from
 * setLine() on build their sheets from Rule, which leaves out a declaration without a value, so an
 * optional colour can be passed as an invalid QColor. Their rules are addressed through
 * selectorOf(), so a widget's object name should be final before one of them runs: after a rename,
 * a rule written for the old name no longer matches. Setting a sheet replaces the widget's
 * previous one, so of two such calls on the same widget just the later one counts.
 */
#include "common/ui/Style.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>

namespace pvx::Style {

QColor withAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(float(alpha));
    return colour;
}

QColor scaledAlpha(QColor colour, double factor)
{
    // Multiplies the alpha the colour already has: 0.5 scaled by 0.5 gives 0.25, where withAlpha()
    // would give 0.5.
    colour.setAlphaF(float(colour.alphaF() * factor));
    return colour;
}

QColor white(double alpha)
{
    return withAlpha(Qt::white, alpha);
}

QString rgba(const QColor &colour)
{
    // The alpha is written as a step from 0 to 255 here, while the overload below and css() write
    // a fraction.
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(colour.alpha());
}

QString rgba(const QColor &colour, double alpha)
{
    // The opacity comes from the argument alone and the colour's own alpha is ignored; 0.5 is
    // written as 0.50.
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(alpha, 0, 'f', 2);
}

QString css(const QColor &colour, double opacity)
{
    // The opacity scales the colour's own alpha rather than replacing it: a half-clear colour at
    // opacity 0.5 is written with 0.250.
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(colour.alphaF() * opacity, 0, 'f', 3);
}

QFont pixelFont(int pixels, QFont::Weight weight)
{
    return pixelFont(QApplication::font(), pixels, weight);
}

QFont pixelFont(const QFont &base, int pixels, QFont::Weight weight)
{
    // Works on a copy, so the family and the other traits of the base font carry over and the
    // caller's font is untouched.
    QFont font(base);
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

void setTextColour(QWidget *widget, const QColor &colour)
{
    // Both roles are set so that one call serves labels, which draw their text in WindowText, and
    // buttons, which use ButtonText. The other roles keep their colours.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

void setTransparent(QWidget *widget)
{
    // A sheet without a selector also applies to the widget's children, which turn transparent too
    // unless a sheet of their own says otherwise.
    widget->setStyleSheet(QStringLiteral("background: transparent;"));
}

void setTransparentScrollArea(QScrollArea *area)
{
    // The selector confines the rule to scroll areas, so it does not spread to other kinds of
    // widget inside.
    area->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
}

void setBorderless(QPushButton *button)
{
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
}

void setFill(QWidget *widget, const QColor &colour)
{
    widget->setStyleSheet(QStringLiteral("background: %1;").arg(rgba(colour)));
}

void setTransparentText(QWidget *widget, const QColor &colour)
{
    widget->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(rgba(colour)));
}

QFrame *hairline(const QColor &colour, double alpha, QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    // Without a border the frame shape draws nothing of its own, and the background fills the
    // one-pixel height as the line.
    line->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(rgba(colour, alpha)));
    return line;
}

namespace {

// A colour as a sheet value; fully clear is written "transparent". A partial opacity that is a whole
// step of 255 is written as that step (a fraction of three decimals could come back one step lower),
// except 1, which the sheet parser would read as the fraction 1.0.
QString paint(const QColor &colour)
{
    if (colour.alpha() == 0)
        return QStringLiteral("transparent");
    // Qt keeps alpha in 16 bits, where the 8-bit step s is s times 257, so a remainder of 0 marks
    // a whole step. Step 128 is stored as 32896 and written as 128; an alpha set as the fraction
    // 0.5 is stored as 32768, falls between two steps and is written by css() as 0.500.
    if (colour.rgba64().alpha() % 257 == 0 && colour.alpha() > 1 && colour.alpha() < 255)
        return rgba(colour);
    return css(colour);
}

QString borderValue(const QColor &border)
{
    // An invalid colour gives the word none rather than an empty string, which Rule would drop,
    // leaving the border to the widget's style.
    return border.isValid() ? QStringLiteral("1px solid %1").arg(css(border)) : QStringLiteral("none");
}

// One rule: the declarations that have a value, in the order given.
class Rule
{
public:
    explicit Rule(QString selector) : m_text(std::move(selector) + QStringLiteral(" {")) {}

    Rule &add(const char *property, const QString &value)
    {
        // An empty value drops the whole declaration, so callers can chain optional ones without
        // branching.
        if (!value.isEmpty())
            m_text += QStringLiteral(" %1: %2;").arg(QLatin1String(property), value);
        return *this;
    }
    Rule &colour(const char *property, const QColor &colour)
    {
        // An invalid colour is skipped, but a valid one that is fully clear is written as
        // transparent and so still overrides a background from elsewhere.
        return colour.isValid() ? add(property, paint(colour)) : *this;
    }
    // Zero is a value of its own, for square corners; a negative radius leaves the property out.
    Rule &radius(int pixels) { return pixels >= 0 ? add("border-radius", QStringLiteral("%1px").arg(pixels)) : *this; }
    // The closing brace goes on a copy, so m_text stays open for further declarations.
    QString text() const { return m_text + QStringLiteral(" }"); }

private:
    QString m_text;
};

}  // namespace

// A name that is a plain identifier gives an id selector. Any other name, an empty one included,
// falls back to the class, with the colons replaced as Qt's sheets require: pvx::PillButton
// becomes pvx--PillButton. The class form is wider, as it also matches children of that class or
// of one derived from it.
QString selectorOf(const QWidget *widget)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_-]*$"));
    const QString name = widget->objectName();
    if (identifier.match(name).hasMatch())
        return QLatin1Char('#') + name;
    return QString::fromLatin1(widget->metaObject()->className()).replace(QStringLiteral("::"), QStringLiteral("--"));
}

void setLine(QWidget *widget, const QColor &colour)
{
    widget->setStyleSheet(
        Rule(selectorOf(widget)).colour("background", colour).add("border", QStringLiteral("none")).text());
}

void setRoundedBox(QWidget *widget, const QColor &fill, int radius, const QColor &border)
{
    widget->setStyleSheet(
        Rule(selectorOf(widget)).colour("background", fill).add("border", borderValue(border)).radius(radius).text());
}

void setDashedBox(QWidget *widget, const QColor &border, int radius)
{
    widget->setStyleSheet(Rule(selectorOf(widget))
                              .add("background", QStringLiteral("transparent"))
                              .add("border", QStringLiteral("1.5px dashed %1").arg(paint(border)))
                              .radius(radius)
                              .text());
}

void setTag(QWidget *widget, const QColor &text, const QColor &fill, int radius, const QString &padding,
            const QColor &border)
{
    // Without a border colour no border is declared at all, unlike in setRoundedBox(), where
    // borderValue() writes none.
    widget->setStyleSheet(Rule(selectorOf(widget))
                              .colour("color", text)
                              .colour("background", fill)
                              .add("border", border.isValid() ? borderValue(border) : QString())
                              .radius(radius)
                              .add("padding", padding)
                              .text());
}

QString linearGradient(const QColor &from, const QColor &to, bool diagonal)
{
    // The coordinates are fractions of the box: y2 at 0 runs the gradient from left to right, y2
    // at 1 from the top-left corner to the bottom-right one.
    return QStringLiteral("qlineargradient(x1:0, y1:0, x2:1, y2:%1, stop:0 %2, stop:1 %3)")
        .arg(diagonal ? 1 : 0)
        .arg(paint(from), paint(to));
}

void setGradientBox(QWidget *widget, const QColor &from, const QColor &to, int radius, const QColor &border,
                    bool diagonal)
{
    widget->setStyleSheet(Rule(selectorOf(widget))
                              .add("background", linearGradient(from, to, diagonal))
                              .add("border", borderValue(border))
                              .radius(radius)
                              .text());
}

void setButtonLook(QAbstractButton *button, const ButtonLook &look)
{
    // The background is the gradient if there is one, else a valid fill, else transparent. A
    // weight of 0 or less writes no weight, so the button's font decides.
    const QString selector = selectorOf(button);
    QString sheet = Rule(selector)
                        .add("color", look.text.isValid() ? paint(look.text) : QString())
                        .add("background",
                             !look.gradient.isEmpty()  ? look.gradient
                                 : look.fill.isValid() ? paint(look.fill)
                                                       : QStringLiteral("transparent"))
                        .add("border", borderValue(look.border))
                        .radius(look.radius)
                        .add("padding", look.padding)
                        .add("font-weight", look.fontWeight > 0 ? QString::number(look.fontWeight) : QString())
                        .add("text-align", look.alignLeft ? QStringLiteral("left") : QString())
                        .text();
    // Appends one more rule to the sheet for a state that has a colour of its own; with neither
    // colour valid there is no rule, and the base look stays.
    const auto state = [&](const char *pseudo, const QColor &fill, const QColor &text) {
        if (fill.isValid() || text.isValid())
            sheet += QLatin1Char(' ')
                + Rule(selector + QLatin1Char(':') + QLatin1String(pseudo))
                      .colour("background", fill)
                      .colour("color", text)
                      .text();
    };
    // The order matters: between rules of equal weight the later one wins. A button under the
    // mouse that is also pressed takes the pressed fill, and a checked one keeps its checked fill
    // while hovered.
    state("hover", look.hoverFill, {});
    state("pressed", look.pressedFill, {});
    state("checked", look.checkedFill, look.checkedText);
    state("disabled", look.disabledFill, look.disabledText);
    button->setStyleSheet(sheet);
}

void setTextButton(QAbstractButton *button, const QColor &text, const QString &padding)
{
    // Fields not named here keep the defaults of ButtonLook. The named ones have to follow the
    // order in which the struct declares them.
    setButtonLook(button, {.text = text, .padding = padding});
}

void setFilledButton(QAbstractButton *button, const QColor &text, const QColor &fill, int radius,
                     const QString &padding, const QColor &pressedFill)
{
    setButtonLook(button,
                  {.text = text, .fill = fill, .radius = radius, .padding = padding, .pressedFill = pressedFill});
}

void setMenuButton(QAbstractButton *button, const QColor &fill, int radius, const QColor &border)
{
    // The string overload does the work, since it can also take a gradient from linearGradient()
    // as the background.
    setMenuButton(button, paint(fill), radius, border);
}

void setMenuButton(QAbstractButton *button, const QString &background, int radius, const QColor &border)
{
    // The second rule removes the arrow Qt draws on a button with a menu; the zero width gives its
    // room back to the label.
    const QString selector = selectorOf(button);
    button->setStyleSheet(
        Rule(selector).add("background", background).add("border", borderValue(border)).radius(radius).text()
        + QLatin1Char(' ')
        + Rule(selector + QStringLiteral("::menu-indicator"))
              .add("image", QStringLiteral("none"))
              .add("width", QStringLiteral("0"))
              .text());
}

void setTextField(QWidget *field, const QColor &fill, const QColor &border, int radius, const QString &padding,
                  const QColor &text, const QColor &focusBorder)
{
    const QString selector = selectorOf(field);
    QString sheet = Rule(selector)
                        .colour("background", fill)
                        .add("border", borderValue(border))
                        .radius(radius)
                        .add("padding", padding)
                        .colour("color", text)
                        .text();
    // Focus changes just the colour of the border from the base rule, so the text does not shift.
    // It needs a valid border colour to show, as there is otherwise no line to recolour.
    if (focusBorder.isValid())
        sheet +=
            QLatin1Char(' ') + Rule(selector + QStringLiteral(":focus")).colour("border-color", focusBorder).text();
    field->setStyleSheet(sheet);
}

void setProgressBar(QProgressBar *bar, const QColor &track, const QColor &chunk, int radius)
{
    // The filled part is a subcontrol with a rule of its own; it gets the same radius so that its
    // ends follow the track's.
    const QString selector = selectorOf(bar);
    bar->setStyleSheet(
        Rule(selector).colour("background", track).add("border", QStringLiteral("none")).radius(radius).text()
        + QLatin1Char(' ')
        + Rule(selector + QStringLiteral("::chunk")).colour("background", chunk).radius(radius).text());
}

void setCaption(QWidget *label, const QColor &text, int pixels, int weight, bool transparent)
{
    // A size or weight of 0 or less is left out, and the label's own font then decides it.
    label->setStyleSheet(Rule(selectorOf(label))
                             .colour("color", text)
                             .add("font-size", pixels > 0 ? QStringLiteral("%1px").arg(pixels) : QString())
                             .add("font-weight", weight > 0 ? QString::number(weight) : QString())
                             .add("background", transparent ? QStringLiteral("transparent") : QString())
                             .text());
}

void setTransparentView(QWidget *view, bool frameless)
{
    // With frameless off the border is not mentioned, so this sheet leaves it undecided.
    view->setStyleSheet(Rule(selectorOf(view))
                            .add("background", QStringLiteral("transparent"))
                            .add("border", frameless ? QStringLiteral("none") : QString())
                            .text());
}

}  // namespace pvx::Style
