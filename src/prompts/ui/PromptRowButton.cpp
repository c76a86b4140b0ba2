/*
 * Sizes a button by the layout placed inside it, with a fixed fallback while it has none, and
 * paints nothing except a frame while it holds the focus.
 */
#include "prompts/ui/PromptRowButton.h"

#include <QLayout>
#include <QPainter>

namespace pvx {

PromptRowButton::PromptRowButton(QWidget *parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize PromptRowButton::sizeHint() const
{
    return layout() ? layout()->sizeHint() : QSize(40, 20);
}

QSize PromptRowButton::minimumSizeHint() const
{
    return layout() ? layout()->minimumSize() : QSize(20, 20);
}

void PromptRowButton::paintEvent(QPaintEvent *)
{
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1));
    painter.setBrush(Qt::NoBrush);
    // The half-pixel inset keeps the one-pixel outline wholly inside the widget, where nothing
    // clips it.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
}

}  // namespace pvx
