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

FixedClock::FixedClock(QDateTime now, QTimeZone zone) : m_now(std::move(now)), m_zone(std::move(zone)) {}

}  // namespace pvx
