/*
 * Carries one run from start to end and announces both edges. Starting clears what the last run
 * left before the running flag rises; every ending passes through end(), which stores the error,
 * lowers the flag and then emits finished(). When a busy flag is followed, busyNow() turns its
 * edges into these same calls, and an early failure waits in m_announced for the drop.
 */
#include "activity/Activity.h"

#include <cmath>

namespace pvx {

Activity::Activity(WatchedProcess kind, QObject *parent)
    : QObject(parent), m_kind(kind), m_titleKey(pvx::titleKey(kind)), m_symbolName(pvx::symbolName(kind)),
      m_accent(pvx::accent(kind))
{}

Activity::Activity(UIStr::LabelKey titleKey, const QString &symbolName, const QColor &accent, QObject *parent)
    : QObject(parent), m_titleKey(titleKey), m_symbolName(symbolName), m_accent(accent)
{}

Activity::Activity(TitleText title, const QString &symbolName, const QColor &accent, QObject *parent)
    : QObject(parent), m_titleText(title), m_symbolName(symbolName), m_accent(accent)
{}

Activity::~Activity() = default;

QString Activity::title(AppLanguage language) const
{
    if (m_titleKey)
        return UIStr::label(*m_titleKey, language);
    return m_titleText ? m_titleText(language) : QString();
}

void Activity::setProgress(Progress value)
{
    // A bar cannot be drawn from a ratio that is not a number; such a value means "not known".
    if (value && !std::isfinite(*value))
        value.reset();
    if (property::assign(m_progress, value))
        Q_EMIT progressChanged();
}

void Activity::start()
{
    if (m_isRunning)
        return;
    // Cleared before the flag rises, so a slot on isRunningChanged already sees a fresh run.
    setError(QString());
    setProgress(std::nullopt);
    setDetail(QString());
    setIsRunning(true);
    Q_EMIT started();
}

void Activity::finish()
{
    end(Outcome{});
}

void Activity::fail(const QString &error)
{
    if (m_followsBusy && m_busy && m_isRunning) {
        // Parked, not ended: the flag's drop delivers it. A second failure before then replaces
        // the first.
        m_announced = Outcome{false, error};
        return;
    }
    end(Outcome{false, error});
}

void Activity::abort()
{
    fail(QString());
}

void Activity::end(const Outcome &outcome)
{
    m_announced.reset();
    if (!m_isRunning)
        return;
    setError(outcome.error);
    setIsRunning(false);
    Q_EMIT finished(outcome.success, outcome.error);
}

void Activity::busyNow(bool busy)
{
    // Only the edges count.
    if (busy == m_busy)
        return;
    m_busy = busy;
    if (busy) {
        m_announced.reset();
        start();
    } else {
        // value_or() returns a copy, so end() can reset m_announced and still read the outcome.
        end(m_announced.value_or(Outcome{}));
    }
}

void Activity::cancel()
{
    if (m_isRunning && m_canceller)
        m_canceller();
}

}  // namespace pvx

#include "moc_Activity.cpp"
