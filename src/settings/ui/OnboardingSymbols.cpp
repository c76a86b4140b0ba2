/*
 * Draws each symbol as vector shapes in a unit square, which one scale call maps to the requested
 * size. Solid parts use the brush and lines use a round pen; the two circle symbols are filled
 * first and then have their inner mark cut out, so the background shows through it.
 */
#include "settings/ui/OnboardingSymbols.h"

#include <QPainter>
#include <QPainterPath>

namespace pvx::OnboardingSymbols {

QPixmap symbolPixmap(Symbol symbol, int size, const QColor &colour, qreal ratio)
{
    // The pixmap is allocated in device pixels while painting stays in logical ones: size 20 at
    // ratio 2 gives 40 by 40 pixels, still addressed as 20 by 20.
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size, size);  // draw in a unit square
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // Pen widths are scaled too, so they are fractions of the side: 0.08 at size 20 is 1.6 logical
    // pixels.
    auto strokePen = [&](qreal width) {
        QPen pen(colour, width);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        return pen;
    };
    switch (symbol) {
    case Symbol::person: {
        p.drawEllipse(QRectF(0.3, 0.06, 0.4, 0.4));
        QPainterPath body;
        body.moveTo(0.1, 0.94);
        body.cubicTo(0.1, 0.6, 0.3, 0.52, 0.5, 0.52);
        body.cubicTo(0.7, 0.52, 0.9, 0.6, 0.9, 0.94);
        body.closeSubpath();
        p.drawPath(body);
        break;
    }
    case Symbol::briefcase:
        p.setBrush(Qt::NoBrush);
        p.setPen(strokePen(0.08));
        p.drawRoundedRect(QRectF(0.35, 0.12, 0.3, 0.22), 0.06, 0.06);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        // The body starts at 0.28 and the handle's outline runs down to 0.34, so the body covers
        // its lower edge.
        p.drawRoundedRect(QRectF(0.06, 0.28, 0.88, 0.6), 0.1, 0.1);
        break;
    case Symbol::waveformCircle: {
        p.drawEllipse(QRectF(0, 0, 1, 1));
        // Clear makes the covered pixels transparent whatever the brush colour, so what follows
        // cuts holes in the disc.
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        const qreal heights[] = {0.2, 0.42, 0.58, 0.36, 0.2};
        for (int i = 0; i < 5; ++i) {
            // Bar centres run 0.26, 0.38, 0.5, 0.62, 0.74, symmetric about the middle; another bar
            // count needs a new start value.
            const qreal x = 0.26 + i * 0.12;
            p.drawRoundedRect(QRectF(x - 0.035, 0.5 - heights[i] / 2, 0.07, heights[i]), 0.035, 0.035);
        }
        break;
    }
    case Symbol::checkmarkCircle: {
        p.drawEllipse(QRectF(0, 0, 1, 1));
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.setPen(strokePen(0.11));
        p.setBrush(Qt::NoBrush);
        QPainterPath tick;
        tick.moveTo(0.29, 0.52);
        tick.lineTo(0.44, 0.67);
        tick.lineTo(0.72, 0.36);
        p.drawPath(tick);
        break;
    }
    case Symbol::checkmark: {
        p.setPen(strokePen(0.16));
        p.setBrush(Qt::NoBrush);
        QPainterPath tick;
        tick.moveTo(0.14, 0.54);
        tick.lineTo(0.4, 0.8);
        tick.lineTo(0.88, 0.22);
        p.drawPath(tick);
        break;
    }
    case Symbol::chevronLeft: {
        // Half the pen width, 0.08, extends past the end points at 0.12 and 0.88, which keeps the
        // round caps within 0.04 to 0.96.
        p.setPen(strokePen(0.16));
        p.setBrush(Qt::NoBrush);
        QPainterPath chevron;
        chevron.moveTo(0.66, 0.12);
        chevron.lineTo(0.3, 0.5);
        chevron.lineTo(0.66, 0.88);
        p.drawPath(chevron);
        break;
    }
    }
    return pixmap;
}

}  // namespace pvx::OnboardingSymbols
