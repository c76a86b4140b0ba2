#pragma once

#include "common/Clock.h"

#include <QDateTime>
#include <QTimeZone>

#include <utility>

namespace pvx::test {

// A clock that stands still until told otherwise, in a time zone of the test's choosing.
class FixedClock final : public Clock
{
public:
    explicit FixedClock(QDateTime now, QTimeZone zone = QTimeZone::utc())
        : m_now(std::move(now)), m_zone(std::move(zone))
    {}

    QDateTime now() const override { return m_now; }
    QTimeZone timeZone() const override { return m_zone; }

    void set(QDateTime now) { m_now = std::move(now); }
    void advance(qint64 seconds) { m_now = m_now.addSecs(seconds); }
    void setTimeZone(QTimeZone zone) { m_zone = std::move(zone); }

private:
    QDateTime m_now;
    QTimeZone m_zone;
};

}  // namespace pvx::test
