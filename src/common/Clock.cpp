/*
 * Supplies UTC time and the system zone, with one shared instance built on first use.
 */
#include "common/Clock.h"

namespace pvx {

QDateTime Clock::now() const
{
    return QDateTime::currentDateTimeUtc();
}

QTimeZone Clock::timeZone() const
{
    return QTimeZone::systemTimeZone();
}

Clock &Clock::system()
{
    static Clock clock;
    return clock;
}

}  // namespace pvx
