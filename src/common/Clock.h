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

}  // namespace pvx
