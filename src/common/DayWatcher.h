#pragma once

#include <QDate>
#include <QObject>

class QTimer;

namespace pvx {

class Clock;

// Tells when the local day changes, so counts of days ("10 NAP", today's cell) move on at midnight
// in a window that stays open. A timer runs to the next local midnight; it never waits more than a
// minute, because a suspend stops its count and the clock or the time zone may be changed under
// it: each time it fires, the day is looked at again and the timer set anew.
class DayWatcher : public QObject
{
    Q_OBJECT

public:
    explicit DayWatcher(const Clock &clock, QObject *parent = nullptr);

    // The local day seen last.
    QDate day() const { return m_day; }
    // Looks at the clock now (also done by the timer): a new local day emits dayChanged.
    void check();

    // The longest wait between two looks at the clock.
    static constexpr int longestWaitMs = 60'000;

Q_SIGNALS:
    void dayChanged();

private:
    void schedule();

    const Clock &m_clock;
    QDate m_day;
    QTimer *m_timer = nullptr;
};

}  // namespace pvx
