#pragma once

#include <QDateTime>
#include <QTimeZone>

#include <optional>

namespace pvx {

// The source of "now" and of the local time zone. Code that reads either takes a Clock so tests can
// fix both.
class Clock
{
public:
    virtual ~Clock() = default;

    virtual QDateTime now() const;
    virtual QTimeZone timeZone() const;

    // Now in the clock's time zone.
    QDateTime localNow() const { return now().toTimeZone(timeZone()); }

    // The clock of the running system.
    static Clock &system();
};

// A clock that stands still until told otherwise.
class FixedClock : public Clock
{
public:
    explicit FixedClock(QDateTime now, QTimeZone zone = QTimeZone::utc());

    QDateTime now() const override { return m_now; }
    QTimeZone timeZone() const override { return m_zone; }

    void set(QDateTime now) { m_now = std::move(now); }
    void advance(qint64 seconds) { m_now = m_now.addSecs(seconds); }
    void setTimeZone(QTimeZone zone) { m_zone = std::move(zone); }

private:
    QDateTime m_now;
    QTimeZone m_zone;
};

}  // namespace pvx
