/*
 * Builds the cards' gradients in the coordinates of the rectangle passed in, so a gradient fits
 * that rectangle alone and is needed afresh after a resize.
 */
#include "common/ui/CardKit.h"

#include "common/ui/DarkPalette.h"
#include "common/ui/Style.h"

namespace pvx {

QLinearGradient cardSheenGradient(const QRectF &rect)
{
    // Both ends lie at the vertical centre, so the opacity varies only across: in a rectangle 200
    // wide, the 0.05 stop falls 100 from the left edge.
    QLinearGradient gradient(rect.left(), rect.center().y(), rect.right(), rect.center().y());
    const QColor white(Qt::white);
    gradient.setColorAt(0.0, Style::withAlpha(white, 0.10));
    gradient.setColorAt(0.5, Style::withAlpha(white, 0.05));
    gradient.setColorAt(1.0, Style::withAlpha(white, 0.12));
    return gradient;
}

QLinearGradient cardDepthGradient(const QRectF &rect, const QColor &foreground)
{
    QLinearGradient gradient(rect.topLeft(), rect.bottomRight());
    gradient.setColorAt(0.0, Style::withAlpha(foreground, 0.18));
    gradient.setColorAt(0.5, Style::withAlpha(foreground, 0.06));
    gradient.setColorAt(1.0, Style::withAlpha(foreground, 0.14));
    return gradient;
}

const QColor &appWindowBackground()
{
    // A function-local static: initialised once, thread-safely, on first use.
    static const QColor colour = DarkPalette::palette().color(QPalette::Window);
    return colour;
}

}  // namespace pvx
