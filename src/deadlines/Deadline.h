#pragma once

#include "deadlines/DeadlineCategory.h"
#include "deadlines/DeadlinePriority.h"
#include "deadlines/DeadlineRecurrence.h"
#include "deadlines/DeadlineStatus.h"
#include "legalrefs/LegalCaseType.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonValue>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace pvx {

class Clock;

// One deadline of the book, a value compared field by field. Completion (isCompleted) and the
// workflow status are independent: completing leaves the status as it was.
struct Deadline
{
    QUuid id;
    QString name;
    DeadlineCategory category = DeadlineCategory::nemRutin;
    std::optional<LegalCaseType> caseType;
    DeadlinePriority priority = DeadlinePriority::medium;
    DeadlineStatus status = DeadlineStatus::open;
    QString clientName;
    QString caseID;
    QDateTime dueDate;
    bool isCompleted = false;
    std::optional<QString> calendarEventId;
    QStringList notificationIds;
    QDateTime createdAt;
    QString notes;
    DeadlineRecurrence recurrence = DeadlineRecurrence::none;

    friend bool operator==(const Deadline &, const Deadline &) = default;
};

// The stored JSON object of a deadline, keys in field order (a QJsonObject would sort them), no
// whitespace; "caseType" and "calendarEventId" are left out when absent. Moments are seconds since
// 2001-01-01 00:00:00 UTC with the milliseconds as fraction, so a decoded record re-encodes to the
// same text.
QByteArray toJson(const Deadline &deadline);

// Decodes one stored record. "id" (a UUID in either letter case), "name" (a string) and "dueDate"
// (a number of seconds in range) are required: without them there is no deadline. Every other key
// that is missing, null, of the wrong type or names no case takes its fallback; a missing
// "createdAt" is the clock's now.
std::optional<Deadline> fromJson(const QJsonValue &value, const Clock &clock);

// Calendar days from today to the due day, both taken as local dates in the clock's zone: 0 on the
// due day whatever the time of day, negative once it is past. Clock changes do not shift it.
int daysUntilDue(const Deadline &deadline, const Clock &clock);

}  // namespace pvx

Q_DECLARE_METATYPE(pvx::Deadline)
