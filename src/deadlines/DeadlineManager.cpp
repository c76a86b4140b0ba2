#include "deadlines/DeadlineManager.h"

#include "common/Clock.h"
#include "common/UserDefaults.h"
#include "deadlines/DeadlineTexts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <algorithm>

namespace pvx {

namespace {

QByteArray compactText(const QJsonValue &value)
{
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

}  // namespace

DeadlineManager::DeadlineManager(UserDefaults &defaults, const Clock &clock, QObject *parent)
    : QObject(parent), m_defaults(defaults), m_clock(clock)
{
    loadDeadlines();
}

void DeadlineManager::loadDeadlines()
{
    if (!m_defaults.contains(m_saveKey))
        return;
    const QByteArray stored = m_defaults.data(m_saveKey);
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(stored, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        // Nothing of it can be read; keep the bytes where the next save cannot reach them.
        if (m_defaults.data(unreadableKey()) != stored)
            m_defaults.setData(unreadableKey(), stored);
        return;
    }
    DeadlineList loaded;
    QList<QByteArray> unreadable;
    for (const QJsonValue &entry : document.array()) {
        if (std::optional<Deadline> deadline = fromJson(entry, m_clock))
            loaded.append(std::move(*deadline));
        else
            unreadable.append(compactText(entry));
    }
    m_unreadableEntries = unreadable;
    setDeadlines(loaded);
}

void DeadlineManager::saveDeadlines()
{
    QByteArray out("[");
    bool first = true;
    auto append = [&](const QByteArray &entry) {
        if (!first)
            out += ',';
        out += entry;
        first = false;
    };
    for (const Deadline &deadline : m_deadlines)
        append(toJson(deadline));
    for (const QByteArray &entry : std::as_const(m_unreadableEntries))
        append(entry);
    out += ']';
    m_defaults.setData(m_saveKey, out);
}

void DeadlineManager::sortDeadlines()
{
    DeadlineList sorted = m_deadlines;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Deadline &a, const Deadline &b) {
        if (a.isCompleted != b.isCompleted)
            return !a.isCompleted;
        return a.dueDate < b.dueDate;
    });
    setDeadlines(sorted);
}

std::optional<QDateTime> DeadlineManager::nextOccurrenceDate(const QDateTime &dueDate, DeadlineRecurrence recurrence,
                                                             const QTimeZone &zone)
{
    const QDateTime local = dueDate.toTimeZone(zone);
    QDate date;
    switch (recurrence) {
    case DeadlineRecurrence::none:
        return std::nullopt;
    case DeadlineRecurrence::weekly:
        date = local.date().addDays(7);
        break;
    case DeadlineRecurrence::monthly:
        date = local.date().addMonths(1);  // clamps to the month's last day
        break;
    case DeadlineRecurrence::yearly:
        date = local.date().addYears(1);  // 29 February gives 28 February
        break;
    }
    if (!date.isValid())
        return std::nullopt;
    const QTime time = local.time();
    const QDateTime next(date, time, zone);
    if (next.isValid() && next.time() == time && next.date() == date)
        return next;
    // The wall time does not exist that day (clocks were put forward): read it with the offset in
    // force just before the change, which lands the same distance past the gap.
    const QDateTime asUtc(date, time, QTimeZone::utc());
    const int offsetBefore = zone.offsetFromUtc(asUtc.addSecs(-24 * 3600));
    const QDateTime moved = asUtc.addSecs(-offsetBefore).toTimeZone(zone);
    if (!moved.isValid())
        return std::nullopt;
    return moved;
}

QString DeadlineManager::copyAllActiveText(AppLanguage language) const
{
    return activeDeadlinesText(m_deadlines, language, m_clock.timeZone());
}

}  // namespace pvx
