/*
 * Builds the catalogue entries for the deadline screens: each Screen joins a name and a size to a
 * maker that creates the widget, and some add a step that works on the widget once it is shown and
 * returns the widget to use instead, such as a popover or a menu. Views get their services from
 * one shared SampleBook, whose clock stands still and whose files lie in a scratch folder. Because
 * that book outlives every screen, a maker that builds the deadlines screen calls setBook first
 * and sets special faults after it. The calendar, card and sheet screens take their samples
 * directly instead.
 */
#include "ScreenCatalogue.h"

#include "common/Clock.h"
#include "common/UserDefaults.h"
#include "common/ui/WidgetDialogs.h"
#include "deadlines/Confetti.h"
#include "deadlines/DeadlineCalendarModel.h"
#include "deadlines/DeadlineManager.h"
#include "deadlines/DeadlineQuitCheck.h"
#include "deadlines/ui/AddDeadlineSheet.h"
#include "deadlines/ui/CalendarDayButton.h"
#include "deadlines/ui/DayPopoverView.h"
#include "deadlines/ui/DeadlineCalendarView.h"
#include "deadlines/ui/DeadlineCardView.h"
#include "deadlines/ui/DeadlinesView.h"
#include "deadlines/ui/DropDownButton.h"
#include "deadlines/ui/DueDateField.h"
#include "deadlines/ui/EditDeadlineSheet.h"
#include "localization/InterfaceLanguage.h"
#include "platform/CalendarStore.h"
#include "platform/NotificationScheduler.h"
#include "platform/Notifications.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScrollArea>
#include <QStyleOptionComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace pvx {

namespace {

// Every sample time is given in this zone, so the pictures do not depend on the time zone of the
// machine that draws them.
const QTimeZone budapest("Europe/Budapest");

// Builds a Budapest wall time, midnight if no hour is given. Callers turn it to UTC before storing
// it: in June the zone is two hours ahead, so at(2026, 6, 10, 10, 0) becomes 08:00 UTC.
QDateTime at(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min), budapest);
}

// The screens are drawn on 10 June 2026 at 10:00 in Budapest, so their marks and day counts are
// the same on every run.
class SampleClock final : public Clock
{
public:
    // Gives the moment in UTC, here 08:00. A view has to go through timeZone() to get back to
    // 10:00 and to the right calendar day.
    QDateTime now() const override { return at(2026, 6, 10, 10, 0).toUTC(); }
    QTimeZone timeZone() const override { return budapest; }
};

// Takes the place of the desktop notifications for the scheduler and drops whatever is posted, so
// drawing the screens, some of which hold overdue deadlines, puts nothing on the desktop.
class SilentNotifications final : public Notifications
{
public:
    void post(const Notification &) override {}
};

// A deadline book of its own in a scratch folder, made once for all deadline screens.
struct SampleBook
{
    // Each store is given a path inside the scratch folder, so the samples are kept apart from a
    // real deadline book on the same machine.
    SampleBook()
        : defaults(QDir(scratch.path()).filePath(QStringLiteral("deadlines.conf"))),
          calendar(QDir(scratch.path()).filePath(QStringLiteral("Calendar"))),
          scheduler(notifications, clock, QDir(scratch.path()).filePath(QStringLiteral("Pending.json"))),
          manager(defaults, clock, calendar, scheduler, QDir(scratch.path()).filePath(QStringLiteral("Data")))
    {}

    // The order of these members matters, as C++ initializes them in the order they are declared.
    // The folder comes first because the paths below are built from it, notifications and clock
    // come before the scheduler that takes them, and the manager is last because it takes four of
    // the others.
    QTemporaryDir scratch;
    UserDefaults defaults;
    SampleClock clock;
    SilentNotifications notifications;
    CalendarStore calendar;
    NotificationScheduler scheduler;
    DeadlineManager manager;
};

// Creates the book on the first call and hands out the same one from then on. It is never deleted,
// so widgets that still refer to its manager or clock while the program shuts down do not outlive
// it.
SampleBook &sampleBook()
{
    static auto *book = new SampleBook;
    return *book;
}

// Joins the shared manager and clock to the interface language of the given context. Two views
// made through here work on the same manager, which is why a change made by one screen can show up
// in the next unless setBook resets it.
DeadlineViewServices services(ScreenContext &context)
{
    SampleBook &book = sampleBook();
    return {book.manager, book.clock, context.interfaceLanguage()};
}

// Makes an open deadline with the fields that every sample needs; callers fill in status, client,
// case and notes afterwards, and what they leave out keeps the default of Deadline. The id is
// random and differs from run to run, so nothing should depend on it. The creation time, 1 June at
// 09:00, lies before the earliest due date used here, 5 June.
Deadline sample(const QString &name, const QDateTime &due, DeadlinePriority priority, DeadlineCategory category)
{
    Deadline d;
    d.id = QUuid::createUuid();
    d.name = name;
    d.dueDate = due.toUTC();
    d.priority = priority;
    d.category = category;
    d.createdAt = at(2026, 6, 1, 9, 0).toUTC();
    return d;
}

// A month with today, red and blue marks, an overdue day and a long name.
QList<Deadline> sampleMonth()
{
    // Due the day after the sample clock's today, 23 hours ahead of its 10:00.
    Deadline hearing = sample(QStringLiteral("Tárgyalás – Fővárosi Törvényszék"), at(2026, 6, 11, 9, 0),
                              DeadlinePriority::high, DeadlineCategory::targyalas);
    hearing.caseID = QStringLiteral("9.P.21.345/2025");
    hearing.clientName = QStringLiteral("Kovács Éva");
    hearing.status = DeadlineStatus::submitted;
    // Shares 11 June with the hearing, so that day has two entries in the popover opened by
    // popoverOf(11). The long name tests how the views cope with text wider than their space.
    Deadline appeal = sample(QStringLiteral("Fellebbezés benyújtása a másodfokú bírósághoz a végzés ellen"),
                             at(2026, 6, 11, 16, 0), DeadlinePriority::medium, DeadlineCategory::fellebbezes);
    appeal.status = DeadlineStatus::waitClient;
    appeal.clientName = QStringLiteral("Ágoston Ingatlan Kft.");
    Deadline fee = sample(QStringLiteral("Illeték befizetése"), at(2026, 6, 18, 12, 0), DeadlinePriority::low,
                          DeadlineCategory::illetkDijKoltseg);
    // Due on 5 June and not completed, so with the clock at 10 June it is five days overdue.
    Deadline late = sample(QStringLiteral("Hiánypótlás"), at(2026, 6, 5, 10, 0), DeadlinePriority::high,
                           DeadlineCategory::hianyPotlas);
    late.caseID = QStringLiteral("B.123/2026/5");
    // Due at 17:30 on the clock's own day, seven and a half hours ahead, so it counts as today
    // without being overdue.
    Deadline today = sample(QStringLiteral("Ügyfél-visszahívás"), at(2026, 6, 10, 17, 30), DeadlinePriority::medium,
                            DeadlineCategory::visszahivas);
    // The order is part of the contract: sampleBookList, cardTints and the banner screens pick
    // entries by index, with 0 the hearing, 1 the appeal, 2 the fee and 3 the overdue one. Add new
    // samples at the end, and then check the indexes that follow in sampleBookList.
    return {hearing, appeal, fee, late, today};
}

// Gives the sample month to the view itself, so these screens need no setBook. The displayed month
// is set apart from the data: with June 2026 the samples are in view, with January 2027 none of
// them falls in the month and the calendar is empty.
DeadlineCalendarView *calendarView(ScreenContext &context, const QDate &month)
{
    auto *view = new DeadlineCalendarView(services(context));
    view->setDeadlines(sampleMonth());
    view->model().setDisplayedMonth(month);
    return view;
}

// The deadlines screen's book: two in the danger zone, three open (one overdue), two completed.
QList<Deadline> sampleBookList()
{
    // Starts from the five entries of sampleMonth, so the edits below reach the appeal at index 1
    // and the fee at index 2.
    QList<Deadline> list = sampleMonth();
    list[1].caseType = LegalCaseType::civilLitigation;
    list[1].recurrence = DeadlineRecurrence::monthly;
    list[2].notes = QStringLiteral("Átutalás a bíróság számlájára, közlemény: ügyszám");
    Deadline later = sample(QStringLiteral("Szerződés-tervezet véleményezése"), at(2026, 6, 30, 12, 0),
                            DeadlinePriority::low, DeadlineCategory::szerzodes);
    later.clientName = QStringLiteral("Nagy és Társa Bt.");
    // Its due date, 8 June, is already past, but it is completed, so it shows how a finished
    // deadline differs from an overdue one.
    Deadline done = sample(QStringLiteral("Meghatalmazás aláíratása"), at(2026, 6, 8, 11, 0), DeadlinePriority::medium,
                           DeadlineCategory::ugyfelvartIrat);
    done.isCompleted = true;
    done.clientName = QStringLiteral("Kovács Éva");
    Deadline filed = sample(QStringLiteral("Keresetlevél benyújtása"), at(2026, 6, 9, 16, 0), DeadlinePriority::high,
                            DeadlineCategory::beadvanyHatarido);
    filed.isCompleted = true;
    filed.status = DeadlineStatus::submitted;
    // These land at indexes 5, 6 and 7. cardTints relies on 5 being the open one due on 30 June
    // and 6 being a completed one.
    list << later << done << filed;
    return list;
}

// Puts the sample book in a state before a screen is made over it.
void setBook(const QList<Deadline> &list, const OptionalExtractedDeadline &single = std::nullopt,
             const ExtractedDeadlineList &pending = {})
{
    // Sets every part of the shared state that the screens here change, so nothing is left over
    // from the screen before. The samples are not listed by due date, hence the sort after they
    // are set.
    DeadlineManager &manager = sampleBook().manager;
    manager.setDeadlines(list);
    manager.sortDeadlines();
    manager.setPendingExtracted(single);
    manager.setPendingExtractedList(pending);
    // The banner flag is worked out from the two arguments: a single find or a non-empty list
    // turns it on, and with both defaults it is off.
    manager.setShowDetectedBanner(single.has_value() || !pending.isEmpty());
    // Both fault notices are cleared last, along with anything recorded while the list was being
    // set. A screen that wants one has to set it after this call, or it is lost.
    manager.setSaveError({});
    manager.setDamagedBook({});
}

// Makes a find due at noon in July 2026, for example day 3 gives 3 July 12:00 in Budapest, stored
// as 10:00 UTC. The day has to be from 1 to 31, since QDate is invalid otherwise.
ExtractedDeadline found(const QString &name, int day, DeadlineCategory category)
{
    return ExtractedDeadline{name, at(2026, 7, day, 12, 0).toUTC(), category};
}

// Builds the view over the shared manager as it stands, so the caller sets the book first. Tab 0
// is the default; the calendar screen passes 1.
QWidget *deadlinesScreen(ScreenContext &context, int tab = 0)
{
    auto *view = new DeadlinesView(services(context));
    view->setSelectedTab(tab);
    return view;
}

// One card of each tint, top to bottom: red, orange, plain, completed.
QWidget *cardTints(ScreenContext &context)
{
    auto *column = new QWidget;
    column->setObjectName(QStringLiteral("deadlineCardTints"));
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(16, 16, 16, 16);
    QList<Deadline> list = sampleBookList();
    // Picks the hearing due tomorrow, the overdue one, the one due in twenty days and a completed
    // one. The braces copy the four deadlines into a list that lives as long as the loop.
    for (const Deadline &d : {list[0], list[3], list[5], list[6]})
        layout->addWidget(new DeadlineCardView(services(context), d, {}, column));
    // Takes up the height that is left, so the cards stay together at the top and keep their
    // natural height.
    layout->addStretch();
    return column;
}

// The confetti at a fixed moment over a plain dark field.
QWidget *confetti(ScreenContext &)
{
    auto *field = new QWidget;
    field->setObjectName(QStringLiteral("confettiField"));
    field->setAutoFillBackground(true);
    // A fixed seed gives the same pieces on every run; together with the clock that stands still,
    // this makes the picture repeatable.
    QRandomGenerator generator(2026);
    auto *view = new ConfettiView(sampleBook().clock, makeConfettiPieces(generator), confettiColors(), field);
    auto *layout = new QVBoxLayout(field);
    // Without margins the confetti view covers the whole field.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    return field;
}

// The popover of a day of the sample month, opened once the calendar is shown.
std::function<QWidget *(QWidget *)> popoverOf(int day)
{
    // The day is captured by value because this step runs long after popoverOf has returned. The
    // cast is not checked, so it may only be paired with a maker that returns a
    // DeadlineCalendarView, and the day has to exist in the month on display.
    return [day](QWidget *top) -> QWidget * {
        auto *view = static_cast<DeadlineCalendarView *>(top);
        CalendarDayButton *button = view->dayButton(day);
        // click() runs the button's handlers before it returns, so the popover can be asked for on
        // the next line. If there is none, the calendar itself is returned and the picture is
        // still made.
        button->click();
        return button->popover() ? static_cast<QWidget *>(button->popover()) : top;
    };
}

// Texts and the due date go in through the sheet's own fields, while the choices made from
// drop-downs are set on the form behind it. No menu has to be opened for this.
QWidget *filledAddSheet(ScreenContext &context)
{
    auto *sheet = new AddDeadlineSheet(services(context), std::nullopt);
    DeadlineForm &form = sheet->form();
    sheet->nameField()->setText(QStringLiteral("Keresetlevél benyújtása"));
    form.setCategory(DeadlineCategory::beadvanyHatarido);
    form.setCaseType(LegalCaseType::civilLitigation);
    form.setPriority(DeadlinePriority::high);
    form.setStatus(DeadlineStatus::waitClient);
    sheet->clientField()->setText(QStringLiteral("Kovács Anna"));
    sheet->caseIDField()->setText(QStringLiteral("9.P.21.345/2025"));
    // This time is given in UTC, unlike the other samples: 09:00 in Budapest through at() would be
    // 07:00 UTC.
    sheet->dueDateField()->setDateTime(QDateTime(QDate(2026, 6, 12), QTime(9, 0), Qt::UTC));
    form.setRecurrence(DeadlineRecurrence::monthly);
    sheet->notesField()->setPlainText(QStringLiteral("Fővárosi Törvényszék, II. emelet 214.\nKapcsolattartó: "
                                                     "dr. Szabó Péter"));
    return sheet;
}

// The deadline goes straight to the sheet and is not added to the shared book, so this screen
// neither needs setBook nor changes what later screens show.
QWidget *editSheet(ScreenContext &context)
{
    Deadline d = sample(QStringLiteral("Fellebbezés benyújtása a másodfokú bírósághoz a végzés ellen"),
                        at(2026, 6, 25, 14, 30), DeadlinePriority::low, DeadlineCategory::fellebbezes);
    d.status = DeadlineStatus::submitted;
    d.clientName = QStringLiteral("Ágoston Ingatlan Kft.");
    d.notes = QStringLiteral("Bíróság: Kúria");
    return new EditDeadlineSheet(services(context), d);
}

// A drop-down of the add sheet, opened under its button.
std::function<QWidget *(QWidget *)> menuOf(DropDownButton *(DeadlineSheet::*button)() const)
{
    // Takes the accessor of a button as a member pointer, so one helper serves the category,
    // priority and status menus. The step casts without a check and has to be paired with a maker
    // that returns a DeadlineSheet.
    return [button](QWidget *top) -> QWidget * {
        auto *sheet = static_cast<DeadlineSheet *>(top);
        DropDownButton *opener = (sheet->*button)();
        QMenu *menu = opener->menu();
        // The point (0, height) is the lower left corner of the button, so the menu hangs right
        // below it. popup() returns at once, where exec() would wait here until somebody closed
        // the menu.
        menu->popup(opener->mapToGlobal(QPoint(0, opener->height())));
        return menu;
    };
}

// The due-date field scrolled into view, for the parts that show it at work.
DueDateField *dueDateShown(QWidget *top)
{
    auto *sheet = static_cast<DeadlineSheet *>(top);
    // The scroll area is found by its object name and used without a null check, so renaming it in
    // the sheet breaks this step.
    sheet->findChild<QScrollArea *>(QStringLiteral("deadlineSheetScroll"))->ensureWidgetVisible(sheet->dueDateField());
    // Lets the scrolling and any pending layout take effect before callers work out positions on
    // the field.
    QCoreApplication::processEvents();
    return static_cast<DueDateField *>(sheet->dueDateField());
}

// The calendar drop-down of the due-date field, opened with a click on its arrow.
QWidget *calendarDropDown(QWidget *top)
{
    DueDateField *field = dueDateShown(top);
    // The style is asked where it draws the arrow of an editable combo box of the field's size and
    // state, so the click hits the arrow without a position fixed for one style.
    QStyleOptionComboBox option;
    option.initFrom(field);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    const QPointF arrow =
        field->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, field).center();
    // A press alone is sent, with no release. sendEvent delivers it before returning, so the
    // calendar can be looked up right after.
    QMouseEvent press(QEvent::MouseButtonPress, arrow, field->mapToGlobal(arrow), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(field, &press);
    auto *calendar = field->findChild<QCalendarWidget *>();
    // The calendar sits inside a popup window of its own, and that whole window is what is
    // returned. If the press opened none, the sheet is returned instead.
    return calendar ? calendar->window() : top;
}

// A whole date being typed over the selected field.
QWidget *typedDueDate(QWidget *top)
{
    DueDateField *field = dueDateShown(top);
    field->setFocus(Qt::TabFocusReason);
    // With everything selected, the first typed character replaces the old value instead of being
    // inserted into it.
    field->selectAll();
    // Follows the order of the field's language: year first in Hungarian, month first otherwise.
    // Day 27 cannot be mistaken for a month. The text stops at 10:0, one digit before the end, so
    // the picture shows the entry still under way.
    const QString typed = field->locale().language() == QLocale::Hungarian ? QStringLiteral("2026. 12. 27. 10:0")
                                                                           : QStringLiteral("12/27/2026 10:0");
    for (const QChar c : typed) {
        // Chosen anew for each character, because the typing editor may appear in the middle of
        // the text; from then on the keys have to go to it and no longer to the field.
        QWidget *target = field->typingEditor()->isVisible() ? static_cast<QWidget *>(field->typingEditor()) : field;
        // The event carries only the text and key code 0, so it reaches code that reads text() but
        // would not trigger code that looks for a particular key.
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &key);
    }
    return top;
}

}  // namespace

// Making the list creates no widgets; that happens when a maker is called. Makers that use the
// shared book prepare it themselves, so they can be run alone or in another order.
QList<Screen> deadlineScreens()
{
    // The short sheet cannot be counted on to show the due date, which is why the steps for that
    // field scroll to it first.
    const QSize sheet(460, 620);
    const QSize tallSheet(460, 1160);
    const QSize calendar(520, 640);
    return {
        Screen{
            QStringLiteral("deadline-add-sheet-empty"), sheet,
            [](ScreenContext &context) -> QWidget * { return new AddDeadlineSheet(services(context), std::nullopt); }},
        Screen{QStringLiteral("deadline-add-sheet-filled"), tallSheet, filledAddSheet},
        // The add sheet's drop-downs open, and the due date typed whole.
        Screen{QStringLiteral("deadline-sheet-category-menu"), sheet,
               [](ScreenContext &context) -> QWidget * { return new AddDeadlineSheet(services(context), std::nullopt); },
               menuOf(&DeadlineSheet::categoryButton)},
        Screen{QStringLiteral("deadline-sheet-priority-menu"), sheet,
               [](ScreenContext &context) -> QWidget * { return new AddDeadlineSheet(services(context), std::nullopt); },
               menuOf(&DeadlineSheet::priorityButton)},
        Screen{QStringLiteral("deadline-sheet-status-menu"), sheet,
               [](ScreenContext &context) -> QWidget * { return new AddDeadlineSheet(services(context), std::nullopt); },
               menuOf(&DeadlineSheet::statusButton)},
        Screen{QStringLiteral("deadline-sheet-calendar-dropdown"), sheet,
               [](ScreenContext &context) -> QWidget * { return new AddDeadlineSheet(services(context), std::nullopt); },
               calendarDropDown},
        Screen{QStringLiteral("deadline-sheet-typed-date"), sheet,
               [](ScreenContext &context) -> QWidget * { return new AddDeadlineSheet(services(context), std::nullopt); },
               typedDueDate},
        Screen{QStringLiteral("deadline-edit-sheet"), tallSheet, editSheet},
        Screen{QStringLiteral("deadline-calendar"), calendar,
               [](ScreenContext &context) -> QWidget * { return calendarView(context, QDate(2026, 6, 10)); }},
        Screen{QStringLiteral("deadline-calendar-empty"), calendar,
               [](ScreenContext &context) -> QWidget * { return calendarView(context, QDate(2027, 1, 1)); }},
        Screen{QStringLiteral("deadline-day-popover"), calendar,
               [](ScreenContext &context) -> QWidget * { return calendarView(context, QDate(2026, 6, 10)); },
               popoverOf(11)},
        Screen{QStringLiteral("deadline-day-popover-empty"), calendar,
               [](ScreenContext &context) -> QWidget * { return calendarView(context, QDate(2026, 6, 10)); },
               popoverOf(3)},
        // The deadlines screen: empty, full, the calendar tab, both banners, the card tints and the
        // confetti.
        Screen{QStringLiteral("deadlines-screen-empty"), QSize(560, 640),
               [](ScreenContext &context) -> QWidget * {
                   // An empty list also clears the banner and fault notices that an earlier screen
                   // may have set.
                   setBook({});
                   return deadlinesScreen(context);
               }},
        Screen{QStringLiteral("deadlines-screen-full"), QSize(560, 1280),
               [](ScreenContext &context) -> QWidget * {
                   setBook(sampleBookList());
                   return deadlinesScreen(context);
               }},
        // A save the file did not take (a full disk) and the notice of a repaired stored book.
        Screen{QStringLiteral("deadlines-screen-store-faults"), QSize(560, 900),
               [](ScreenContext &context) -> QWidget * {
                   setBook(sampleBookList());
                   // Both faults are set after setBook, which would clear them, and before the
                   // view is made.
                   sampleBook().manager.setSaveError(QStringLiteral("No space left on device"));
                   sampleBook().manager.setDamagedBook(
                       {41, 2, QStringLiteral("/home/kovacs.anna/.local/share/Parlavox/pvx_deadlines_v3.unreadable"),
                        QString()});
                   return deadlinesScreen(context);
               }},
        // A repaired book whose original could not be copied to a file of its own.
        Screen{QStringLiteral("deadlines-screen-damaged-unkept"), QSize(560, 900),
               [](ScreenContext &context) -> QWidget * {
                   setBook(sampleBookList());
                   sampleBook().manager.setDamagedBook(
                       {1, 0, QStringLiteral("/home/kovacs.anna/.config/Parlavox/Parlavox.conf"),
                        QStringLiteral("Permission denied")});
                   return deadlinesScreen(context);
               }},
        // The question at quit while a change of the book still cannot be written.
        Screen{QStringLiteral("deadline-quit-unsaved"), QSize(),
               [](ScreenContext &context) -> QWidget * {
                   // The message box comes in an owning pointer; release() hands it over as a
                   // plain pointer, as the other makers do with their new widgets.
                   return WidgetDialogs::makeMessageBox(unsavedBookQuitRequest(
                                                            QStringLiteral("Permission denied"),
                                                            context.interfaceLanguage().language(), nullptr))
                       .release();
               }},
        Screen{QStringLiteral("deadlines-screen-calendar"), QSize(560, 900),
               [](ScreenContext &context) -> QWidget * {
                   setBook(sampleBookList());
                   return deadlinesScreen(context, 1);
               }},
        Screen{QStringLiteral("deadlines-banner-single"), QSize(560, 560),
               [](ScreenContext &context) -> QWidget * {
                   // Only the fee, index 2, is in the book, so the banner for the one find, due on
                   // 3 July, stands above a short list.
                   setBook({sampleBookList()[2]},
                           found(QStringLiteral("Fellebbezés a végzés ellen"), 3, DeadlineCategory::fellebbezes));
                   return deadlinesScreen(context);
               }},
        Screen{QStringLiteral("deadlines-banner-multi"), QSize(560, 640),
               [](ScreenContext &context) -> QWidget * {
                   // With no single find, the banner flag comes from the list of three. The second
                   // name is very long, to show how a row handles it.
                   setBook({sampleBookList()[2]}, std::nullopt,
                           {found(QStringLiteral("Tárgyalás"), 3, DeadlineCategory::targyalas),
                            found(QStringLiteral("Hiánypótlás benyújtása a Fővárosi Törvényszék Gazdasági "
                                                 "Kollégiumához, a végzés kézbesítésétől számított 15 napon belül"),
                                  8, DeadlineCategory::hianyPotlas),
                            found(QStringLiteral("Illeték megfizetése"), 21, DeadlineCategory::illetkDijKoltseg)});
                   return deadlinesScreen(context);
               }},
        Screen{QStringLiteral("deadline-card-tints"), QSize(560, 520), cardTints},
        Screen{QStringLiteral("deadline-confetti"), QSize(400, 400), confetti},
    };
}

}  // namespace pvx
