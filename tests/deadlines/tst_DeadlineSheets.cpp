#include "DeadlineBook.h"

#include "common/Icons.h"
#include "common/ui/DarkPalette.h"
#include "common/ui/WheelFocusGuard.h"
#include "deadlines/DeadlineCalendarModel.h"
#include "deadlines/ui/AddDeadlineSheet.h"
#include "deadlines/ui/CalendarDayButton.h"
#include "deadlines/ui/DayPopoverView.h"
#include "deadlines/ui/DeadlineCalendarView.h"
#include "deadlines/ui/DeadlinePreviewCard.h"
#include "deadlines/ui/DeadlineSaveButton.h"
#include "deadlines/ui/DropDownButton.h"
#include "deadlines/ui/DueDateField.h"
#include "deadlines/ui/EditDeadlineSheet.h"
#include "localization/InterfaceLanguage.h"
#include "support/TestMain.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QVBoxLayout>
#include <QToolButton>
#include <QtTest>

#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_DeadlineSheets {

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

DueDateField *dueDateOf(DeadlineSheet &sheet)
{
    return qobject_cast<DueDateField *>(sheet.dueDateField());
}

QLineEdit *shownText(QDateTimeEdit *field)
{
    return field->findChild<QLineEdit *>(QStringLiteral("qt_spinbox_lineedit"));
}

// A wheel turn as the window system delivers it: spontaneous, so the application gives focus by
// policy and hands an unaccepted turn on to the parents.
void turnWheel(QWidget *over, int angle, QPointF local)
{
    QWheelEvent wheel(local, over->mapToGlobal(local), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(over, &wheel);
}

void turnWheel(QWidget *over, int angle)
{
    turnWheel(over, angle, QRectF(over->rect()).center());
}

// The widget of the window under a point of the screen.
QWidget *under(QWidget *window, const QPoint &global)
{
    QWidget *found = window->childAt(window->mapFromGlobal(global));
    return found ? found : window;
}

// A turn with the pointer still at a point of the screen, to whatever lies under it now.
void turnWheelAt(QWidget *window, const QPoint &global, int angle)
{
    QWidget *over = under(window, global);
    turnWheel(over, angle, over->mapFromGlobal(QPointF(global)));
}

bool within(QWidget *part, QWidget *widget)
{
    return widget == part || part->isAncestorOf(widget);
}

std::unique_ptr<DeadlineSheet> makeSheet(Scene &scene, bool editing)
{
    if (!editing)
        return std::make_unique<AddDeadlineSheet>(scene.services, std::nullopt, &scene.window);
    scene.book.store({DeadlineBook::sample(QStringLiteral("Fellebbezés"), budapestTime(2026, 12, 30, 11, 0))});
    return std::make_unique<EditDeadlineSheet>(scene.services, scene.book.manager->deadlines().first(),
                                               &scene.window);
}

// Opens the field's calendar drop-down with a click on its arrow, as a user does.
QCalendarWidget *openCalendar(QDateTimeEdit *field)
{
    QStyleOptionComboBox option;
    option.initFrom(field);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    const QRect arrow =
        field->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, field);
    QTest::mouseClick(field, Qt::LeftButton, {}, arrow.center());
    auto *calendar = field->findChild<QCalendarWidget *>();
    return calendar && calendar->isVisible() ? calendar : nullptr;
}

// Keys go where a user's would: to the typing editor while it is open, else to the field.
void typeInto(DueDateField *field, const QString &text)
{
    for (const QChar c : text) {
        QWidget *target = field->typingEditor()->isVisible() ? static_cast<QWidget *>(field->typingEditor()) : field;
        QTest::keyClick(target, c.toLatin1());
    }
}

void pressEnter(DueDateField *field)
{
    QWidget *target = field->typingEditor()->isVisible() ? static_cast<QWidget *>(field->typingEditor()) : field;
    QTest::keyClick(target, Qt::Key_Return);
}

// The sheet's window away from the screen's origin, active, its column scrolled to the due date.
void showSheet(DeadlineSheet &sheet)
{
    sheet.show();
    sheet.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&sheet));
    // Where the window system has it, too (a window manager answers a moment later).
    QTRY_COMPARE(sheet.windowHandle()->position(), sheet.pos());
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
        // The priority and status entries carry their own colours.
        const auto dotColour = [](QAction *entry) {
            const QImage image = entry->icon().pixmap(16).toImage();
            return image.pixelColor(image.width() / 2, image.height() / 2);
        };
        QCOMPARE(dotColour(sheet.priorityButton()->menu()->actions().at(2)).rgb(), color(DeadlinePriority::high).rgb());
        QCOMPARE(dotColour(sheet.statusButton()->menu()->actions().at(0)).rgb(), color(DeadlineStatus::open).rgb());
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

    // After a day is picked in the calendar drop-down the field keeps the keyboard focus, yet the
    // wheel scrolls the sheet and leaves the date; a click into the field lets the wheel edit it.
    void wheelOverTheFocusedDueDateScrollsTheSheet()
    {
        WheelFocusGuard::install();
        Scene scene(QStringLiteral("hu"));
        AddDeadlineSheet sheet(scene.services, std::nullopt, &scene.window);
        sheet.resize(460, 620);
        showSheet(sheet);
        auto *scroll = sheet.findChild<QScrollArea *>(QStringLiteral("deadlineSheetScroll"));
        QScrollBar *bar = scroll->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        QDateTimeEdit *field = sheet.dueDateField();
        scroll->ensureWidgetVisible(field, 0, 200);
        QCoreApplication::processEvents();

        QCalendarWidget *calendar = openCalendar(field);
        QVERIFY(calendar);
        calendar->setSelectedDate(QDate(2026, 6, 27));
        QTest::keyClick(calendar->findChild<QTableView *>(), Qt::Key_Return);
        QTRY_VERIFY(!calendar->isVisible());
        QCOMPARE(field->date(), QDate(2026, 6, 27));
        QVERIFY(field->hasFocus());

        const int scrolled = bar->value();
        turnWheel(field, bar->value() < bar->maximum() ? -120 : 120);
        QCOMPARE(field->date(), QDate(2026, 6, 27));
        QCOMPARE(field->time(), QTime(10, 0));
        QVERIFY(bar->value() != scrolled);

        // Clicked into to edit: the wheel steps the section clicked.
        QLineEdit *text = shownText(field);
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(4, text->height() / 2));
        QVERIFY(WheelFocusGuard::takesWheel(field));
        const QDateTime before = field->dateTime();
        turnWheel(field, 120);
        QVERIFY(field->dateTime() != before);
    }

    // The user clicked into the date to edit it, then scrolls on with the pointer over the form
    // column: the field that the scrolling brings under the still pointer is passed over, its value
    // stays, and the sheet scrolls to its end.
    void wheelFromTheColumnPassesTheDueDate_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::newRow("add sheet") << false;
        QTest::newRow("edit sheet") << true;
    }

    void wheelFromTheColumnPassesTheDueDate()
    {
        QFETCH(bool, editing);
        WheelFocusGuard::install();
        Scene scene(QStringLiteral("hu"));
        std::unique_ptr<DeadlineSheet> sheet = makeSheet(scene, editing);
        sheet->resize(460, 620);
        showSheet(*sheet);
        auto *scroll = sheet->findChild<QScrollArea *>(QStringLiteral("deadlineSheetScroll"));
        QScrollBar *bar = scroll->verticalScrollBar();
        DueDateField *field = dueDateOf(*sheet);
        scroll->ensureWidgetVisible(field, 0, 40);
        QCoreApplication::processEvents();

        QLineEdit *text = shownText(field);
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(4, text->height() / 2));
        QVERIFY(WheelFocusGuard::takesWheel(field));
        const QDateTime chosen = field->dateTime();
        const QDateTime stored = sheet->form().dueDate();

        // Over the row's label, just above the field.
        const QPoint pointer = field->mapToGlobal(QPoint(field->width() / 2, -16));
        QVERIFY(!within(field, under(sheet.get(), pointer)));
        bool passedOver = false;
        for (int turn = 0; turn < 200 && bar->value() < bar->maximum(); ++turn) {
            passedOver = passedOver || within(field, under(sheet.get(), pointer));
            turnWheelAt(sheet.get(), pointer, -40);
            QCOMPARE(field->dateTime(), chosen);
        }
        QVERIFY(passedOver);
        QCOMPARE(bar->value(), bar->maximum());
        QCOMPARE(sheet->form().dueDate(), stored);

        // Moved onto the field, the pointer starts a turn of its own: the user's, which edits it.
        QTest::mouseMove(sheet.get(), sheet->mapFromGlobal(field->mapToGlobal(QPoint(4, field->height() / 2))));
        turnWheel(field, -120, QPointF(4, field->height() / 2));
        QVERIFY(field->dateTime() != chosen);
    }

    // Only the user's own choice of the field lets the wheel edit it: a click, Tab, Backtab or a
    // shortcut. Focus the program gives (a sheet opening, an editor closing) does not.
    void focusTheUserGaveArmsTheWheel_data()
    {
        QTest::addColumn<Qt::FocusReason>("reason");
        QTest::addColumn<bool>("arms");
        QTest::newRow("set by the program") << Qt::OtherFocusReason << false;
        QTest::newRow("window activated") << Qt::ActiveWindowFocusReason << false;
        QTest::newRow("back from a drop-down") << Qt::PopupFocusReason << false;
        QTest::newRow("Tab") << Qt::TabFocusReason << true;
        QTest::newRow("Backtab") << Qt::BacktabFocusReason << true;
        QTest::newRow("shortcut") << Qt::ShortcutFocusReason << true;
    }

    void focusTheUserGaveArmsTheWheel()
    {
        QFETCH(Qt::FocusReason, reason);
        QFETCH(bool, arms);
        WheelFocusGuard::install();
        Scene scene(QStringLiteral("en"));
        AddDeadlineSheet sheet(scene.services, std::nullopt, &scene.window);
        showSheet(sheet);
        DueDateField *field = dueDateOf(sheet);
        sheet.findChild<QScrollArea *>(QStringLiteral("deadlineSheetScroll"))->ensureWidgetVisible(field, 0, 40);
        sheet.nameField()->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(sheet.nameField()->hasFocus());
        field->setFocus(reason);
        QTRY_VERIFY(field->hasFocus());
        QCOMPARE(WheelFocusGuard::takesWheel(field), arms);
        // A turn that starts over the field.
        QTest::mouseMove(&sheet, sheet.mapFromGlobal(field->mapToGlobal(field->rect().center())));
        const QDateTime before = field->dateTime();
        // Up: Backtab selects the minutes, which stand at 00 and go no lower.
        turnWheel(field, 120);
        QCOMPARE(field->dateTime() != before, arms);
    }

    // The save button stays in view, outside the scrolling column, in a window of 1440 × 900 and
    // of 1280 × 800.
    void saveButtonInView_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QSize>("window");
        QTest::newRow("add, 1440x900") << false << QSize(1440, 900);
        QTest::newRow("add, 1280x800") << false << QSize(1280, 800);
        QTest::newRow("edit, 1440x900") << true << QSize(1440, 900);
        QTest::newRow("edit, 1280x800") << true << QSize(1280, 800);
    }

    void saveButtonInView()
    {
        QFETCH(bool, editing);
        QFETCH(QSize, window);
        Scene scene(QStringLiteral("hu"));
        scene.window.resize(window);
        QTRY_COMPARE(scene.window.size(), window);
        std::unique_ptr<DeadlineSheet> sheet = makeSheet(scene, editing);
        showSheet(*sheet);
        const QRect area = scene.window.geometry();
        QVERIFY2(area.contains(sheet->geometry()),
                 qPrintable(QStringLiteral("sheet %1,%2 %3x%4 in window %5,%6 %7x%8")
                                .arg(sheet->x())
                                .arg(sheet->y())
                                .arg(sheet->width())
                                .arg(sheet->height())
                                .arg(area.x())
                                .arg(area.y())
                                .arg(area.width())
                                .arg(area.height())));
        QWidget *save = sheet->saveButton();
        QVERIFY(save->isVisible());
        QVERIFY(!sheet->findChild<QScrollArea *>(QStringLiteral("deadlineSheetScroll"))->isAncestorOf(save));
        QCOMPARE(save->visibleRegion().boundingRect(), save->rect());
        QVERIFY(area.contains(QRect(save->mapToGlobal(QPoint(0, 0)), save->size())));
    }

    // The whole short date and time of the interface language, typed over the selected text, gives
    // that moment; what is not a moment is refused and leaves the value.
    void typedDateAndTime_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDateTime>("expected");  // invalid: refused, the value stays
        const auto at = [](int month, int day, int hour, int minute) {
            return QDateTime(QDate(2026, month, day), QTime(hour, minute), Qt::UTC);
        };
        QTest::newRow("hu as shown") << "hu" << "2026. 12. 27. 10:00" << at(12, 27, 10, 0);
        QTest::newRow("hu without spaces or leading zeros") << "hu" << "2026.12.7. 9:05" << at(12, 7, 9, 5);
        QTest::newRow("hu date alone keeps the time") << "hu" << "2026. 12. 27." << at(12, 27, 10, 0);
        QTest::newRow("hu day after month refused") << "hu" << "2026. 27. 12. 10:00" << QDateTime();
        QTest::newRow("en as shown") << "en" << "12/27/2026 10:00" << at(12, 27, 10, 0);
        QTest::newRow("en with two spaces") << "en" << "12/27/2026  7:30" << at(12, 27, 7, 30);
        QTest::newRow("en day first refused") << "en" << "27/12/2026 10:00" << QDateTime();
        QTest::newRow("en words refused") << "en" << "next friday" << QDateTime();
        QTest::newRow("English date in hu refused") << "hu" << "12/27/2026 10:00" << QDateTime();
        QTest::newRow("Hungarian date in en refused") << "en" << "2026. 12. 27. 10:00" << QDateTime();
    }

    void typedDateAndTime()
    {
        QFETCH(QString, language);
        QFETCH(QString, typed);
        QFETCH(QDateTime, expected);
        Scene scene(language);
        AddDeadlineSheet sheet(scene.services, std::nullopt, &scene.window);
        showSheet(sheet);
        DueDateField *field = dueDateOf(sheet);
        const QDateTime initial = field->dateTime();
        QCOMPARE(initial, QDateTime(QDate(2026, 6, 17), QTime(10, 0), Qt::UTC));
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        typeInto(field, typed);
        QVERIFY(field->typingEditor()->isVisible());
        pressEnter(field);
        if (expected.isValid()) {
            QVERIFY(!field->typingEditor()->isVisible());
            QCOMPARE(field->dateTime(), expected);
            QCOMPARE(sheet.form().dueDate(), QDateTime(expected.date(), expected.time(), scene.book.clock.timeZone()));
            QCOMPARE(shownText(field)->text(), QLocale(language).toString(expected, field->displayFormat()));
        } else {
            // Still open, to be mended; leaving it keeps the text, and the sheet saves nothing while
            // the field holds a date it did not understand.
            QVERIFY(field->typingEditor()->isVisible());
            QCOMPARE(field->dateTime(), initial);
            QVERIFY(!field->isUnderstood());
            sheet.nameField()->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(sheet.nameField(), QStringLiteral("x"));
            QVERIFY(field->typingEditor()->isVisible());
            QCOMPARE(field->typingEditor()->text(), typed);
            QVERIFY(!sheet.form().canSave());
            QVERIFY(!sheet.saveButton()->isEnabled());
            QTest::mouseClick(sheet.saveButton(), Qt::LeftButton);
            sheet.form().save();
            QVERIFY(!sheet.form().isSaving());
            QVERIFY(scene.book.manager->deadlines().isEmpty());
            QCOMPARE(field->dateTime(), initial);
            // Escape drops it: the date shown is the one kept, and it can be saved.
            QTest::keyClick(field->typingEditor(), Qt::Key_Escape);
            QVERIFY(!field->typingEditor()->isVisible());
            QVERIFY(field->isUnderstood());
            QVERIFY(sheet.saveButton()->isEnabled());
            QCOMPARE(field->dateTime(), initial);
        }
    }

    // A single click selects the section under the pointer: digits replace it, Up steps it.
    void clickedSectionTakesDigitsAndSteps_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("hu") << "hu";
        QTest::newRow("en") << "en";
    }

    void clickedSectionTakesDigitsAndSteps()
    {
        QFETCH(QString, language);
        Scene scene(language);
        AddDeadlineSheet sheet(scene.services, std::nullopt, &scene.window);
        showSheet(sheet);
        DueDateField *field = dueDateOf(sheet);
        QLineEdit *text = shownText(field);
        const QString shown = text->text();
        // One space between the date and the time, as it is typed.
        QVERIFY2(shown.endsWith(QStringLiteral(" 10:00")) && !shown.contains(QStringLiteral("  ")), qPrintable(shown));
        const int hourAt = shown.size() - 5;
        const QFontMetrics metrics(text->font());
        const int x = metrics.horizontalAdvance(shown.left(hourAt)) + metrics.horizontalAdvance(u'1') / 2 + 2;
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(x, text->height() / 2));
        QCOMPARE(text->selectedText(), QStringLiteral("10"));
        QTest::keyClicks(field, QStringLiteral("14"));
        QCOMPARE(field->time(), QTime(14, 0));
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(x, text->height() / 2));
        QTest::keyClick(field, Qt::Key_Up);
        QCOMPARE(field->time(), QTime(15, 0));
        QCOMPARE(sheet.form().dueDate(), budapestTime(2026, 6, 17, 15, 0));
    }

    // Every week of the month shows whole in the calendar drop-down.
    void calendarDropDownShowsEveryWeek()
    {
        Scene scene(QStringLiteral("hu"));
        AddDeadlineSheet sheet(scene.services, std::nullopt, &scene.window);
        showSheet(sheet);
        QCalendarWidget *calendar = openCalendar(sheet.dueDateField());
        QVERIFY(calendar);
        auto *days = calendar->findChild<QTableView *>();
        const int last = days->model()->rowCount() - 1;
        QVERIFY(last >= 6);
        QVERIFY2(days->rowViewportPosition(last) + days->rowHeight(last) <= days->viewport()->height(),
                 qPrintable(QStringLiteral("%1 + %2 > %3")
                                .arg(days->rowViewportPosition(last))
                                .arg(days->rowHeight(last))
                                .arg(days->viewport()->height())));
        calendar->window()->close();
    }

    // The drop-downs open under their buttons on the sheet's screen, with the sheet away from the
    // screen's origin.
    void dropDownsOpenUnderTheirButtons()
    {
        Scene scene(QStringLiteral("hu"));
        scene.window.move(300, 140);
        AddDeadlineSheet sheet(scene.services, std::nullopt, &scene.window);
        showSheet(sheet);
        QVERIFY(sheet.geometry().left() > 200);
        for (DropDownButton *button : {sheet.categoryButton(), sheet.priorityButton(), sheet.statusButton()}) {
            QRect opened;
            QScreen *screen = nullptr;
            QMenu *menu = button->menu();
            QTimer::singleShot(0, menu, [&] {
                opened = menu->geometry();
                screen = menu->screen();
                menu->close();
            });
            QTest::mouseClick(button, Qt::LeftButton);
            const QPoint under = button->mapToGlobal(QPoint(0, button->height()));
            // Right under the button, or moved up as far as a long menu needs to fit the screen.
            const QRect available = sheet.screen()->availableGeometry();
            const bool below = qAbs(opened.top() - under.y()) <= 4
                               || (opened.top() < under.y() && qAbs(opened.bottom() - available.bottom()) <= 4);
            QVERIFY2(qAbs(opened.left() - under.x()) <= 4 && below,
                     qPrintable(button->objectName() + QStringLiteral(" opened at %1,%2 not %3,%4")
                                                           .arg(opened.left())
                                                           .arg(opened.top())
                                                           .arg(under.x())
                                                           .arg(under.y())));
            QCOMPARE(screen, sheet.screen());
        }
        QDateTimeEdit *field = sheet.dueDateField();
        sheet.findChild<QScrollArea *>(QStringLiteral("deadlineSheetScroll"))->ensureWidgetVisible(field, 0, 40);
        QCoreApplication::processEvents();
        QCalendarWidget *calendar = openCalendar(field);
        QVERIFY(calendar);
        const QRect popup = calendar->window()->geometry();
        const QRect fieldRect(field->mapToGlobal(QPoint(0, 0)), field->size());
        // Under the field, or over it where the screen ends below; beside it, never at the origin.
        const bool adjacent =
            qAbs(popup.top() - fieldRect.bottom()) <= 6 || qAbs(popup.bottom() - fieldRect.top()) <= 6;
        QVERIFY2(adjacent && popup.left() >= fieldRect.left() - 4 && popup.right() <= fieldRect.right() + 4
                     && sheet.screen()->availableGeometry().contains(popup),
                 qPrintable(QStringLiteral("calendar at %1,%2 %3x%4, field at %5,%6 %7x%8")
                                .arg(popup.left())
                                .arg(popup.top())
                                .arg(popup.width())
                                .arg(popup.height())
                                .arg(fieldRect.left())
                                .arg(fieldRect.top())
                                .arg(fieldRect.width())
                                .arg(fieldRect.height())));
        calendar->window()->close();
    }

    // Sheets opened one after another from the calendar's day popover know where their window is,
    // so their drop-downs open under their buttons. Under a window manager late configure events
    // left the window's recorded position at the screen's origin in about half of them (menus at
    // x = 20, the button's place in the sheet); offscreen this shows the positions agree.
    void sheetsFromTheDayPopoverKnowTheirPlace()
    {
        Scene scene(QStringLiteral("hu"));
        scene.window.move(300, 140);
        auto *calendar = new DeadlineCalendarView(scene.services, &scene.window);
        auto *layout = new QVBoxLayout(&scene.window);
        layout->addWidget(calendar);
        QVERIFY(QTest::qWaitForWindowExposed(&scene.window));
        for (int round = 0; round < 4; ++round) {
            CalendarDayButton *day = calendar->dayButton(12 + round);
            QTest::mouseClick(day, Qt::LeftButton);
            QTRY_VERIFY(day->popover() && day->popover()->isVisible());
            QTest::mouseClick(day->popover()->addButton(), Qt::LeftButton);
            QTRY_VERIFY(calendar->addSheet() && calendar->addSheet()->isVisible());
            const QPointer<AddDeadlineSheet> sheet = calendar->addSheet();
            QVERIFY(QTest::qWaitForWindowExposed(sheet));
            QTRY_COMPARE(sheet->windowHandle()->position(), sheet->pos());
            DropDownButton *category = sheet->categoryButton();
            QCOMPARE(category->mapToGlobal(QPoint(0, 0)), sheet->pos() + category->mapTo(sheet, QPoint(0, 0)));
            sheet->close();
            QTRY_VERIFY(!sheet);
        }
    }

    // The seconds of the moment the sheet was opened never reach the due moment.
    void pickedDueDateIsTheMinute()
    {
        DeadlineBookOptions options;
        options.now = budapestTime(2026, 6, 10, 10, 0).addSecs(16);
        Scene scene(QStringLiteral("hu"), options);
        Deadline stored = DeadlineBook::sample(QStringLiteral("Beadvány"), budapestTime(2026, 7, 1, 14, 45).addSecs(31));
        EditDeadlineSheet sheet(scene.services, stored, &scene.window);
        sheet.dueDateField()->setDate(QDate(2026, 7, 2));
        QCOMPARE(sheet.form().dueDate(), budapestTime(2026, 7, 2, 14, 45));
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

PVX_WIDGETS_TEST_MAIN(TestDeadlineSheets)

} // namespace tst_DeadlineSheets

#include "tst_DeadlineSheets.moc"
