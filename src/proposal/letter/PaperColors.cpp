/*
 * Maps each named text colour to a fixed QColor; the two label shades are black with partial
 * alpha, so they blend with whatever they are painted on.
 */
#include "proposal/letter/PaperColors.h"

namespace pvx {

QColor paperColor(PaperColor color)
{
    switch (color) {
    case PaperColor::label:
        return QColor::fromRgbF(0, 0, 0, 0.85f);
    case PaperColor::secondaryLabel:
        return QColor::fromRgbF(0, 0, 0, 0.5f);
    case PaperColor::blue:
        return QColor(0, 122, 255);
    case PaperColor::green:
        return QColor(40, 205, 65);
    case PaperColor::orange:
        return QColor(255, 149, 0);
    case PaperColor::purple:
        return QColor(175, 82, 222);
    case PaperColor::red:
        return QColor(255, 59, 48);
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return QColor(Qt::black);
}

}  // namespace pvx
