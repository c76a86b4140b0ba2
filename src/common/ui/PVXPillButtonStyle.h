#pragma once

#include <QColor>

namespace pvx {

// The look of the cards' action buttons (drawn by PillButton): white text on a rounded fill of the
// accent colour, strong for the main action of a row and faint for the others.
struct PVXPillButtonStyle
{
    enum class Kind { primary, secondary };

    static constexpr int minimumHeight = 36;
    static constexpr int padding = 10;
    static constexpr int fontPixelSize = 13;
    // A label that does not fit shrinks down to this share of its size before it is shortened.
    static constexpr double minimumScaleFactor = 0.75;

    QColor accent;
    Kind kind = Kind::primary;
    double cornerRadius = 14;

    // Opacity of the accent fill.
    double fillOpacity(bool pressed) const;
    // Opacity of the whole button.
    static double opacity(bool pressed) { return pressed ? 0.85 : 1.0; }

    friend bool operator==(const PVXPillButtonStyle &, const PVXPillButtonStyle &) = default;
};

}  // namespace pvx
