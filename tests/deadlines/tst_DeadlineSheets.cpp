#include "DeadlineBook.h"

#include "common/Icons.h"
#include "common/ui/DarkPalette.h"
#include "deadlines/DeadlineCalendarModel.h"
#include "deadlines/ui/AddDeadlineSheet.h"
#include "deadlines/ui/CalendarDayButton.h"
#include "deadlines/ui/DayPopoverView.h"
#include "deadlines/ui/DeadlineCalendarView.h"
#include "deadlines/ui/DeadlinePreviewCard.h"
#include "deadlines/ui/DeadlineSaveButton.h"
#include "deadlines/ui/DropDownButton.h"
#include "deadlines/ui/EditDeadlineSheet.h"
#include "localization/InterfaceLanguage.h"

#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace pvx;
using pvx::test::budapestTime;
using pvx::test::DeadlineBook;
using pvx::test::DeadlineBookOptions;

namespace {

// The book, the language the views follow and the window the sheets belong to.
struct Scene
{
    explicit Scene(const QString &code, const DeadlineBookOptions &base = {})
        : book(withLanguage(base, code)), language(book.defaults), services{*book.manager, book.clock, language}
    {
        window.resize(900, 700);
        window.show();
    }

    static DeadlineBookOptions withLanguage(DeadlineBookOptions options, const QString &language)
    {
        options.language = language;
        return options;
    }

    DeadlineBook book;
    InterfaceLanguage language;
    DeadlineViewServices services;
    QWidget window;
};

void choose(DropDownButton *dropDown, const QString &entry)
{
    for (QAction *action : dropDown->menu()->actions()) {
        if (action->text() == entry) {
            action->trigger();
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no entry ") + entry));
}

}  // namespace

class TestDeadlineSheets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        DarkPalette::apply();
        Icons::installTheme();
    }

    void addSheetInEnglish()
    {
        Scene scene(QStringLiteral("en"));
        AddDeadlineSheet sheet(scene.services, std::nullopt, &scene.window);
        sheet.show();
        QCOMPARE(sheet.windowTitle(), QStringLiteral("New Deadline"));
        QCOMPARE(sheet.cancelButton()->text(), QStringLiteral("Cancel"));
        QCOMPARE(
            sheet.rowLabels(),
            (QStringList{"CATEGORY", "CASE TYPE (OPTIONAL)", "PRIORITY", "STATUS", "NAME", "CLIENT NAME (OPTIONAL)",
                         "CASE ID (OPTIONAL)", "DEADLINE", "ISMÉTLŐDÉS", "NOTES (OPTIONAL)"}));
        QCOMPARE(sheet.categoryButton()->shownText(), QStringLiteral("Nem rutin / egyedi feladat"));
        QCOMPARE(sheet.caseTypeButton()->shownText(), QStringLiteral("Not specified"));
        QVERIFY(sheet.caseTypeButton()->isPlaceholder());
        QCOMPARE(sheet.priorityButton()->shownText(), QStringLiteral("Needs Attention"));
        QCOMPARE(sheet.statusButton()->shownText(), QStringLiteral("Open"));
        QCOMPARE(sheet.clientField()->placeholderText(), QStringLiteral("e.g. Kovács Anna"));
        QCOMPARE(sheet.caseIDField()->placeholderText(), QStringLiteral("pl. B.123/2026/5"));
        QCOMPARE(sheet.nameField()->placeholderText(), QStringLiteral("e.g. Filing appeal, Hearing..."));
        // Status entries are Hungarian on the add sheet.
        QCOMPARE(sheet.statusButton()->menu()->actions().at(1)->text(), QStringLiteral("Ügyfél jóváhagyására vár"));
        QCOMPARE(sheet.preview()->nameText(), QStringLiteral("New deadline"));
        QCOMPARE(sheet.preview()->priorityText(), QStringLiteral("Foglalkozni kell"));
        QCOMPARE(sheet.preview()->mascotName(), QStringLiteral("monkey_chill"));
        QVERIFY(!sheet.preview()->showsClient());
        QVERIFY(!sheet.preview()->showsRecurrence());

        // The name as typed decides: empty is refused, one space is a name.
        QVERIFY(!sheet.saveButton()->isEnabled());
        QVERIFY(!sheet.saveButton()->hasActiveLook());
        QTest::keyClick(sheet.nameField(), Qt::Key_Space);
        QVERIFY(sheet.saveButton()->isEnabled());
        QVERIFY(sheet.saveButton()->hasActiveLook());
        QCOMPARE(sheet.preview()->nameText(), QStringLiteral(" "));

        // Choosing a case type and then none returns to the dimmed look.
        choose(sheet.caseTypeButton(), QStringLiteral("Munkajogi ügy"));
        QVERIFY(!sheet.caseTypeButton()->isPlaceholder());
        choose(sheet.caseTypeButton(), QStringLiteral("— Not specified"));
        QCOMPARE(sheet.form().caseType(), std::nullopt);
        QVERIFY(sheet.caseTypeButton()->isPlaceholder());
        QCOMPARE(sheet.caseTypeButton()->shownText(), QStringLiteral("Not specified"));

        sheet.recurrenceChips().at(2)->click();
        QCOMPARE(sheet.form().recurrence(), DeadlineRecurrence::monthly);
        QVERIFY(sheet.recurrenceChips().at(2)->isChecked());
        QVERIFY(!sheet.recurrenceChips().at(0)->isChecked());
        QVERIFY(sheet.preview()->showsRecurrence());
        sheet.clientField()->setText(QStringLiteral("Kovács Anna\nmásodik sor"));
        QVERIFY(sheet.preview()->showsClient());
    }

    // A due date moved into the past shows its negative count in the grey of an overdue deadline.
    void pastDueDateInThePreview()
    {
        Scene scene(QStringLiteral("en"));
        AddDeadlineSheet sheet(scene.services, std::nullopt, &scene.window);
        QCOMPARE(sheet.dueDateField()->dateTime(), QDateTime(QDate(2026, 6, 17), QTime(10, 0), Qt::UTC));
        sheet.dueDateField()->setDateTime(QDateTime(QDate(2026, 6, 7), QTime(10, 0), Qt::UTC));
        QCOMPARE(sheet.form().dueDate(), budapestTime(2026, 6, 7, 10, 0));
        QCOMPARE(sheet.preview()->dayText(), QStringLiteral("in -3 days"));
        QCOMPARE(sheet.preview()->dayColour(), QColor::fromRgbF(0.6f, 0.6f, 0.6f));
        QCOMPARE(sheet.preview()->mascotName(), QStringLiteral("monkey_cry"));
        sheet.dueDateField()->setDateTime(QDateTime(QDate(2026, 6, 10), QTime(23, 59), Qt::UTC));
        QCOMPARE(sheet.preview()->dayText(), QStringLiteral("Today!"));
    }

    // Cancel stays open while the save waits for access; the deadline is still stored.
    void addSheetClosedWhileSaving()
    {
        DeadlineBookOptions options;
        options.notificationsAvailable = false;
        Scene scene(QStringLiteral("hu"), options);
        QTRY_VERIFY(scene.book.notifications.checks >= 1);
        scene.book.notifications.held = true;
        auto *sheet = new AddDeadlineSheet(scene.services, budapestTime(2026, 6, 20), &scene.window);
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        const QPointer<AddDeadlineSheet> watched(sheet);
        sheet->open();
        sheet->nameField()->setText(QStringLiteral("Hiánypótlás"));
        QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
        QTRY_VERIFY(scene.book.notifications.checks >= 2);
        QVERIFY(!sheet->saveButton()->isEnabled());
        QVERIFY(sheet->saveButton()->isShowingProgress());
        QVERIFY(sheet->cancelButton()->isEnabled());
        sheet->cancelButton()->click();
        QTRY_VERIFY(!watched);
        scene.book.notifications.held = false;
        QTRY_COMPARE(scene.book.manager->deadlines().size(), 1);
        QCOMPARE(scene.book.manager->deadlines().first().name, QStringLiteral("Hiánypótlás"));
        QCOMPARE(scene.book.manager->deadlines().first().dueDate, budapestTime(2026, 6, 20));
    }

    // The edit sheet shows the stored values; most labels stay Hungarian in German.
    void editSheetInGerman()
    {
        Scene scene(QStringLiteral("de"));
        Deadline d = DeadlineBook::sample(QStringLiteral("Beadvány"), budapestTime(2026, 7, 1, 14, 45));
        scene.book.store({d});
        EditDeadlineSheet sheet(scene.services, d, &scene.window);
        sheet.show();
        QCOMPARE(sheet.windowTitle(), QStringLiteral("Bearbeiten"));
        QCOMPARE(sheet.cancelButton()->text(), QStringLiteral("Mégse"));
        QCOMPARE(sheet.rowLabels(),
                 (QStringList{"MEGNEVEZÉS", "KATEGORIE", "ÜGYTÍPUS (OPCIONÁLIS)", "PRIORITÁS", "STATUS",
                              "ÜGYFÉL NEVE (OPCIONÁLIS)", "ÜGYIRAT AZONOSÍTÓ (OPCIONÁLIS)", "HATÁRIDŐ", "ISMÉTLŐDÉS",
                              "MEGJEGYZÉS (OPCIONÁLIS)"}));
        QCOMPARE(sheet.nameField()->text(), d.name);
        QCOMPARE(sheet.nameField()->placeholderText(), QStringLiteral("Fristname..."));
        QCOMPARE(sheet.clientField()->text(), d.clientName);
        QCOMPARE(sheet.clientField()->placeholderText(), QStringLiteral("pl. Kovács Anna"));
        QCOMPARE(sheet.caseIDField()->text(), d.caseID);
        QCOMPARE(sheet.notesField()->toPlainText(), d.notes);
        QCOMPARE(sheet.notesField()->placeholderText(), QStringLiteral("Bíróság, kapcsolattartó, egyéb..."));
        QCOMPARE(sheet.dueDateField()->dateTime(), QDateTime(QDate(2026, 7, 1), QTime(14, 45), Qt::UTC));
        QCOMPARE(sheet.caseTypeButton()->shownText(), QStringLiteral("Munkajogi ügy"));
        QCOMPARE(sheet.priorityButton()->shownText(), QStringLiteral("Sürgős"));
        QCOMPARE(sheet.statusButton()->shownText(), QStringLiteral("Ügyfél jóváhagyására vár"));
        QCOMPARE(sheet.statusButton()->menu()->actions().at(3)->text(), QStringLiteral("Geschlossen"));
        QCOMPARE(sheet.caseTypeButton()->menu()->actions().at(0)->text(), QStringLiteral("— Nincs megadva"));
        QVERIFY(sheet.recurrenceChips().at(2)->isChecked());
        QCOMPARE(sheet.recurrenceChips().at(2)->text(), QStringLiteral("Monatlich"));

        sheet.nameField()->clear();
        QVERIFY(!sheet.saveButton()->isEnabled());
        QCOMPARE(sheet.preview()->nameText(), QStringLiteral("Fristname"));
        // Cancel leaves the stored deadline as it was.
        sheet.cancelButton()->click();
        QCOMPARE(scene.book.manager->deadlines(), DeadlineList{d});
    }

    void editSheetSaves()
    {
        Scene scene(QStringLiteral("hu"));
        QTRY_VERIFY(scene.book.manager->notificationAuthorized());
        Deadline d = DeadlineBook::sample(QStringLiteral("Beadvány"), budapestTime(2026, 7, 1, 14, 45));
        scene.book.arm(d);
        scene.book.store({d});
        auto *sheet = new EditDeadlineSheet(scene.services, d, &scene.window);
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        const QPointer<EditDeadlineSheet> watched(sheet);
        sheet->open();
        sheet->notesField()->setPlainText(QStringLiteral("Bíróság: Fővárosi Törvényszék"));
        QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
        QTRY_VERIFY(!watched);
        const Deadline saved = scene.book.manager->deadlines().first();
        QCOMPARE(saved.notes, QStringLiteral("Bíróság: Fővárosi Törvényszék"));
        QVERIFY(saved.calendarEventId != d.calendarEventId);
    }

    // Today's cell, marks and the popover of a day; its add button closes it and opens the add
    // sheet on that day at 00:00.
    void calendarDaysAndPopover()
    {
        Scene scene(QStringLiteral("de"));
        DeadlineCalendarView calendar(scene.services, &scene.window);
        calendar.resize(460, 560);
        calendar.show();
        const Deadline soon = DeadlineBook::sample(QStringLiteral("Verhandlung"), budapestTime(2026, 6, 11, 9, 0));
        Deadline later = DeadlineBook::sample(QStringLiteral("Frist"), budapestTime(2026, 6, 24, 9, 0));
        later.clientName.clear();
        calendar.setDeadlines({later, soon});
        QCOMPARE(calendar.titleText(), QStringLiteral("2026. június"));
        QCOMPARE(calendar.findChildren<QWidget *>(QRegularExpression(QStringLiteral("^filler-"))).size(), 0);
        QVERIFY(calendar.findChild<QWidget *>(QStringLiteral("day-30")));
        QVERIFY(!calendar.findChild<QWidget *>(QStringLiteral("day-31")));
        QCOMPARE(calendar.dayButton(10)->numberColour(), QColor(Qt::black));
        QCOMPARE(calendar.dayButton(11)->numberColour(), QColor::fromRgbF(1.0f, 0.23f, 0.19f));
        QVERIFY(calendar.dayButton(24)->day().hasNormal);
        QCOMPARE(calendar.findChildren<QWidget *>(QStringLiteral("calendarMonthRow")).size(), 2);
        QVERIFY(!calendar.findChild<QLabel *>(QStringLiteral("calendarEmptyText"))->isVisible());

        // A day without deadlines: header without a count, and the add button.
        CalendarDayButton *third = calendar.dayButton(3);
        QTest::mouseClick(third, Qt::LeftButton);
        QTRY_VERIFY(third->popover());
        DayPopoverView *popover = third->popover();
        QCOMPARE(popover->titleText(), QStringLiteral("3. Juni 2026"));
        QVERIFY(!popover->countLabel());
        QCOMPARE(popover->rowCount(), 0);
        const QPointer<DayPopoverView> open(popover);
        popover->addButton()->click();
        QTRY_VERIFY(!open);
        QTRY_VERIFY(calendar.addSheet());
        QCOMPARE(calendar.addSheet()->form().dueDate(), budapestTime(2026, 6, 3));
        calendar.addSheet()->close();

        CalendarDayButton *eleventh = calendar.dayButton(11);
        QTest::mouseClick(eleventh, Qt::LeftButton);
        QTRY_VERIFY(eleventh->popover());
        QCOMPARE(eleventh->popover()->countLabel()->text(), QStringLiteral("1"));
        QCOMPARE(eleventh->popover()->rowCount(), 1);
        eleventh->popover()->close();
    }

    // A calendar tab that was never opened writes its title when it is shown, with the month it
    // was moved to meanwhile, and keeps it up to date from then on.
    void calendarTitleWrittenWhenShown()
    {
        Scene scene(QStringLiteral("en"));
        QStackedWidget pages;
        pages.addWidget(new QWidget(&pages));
        auto *calendar = new DeadlineCalendarView(scene.services, &pages);
        pages.addWidget(calendar);
        pages.show();
        auto *title = calendar->findChild<QLabel *>(QStringLiteral("calendarTitle"));
        QVERIFY(title);
        calendar->model().setDisplayedMonth(QDate(2026, 3, 14));
        calendar->findChild<QPushButton *>(QStringLiteral("calendarNext"))->click();
        QCOMPARE(calendar->titleText(), QString::fromUtf8("2026. április"));

        pages.setCurrentWidget(calendar);
        QCOMPARE(title->text(), QString::fromUtf8("2026. április"));
        calendar->findChild<QPushButton *>(QStringLiteral("calendarPrevious"))->click();
        QCOMPARE(title->text(), QString::fromUtf8("2026. március"));

        // Hidden again: a later change still reaches the title when the tab comes back.
        pages.setCurrentIndex(0);
        calendar->model().setDisplayedMonth(QDate(2027, 1, 2));
        pages.setCurrentWidget(calendar);
        QCOMPARE(title->text(), QString::fromUtf8("2027. január"));
    }

    void calendarEmptyMonthAndYearStep()
    {
        Scene scene(QStringLiteral("pl"));
        DeadlineCalendarView calendar(scene.services, &scene.window);
        calendar.show();
        calendar.model().setDisplayedMonth(QDate(2026, 12, 5));
        calendar.findChild<QPushButton *>(QStringLiteral("calendarNext"))->click();
        QCOMPARE(calendar.titleText(), QStringLiteral("2027. január"));
        auto *empty = calendar.findChild<QLabel *>(QStringLiteral("calendarEmptyText"));
        QVERIFY(empty->isVisible());
        QCOMPARE(empty->text(), QStringLiteral("Brak terminów w tym miesiącu"));
        QCOMPARE(calendar.findChildren<QWidget *>(QRegularExpression(QStringLiteral("^filler-"))).size(), 4);
    }
};

QTEST_MAIN(TestDeadlineSheets)
#include "tst_DeadlineSheets.moc"
