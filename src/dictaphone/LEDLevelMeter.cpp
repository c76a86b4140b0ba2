#include "dictaphone/LEDLevelMeter.h"

#include <algorithm>
#include <cmath>

namespace pvx::LEDLevel {

int litSegmentCount(int total, float level)
{
    if (total <= 0)
        return 0;
    // The span above the floor, in single precision as the level arrives; NaN fails "< 0" and
    // reads as full scale.
    const float span = level < 0.0f ? std::max(level, floorDb) - floorDb : -floorDb;
    return std::clamp(int(double(span) / double(-floorDb) * double(total)), 0, total);
}

QColor segmentColor(int index, int total, int nGreen, int nYellow, float level)
{
    QColor color;
    if (index < nGreen)
        color = QColor::fromRgbF(0.05f, 0.88f, 0.18f);
    else if (index < nGreen + nYellow)
        color = QColor::fromRgbF(0.98f, 0.78f, 0.06f);
    else
        color = QColor::fromRgbF(0.96f, 0.14f, 0.10f);
    if (index >= litSegmentCount(total, level))
        color.setAlphaF(float(dimOpacity));
    return color;
}

}  // namespace pvx::LEDLevel
