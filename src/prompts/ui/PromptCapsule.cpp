/*
 * Paints a rounded background in one colour and lets QLabel draw the text over it.
 */
#include "prompts/ui/PromptCapsule.h"

#include <QPainter>

namespace pvx {

PromptCapsule::PromptCapsule(const QString &text, int horizontalPadding, int verticalPadding, QWidget *parent)
    : QLabel(text, parent)
{
    // Keeps QLabel from reading markup in the text; it is shown as written.
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setContentsMargins(horizontalPadding, verticalPadding, horizontalPadding, verticalPadding);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The text colour goes through the palette, but the background is a plain member, so a repaint is
// asked for here.
void PromptCapsule::setColors(const QColor &text, const QColor &background)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, text);
    setPalette(palette);
    m_background = background;
    update();
}

void PromptCapsule::paintEvent(QPaintEvent *event)
{
    {
        // The inner block ends this painter before QLabel opens its own on the same widget.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_background);
        const QRectF area(rect());
        // Half the height makes the ends semicircles: a height of 20 gives a radius of 10.
        const qreal radius = area.height() / 2;
        painter.drawRoundedRect(area, radius, radius);
    }
    QLabel::paintEvent(event);
}

}  // namespace pvx
