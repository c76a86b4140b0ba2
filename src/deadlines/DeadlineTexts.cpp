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
    const bool thisYear = due.toTimeZone(zone).date().year() == clock.localNow().date().year();
    QString pattern = withTime ? QStringLiteral("MMM d. · HH:mm") : QStringLiteral("MMM d.");
    if (!thisYear)
        pattern.prepend(QStringLiteral("yyyy. "));
    return formatDate(due, zone, "hu_HU", pattern);
}

QString formatDeadlineText(const Deadline &deadline, AppLanguage language, const QTimeZone &zone)
{
    // The date formatter's locale is the language's code as it is ("auto" included), so the month
    // abbreviation is the one ICU has for that code.
    const QByteArray locale = language.code().toLatin1();
    const QString due = language == AppLanguage::hu
        ? formatDate(deadline.dueDate, zone, locale.constData(), u"yyyy. MMM d. HH:mm")
        : formatDate(deadline.dueDate, zone, locale.constData(), u"MMM d, yyyy · HH:mm");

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
    if (deadline.recurrence != DeadlineRecurrence::none)
        lines << QStringLiteral("🔁 ") + label(deadline.recurrence, language);
    return lines.join(u'\n');
}

QString activeDeadlinesText(const QList<Deadline> &deadlines, AppLanguage language, const QTimeZone &zone)
{
    QList<Deadline> active;
    std::copy_if(deadlines.cbegin(), deadlines.cend(), std::back_inserter(active),
                 [](const Deadline &deadline) { return !deadline.isCompleted; });
    if (active.isEmpty())
        return UIStr::label(UIStr::LabelKey::noActiveDeadlines, language);
    std::stable_sort(active.begin(), active.end(),
                     [](const Deadline &a, const Deadline &b) { return a.dueDate < b.dueDate; });
    QStringList texts;
    for (const Deadline &deadline : active)
        texts << formatDeadlineText(deadline, language, zone);
    return texts.join(QStringLiteral("\n\n---\n\n"));
}

namespace {

// Hungarian, German and Polish have their own text; every other language reads the English one.
QString inLanguage(AppLanguage language, const QString &hu, const QString &en, const QString &de, const QString &pl)
{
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

QString bookDamagedText(const QString &keptUnder, AppLanguage language)
{
    return inLanguage(language,
                      QStringLiteral("A tárolt határidőnapló sérült volt: minden olvasható határidő betöltődött, az "
                                     "eredeti példány megmaradt (%1)."),
                      QStringLiteral("The stored deadline book was damaged: every readable deadline was loaded and "
                                     "the original was kept (%1)."),
                      QStringLiteral("Das gespeicherte Fristenbuch war beschädigt: alle lesbaren Fristen wurden "
                                     "geladen, das Original wurde aufbewahrt (%1)."),
                      QStringLiteral("Zapisany terminarz był uszkodzony: wczytano wszystkie czytelne terminy, a "
                                     "oryginał zachowano (%1)."))
        .arg(keptUnder);
}

QString bookPartlyReadText(const QString &keptUnder, int unreadable, AppLanguage language)
{
    return inLanguage(language,
                      QStringLiteral("A tárolt határidőnapló sérült volt: %2 bejegyzése nem olvasható, ezért nem "
                                     "látszik; a többi határidő betöltődött, az eredeti példány megmaradt (%1)."),
                      QStringLiteral("The stored deadline book was damaged: %2 of its entries could not be read and "
                                     "are not shown; the other deadlines were loaded and the original was kept (%1)."),
                      QStringLiteral("Das gespeicherte Fristenbuch war beschädigt: nicht lesbare und daher nicht "
                                     "angezeigte Einträge: %2; die übrigen Fristen wurden geladen, das Original wurde "
                                     "aufbewahrt (%1)."),
                      QStringLiteral("Zapisany terminarz był uszkodzony: liczba nieczytelnych, a więc niewyświetlanych "
                                     "wpisów: %2; pozostałe terminy wczytano, a oryginał zachowano (%1)."))
        .arg(keptUnder, QString::number(unreadable));
}

}  // namespace pvx
