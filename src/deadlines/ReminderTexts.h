#pragma once

#include "localization/AppLanguage.h"

#include <QList>
#include <QString>

namespace pvx {

struct Deadline;

// The staged reminders of a deadline and the texts of its calendar event and notifications.
//
// Language rule of these texts: Hungarian, German and Polish have their own, every other language
// (English, Russian, "auto", ...) takes the English one.
struct ReminderStage
{
    int daysBefore;
    int hour;
    QString imageName;  // the mascot drawing attached to the reminder
};

// The six stages in the order they are scheduled.
const QList<ReminderStage> &reminderStages();

// Title and body of stage index 0..5; "%@" in the body stands for the deadline's name.
QString reminderTitle(int stage, AppLanguage language);
QString reminderBodyTemplate(int stage, AppLanguage language);
// The body with the name in place of "%@", taken literally (a "%" in the name stays as it is).
QString reminderBody(int stage, AppLanguage language, const QString &name);

// The reminder category's buttons.
inline const QString reminderCategory = QStringLiteral("DEADLINE_REMINDER");
inline const QString completeAction = QStringLiteral("DEADLINE_COMPLETE");
inline const QString snoozeOneDayAction = QStringLiteral("DEADLINE_SNOOZE_1");
inline const QString snoozeThreeDaysAction = QStringLiteral("DEADLINE_SNOOZE_3");
QString reminderActionTitle(const QString &action, AppLanguage language);

// The calendar event's title "[<category label>] <name>" and its notes lines (Hungarian in every
// language) joined by line feeds.
QString calendarEventTitle(const Deadline &deadline);
QString calendarEventNotes(const Deadline &deadline);

}  // namespace pvx
