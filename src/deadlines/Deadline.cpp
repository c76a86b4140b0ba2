/*
 * Converts deadlines to and from their stored JSON text and counts the days left until one is due.
 * Writing builds the object by hand, field by field, so that the key order stays fixed. Reading
 * first checks the three fields a deadline can't do without and gives up if one fails; the rest
 * are then taken leniently, each with its own fallback. Both directions share one time scale,
 * seconds from 2001, and the two moment helpers must stay exact inverses of each other.
 */
#include "deadlines/Deadline.h"

#include "common/Clock.h"
#include "common/Uuid.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace pvx {

namespace {

// Unix seconds of 2001-01-01 00:00:00 UTC, the epoch of the stored moments.
constexpr qint64 referenceEpochMSecs = 978307200LL * 1000;
// About 300,000 years either way: far beyond any deadline, and well inside what QDateTime and a
// 64-bit count of milliseconds hold, so an absurd stored number is refused rather than wrapped.
constexpr double maxStoredSeconds = 1e13;

// Works on the instant, so the zone of the moment doesn't matter: 2001-01-02 00:00 UTC gives
// 86400.0, and anything before 2001 is negative.
double storedSeconds(const QDateTime &moment)
{
    return static_cast<double>(moment.toMSecsSinceEpoch() - referenceEpochMSecs) / 1000.0;
}

std::optional<QDateTime> momentFromStored(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double seconds = value.toDouble();
    if (!std::isfinite(seconds) || std::fabs(seconds) > maxStoredSeconds)
        return std::nullopt;
    // Rounding, not truncation, recovers the millisecond: a decimal fraction is rarely exact in
    // binary, and a product just under a whole number would otherwise lose 1 ms. A stored 1.5
    // becomes 1500 + 978307200000 = 978307201500.
    const auto msecs = static_cast<qint64>(std::llround(seconds * 1000.0)) + referenceEpochMSecs;
    return QDateTime::fromMSecsSinceEpoch(msecs, QTimeZone::utc());
}

std::optional<QUuid> uuidFromStored(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    const QString text = value.toString();
    // Only the plain 36-character form; QUuid would also take braces.
    if (text.size() != 36 || text.startsWith(u'{'))
        return std::nullopt;
    const QUuid id = QUuid::fromString(text);
    // QUuid returns the null id both for malformed text and for the genuine all-zero UUID, so the
    // text itself decides which of the two it was.
    if (id.isNull() && text != QStringLiteral("00000000-0000-0000-0000-000000000000"))
        return std::nullopt;
    return id;
}

template<typename E>
E enumOr(const QJsonValue &value, E fallback)
{
    return enumFromJson<E>(value).value_or(fallback);
}

QString stringOr(const QJsonValue &value)
{
    return value.isString() ? value.toString() : QString();
}

// One JSON value written compactly, through a one-element array so scalars are written too.
QByteArray valueText(const QJsonValue &value)
{
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    // Cuts off the array's brackets: "[true]" has 6 bytes, and the 4 from position 1 are "true".
    return array.mid(1, array.size() - 2);
}

void appendField(QByteArray &out, const char *key, const QJsonValue &value)
{
    // Only the opening brace is there before the first field, so a comma goes in front of every
    // later one. This holds even when an optional field is skipped. The key is written without
    // escaping and must be a plain literal.
    if (out.size() > 1)
        out += ',';
    out += '"';
    out += key;
    out += "\":";
    out += valueText(value);
}

}  // namespace

QByteArray toJson(const Deadline &deadline)
{
    QByteArray out("{");
    appendField(out, "id", uuidText(deadline.id));
    appendField(out, "name", deadline.name);
    appendField(out, "category", toRaw(deadline.category));
    if (deadline.caseType)
        appendField(out, "caseType", deadline.caseType->toRaw());
    appendField(out, "priority", toRaw(deadline.priority));
    appendField(out, "status", toRaw(deadline.status));
    appendField(out, "clientName", deadline.clientName);
    appendField(out, "caseID", deadline.caseID);
    appendField(out, "dueDate", storedSeconds(deadline.dueDate));
    appendField(out, "isCompleted", deadline.isCompleted);
    if (deadline.calendarEventId)
        appendField(out, "calendarEventId", *deadline.calendarEventId);
    appendField(out, "notificationIds", QJsonArray::fromStringList(deadline.notificationIds));
    appendField(out, "createdAt", storedSeconds(deadline.createdAt));
    appendField(out, "notes", deadline.notes);
    appendField(out, "recurrence", toRaw(deadline.recurrence));
    out += '}';
    return out;
}

std::optional<Deadline> fromJson(const QJsonValue &value, const Clock &clock)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();

    // A missing key yields an undefined value, which fails the same type tests as a wrongly typed
    // one, so absence needs no separate check here or below.
    const std::optional<QUuid> id = uuidFromStored(object.value(u"id"));
    const QJsonValue name = object.value(u"name");
    const std::optional<QDateTime> dueDate = momentFromStored(object.value(u"dueDate"));
    if (!id || !name.isString() || !dueDate)
        return std::nullopt;

    Deadline deadline;
    deadline.id = *id;
    deadline.name = name.toString();
    deadline.category = enumOr(object.value(u"category"), DeadlineCategory::nemRutin);
    if (const QJsonValue caseType = object.value(u"caseType"); caseType.isString())
        deadline.caseType = LegalCaseType::fromRaw(caseType.toString());
    deadline.priority = enumOr(object.value(u"priority"), DeadlinePriority::medium);
    deadline.status = enumOr(object.value(u"status"), DeadlineStatus::open);
    deadline.clientName = stringOr(object.value(u"clientName"));
    deadline.caseID = stringOr(object.value(u"caseID"));
    deadline.dueDate = *dueDate;
    if (const QJsonValue completed = object.value(u"isCompleted"); completed.isBool())
        deadline.isCompleted = completed.toBool();
    if (const QJsonValue eventId = object.value(u"calendarEventId"); eventId.isString())
        deadline.calendarEventId = eventId.toString();
    if (const QJsonValue ids = object.value(u"notificationIds"); ids.isArray()) {
        // The list is one value: a single non-string element drops all of it, as any other
        // wrongly typed field does.
        QStringList list;
        bool allStrings = true;
        for (const QJsonValue &element : ids.toArray()) {
            if (!element.isString()) {
                allStrings = false;
                break;
            }
            list.append(element.toString());
        }
        if (allStrings)
            deadline.notificationIds = list;
    }
    // The fallback is converted to UTC to match what momentFromStored returns. Such a record gets
    // a new creation time on each read until it is written back.
    deadline.createdAt = momentFromStored(object.value(u"createdAt")).value_or(clock.now().toUTC());
    deadline.notes = stringOr(object.value(u"notes"));
    deadline.recurrence = enumOr(object.value(u"recurrence"), DeadlineRecurrence::none);
    return deadline;
}

int daysUntilDue(const Deadline &deadline, const Clock &clock)
{
    const QTimeZone zone = clock.timeZone();
    const QDate today = clock.now().toTimeZone(zone).date();
    // Both moments are cut to local dates before subtracting, so hours don't count: at 23:30 a
    // deadline due at 00:15 the next day is 1 day away, not 0. An invalid date gives 0, the same
    // answer as due today.
    const QDate dueDay = deadline.dueDate.toTimeZone(zone).date();
    if (!today.isValid() || !dueDay.isValid())
        return 0;
    return static_cast<int>(today.daysTo(dueDay));
}

}  // namespace pvx
