/*
 * Supplies the wording and timing table for deadline reminders and the text of calendar entries. A
 * reminder is addressed by its stage number, which picks the same position in the stage list, the
 * titles and the bodies. Reminder texts follow the language passed in, while calendar notes use
 * Hungarian labels for every user.
 */
#include "deadlines/ReminderTexts.h"

#include "deadlines/Deadline.h"
#include "legalrefs/LegalCaseType.h"
#include "localization/UIStr.h"

#include <QStringList>

#include <iterator>

namespace pvx {

namespace {

using UIStr::LabelKey;

// Stage by stage, in the order of reminderStages().
constexpr LabelKey titles[] = {
    LabelKey::reminderMonthTitle,    LabelKey::reminderWeekTitle,       LabelKey::reminderThreeDaysTitle,
    LabelKey::reminderTomorrowTitle, LabelKey::reminderDueMorningTitle, LabelKey::reminderDueEveningTitle,
};

// Same positions as titles: index 3 is the tomorrow reminder in both.
constexpr LabelKey bodies[] = {
    LabelKey::reminderMonthBody,    LabelKey::reminderWeekBody,       LabelKey::reminderThreeDaysBody,
    LabelKey::reminderTomorrowBody, LabelKey::reminderDueMorningBody, LabelKey::reminderDueEveningBody,
};

constexpr int stageCount = 6;
// Stops the build when a title or body is added or dropped without the other. It does not cover
// the list in reminderStages(), which has to be kept at six by hand.
static_assert(std::size(titles) == stageCount && std::size(bodies) == stageCount);

}  // namespace

const QList<ReminderStage> &reminderStages()
{
    // Ordered from the farthest stage to the nearest. The last two both have 0 and the same
    // picture and differ only in their second number, 8 against 18.
    static const QList<ReminderStage> stages{
        {30, 9, QStringLiteral("monkey_chill")},  {7, 9, QStringLiteral("monkey_worried")},
        {3, 9, QStringLiteral("monkey_worried")}, {1, 9, QStringLiteral("monkey_panic")},
        {0, 8, QStringLiteral("monkey_fire")},    {0, 18, QStringLiteral("monkey_fire")},
    };
    return stages;
}

QString reminderTitle(int stage, AppLanguage language)
{
    // Valid stages are 0 to 5; -1 or 6 gives an empty string instead of reading outside the table.
    return stage >= 0 && stage < stageCount ? UIStr::label(titles[stage], language) : QString();
}

QString reminderBodyTemplate(int stage, AppLanguage language)
{
    return stage >= 0 && stage < stageCount ? UIStr::label(bodies[stage], language) : QString();
}

QString reminderBody(int stage, AppLanguage language, const QString &name)
{
    // A plain replacement: the name is never read as a format, and what it brings is not scanned
    // again.
    return reminderBodyTemplate(stage, language).replace(QStringLiteral("%@"), name);
}

QString reminderActionTitle(const QString &action, AppLanguage language)
{
    if (action == completeAction)
        return UIStr::label(LabelKey::reminderActionComplete, language);
    if (action == snoozeOneDayAction)
        return UIStr::label(LabelKey::reminderActionSnoozeOneDay, language);
    if (action == snoozeThreeDaysAction)
        return UIStr::label(LabelKey::reminderActionSnoozeThreeDays, language);
    // An unknown action gives an empty title, which a caller can test for.
    return {};
}

QString calendarEventTitle(const Deadline &deadline)
{
    // The category is written with its stored text, so the title does not change with the
    // interface language.
    return QStringLiteral("[") + toRaw(deadline.category) + QStringLiteral("] ") + deadline.name;
}

QString calendarEventNotes(const Deadline &deadline)
{
    // The heading line is present even when no optional field is set. No separator is added
    // between a label and its value below, so the label text has to bring its own.
    QStringList lines{QStringLiteral("Parlavox Deadline Manager")};
    if (deadline.caseType)
        lines << UIStr::label(LabelKey::calendarNotesCaseType, AppLanguage::hu) + deadline.caseType->displayName();
    if (!deadline.clientName.isEmpty())
        lines << UIStr::label(LabelKey::calendarNotesClient, AppLanguage::hu) + deadline.clientName;
    if (!deadline.caseID.isEmpty())
        lines << UIStr::label(LabelKey::calendarNotesCaseID, AppLanguage::hu) + deadline.caseID;
    if (!deadline.notes.isEmpty())
        lines << UIStr::label(LabelKey::calendarNotesNotes, AppLanguage::hu) + deadline.notes;
    return lines.join(QLatin1Char('\n'));
}

}  // namespace pvx
