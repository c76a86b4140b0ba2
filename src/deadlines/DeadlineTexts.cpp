/*
 * Builds the texts, colours and image names that show a deadline, and the messages about saving or
 * repairing the deadline book. The views' due colour, mascot and badge all start from completion
 * and then from the day count, testing the nearest limit first. The copy texts are put together
 * line by line, and the list version reuses the single one for each open deadline. The book
 * messages pick one of four translations through inLanguage and then fill in reasons, counts or
 * paths. Nothing here keeps state, so the caller supplies the clock, zone and language.
 */
#include "deadlines/DeadlineTexts.h"

#include "common/Clock.h"
#include "common/DateFormat.h"
#include "deadlines/Deadline.h"
#include "localization/UIStr.h"

#include <QStringList>

#include <algorithm>

namespace pvx {

QColor dueColor(const Deadline &deadline, const Clock &clock)
{
    if (deadline.isCompleted)
        return QColor::fromRgbF(1.0f, 1.0f, 1.0f, 0.2f);
    const int days = daysUntilDue(deadline, clock);
    // Overdue has to be tested first, since a negative count would also pass the limits below and
    // turn red. After it, 2 gives red, 3 and 6 give orange, and 7 gives blue.
    if (days < 0)
        return QColor::fromRgbF(0.6f, 0.6f, 0.6f);
    if (days <= 2)
        return QColor::fromRgbF(1.0f, 0.23f, 0.19f);
    if (days <= 6)
        return QColor::fromRgbF(1.0f, 0.58f, 0.0f);
    return QColor::fromRgbF(0.0f, 0.48f, 1.0f);
}

QString mascotImageName(const Deadline &deadline, const Clock &clock)
{
    if (deadline.isCompleted)
        return QStringLiteral("monkey_done");
    // The steps are finer than in dueColor: the due day has a picture of its own, so 0 gives fire
    // while 1 and 2 give panic. The limits at 2 and 6 are the same and should move together with
    // the colours.
    const int days = daysUntilDue(deadline, clock);
    if (days < 0)
        return QStringLiteral("monkey_cry");
    if (days == 0)
        return QStringLiteral("monkey_fire");
    if (days <= 2)
        return QStringLiteral("monkey_panic");
    if (days <= 6)
        return QStringLiteral("monkey_worried");
    return QStringLiteral("monkey_chill");
}

QString dueBadgeText(const Deadline &deadline, AppLanguage language, const Clock &clock)
{
    if (deadline.isCompleted)
        return QStringLiteral("✓");
    // Only days still ahead reach the number at the end, so the badge shows 1 or more and never a
    // zero or a minus sign.
    const int days = daysUntilDue(deadline, clock);
    if (days < 0)
        return UIStr::label(UIStr::LabelKey::deadlineExpiredBadge, language);
    if (days == 0)
        return UIStr::label(UIStr::LabelKey::deadlineTodayBadge, language);
    return QString::number(days);
}

QString dueDateText(const QDateTime &due, const Clock &clock, bool withTime)
{
    const QTimeZone zone = clock.timeZone();
    // The due moment is moved into the clock's zone before its year is taken, so both years are
    // local ones. Near New Year this decides the result: 23:30 UTC on 31 December is already the
    // next year in a zone one hour ahead.
    const bool thisYear = due.toTimeZone(zone).date().year() == clock.localNow().date().year();
    QString pattern = withTime ? QStringLiteral("MMM d. · HH:mm") : QStringLiteral("MMM d.");
    // The year goes in front of whichever pattern was chosen, so "MMM d." becomes "yyyy. MMM d."
    // and the variant with time is extended the same way.
    if (!thisYear)
        pattern.prepend(QStringLiteral("yyyy. "));
    return formatDate(due, zone, "hu_HU", pattern);
}

QString formatDeadlineText(const Deadline &deadline, AppLanguage language, const QTimeZone &zone)
{
    // The date formatter's locale is the language's code as it is ("auto" included), so the month
    // abbreviation is the one ICU has for that code.
    const QByteArray locale = language.code().toLatin1();
    // Hungarian puts the year first; the other languages share the month-first pattern, with month
    // names from their own locale. The byte array above has to outlive both calls, as constData()
    // only points into it.
    const QString due = language == AppLanguage::hu
        ? formatDate(deadline.dueDate, zone, locale.constData(), u"yyyy. MMM d. HH:mm")
        : formatDate(deadline.dueDate, zone, locale.constData(), u"MMM d, yyyy · HH:mm");

    // Name, category, priority, status and due moment are written for every deadline. Case type,
    // client, case number, notes and recurrence add a line only when set, so the text has five to
    // ten entries; notes with line feeds of their own take more lines.
    QStringList lines;
    lines << QStringLiteral("📅 ") + deadline.name;
    lines << QStringLiteral("📂 ") + toRaw(deadline.category);
    if (deadline.caseType)
        lines << QString::fromUtf16(u"\u2696\uFE0F ") + deadline.caseType->displayName();
    lines << QStringLiteral("🎯 ") + toRaw(deadline.priority);
    lines << QStringLiteral("📊 ") + toRaw(deadline.status);
    lines << QStringLiteral("⏰ ") + due;
    if (!deadline.clientName.isEmpty())
        lines << QStringLiteral("👤 ") + deadline.clientName;
    if (!deadline.caseID.isEmpty())
        lines << QStringLiteral("🗂 ") + deadline.caseID;
    if (!deadline.notes.isEmpty())
        lines << QStringLiteral("📝 ") + deadline.notes;
    // Recurrence goes through label() and follows the interface language, unlike category,
    // priority and status, which are written with their stored texts.
    if (deadline.recurrence != DeadlineRecurrence::none)
        lines << QStringLiteral("🔁 ") + label(deadline.recurrence, language);
    return lines.join(u'\n');
}

QString activeDeadlinesText(const QList<Deadline> &deadlines, AppLanguage language, const QTimeZone &zone)
{
    // Filtering into a new list leaves the caller's list untouched by the sort below.
    QList<Deadline> active;
    std::copy_if(deadlines.cbegin(), deadlines.cend(), std::back_inserter(active),
                 [](const Deadline &deadline) { return !deadline.isCompleted; });
    // Checked before joining, as an empty list would otherwise give an empty text instead of the
    // notice.
    if (active.isEmpty())
        return UIStr::label(UIStr::LabelKey::noActiveDeadlines, language);
    // A stable sort keeps deadlines with the same due moment in the order they came in; std::sort
    // would not promise that.
    std::stable_sort(active.begin(), active.end(),
                     [](const Deadline &a, const Deadline &b) { return a.dueDate < b.dueDate; });
    QStringList texts;
    for (const Deadline &deadline : active)
        texts << formatDeadlineText(deadline, language, zone);
    // The separator stands only between entries, so a single deadline gives exactly the text of
    // formatDeadlineText.
    return texts.join(QStringLiteral("\n\n---\n\n"));
}

namespace {

// Hungarian, German and Polish have their own text; every other language reads the English one.
QString inLanguage(AppLanguage language, const QString &hu, const QString &en, const QString &de, const QString &pl)
{
    // The choice is made among finished strings: callers build all four before the call, whichever
    // one is returned.
    switch (language) {
    case AppLanguage::hu:
        return hu;
    case AppLanguage::de:
        return de;
    case AppLanguage::pl:
        return pl;
    default:
        return en;
    }
}

}  // namespace

QString bookSaveFailedText(const QString &reason, AppLanguage language)
{
    // The reason is filled in after the translation is chosen, so each of the four texts needs its
    // %1. A translation without it would lose the reason.
    return inLanguage(language,
                      QStringLiteral("A határidők mentése nem sikerült (%1). A változás megmaradt, és a következő "
                                     "sikeres mentéssel a fájlba kerül."),
                      QStringLiteral("The deadlines could not be saved (%1). The change is kept and will be written "
                                     "with the next save that succeeds."),
                      QStringLiteral("Die Fristen konnten nicht gespeichert werden (%1). Die Änderung bleibt erhalten "
                                     "und wird beim nächsten erfolgreichen Speichern geschrieben."),
                      QStringLiteral("Nie udało się zapisać terminów (%1). Zmiana została zachowana i zostanie "
                                     "zapisana przy następnym udanym zapisie."))
        .arg(reason);
}

QString bookSaveRetryText(AppLanguage language)
{
    return inLanguage(language, QStringLiteral("Újra"), QStringLiteral("Retry"), QStringLiteral("Erneut"),
                      QStringLiteral("Ponów"));
}

// Joins three parts: that the book was damaged, how many entries were loaded or unreadable, and
// where the original is kept. The middle part depends on the two counts and the last on whether
// copyError is empty.
QString bookDamagedText(const DamagedBookReport &report, AppLanguage language)
{
    const QString loaded = QString::number(report.loaded);
    const QString unreadable = QString::number(report.unreadable);
    QString counts;
    // With nothing unreadable the message says so outright instead of reporting a count of 0.
    if (report.unreadable == 0) {
        counts = inLanguage(
            language, QStringLiteral("%1 határidő betöltődött, minden bejegyzése olvasható volt.").arg(loaded),
            report.loaded == 1 ? QStringLiteral("1 deadline was loaded; every entry could be read.")
                               : QStringLiteral("%1 deadlines were loaded; every entry could be read.").arg(loaded),
            QStringLiteral("Geladene Fristen: %1; alle Einträge waren lesbar.").arg(loaded),
            QStringLiteral("Wczytane terminy: %1; wszystkie wpisy były czytelne.").arg(loaded));
    } else {
        // Only English needs separate singular wording, as the German and Polish sentences put the
        // number after a colon and the Hungarian noun stays singular after a number. The halves
        // are chosen apart: 1 loaded and 3 unreadable give "1 deadline was loaded; 3 entries could
        // not be read and are not shown."
        const QString enLoaded = report.loaded == 1 ? QStringLiteral("1 deadline was loaded")
                                                    : QStringLiteral("%1 deadlines were loaded").arg(loaded);
        const QString enUnreadable = report.unreadable == 1
            ? QStringLiteral("1 entry could not be read and is not shown.")
            : QStringLiteral("%1 entries could not be read and are not shown.").arg(unreadable);
        // The number strings go in by marker: %1 is the loaded count, %2 the unreadable one. The
        // English text arrives complete and has no markers left.
        counts = inLanguage(
            language,
            QStringLiteral("%1 határidő betöltődött, %2 bejegyzés nem olvasható, ezért nem látszik.")
                .arg(loaded, unreadable),
            enLoaded + QStringLiteral("; ") + enUnreadable,
            QStringLiteral("Geladene Fristen: %1; nicht lesbare und daher nicht angezeigte Einträge: %2.")
                .arg(loaded, unreadable),
            QStringLiteral("Wczytane terminy: %1; nieczytelne, więc niewyświetlane wpisy: %2.").arg(loaded, unreadable));
    }
    // An empty copyError means the separate copy was written and keptIn names it. Otherwise keptIn
    // is the settings file and the error is given as the reason. In that second form %2 stands
    // before %1 in the sentences, but the arguments still go by number: path first, error second.
    // Passing both in one arg() call also keeps a percent sign in the path from being taken for a
    // marker.
    const QString kept = report.copyError.isEmpty()
        ? inLanguage(language, QStringLiteral("A sérült eredeti példány ebben a fájlban maradt meg: %1"),
                     QStringLiteral("The damaged original is kept in this file: %1"),
                     QStringLiteral("Das beschädigte Original ist in dieser Datei aufbewahrt: %1"),
                     QStringLiteral("Uszkodzony oryginał zachowano w tym pliku: %1"))
              .arg(report.keptIn)
        : inLanguage(language,
                     QStringLiteral("A sérült eredetiről nem sikerült külön másolatot írni (%2), ezért a "
                                    "beállításfájlban maradt meg: %1"),
                     QStringLiteral("No separate copy of the damaged original could be written (%2), so it is "
                                    "kept in the settings file: %1"),
                     QStringLiteral("Vom beschädigten Original konnte keine eigene Kopie geschrieben werden (%2), "
                                    "daher bleibt es in der Einstellungsdatei: %1"),
                     QStringLiteral("Nie udało się zapisać osobnej kopii uszkodzonego oryginału (%2), dlatego "
                                    "pozostaje w pliku ustawień: %1"))
              .arg(report.keptIn, report.copyError);
    // Each opening sentence ends with a space of its own, so only the counts and the last part
    // need one between them.
    return inLanguage(language, QStringLiteral("A tárolt határidőnapló sérült volt. "),
                      QStringLiteral("The stored deadline book was damaged. "),
                      QStringLiteral("Das gespeicherte Fristenbuch war beschädigt. "),
                      QStringLiteral("Zapisany terminarz był uszkodzony. "))
        + counts + QLatin1Char(' ') + kept;
}

UnsavedBookQuestion unsavedBookQuestion(const QString &reason, AppLanguage language)
{
    // Fills all five fields in one language. Only the text carries the reason; title, detail and
    // the two answers are fixed wording.
    UnsavedBookQuestion question;
    question.title = inLanguage(language, QStringLiteral("A határidők nincsenek elmentve"),
                                QStringLiteral("The deadlines are not saved"),
                                QStringLiteral("Die Fristen sind nicht gespeichert"),
                                QStringLiteral("Terminy nie są zapisane"));
    question.text =
        inLanguage(language,
                   QStringLiteral("A határidőnapló legutóbbi változásait most sem sikerült a fájlba írni (%1)."),
                   QStringLiteral("The latest changes to the deadline book still could not be written to the file "
                                  "(%1)."),
                   QStringLiteral("Die letzten Änderungen am Fristenbuch konnten auch jetzt nicht in die Datei "
                                  "geschrieben werden (%1)."),
                   QStringLiteral("Ostatnich zmian w terminarzu nadal nie udało się zapisać w pliku (%1)."))
            .arg(reason);
    // The detail names the retry button in quotation marks, so its word has to match
    // bookSaveRetryText in each language: "Újra", "Retry", "Erneut" and "Ponów". A change there
    // has to be repeated here.
    question.detail = inLanguage(
        language,
        QStringLiteral("Ha most kilép, ezek a változások elvesznek, és az el nem mentett határidők naptáreseményei "
                       "és emlékeztetői is törlődnek. Ha marad, a változások megmaradnak, és a hiba elhárítása után "
                       "az \u201eÚjra\u201d gombbal elmenthetők."),
        QStringLiteral("If you quit now, these changes are lost, and the calendar events and reminders of the unsaved "
                       "deadlines are removed. If you stay, the changes are kept and can be saved with "
                       "\u201cRetry\u201d once the fault is mended."),
        QStringLiteral("Wenn Sie jetzt beenden, gehen diese Änderungen verloren, und die Kalendereinträge und "
                       "Erinnerungen der nicht gespeicherten Fristen werden entfernt. Wenn Sie bleiben, bleiben die "
                       "Änderungen erhalten und können nach Behebung des Fehlers mit \u201eErneut\u201c gespeichert "
                       "werden."),
        QStringLiteral("Jeśli zakończysz teraz, zmiany te zostaną utracone, a wydarzenia w kalendarzu i przypomnienia "
                       "niezapisanych terminów zostaną usunięte. Jeśli zostaniesz, zmiany pozostaną i po usunięciu "
                       "usterki można je zapisać przyciskiem \u201ePonów\u201d."));
    question.stay = inLanguage(language, QStringLiteral("Maradok"), QStringLiteral("Stay"),
                               QStringLiteral("Bleiben"), QStringLiteral("Zostań"));
    question.quit = inLanguage(language, QStringLiteral("Kilépés mentés nélkül"), QStringLiteral("Quit without saving"),
                               QStringLiteral("Ohne Speichern beenden"), QStringLiteral("Zakończ bez zapisywania"));
    return question;
}

}  // namespace pvx
