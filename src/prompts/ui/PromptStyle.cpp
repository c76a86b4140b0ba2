/*
 * Builds the small styled widgets of the prompt screens. Text labels get their look from font and
 * setTextColor, icons from setSymbol, and capsules and surfaces from their own widget classes.
 * Each builder returns a new widget that belongs to the parent passed in, so with a null parent
 * the caller has to delete it.
 */
#include "prompts/ui/PromptStyle.h"

#include "common/Icons.h"
#include "prompts/ui/PromptCapsule.h"
#include "prompts/ui/PromptSurface.h"

#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QPainter>

namespace pvx::PromptStyle {

QColor secondary()
{
    return white(0.55);
}

QColor tertiary()
{
    return white(0.35);
}

QFont font(int pixels, QFont::Weight weight, bool monospaced)
{
    QFont font = monospaced ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : QFont();
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

void setTextColor(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

QLabel *text(const QString &text, int pixels, QFont::Weight weight, const QColor &color, QWidget *parent,
             bool monospaced)
{
    auto *label = new QLabel(text, parent);
    // Without this, QLabel guesses the format, and text that looks like HTML would be rendered as
    // markup.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font(pixels, weight, monospaced));
    setTextColor(label, color);
    return label;
}

void setSymbol(QLabel *label, const QString &symbol, int pixels, const QColor &color)
{
    const qreal ratio = label->devicePixelRatioF();
    QPixmap pixmap = Icons::icon(symbol).pixmap(QSize(pixels, pixels), ratio);
    if (!pixmap.isNull()) {
        QPainter painter(&pixmap);
        // SourceIn keeps the icon's shape and replaces its colour: a pixel the icon covers by half
        // ends up with half of the colour's opacity, and an empty one stays empty.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(pixmap.rect(), color);
    }
    label->setPixmap(pixmap);
    // Set even when the pixmap is null, so a symbol without a picture still takes up its square.
    label->setFixedSize(pixels, pixels);
}

QLabel *symbol(const QString &symbol, int pixels, const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(parent);
    setSymbol(label, symbol, pixels, color);
    return label;
}

PromptCapsule *capsule(const QString &text, int pixels, QFont::Weight weight, const QColor &textColor,
                       const QColor &background, int horizontalPadding, int verticalPadding, QWidget *parent)
{
    auto *label = new PromptCapsule(text, horizontalPadding, verticalPadding, parent);
    label->setFont(font(pixels, weight));
    label->setColors(textColor, background);
    return label;
}

PromptSurface *surface(const QString &objectName, const QColor &background, int radius, QWidget *parent)
{
    auto *frame = new PromptSurface(background, radius, parent);
    frame->setObjectName(objectName);
    return frame;
}

QFrame *divider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFixedHeight(1);
    Style::setLine(line, white(0.3 * 0.35));
    return line;
}

}  // namespace pvx::PromptStyle
