#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QRectF>

namespace pvx {

// The shared surfaces of the cards. The gradients are built afresh for each rectangle they fill.

// The card background: white at opacity 0.10, 0.05 and 0.12, from the leading to the trailing edge.
QLinearGradient cardSheenGradient(const QRectF &rect);

// The card's 1-point rim: the foreground colour at opacity 0.18, 0.06 and 0.14, from the top-leading
// to the bottom-trailing corner.
QLinearGradient cardDepthGradient(const QRectF &rect, const QColor &foreground);

// The window background colour of the application (the dark palette's window colour), made once on
// first use and shared.
const QColor &appWindowBackground();

}  // namespace pvx
