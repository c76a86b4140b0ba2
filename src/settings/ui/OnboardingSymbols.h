#pragma once

#include <QColor>
#include <QPixmap>

namespace pvx::OnboardingSymbols {

// The few symbols of the panel, drawn rather than taken from the icon theme: they are tinted
// shapes, and the theme's coloured icons would not take a tint.
enum class Symbol { person, briefcase, waveformCircle, checkmarkCircle, checkmark, chevronLeft };

// The symbol `size` pixels square in one colour, for a screen of the given pixel ratio.
QPixmap symbolPixmap(Symbol symbol, int size, const QColor &colour, qreal ratio);

}  // namespace pvx::OnboardingSymbols
