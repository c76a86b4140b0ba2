/*
 * Makes a primary pill's fill fainter while pressed and a secondary pill's fill stronger.
 */
#include "common/ui/PVXPillButtonStyle.h"

namespace pvx {

double PVXPillButtonStyle::fillOpacity(bool pressed) const
{
    if (kind == Kind::primary)
        return pressed ? 0.85 : 0.95;
    return pressed ? 0.5 : 0.35;
}

}  // namespace pvx
