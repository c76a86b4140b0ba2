/*
 * Paints a rounded rectangle in one colour, with a rim once a valid border colour is set; both
 * setters schedule a repaint.
 */
#include "prompts/ui/PromptSurface.h"

#include <QPainter>

namespace pvx {

PromptSurface::PromptSurface(const QColor &color, int radius, QWidget *parent)
    : QFrame(parent), m_color(color), m_radius(radius)
{}

void PromptSurface::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
}

void PromptSurface::setBorder(const QColor &color)
{
    m_border = color;
    update();
}

void PromptSurface::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Caps the corner at half the shorter side: a widget 11 pixels high has an area of 10, so a
    // radius of 8 becomes 5.
    const qreal radius = std::min<qreal>(m_radius, std::min(area.width(), area.height()) / 2);
    painter.setPen(m_border.isValid() ? QPen(m_border, 1) : QPen(Qt::NoPen));
    painter.setBrush(m_color);
    painter.drawRoundedRect(area, radius, radius);
}

}  // namespace pvx
