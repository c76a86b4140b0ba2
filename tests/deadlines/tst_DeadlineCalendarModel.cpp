/*
 * Checks the model behind a month calendar of deadlines: one row for each day of the displayed
 * month, plus a sorted list of that month's deadlines. A test gives the model a clock, then
 * deadlines or a month, and reads rows through roles; row 0 is day 1. Changing the month
 * recomputes the rows and the list from the deadlines already set. Days are those of Budapest and
 * not of UTC, and the marks depend on how many calendar days lie between the clock's day and the
 * due day.
 */
#include "DeadlineBook.h"

#include "deadlines/DeadlineCalendarModel.h"
#include "support/TestMain.h"

#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_DeadlineCalendarModel {

using namespace pvx;
using pvx::test::budapest;
using pvx::test::budapestTime;
using pvx::test::DeadlineBook;
using pvx::test::FixedClock;

namespace {

Deadline due(const QString &name, const QDateTime &moment)
{
    return DeadlineBook::sample(name, moment);
}

}  // namespace

// The clock is a member, so it outlives the models that the tests build on it. No test changes it,
// so the slots do not depend on their order.
class TestDeadlineCalendarModel : public QObject
{
    Q_OBJECT

    // 10 June 2026, 10:00 in Budapest (a Wednesday).
    FixedClock m_clock{budapestTime(2026, 6, 10, 10, 0).toUTC(), budapest};

private Q_SLOTS:
    void startsOnTodaysMonth()
    {
        DeadlineCalendarModel model(m_clock);
        QCOMPARE(model.monthStart(), QDate(2026, 6, 1));
        QCOMPARE(model.monthTitle(), QStringLiteral("2026. június"));
        QCOMPARE(model.rowCount(), 30);
        // Row 9 is the 10th, because rows count from 0 and days from 1.
        QVERIFY(model.index(9).data(DeadlineCalendarModel::IsTodayRole).toBool());
        QVERIFY(!model.index(10).data(DeadlineCalendarModel::IsTodayRole).toBool());
        // Unlike index, dayStart takes the day number itself: 3 means 3 June.
        QCOMPARE(model.dayStart(3), budapestTime(2026, 6, 3));
    }

    // Weeks start on Monday: fillers are the month start's weekday counted from Monday.
    void fillersAndDays_data()
    {
        // Holds some day of the month, not needfully the first; the model has to reduce it to the
        // month's start.
        QTest::addColumn<QDate>("month");
        QTest::addColumn<int>("fillers");
        QTest::addColumn<int>("days");
        QTest::newRow("June 2026 starts on a Monday") << QDate(2026, 6, 15) << 0 << 30;
        // Qt numbers Sunday as 7, so the fillers are 7 - 1 = 6. A Monday start gives 1 - 1 = 0 and
        // a Thursday start 4 - 1 = 3.
        QTest::newRow("February 2026 starts on a Sunday") << QDate(2026, 2, 1) << 6 << 28;
        QTest::newRow("January 2026 starts on a Thursday") << QDate(2026, 1, 31) << 3 << 31;
        QTest::newRow("leap February 2028") << QDate(2028, 2, 10) << 1 << 29;
    }

    void fillersAndDays()
    {
        QFETCH(QDate, month);
        QFETCH(int, fillers);
        QFETCH(int, days);
        DeadlineCalendarModel model(m_clock);
        model.setDisplayedMonth(month);
        QCOMPARE(model.leadingFillers(), fillers);
        QCOMPARE(model.dayCount(), days);
        // Fillers are not rows. February 2026 has 28 rows although 6 empty cells precede them, so
        // a view has to place the fillers itself.
        QCOMPARE(model.rowCount(), days);
        QCOMPARE(model.index(days - 1).data(DeadlineCalendarModel::DayNumberRole).toInt(), days);
    }

    // Red for a deadline due today, tomorrow or the day after; blue for later ones and for overdue
    // open ones; red wins on a day with both.
    void marks_data()
    {
        // The day column is the day whose marks are read, which need not be a day with a deadline.
        QTest::addColumn<QList<QDateTime>>("dues");
        QTest::addColumn<int>("day");
        QTest::addColumn<bool>("urgent");
        QTest::addColumn<bool>("normal");
        QTest::newRow("today, late at night") << QList{budapestTime(2026, 6, 10, 23, 30)} << 10 << true << false;
        QTest::newRow("tomorrow") << QList{budapestTime(2026, 6, 11, 8, 0)} << 11 << true << false;
        QTest::newRow("in two days") << QList{budapestTime(2026, 6, 12, 0, 0)} << 12 << true << false;
        // Midnight of the 13th is only 62 hours after the clock's 10:00 on the 10th. It is three
        // calendar days ahead all the same, so it is no longer urgent.
        QTest::newRow("in three days") << QList{budapestTime(2026, 6, 13, 0, 0)} << 13 << false << true;
        QTest::newRow("overdue") << QList{budapestTime(2026, 6, 9, 18, 0)} << 9 << false << true;
        // The model holds a deadline on the 20th while the 21st is read, so a mark that spread to
        // a neighbouring day would be caught.
        QTest::newRow("no deadline") << QList{budapestTime(2026, 6, 20, 9, 0)} << 21 << false << false;
        // 01:30 in Budapest is still the day before in UTC: the day is the local one.
        QTest::newRow("local day, not UTC") << QList{budapestTime(2026, 6, 20, 1, 30)} << 20 << false << true;
    }

    void marks()
    {
        QFETCH(QList<QDateTime>, dues);
        QFETCH(int, day);
        QFETCH(bool, urgent);
        QFETCH(bool, normal);
        DeadlineCalendarModel model(m_clock);
        QList<Deadline> deadlines;
        for (const QDateTime &moment : dues)
            deadlines.append(due(QStringLiteral("D"), moment));
        model.setDeadlines(deadlines);
        const QModelIndex index = model.index(day - 1);
        QCOMPARE(index.data(DeadlineCalendarModel::HasUrgentRole).toBool(), urgent);
        QCOMPARE(index.data(DeadlineCalendarModel::HasNormalRole).toBool(), normal);
        const auto ofDay = index.data(DeadlineCalendarModel::DeadlinesRole).value<QList<Deadline>>();
        // The marks and the day's list must agree: a day has deadlines exactly when one of the two
        // marks is set.
        QCOMPARE(ofDay.isEmpty(), !urgent && !normal);
    }

    void aDayWithTwoDeadlines()
    {
        DeadlineCalendarModel model(m_clock);
        const Deadline first = due(QStringLiteral("Első"), budapestTime(2026, 6, 12, 17, 0));
        const Deadline second = due(QStringLiteral("Második"), budapestTime(2026, 6, 12, 8, 0));
        const Deadline later = due(QStringLiteral("Később"), budapestTime(2026, 6, 25, 8, 0));
        // The later time of the 12th is given first, with a deadline of another day between the
        // two. Grouping by day must neither sort by time nor lose the order.
        model.setDeadlines({first, later, second});
        const QModelIndex day = model.index(11);
        QVERIFY(day.data(DeadlineCalendarModel::HasUrgentRole).toBool());
        QVERIFY(!day.data(DeadlineCalendarModel::HasNormalRole).toBool());
        // The day's deadlines keep the order they were given in.
        const auto ofDay = day.data(DeadlineCalendarModel::DeadlinesRole).value<QList<Deadline>>();
        // The size is checked first because QCOMPARE leaves the test on failure, which keeps the
        // at() calls below within the list.
        QCOMPARE(ofDay.size(), 2);
        QCOMPARE(ofDay.at(0).id, first.id);
        QCOMPARE(ofDay.at(1).id, second.id);
    }

    // The month list: this month's deadlines, earliest first, equal moments in the given order.
    void monthList()
    {
        DeadlineCalendarModel model(m_clock);
        const QDateTime same = budapestTime(2026, 6, 20, 9, 0);
        const Deadline a = due(QStringLiteral("A"), same);
        const Deadline b = due(QStringLiteral("B"), budapestTime(2026, 6, 2, 9, 0));
        const Deadline c = due(QStringLiteral("C"), same);
        // Half past midnight in Budapest is 22:30 UTC on 30 June. Sorting deadlines into months by
        // UTC date would put this one into June.
        const Deadline july = due(QStringLiteral("Július"), budapestTime(2026, 7, 1, 0, 30));
        const Deadline may = due(QStringLiteral("Május vége"), budapestTime(2026, 5, 31, 23, 30));
        // A comes before C here and both fall due at the same moment, so the expected B, A, C
        // needs a stable sort.
        model.setDeadlines({a, july, b, may, c});
        QStringList names;
        for (const Deadline &d : model.monthList().items())
            names << d.name;
        QCOMPARE(names, (QStringList{"B", "A", "C"}));
        // The deadlines are not set again: the model must keep those outside the displayed month
        // and filter them anew at each step.
        model.showNextMonth();
        QCOMPARE(model.monthList().rowCount(), 1);
        QCOMPARE(model.monthList().at(0).id, july.id);
    }

    // Stepping keeps to year and month: December to January, and back; 31 January forward.
    void stepping()
    {
        DeadlineCalendarModel model(m_clock);
        model.setDisplayedMonth(QDate(2026, 12, 31));
        QCOMPARE(model.monthTitle(), QStringLiteral("2026. december"));
        model.showNextMonth();
        QCOMPARE(model.monthStart(), QDate(2027, 1, 1));
        QCOMPARE(model.monthTitle(), QStringLiteral("2027. január"));
        model.showPreviousMonth();
        QCOMPARE(model.monthStart(), QDate(2026, 12, 1));
        model.setDisplayedMonth(QDate(2026, 1, 31));
        // There is no 31 February. Stepping from the first of the month instead of the given day
        // avoids a shortened date or a skipped month.
        model.showNextMonth();
        QCOMPARE(model.monthStart(), QDate(2026, 2, 1));
        model.showNextMonth();
        QCOMPARE(model.monthStart(), QDate(2026, 3, 1));
        QCOMPARE(model.dayCount(), 31);
    }

    void texts_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("empty");
        QTest::addColumn<QString>("add");
        QTest::addColumn<QString>("title");  // of 3 March 2026
        QTest::newRow("hu") << "hu"
                            << "Ebben a hónapban nincs határidő"
                            << "Új határidő erre a napra"
                            << "2026. március 3.";
        QTest::newRow("en") << "en"
                            << "No deadlines this month"
                            << "New deadline for this day"
                            << "March 3, 2026";
        QTest::newRow("de") << "de"
                            << "Keine Fristen diesen Monat"
                            << "Neue Frist für diesen Tag"
                            << "3. März 2026";
        QTest::newRow("pl: month in its format form") << "pl"
                                                      << "Brak terminów w tym miesiącu"
                                                      << "Nowy termin na ten dzień"
                                                      << "3 marca 2026";
        // Texts and dates have separate fallbacks: for this language the texts turn to English
        // while the date keeps the Hungarian form. The auto row behaves alike.
        QTest::newRow("ru: English texts, Hungarian date") << "ru"
                                                           << "No deadlines this month"
                                                           << "New deadline for this day"
                                                           << "2026. március 3.";
        QTest::newRow("auto") << "auto"
                              << "No deadlines this month"
                              << "New deadline for this day"
                              << "2026. március 3.";
        // An unknown code becomes Hungarian before the model sees it, so here the texts are
        // Hungarian too, unlike in the two rows above.
        QTest::newRow("unknown code") << "xx"
                                      << "Ebben a hónapban nincs határidő"
                                      << "Új határidő erre a napra"
                                      << "2026. március 3.";
    }

    void texts()
    {
        QFETCH(QString, code);
        QFETCH(QString, empty);
        QFETCH(QString, add);
        QFETCH(QString, title);
        const AppLanguage language = AppLanguage::fromCodeOrHungarian(code);
        QCOMPARE(DeadlineCalendarModel::emptyMonthText(language), empty);
        QCOMPARE(DeadlineCalendarModel::addForDayText(language), add);
        QCOMPARE(DeadlineCalendarModel::popoverTitle(QDate(2026, 3, 3), language), title);
        // The day names stay Hungarian in each of the languages tested, and start with Monday to
        // match the fillers.
        QCOMPARE(DeadlineCalendarModel::weekdayNames(language), (QStringList{"H", "K", "Sze", "Cs", "P", "Szo", "V"}));
    }
};

PVX_GUILESS_TEST_MAIN(TestDeadlineCalendarModel)

} // namespace tst_DeadlineCalendarModel

#include "tst_DeadlineCalendarModel.moc"
