#include "deadlines/ReminderTexts.h"

#include "deadlines/Deadline.h"
#include "legalrefs/LegalCaseType.h"
#include "localization/UIStr.h"

#include <QStringList>

namespace pvx {

namespace {

struct StageTexts
{
    const char16_t *hu;
    const char16_t *en;
    const char16_t *de;
    const char16_t *pl;
};

// English stands for every language without texts of its own.
QString pick(AppLanguage language, const StageTexts &texts)
{
    return UIStr::pickText(language, texts.hu, texts.en, texts.de, texts.pl, texts.en);
}

const StageTexts titles[] = {
    {u"Egy hónapos emlékeztető", u"One-month reminder", u"Ein-Monats-Erinnerung", u"Przypomnienie miesięczne"},
    {u"Elindultál már?", u"Have you started yet?", u"Schon begonnen?", u"Czy już zacząłeś?"},
    {u"Ideje elindulni…", u"Time to get moving…", u"Zeit loszulegen…", u"Czas działać…"},
    {u"Holnap lejár!", u"Expires tomorrow!", u"Morgen läuft ab!", u"Wygasa jutro!"},
    {u"MA VAN a határidő! 🔥", u"DEADLINE TODAY! 🔥", u"FRIST HEUTE! 🔥", u"TERMIN DZIŚ! 🔥"},
    {u"Még nem késő! 🔥", u"Not too late yet! 🔥", u"Noch nicht zu spät! 🔥", u"Jeszcze nie za późno! 🔥"},
};

const StageTexts bodies[] = {
    {u"30 nap múlva — %@", u"30 days left — %@", u"Noch 30 Tage — %@", u"Za 30 dni — %@"},
    {u"Még 7 nap — %@", u"7 days left — %@", u"Noch 7 Tage — %@", u"Jeszcze 7 dni — %@"},
    {u"3 nap maradt — %@", u"3 days left — %@", u"Noch 3 Tage — %@", u"Jeszcze 3 dni — %@"},
    {u"Holnap határidő — %@", u"Due tomorrow — %@", u"Morgen fällig — %@", u"Jutro termin — %@"},
    {u"%@ — ma jár le!", u"%@ — due today!", u"%@ — heute fällig!", u"%@ — termin dziś!"},
    {u"%@ — intézkedtél?", u"%@ — did you act?", u"%@ — erledigt?", u"%@ — czy działałeś?"},
};

constexpr int stageCount = 6;

}  // namespace

const QList<ReminderStage> &reminderStages()
{
    static const QList<ReminderStage> stages{
        {30, 9, QStringLiteral("monkey_chill")},  {7, 9, QStringLiteral("monkey_worried")},
        {3, 9, QStringLiteral("monkey_worried")}, {1, 9, QStringLiteral("monkey_panic")},
        {0, 8, QStringLiteral("monkey_fire")},    {0, 18, QStringLiteral("monkey_fire")},
    };
    return stages;
}

QString reminderTitle(int stage, AppLanguage language)
{
    return stage >= 0 && stage < stageCount ? pick(language, titles[stage]) : QString();
}

QString reminderBodyTemplate(int stage, AppLanguage language)
{
    return stage >= 0 && stage < stageCount ? pick(language, bodies[stage]) : QString();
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
        return pick(language, {u"✓ Teljesítve", u"✓ Mark done", u"✓ Erledigt", u"✓ Ukończono"});
    if (action == snoozeOneDayAction)
        return pick(language, {u"⏰ Halaszt 1 nappal", u"⏰ Snooze 1 day", u"⏰ 1 Tag verschieben", u"⏰ Odłóż o 1 dzień"});
    if (action == snoozeThreeDaysAction)
        return pick(language, {u"⏰ Halaszt 3 nappal", u"⏰ Snooze 3 days", u"⏰ 3 Tage verschieben", u"⏰ Odłóż o 3 dni"});
    return {};
}

QString calendarEventTitle(const Deadline &deadline)
{
    return QStringLiteral("[") + toRaw(deadline.category) + QStringLiteral("] ") + deadline.name;
}

QString calendarEventNotes(const Deadline &deadline)
{
    QStringList lines{QStringLiteral("Parlavox Deadline Manager")};
    if (deadline.caseType)
        lines << QStringLiteral("Ügytípus: ") + deadline.caseType->displayName();
    if (!deadline.clientName.isEmpty())
        lines << QStringLiteral("Ügyfél: ") + deadline.clientName;
    if (!deadline.caseID.isEmpty())
        lines << QStringLiteral("Ügyirat: ") + deadline.caseID;
    if (!deadline.notes.isEmpty())
        lines << QStringLiteral("Megjegyzés: ") + deadline.notes;
    return lines.join(QLatin1Char('\n'));
}

}  // namespace pvx
