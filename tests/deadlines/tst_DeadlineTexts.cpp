/*
 * Pins down the words, colours and picture names that deadlines get, by comparing them with
 * literal expected values. Most checks come in pairs: a method ending in _data fills a table, and
 * the method of the same name runs once per row and fetches its values by column name. Language
 * codes in the tables go through AppLanguage::fromCodeOrHungarian before they reach the function
 * under test. Due moments are built as Budapest wall-clock times, handed over in UTC, and read
 * back through an explicit zone or a fixed clock, so neither today's date nor the machine's zone
 * decides a result. Shared sample data comes from plainDeadline(), which each test changes in its
 * own copy.
 */
#include "common/AppPaths.h"
#include "deadlines/Deadline.h"
#include "deadlines/DeadlineTexts.h"
#include "support/FixedClock.h"
#include "support/TestMain.h"

#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_DeadlineTexts {

using namespace pvx;

namespace {

// Given to the formatters directly and to the fixed clocks as their zone. It is one hour ahead of
// UTC in winter and two in summer, and the expected texts count on both the hour and the date
// shift this causes.
const QTimeZone budapest("Europe/Budapest");

// Reads the numbers as Budapest wall-clock time. Callers add toUTC() to get the same instant in
// UTC: local(2026, 6, 10, 10, 0) is 08:00 UTC, because summer time is in force.
QDateTime local(int y, int m, int d, int h, int min)
{
    return QDateTime(QDate(y, m, d), QTime(h, min), budapest);
}

// Open, no case type, client, case number, notes or recurrence: the six-line copy text.
Deadline plainDeadline()
{
    Deadline d;
    // The id is the same on each call, so the deadlines that copyAllJoinsOpenOnes puts in one list
    // share it. That test still expects them as separate entries, so the joined text must not
    // merge by id.
    d.id = QUuid::fromString(QStringLiteral("11111111-2222-4333-8444-555555555555"));
    d.name = QStringLiteral("Keresetlevél beadása");
    d.category = DeadlineCategory::beadvanyHatarido;
    d.priority = DeadlinePriority::high;
    d.status = DeadlineStatus::open;
    // 09:07 in Budapest is 08:07 UTC on this winter date. The copy texts expect 09:07, so a
    // formatter that printed the stored UTC value would fail. The single-digit hour and minute
    // also show that both are padded to two digits, while the day stays a plain 5.
    d.dueDate = local(2026, 3, 5, 9, 7).toUTC();
    // isCompleted is left at its default. copyAllJoinsOpenOnes needs that default to be false,
    // since it expects deadlines made here to appear among the open ones.
    d.createdAt = local(2026, 1, 2, 8, 0).toUTC();
    return d;
}

}  // namespace

// Qt Test finds the tests as private slots and calls them in the order of declaration. The class
// has no fields, so no test depends on what another left behind; a new test should likewise build
// its own deadlines and clock.
class TestDeadlineTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void labels_data()
    {
        // The column names and types are a contract with labels(): QFETCH looks a column up by its
        // name, and the values of a row must follow in the order in which the columns were added.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("recurrence");
        // hatosagi, waitClient, weekly.
        QTest::newRow("hu") << "hu" << "Hatósági ügyintézés" << "Ügyfél jóváhagyására vár" << "Heti";
        QTest::newRow("en") << "en" << "Administrative Proceedings" << "Awaiting Client Approval" << "Weekly";
        QTest::newRow("de") << "de" << "Behördenverfahren" << "Wartet auf Mandant" << "Wöchentlich";
        QTest::newRow("pl") << "pl" << "Postępowanie administracyjne" << "Oczekuje na klienta" << "Co tydzień";
        // Russian, automatic and French are accepted codes without label texts of their own, so
        // they get English. That differs from the unknown code below, which ends up as Hungarian.
        QTest::newRow("ru takes English") << "ru" << "Administrative Proceedings" << "Awaiting Client Approval" << "Weekly";
        QTest::newRow("auto takes English") << "auto" << "Administrative Proceedings" << "Awaiting Client Approval" << "Weekly";
        QTest::newRow("fr takes English") << "fr" << "Administrative Proceedings" << "Awaiting Client Approval" << "Weekly";
        // A code no language has counts as Hungarian.
        QTest::newRow("unknown code") << "xx" << "Hatósági ügyintézés" << "Ügyfél jóváhagyására vár" << "Heti";
    }

    void labels()
    {
        QFETCH(QString, code);
        QFETCH(QString, category);
        QFETCH(QString, status);
        QFETCH(QString, recurrence);
        // The two fallbacks happen at different steps. An unknown code such as xx is turned into
        // Hungarian here, before label() is called; ru passes this step as a language of its own,
        // and label() then picks English for it.
        const AppLanguage lang = AppLanguage::fromCodeOrHungarian(code);
        QCOMPARE(label(DeadlineCategory::hatosagi, lang), category);
        QCOMPARE(label(DeadlineStatus::waitClient, lang), status);
        QCOMPARE(label(DeadlineRecurrence::weekly, lang), recurrence);
    }

    // Every Hungarian category and status label is the raw value, and the labels of one language
    // are all different (a shifted row in a table shows as a duplicate or a mismatch).
    void labelTablesAreConsistent()
    {
        // A new category must raise this number and the two set sizes below, and needs a distinct
        // label in each of the four languages as well as a symbol of its own.
        QCOMPARE(allCases<DeadlineCategory>().size(), 28);
        for (const AppLanguage lang : {AppLanguage::hu, AppLanguage::en, AppLanguage::de, AppLanguage::pl}) {
            // The sets start empty for each language, because the same word may well occur in two
            // languages. A set drops duplicates, so two categories sharing a label would leave 27
            // entries instead of 28.
            QSet<QString> seen;
            QSet<QString> symbols;
            for (const DeadlineCategory c : allCases<DeadlineCategory>()) {
                seen.insert(label(c, lang));
                symbols.insert(categorySymbolName(c));
                if (lang == AppLanguage::hu)
                    QCOMPARE(label(c, lang), toRaw(c));
            }
            QCOMPARE(seen.size(), 28);
            QCOMPARE(symbols.size(), 28);
        }
        for (const DeadlineStatus s : allCases<DeadlineStatus>())
            QCOMPARE(label(s, AppLanguage::hu), toRaw(s));
        // Distinct labels alone do not prove the right order: two swapped rows in the English or
        // German table would still give 28 different texts. These literal pairs tie single rows to
        // their meaning, and do the same for the symbol names.
        QCOMPARE(label(DeadlineCategory::tanulmany, AppLanguage::en), QStringLiteral("Study / Exam"));
        QCOMPARE(label(DeadlineCategory::napiRutin, AppLanguage::de), QStringLiteral("Tägl. Wiederholung"));
        QCOMPARE(categorySymbolName(DeadlineCategory::tanulmany), QStringLiteral("graduationcap.fill"));
        QCOMPARE(categorySymbolName(DeadlineCategory::hianyPotlas), QStringLiteral("exclamationmark.triangle.fill"));
        QCOMPARE(categorySymbolName(DeadlineCategory::napiRutin), QStringLiteral("repeat"));
        QCOMPARE(label(DeadlineRecurrence::none, AppLanguage::pl), QStringLiteral("Nie powtarza się"));
    }

    void statusColours_data()
    {
        // The enum itself is the column type, so the value goes to color() without a detour
        // through a raw text.
        QTest::addColumn<DeadlineStatus>("status");
        QTest::addColumn<QColor>("colour");
        // QColor equality compares the colour model and the stored components, alpha included. The
        // expected values are therefore built from RGB fractions; a colour that looks the same but
        // is held as HSV would not be equal.
        QTest::newRow("open") << DeadlineStatus::open << QColor::fromRgbF(0.2f, 0.6f, 1.0f);
        QTest::newRow("waitClient") << DeadlineStatus::waitClient << QColor::fromRgbF(1.0f, 0.8f, 0.0f);
        QTest::newRow("submitted") << DeadlineStatus::submitted << QColor::fromRgbF(0.2f, 0.78f, 0.35f);
        QTest::newRow("closed") << DeadlineStatus::closed << QColor::fromRgbF(0.69f, 0.32f, 0.87f);
    }

    void statusColours()
    {
        QFETCH(DeadlineStatus, status);
        QFETCH(QColor, colour);
        QCOMPARE(color(status), colour);
    }

    // Colour, mascot and counter by the day count; now is 10:00 on 10 June 2026 in Budapest.
    void byDayCount_data()
    {
        QTest::addColumn<QDateTime>("due");
        QTest::addColumn<bool>("completed");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("mascot");
        QTest::addColumn<QString>("badge");
        // The colour bands are: below 0 days grey, 0 to 2 red, 3 to 6 orange, 7 and more blue. The
        // mascot splits the red band further, with fire for today and panic for 1 and 2 days.
        const QColor red = QColor::fromRgbF(1.0f, 0.23f, 0.19f);
        const QColor orange = QColor::fromRgbF(1.0f, 0.58f, 0.0f);
        const QColor blue = QColor::fromRgbF(0.0f, 0.48f, 1.0f);
        const QColor grey = QColor::fromRgbF(0.6f, 0.6f, 0.6f);
        const QColor done = QColor::fromRgbF(1.0f, 1.0f, 1.0f, 0.2f);
        // Completion is decided before the day count. This row is nine days past and the next one
        // 83 days ahead, yet both give the same colour, mascot and tick, whatever the language.
        QTest::newRow("completed overdue") << local(2026, 6, 1, 9, 0) << true << "hu" << done << "monkey_done" << "✓";
        QTest::newRow("completed far ahead") << local(2026, 9, 1, 9, 0) << true << "de" << done << "monkey_done" << "✓";
        // Only ten hours and a minute before now, but on the previous calendar day, so it is
        // overdue. Dividing the elapsed hours by 24 and cutting off the fraction would give 0 and
        // call it today.
        QTest::newRow("overdue hu") << local(2026, 6, 9, 23, 59) << false << "hu" << grey << "monkey_cry" << "Lejárt";
        QTest::newRow("overdue en") << local(2026, 6, 1, 9, 0) << false << "en" << grey << "monkey_cry" << "Expired";
        QTest::newRow("overdue de") << local(2026, 6, 1, 9, 0) << false << "de" << grey << "monkey_cry" << "Abgelaufen";
        QTest::newRow("overdue pl") << local(2026, 6, 1, 9, 0) << false << "pl" << grey << "monkey_cry" << "Wygasł";
        QTest::newRow("overdue ru") << local(2026, 6, 1, 9, 0) << false << "ru" << grey << "monkey_cry" << "Expired";
        // Earlier today is still today, not overdue.
        QTest::newRow("today earlier hu") << local(2026, 6, 10, 0, 5) << false << "hu" << red << "monkey_fire" << "MA";
        QTest::newRow("today en") << local(2026, 6, 10, 23, 0) << false << "en" << red << "monkey_fire" << "TODAY";
        QTest::newRow("today de") << local(2026, 6, 10, 23, 0) << false << "de" << red << "monkey_fire" << "HEUTE";
        QTest::newRow("today pl") << local(2026, 6, 10, 23, 0) << false << "pl" << red << "monkey_fire" << "DZIŚ";
        QTest::newRow("today auto") << local(2026, 6, 10, 23, 0) << false << "auto" << red << "monkey_fire" << "TODAY";
        QTest::newRow("today unknown code") << local(2026, 6, 10, 23, 0) << false << "zz" << red << "monkey_fire" << "MA";
        // Fourteen hours and a minute ahead, but on the next Budapest date, so the count is 1. The
        // instant is 22:01 UTC on 10 June, and counting by UTC dates would wrongly give 0.
        QTest::newRow("tomorrow") << local(2026, 6, 11, 0, 1) << false << "hu" << red << "monkey_panic" << "1";
        QTest::newRow("in 2 days") << local(2026, 6, 12, 9, 0) << false << "en" << red << "monkey_panic" << "2";
        QTest::newRow("in 3 days") << local(2026, 6, 13, 9, 0) << false << "hu" << orange << "monkey_worried" << "3";
        // This row and the next are one minute apart and lie on either side of midnight. That
        // minute moves the count from 6 to 7, and with it the colour from orange to blue and the
        // mascot from worried to chill.
        QTest::newRow("in 6 days") << local(2026, 6, 16, 23, 59) << false << "hu" << orange << "monkey_worried" << "6";
        QTest::newRow("in 7 days") << local(2026, 6, 17, 0, 0) << false << "pl" << blue << "monkey_chill" << "7";
        // 20 days are left in June, then come 31, 31 and 30, and 8 in October: 120. The badge
        // shows the number in full, with no upper limit at two digits.
        QTest::newRow("in 120 days") << local(2026, 10, 8, 12, 0) << false << "hu" << blue << "monkey_chill" << "120";
    }

    void byDayCount()
    {
        QFETCH(QDateTime, due);
        QFETCH(bool, completed);
        QFETCH(QString, code);
        QFETCH(QColor, colour);
        QFETCH(QString, mascot);
        QFETCH(QString, badge);
        // The clock carries both the instant and the zone in which dates are counted. All three
        // functions below get this same clock, so colour, mascot and badge are judged against one
        // day count.
        const test::FixedClock clock(local(2026, 6, 10, 10, 0).toUTC(), budapest);
        Deadline d = plainDeadline();
        d.dueDate = due.toUTC();
        d.isCompleted = completed;
        QCOMPARE(dueColor(d, clock), colour);
        QCOMPARE(mascotImageName(d, clock), mascot);
        QCOMPARE(dueBadgeText(d, AppLanguage::fromCodeOrHungarian(code), clock), badge);
    }

    // Every mascot the screens can ask for is drawn.
    void mascotsExist()
    {
        // These are the six names that byDayCount expects from mascotImageName. The list is kept
        // by hand, so a new mascot has to be added here too, or its missing picture would go
        // unnoticed by this test.
        for (const char *name :
             {"monkey_chill", "monkey_worried", "monkey_panic", "monkey_fire", "monkey_done", "monkey_cry"}) {
            QFile file(AppPaths::resource(QStringLiteral("images/") + QLatin1String(name) + QStringLiteral(".svg")));
            // The message carries the full path, since the loop stops at the first failure and
            // would otherwise not tell which picture is missing. The search for the svg tag then
            // catches a file that opens but is empty or holds something else.
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
            QVERIFY(file.readAll().contains("<svg"));
        }
    }

    void plainCopyText_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("dateLine");
        // Hungarian has its own date order, with the year first and no dot before the time. The
        // other four rows share one layout, month, day, year, and differ just in the month name.
        // Russian keeps its own month name here, although its labels fall back to English.
        QTest::newRow("hu") << "hu" << "⏰ 2026. márc. 5. 09:07";
        QTest::newRow("en") << "en" << "⏰ Mar 5, 2026 · 09:07";
        QTest::newRow("de") << "de" << "⏰ März 5, 2026 · 09:07";
        QTest::newRow("pl") << "pl" << "⏰ mar 5, 2026 · 09:07";
        QTest::newRow("ru") << "ru" << "⏰ мар. 5, 2026 · 09:07";
    }

    // Six lines; category, priority and status stay Hungarian, only the date follows the language.
    void plainCopyText()
    {
        QFETCH(QString, code);
        QFETCH(QString, dateLine);
        // Takes a zone rather than a clock, because the copied text gives the due moment itself
        // and no day count. The whole text is compared, so a line for an unset field or a line
        // break after the date would fail.
        const QString text = formatDeadlineText(plainDeadline(), AppLanguage::fromCodeOrHungarian(code), budapest);
        QCOMPARE(text, QStringLiteral("📅 Keresetlevél beadása\n"
                                      "📂 Beadvány beadási határidő\n"
                                      "🎯 Sürgős\n"
                                      "📊 Nyitott\n")
                           + dateLine);
    }

    void fullCopyText()
    {
        Deadline d = plainDeadline();
        d.caseType = LegalCaseType::labor;
        d.clientName = QStringLiteral("Kovács Ödön");
        d.caseID = QStringLiteral("P.21.123/2026");
        // The line break inside the notes must come through unchanged: the second line follows
        // without a prefix or indent.
        d.notes = QStringLiteral("első sor\nmásodik sor");
        d.recurrence = DeadlineRecurrence::monthly;
        d.status = DeadlineStatus::submitted;
        // The name is taken from displayName() instead of a literal, so this test fixes where the
        // case type stands, between category and priority, and leaves its wording free to change.
        const QString caseType = LegalCaseType(LegalCaseType::labor).displayName();
        const QString expected = QStringLiteral("📅 Keresetlevél beadása\n"
                                                "📂 Beadvány beadási határidő\n")
                                 + QString::fromUtf16(u"\u2696\uFE0F ") + caseType
                                 + QStringLiteral("\n"
                                                  "🎯 Sürgős\n"
                                                  "📊 Beküldve\n"
                                                  "⏰ März 5, 2026 · 09:07\n"
                                                  "👤 Kovács Ödön\n"
                                                  "🗂 P.21.123/2026\n"
                                                  "📝 első sor\nmásodik sor\n"
                                                  "🔁 Monatlich");
        // Fixes the order of the optional lines: client, case number, notes and recurrence follow
        // the date. It also shows the language mix, since the status stays Hungarian (Beküldve)
        // while the month and the recurrence are German.
        QCOMPARE(formatDeadlineText(d, AppLanguage::de, budapest), expected);
        // The scales carry the emoji presentation selector; the other prefixes are one character.
        QVERIFY(formatDeadlineText(d, AppLanguage::de, budapest).contains(QString::fromUtf16(u"\u2696\uFE0F ")));
        // Recurrence goes through the same English fallback as the other labels for Russian.
        // Matching the end of the text also shows that nothing, not even a line break, follows the
        // recurrence.
        QVERIFY(formatDeadlineText(d, AppLanguage::ru, budapest).endsWith(QStringLiteral("🔁 Monthly")));
    }

    // Open deadlines only, earliest first, same moment in list order, joined by a hyphen line.
    void copyAllJoinsOpenOnes()
    {
        Deadline late = plainDeadline();
        late.name = QStringLiteral("late");
        late.dueDate = local(2026, 4, 1, 9, 0).toUTC();
        Deadline firstSame = plainDeadline();
        firstSame.name = QStringLiteral("same A");
        Deadline secondSame = plainDeadline();
        secondSame.name = QStringLiteral("same B");
        Deadline done = plainDeadline();
        done.name = QStringLiteral("done");
        done.isCompleted = true;
        // Without the completion filter this one would come second, between the overdue deadline
        // and the two equal ones, and there would be five parts.
        done.dueDate = local(2026, 1, 1, 9, 0).toUTC();
        Deadline overdue = plainDeadline();
        overdue.name = QStringLiteral("overdue");
        // The status is closed but isCompleted stays false, and the deadline is still expected in
        // the text. Completion, not status, decides what counts as open here.
        overdue.status = DeadlineStatus::closed;
        overdue.dueDate = local(2025, 1, 1, 9, 0).toUTC();

        // Deliberately out of date order, with the latest first and the earliest last, so that
        // copying the list as it stands cannot pass.
        const QList<Deadline> list{late, firstSame, done, secondSame, overdue};
        const QString text = activeDeadlinesText(list, AppLanguage::en, budapest);
        const QStringList parts = text.split(QStringLiteral("\n\n---\n\n"));
        QCOMPARE(parts.size(), 4);
        QStringList names;
        for (const QString &part : parts)
            names << part.section(u'\n', 0, 0);
        QCOMPARE(names, QStringList({"📅 overdue", "📅 same A", "📅 same B", "📅 late"}));
        // A part equals the text of the single deadline exactly, so joining adds nothing beyond
        // the separator.
        QCOMPARE(parts.at(1), formatDeadlineText(firstSame, AppLanguage::en, budapest));
        // Swapping the two in the list swaps them in the text.
        const QString swapped =
            activeDeadlinesText({late, secondSame, done, firstSame, overdue}, AppLanguage::en, budapest);
        QVERIFY(swapped.indexOf(QStringLiteral("same B")) < swapped.indexOf(QStringLiteral("same A")));
    }

    // The views' due text leads with the year only outside the current year, as the clock's zone
    // counts it: a deadline three years past does not read as this December's.
    void dueTextShowsAnotherYear_data()
    {
        QTest::addColumn<QDateTime>("due");
        QTest::addColumn<bool>("withTime");
        QTest::addColumn<QString>("expected");
        // The clock stands in June 2026, so a December date of that year needs no year in front.
        // Leaving out the time also drops the dot before it.
        QTest::newRow("this year") << local(2026, 12, 30, 11, 0) << true << QString::fromUtf8("dec. 30. · 11:00");
        QTest::newRow("this year, date only") << local(2026, 12, 30, 11, 0) << false << QStringLiteral("dec. 30.");
        QTest::newRow("three years past") << local(2023, 12, 30, 11, 0) << true
                                          << QString::fromUtf8("2023. dec. 30. · 11:00");
        QTest::newRow("next year, date only") << local(2027, 1, 4, 9, 0) << false << QStringLiteral("2027. jan. 4.");
        // 23:30 UTC on New Year's Eve is already the next year in Budapest.
        QTest::newRow("next year in the zone only")
            << QDateTime(QDate(2026, 12, 31), QTime(23, 30), QTimeZone::utc()) << true
            << QString::fromUtf8("2027. jan. 1. · 00:30");
    }

    void dueTextShowsAnotherYear()
    {
        QFETCH(QDateTime, due);
        QFETCH(bool, withTime);
        QFETCH(QString, expected);
        const test::FixedClock clock(local(2026, 6, 10, 10, 0).toUTC(), budapest);
        // Both the year comparison and the printed date must use the clock's zone. In the last row
        // the due moment and now both fall in 2026 by UTC; comparing those years would print 1
        // January without its year.
        QCOMPARE(dueDateText(due.toUTC(), clock, withTime), expected);
    }

    void copyAllWithNothingOpen_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("expected");
        QTest::newRow("hu") << "hu" << "Nincs aktív határidő.";
        QTest::newRow("de") << "de" << "Keine aktiven Fristen.";
        QTest::newRow("pl") << "pl" << "Brak aktywnych terminów.";
        QTest::newRow("en") << "en" << "No active deadlines.";
        QTest::newRow("ru") << "ru" << "No active deadlines.";
        QTest::newRow("auto") << "auto" << "No active deadlines.";
    }

    void copyAllWithNothingOpen()
    {
        QFETCH(QString, code);
        QFETCH(QString, expected);
        const AppLanguage lang = AppLanguage::fromCodeOrHungarian(code);
        Deadline done = plainDeadline();
        done.isCompleted = true;
        // Two ways to have nothing open: a list whose sole entry is filtered out, and an empty
        // list. Both must give the message rather than an empty text, so the check for emptiness
        // has to come after the filter.
        QCOMPARE(activeDeadlinesText({done}, lang, budapest), expected);
        QCOMPARE(activeDeadlinesText({}, lang, budapest), expected);
    }

    // The notice of a repaired book says in words how many deadlines were loaded, how many entries
    // could not be read, and the file that keeps the original (or why it stays in the settings file).
    void damagedBookNotice_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("loaded");
        QTest::addColumn<int>("unreadable");
        QTest::addColumn<QString>("copyError");
        QTest::addColumn<QString>("expected");
        const QString copy = QStringLiteral("/home/anna/.local/share/Parlavox/pvx_deadlines_v3.unreadable");
        const QString settings = QStringLiteral("/home/anna/.config/Parlavox/Parlavox.conf");
        // No unreadable entries gives a sentence of its own instead of a count of 0. The empty
        // copyError means that the separate copy was written, so the notice ends with that file's
        // path.
        QTest::newRow("hu, all read") << "hu" << 12 << 0 << QString()
                                      << "A tárolt határidőnapló sérült volt. 12 határidő betöltődött, minden "
                                         "bejegyzése olvasható volt. A sérült eredeti példány ebben a fájlban "
                                         "maradt meg: " + copy;
        // The large number is expected as plain digits, without a thousands separator.
        QTest::newRow("hu, some lost") << "hu" << 109999 << 1 << QString()
                                       << "A tárolt határidőnapló sérült volt. 109999 határidő betöltődött, 1 "
                                          "bejegyzés nem olvasható, ezért nem látszik. A sérült eredeti példány "
                                          "ebben a fájlban maradt meg: " + copy;
        // The error text is put into the sentence as it was given, untranslated, and the path
        // changes to the settings file. Hungarian keeps the noun in the singular after a number,
        // so 2 and 1 share one wording.
        QTest::newRow("hu, no copy") << "hu" << 3 << 2 << "Permission denied"
                                     << "A tárolt határidőnapló sérült volt. 3 határidő betöltődött, 2 bejegyzés nem "
                                        "olvasható, ezért nem látszik. A sérült eredetiről nem sikerült külön "
                                        "másolatot írni (Permission denied), ezért a beállításfájlban maradt meg: "
                                        + settings;
        // English needs singular and plural for each count separately: 1 deadline was, 40 and 0
        // deadlines were; 1 entry is, 3 entries are. The three English rows cover these forms.
        QTest::newRow("en, one loaded") << "en" << 1 << 0 << QString()
                                        << "The stored deadline book was damaged. 1 deadline was loaded; every entry "
                                           "could be read. The damaged original is kept in this file: " + copy;
        QTest::newRow("en, some lost") << "en" << 40 << 3 << QString()
                                       << "The stored deadline book was damaged. 40 deadlines were loaded; 3 entries "
                                          "could not be read and are not shown. The damaged original is kept in "
                                          "this file: " + copy;
        QTest::newRow("en, no copy") << "en" << 0 << 1 << "Permission denied"
                                     << "The stored deadline book was damaged. 0 deadlines were loaded; 1 entry "
                                        "could not be read and is not shown. No separate copy of the damaged "
                                        "original could be written (Permission denied), so it is kept in the "
                                        "settings file: " + settings;
    }

    void damagedBookNotice()
    {
        QFETCH(QString, code);
        QFETCH(int, loaded);
        QFETCH(int, unreadable);
        QFETCH(QString, copyError);
        QFETCH(QString, expected);
        // Chooses the path by the same condition as the wording. Both literals must match the ones
        // in damagedBookNotice_data, where the expected texts end with them.
        const QString keptIn = copyError.isEmpty()
            ? QStringLiteral("/home/anna/.local/share/Parlavox/pvx_deadlines_v3.unreadable")
            : QStringLiteral("/home/anna/.config/Parlavox/Parlavox.conf");
        // The values are matched by position, and the two numbers and the two texts have equal
        // types, so a swap would still compile. Rows with clearly different counts, such as 40 and
        // 3, make it show.
        QCOMPARE(bookDamagedText({loaded, unreadable, keptIn, copyError}, AppLanguage::fromCodeOrHungarian(code)),
                 expected);
    }
};

// Stands inside the namespace so that the class is found by its short name. The moc include comes
// after the closing brace, because the generated code names the class with its namespace.
PVX_GUILESS_TEST_MAIN(TestDeadlineTexts)

} // namespace tst_DeadlineTexts

#include "tst_DeadlineTexts.moc"
