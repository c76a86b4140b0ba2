#pragma once

#include "deadlines/StoredDeadlineBook.h"
#include "localization/AppLanguage.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QTimeZone>

namespace pvx {

class Clock;
struct Deadline;

// How close a deadline is, drawn the same way by every deadline view: the colour, the mascot image
// and the day counter follow daysUntilDue, and a completed deadline always shows as done.
QColor dueColor(const Deadline &deadline, const Clock &clock);
// The resource name (without extension) of the mascot drawing in resources/images.
QString mascotImageName(const Deadline &deadline, const Clock &clock);
QString dueBadgeText(const Deadline &deadline, AppLanguage language, const Clock &clock);

// A due moment as the deadline views show it, in Hungarian in every language: "dec. 30. · 11:00",
// or "dec. 30." without the time. A moment outside the current year (in the clock's zone) leads
// with its year, "2023. dec. 30. · 11:00", so an old or far deadline is not read as this year's.
QString dueDateText(const QDateTime &due, const Clock &clock, bool withTime = true);

// The copy text of one deadline: one line per field present, joined by line feeds, with no line
// feed at the end. Category, priority and status stay Hungarian in every language; the due moment
// is written in the zone given, in the language's locale.
QString formatDeadlineText(const Deadline &deadline, AppLanguage language, const QTimeZone &zone);

// The copy text of every deadline not completed, earliest due first (same moment: list order),
// separated by a line of three hyphens between blank lines; a short notice when there is none.
QString activeDeadlinesText(const QList<Deadline> &deadlines, AppLanguage language, const QTimeZone &zone);

// The line under the deadlines screen's buttons when the book could not be written: the system's
// reason, and that the change is kept and written with the next save.
QString bookSaveFailedText(const QString &reason, AppLanguage language);
// Its button that tries the save again.
QString bookSaveRetryText(AppLanguage language);
// The notice, shown in the run that repaired it, that the stored book was damaged: how many deadlines
// were loaded, how many stored entries could not be read (and are not shown), and the file where the
// damaged original is kept (or, when no copy of its own could be written, why, and that it stays in
// the settings file).
QString bookDamagedText(const DamagedBookReport &report, AppLanguage language);

// The question asked at quit while a change of the book could still not be written: what failed,
// what quitting costs, and the two answers.
struct UnsavedBookQuestion
{
    QString title;
    QString text;
    QString detail;
    QString stay;
    QString quit;
};
UnsavedBookQuestion unsavedBookQuestion(const QString &reason, AppLanguage language);

}  // namespace pvx
