#include "dictaphone/DictaphoneFormat.h"

#include <cmath>

namespace pvx {

QString formatTime(double seconds)
{
    // Converting NaN, an infinity or a value beyond the integer's range is undefined behaviour; a
    // length of 1e300 s is a broken header, not a time anyone reads, so it shows as unknown.
    constexpr double limit = 9.0e18;
    if (!std::isfinite(seconds) || seconds < 0 || seconds >= limit)
        return QStringLiteral("0:00");
    const auto whole = static_cast<qint64>(std::trunc(seconds));
    return QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace pvx
