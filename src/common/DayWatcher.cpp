/*
 * Remembers the last local date seen and re-arms a single-shot timer at each check, signalling
 * when the date differs.
 */
#include "common/DayWatcher.h"

#include "common/Clock.h"

#include <QTimer>

#include <algorithm>

namespace pvx {

namespace {

// Fired a little after midnight rather than a little before it.
constexpr qint64 pastMidnightMs = 50;

}  // namespace

DayWatcher::DayWatcher(const Clock &clock, QObject *parent)
    : QObject(parent), m_clock(clock), m_day(clock.localNow().date()), m_timer(new QTimer(this))
{
    m_timer->setObjectName(QStringLiteral("dayWatcher"));
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &DayWatcher::check);
    schedule();
}

void DayWatcher::check()
{
    const QDate today = m_clock.localNow().date();
    const bool changed = today != m_day;
    // The day is stored and the timer restarted before the signal, so a slot that calls day() or
    // check() already finds the new state.
    m_day = today;
    schedule();
    if (changed)
        Q_EMIT dayChanged();
}

void DayWatcher::schedule()
{
    const QDateTime now = m_clock.localNow();
    const QDateTime midnight = now.date().addDays(1).startOfDay(m_clock.timeZone());
    // With 10 s left the wait is 10050 ms; at noon it is capped at 60000 ms.
    const qint64 untilMidnight = midnight.isValid() ? now.msecsTo(midnight) + pastMidnightMs : longestWaitMs;
    m_timer->start(int(std::clamp<qint64>(untilMidnight, 0, longestWaitMs)));
}

}  // namespace pvx

#include "moc_DayWatcher.cpp"
