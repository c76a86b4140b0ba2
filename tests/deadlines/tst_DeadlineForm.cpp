/*
 * Checks the form behind the sheets for adding and editing a deadline: starting values, texts,
 * preview and saving. A DeadlineBook supplies the manager, clock, calendar and notifications, with
 * access granted or refused by options. Saving runs asynchronously: save() takes the field values
 * and returns, the work goes on in the event loop, and the finished signal reports its end. The
 * tests then look in three places that have to agree: the manager's list, the events and pending
 * reminders, and the list as reloaded from storage.
 */
#include "DeadlineBook.h"

#include "deadlines/DeadlineForm.h"
#include "deadlines/DeadlineTexts.h"
#include "support/TestMain.h"

#include <QSignalSpy>
#include <QtTest>

#include <algorithm>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_DeadlineForm {

using namespace pvx;
using pvx::test::budapestTime;
using pvx::test::DeadlineBook;
using pvx::test::DeadlineBookOptions;
using Mode = DeadlineForm::Mode;
using Text = DeadlineForm::Text;

namespace {

// Open deadlines come before completed ones, and within each group the earlier due date comes
// first. Neither of two deadlines equal in both counts as smaller, so their order is left free.
bool inStoreOrder(const DeadlineList &list)
{
    return std::is_sorted(list.cbegin(), list.cend(), [](const Deadline &a, const Deadline &b) {
        if (a.isCompleted != b.isCompleted)
            return !a.isCompleted;
        return a.dueDate < b.dueDate;
    });
}

// The one deadline of the list whose id is not among the given ones.
std::optional<Deadline> added(const DeadlineList &list, const QList<QUuid> &known)
{
    // Returns the first unknown deadline, so it is the only one just when the caller has checked
    // the size of the list, as addSave does.
    for (const Deadline &d : list)
        if (!known.contains(d.id))
            return d;
    return std::nullopt;
}

}  // namespace

// Each test builds its own book, so nothing carries over between slots. The form is declared after
// the book and therefore goes first when a test ends, while the manager it was given still exists.
class TestDeadlineForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initialValues_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("given");  // invalid: opened without a date
        QTest::addColumn<QDateTime>("expected");
        QTest::newRow("from the screen: a week on, same time")
            << budapestTime(2026, 6, 10, 10, 17) << QDateTime() << budapestTime(2026, 6, 17, 10, 17);
        // The clocks go forward on 29 March 2026, so this week has 167 hours. The time of day has
        // to stay 09:30, which means adding seven days on the local calendar and not 168 hours.
        QTest::newRow("from the screen, over the spring clock change")
            << budapestTime(2026, 3, 25, 9, 30) << QDateTime() << budapestTime(2026, 4, 1, 9, 30);
        // The picker shows the minute: the opening moment's seconds would reach the calendar event.
        QTest::newRow("from the screen: the minute, without the seconds")
            << budapestTime(2026, 12, 17, 10, 0).addSecs(16).addMSecs(250) << QDateTime()
            << budapestTime(2026, 12, 24, 10, 0);
        // A given date is taken as it is: neither the week nor the present time of day is added,
        // and a day in the past is accepted.
        QTest::newRow("from the calendar: the day at 00:00, unchanged")
            << budapestTime(2026, 6, 10, 10, 17) << budapestTime(2026, 3, 3) << budapestTime(2026, 3, 3);
    }

    void initialValues()
    {
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, given);
        QFETCH(QDateTime, expected);
        DeadlineBookOptions options;
        // The moment has to be in the options before the book is built from them.
        options.now = now;
        DeadlineBook book(options);
        // The table marks "no date" by an invalid QDateTime, which is turned into an absent
        // optional here. The form is never given the invalid date itself.
        const auto form =
            DeadlineForm::adding(*book.manager, book.clock, given.isValid() ? std::optional(given) : std::nullopt);
        QCOMPARE(form->dueDate(), expected);
        QCOMPARE(form->name(), QString());
        QCOMPARE(form->category(), DeadlineCategory::nemRutin);
        QCOMPARE(form->caseType(), std::nullopt);
        QCOMPARE(form->priority(), DeadlinePriority::medium);
        QCOMPARE(form->status(), DeadlineStatus::open);
        QCOMPARE(form->recurrence(), DeadlineRecurrence::none);
        // A new form has no name yet, and without one it cannot be saved.
        QVERIFY(!form->canSave());
        QVERIFY(!form->isSaving());
    }

    void editingStartsFromTheDeadline()
    {
        DeadlineBook book;
        const Deadline d = DeadlineBook::sample(QStringLiteral("Fellebbezés"), budapestTime(2026, 7, 1, 14, 45));
        const auto form = DeadlineForm::editing(*book.manager, book.clock, d);
        // Mode and id tie the form to the stored deadline; the save finds its target by this id,
        // as editSaveOfADeletedDeadline shows when the target is gone.
        QCOMPARE(form->mode(), Mode::edit);
        QCOMPARE(form->editedId(), d.id);
        QCOMPARE(form->name(), d.name);
        QCOMPARE(form->category(), d.category);
        QCOMPARE(form->caseType(), d.caseType);
        QCOMPARE(form->priority(), d.priority);
        QCOMPARE(form->status(), d.status);
        QCOMPARE(form->clientName(), d.clientName);
        QCOMPARE(form->caseID(), d.caseID);
        QCOMPARE(form->dueDate(), d.dueDate);
        QCOMPARE(form->notes(), d.notes);
        QCOMPARE(form->recurrence(), d.recurrence);
    }

    void dayText_data()
    {
        // Zero has a wording of its own. Other counts are put into the sentence as they are,
        // negative ones with their sign.
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("expected");
        QTest::newRow("hu today") << 0 << "hu"
                                  << "Ma!";
        QTest::newRow("en today") << 0 << "en"
                                  << "Today!";
        QTest::newRow("de today") << 0 << "de"
                                  << "Heute!";
        QTest::newRow("pl today") << 0 << "pl"
                                  << "Dziś!";
        // Russian and auto have no wording of their own and read English, while an unknown code
        // has already become Hungarian by then.
        QTest::newRow("ru reads English") << 0 << "ru"
                                          << "Today!";
        QTest::newRow("auto reads English") << 0 << "auto"
                                            << "Today!";
        QTest::newRow("unknown code reads Hungarian") << 0 << "xx"
                                                      << "Ma!";
        QTest::newRow("hu later") << 5 << "hu"
                                  << "5 nap múlva";
        // There is no special case for one day, so the plural stays.
        QTest::newRow("en no singular") << 1 << "en"
                                        << "in 1 days";
        QTest::newRow("en past keeps the sign") << -3 << "en"
                                                << "in -3 days";
        QTest::newRow("de") << 2 << "de"
                            << "in 2 Tagen";
        QTest::newRow("pl") << 4 << "pl"
                            << "za 4 dni";
        QTest::newRow("hu past") << -1 << "hu"
                                 << "-1 nap múlva";
    }

    void dayText()
    {
        QFETCH(int, days);
        QFETCH(QString, code);
        QFETCH(QString, expected);
        // This overload takes the day count and needs no form. The one used in
        // previewFollowsTheDueDayOnly takes only the language and counts from the form's due date.
        QCOMPARE(DeadlineForm::dayText(days, AppLanguage::fromCodeOrHungarian(code)), expected);
    }

    // The traps of the two tables: texts that look alike but differ, the edit sheet's fixed
    // Hungarian labels, and the string-table keys shown as written.
    void texts_data()
    {
        // Mode and Text travel through the table as int and are cast back in texts().
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("text");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("expected");
        const int add = int(Mode::add);
        const int edit = int(Mode::edit);
        // Differs from the preview name in the next row only by its capital D, so the two must
        // stay separate entries.
        QTest::newRow("add title en") << add << int(Text::title) << "en"
                                      << "New Deadline";
        QTest::newRow("add preview name en") << add << int(Text::previewName) << "en"
                                             << "New deadline";
        QTest::newRow("add title ru") << add << int(Text::title) << "ru"
                                      << "New Deadline";
        QTest::newRow("add title unknown") << add << int(Text::title) << "xx"
                                           << "Új határidő";
        QTest::newRow("add cancel en") << add << int(Text::cancel) << "en"
                                       << "Cancel";
        // The same button is translated on the add sheet and fixed Hungarian on the edit sheet, so
        // the mode has to take part in the lookup.
        QTest::newRow("edit cancel en") << edit << int(Text::cancel) << "en"
                                        << "Mégse";
        // This label is Hungarian on both sheets, whatever the language.
        QTest::newRow("add recurrence en") << add << int(Text::recurrenceLabel) << "en"
                                           << "Ismétlődés";
        QTest::newRow("edit recurrence pl") << edit << int(Text::recurrenceLabel) << "pl"
                                            << "Ismétlődés";
        QTest::newRow("add client placeholder en") << add << int(Text::clientPlaceholder) << "en"
                                                   << "e.g. Kovács Anna";
        QTest::newRow("add client placeholder pl") << add << int(Text::clientPlaceholder) << "pl"
                                                   << "np. Kovács Anna";
        // The "pl." is the Hungarian abbreviation of "for example", not the language code; the
        // Polish row above has "np." instead.
        QTest::newRow("edit client placeholder de") << edit << int(Text::clientPlaceholder) << "de"
                                                    << "pl. Kovács Anna";
        // Hungarian even on the add sheet, while the client placeholder of the same sheet is
        // translated.
        QTest::newRow("case ID placeholder en") << add << int(Text::caseIDPlaceholder) << "en"
                                                << "pl. B.123/2026/5";
        QTest::newRow("edit name label de") << edit << int(Text::nameLabel) << "de"
                                            << "Megnevezés";
        QTest::newRow("add name label de") << add << int(Text::nameLabel) << "de"
                                           << "Bezeichnung";
        // The edit sheet translates the placeholder of the name field although the label of that
        // field, two rows above, is fixed.
        QTest::newRow("edit name placeholder de") << edit << int(Text::namePlaceholder) << "de"
                                                  << "Fristname...";
        QTest::newRow("edit category label en") << edit << int(Text::categoryLabel) << "en"
                                                << "Category";
        QTest::newRow("edit status label en") << edit << int(Text::statusLabel) << "en"
                                              << "Status";
        // Category and status have translated labels on the edit sheet, but priority has not, so
        // no single rule covers the labels of that sheet.
        QTest::newRow("edit priority label en") << edit << int(Text::priorityLabel) << "en"
                                                << "Prioritás";
        QTest::newRow("edit notes placeholder en") << edit << int(Text::notesPlaceholder) << "en"
                                                   << "Bíróság, kapcsolattartó, egyéb...";
        QTest::newRow("add notes placeholder de") << add << int(Text::notesPlaceholder) << "de"
                                                  << "Gericht, Kontakt, Sonstiges...";
        // The entry in the list begins with a dash, while the label for the unset state,
        // caseTypeUnset, has none.
        QTest::newRow("edit unset entry en") << edit << int(Text::caseTypeUnsetEntry) << "en"
                                             << "— Nincs megadva";
        QTest::newRow("add unset entry de") << add << int(Text::caseTypeUnsetEntry) << "de"
                                            << "— Nicht angegeben";
        QTest::newRow("edit unset label pl") << edit << int(Text::caseTypeUnset) << "pl"
                                             << "Nincs megadva";
        QTest::newRow("edit preview name en") << edit << int(Text::previewName) << "en"
                                              << "Deadline name";
        QTest::newRow("edit save pl") << edit << int(Text::saveButton) << "pl"
                                      << "Zapisz";
        QTest::newRow("add save de") << add << int(Text::saveButton) << "de"
                                     << "Speichern + Erinnerung";
        QTest::newRow("edit title auto") << edit << int(Text::title) << "auto"
                                         << "Edit";
    }

    void texts()
    {
        QFETCH(int, mode);
        QFETCH(int, text);
        QFETCH(QString, code);
        QFETCH(QString, expected);
        DeadlineBook book;
        const Deadline d = DeadlineBook::sample(QStringLiteral("x"), budapestTime(2026, 7, 1));
        const auto form = Mode(mode) == Mode::add ? DeadlineForm::adding(*book.manager, book.clock)
                                                  : DeadlineForm::editing(*book.manager, book.clock, d);
        // The texts are read through a real form, since the answer depends on the mode it was made
        // with.
        QCOMPARE(form->text(Text(text), AppLanguage::fromCodeOrHungarian(code)), expected);
    }

    // Priorities and statuses: the add sheet lists statuses in Hungarian and labels the closed
    // drop-down in the interface language; the edit sheet does the opposite and keeps priorities
    // Hungarian.
    void priorityAndStatusTexts()
    {
        DeadlineBook book;
        const AppLanguage en = AppLanguage::en;
        const auto adding = DeadlineForm::adding(*book.manager, book.clock);
        // The sample is given no due moment, as the texts asked for here follow from the value,
        // the mode and the language.
        const auto editing = DeadlineForm::editing(*book.manager, book.clock, DeadlineBook::sample("x", {}));
        QCOMPARE(adding->priorityText(DeadlinePriority::high, en), QStringLiteral("Urgent"));
        QCOMPARE(adding->priorityText(DeadlinePriority::low, AppLanguage::de), QStringLiteral("Hat Zeit"));
        QCOMPARE(editing->priorityText(DeadlinePriority::high, en), QStringLiteral("Sürgős"));
        QCOMPARE(adding->statusEntryText(DeadlineStatus::waitClient, en), QStringLiteral("Ügyfél jóváhagyására vár"));
        // The word closed has two meanings here: in the method name it is the closed drop-down, in
        // the argument it is a status.
        QCOMPARE(adding->statusClosedText(DeadlineStatus::closed, en), QStringLiteral("Closed"));
        QCOMPARE(editing->statusEntryText(DeadlineStatus::closed, AppLanguage::de), QStringLiteral("Geschlossen"));
        QCOMPARE(editing->statusClosedText(DeadlineStatus::submitted, en), QStringLiteral("Beküldve"));
    }

    void previewFollowsTheDueDayOnly()
    {
        DeadlineBook book;
        // The book's default clock stands on 10 June 2026 in Budapest, so 7 June is three days
        // past.
        Deadline done = DeadlineBook::sample(QStringLiteral("Kész"), budapestTime(2026, 6, 7, 9, 0));
        done.isCompleted = true;
        const auto form = DeadlineForm::editing(*book.manager, book.clock, done);
        // A completed deadline previews as an open one: three days past, crying and grey.
        QVERIFY(!form->previewDeadline().isCompleted);
        QCOMPARE(mascotImageName(form->previewDeadline(), book.clock), QStringLiteral("monkey_cry"));
        QCOMPARE(dueColor(form->previewDeadline(), book.clock), QColor::fromRgbF(0.6f, 0.6f, 0.6f));
        QCOMPARE(form->dayText(AppLanguage::en), QStringLiteral("in -3 days"));
    }

    // The saved deadline carries an event and reminders exactly as far as access allows; the list
    // is stored in store order.
    void addSave_data()
    {
        // The two kinds of access are independent, so the four combinations are tried. In each of
        // them the deadline itself has to be saved.
        QTest::addColumn<bool>("calendarAccess");
        QTest::addColumn<bool>("notificationsAvailable");
        QTest::newRow("both granted") << true << true;
        QTest::newRow("notifications refused") << true << false;
        QTest::newRow("calendar refused") << false << true;
        QTest::newRow("both refused") << false << false;
    }

    void addSave()
    {
        QFETCH(bool, calendarAccess);
        QFETCH(bool, notificationsAvailable);
        DeadlineBookOptions options;
        options.calendarAccess = calendarAccess;
        options.notificationsAvailable = notificationsAvailable;
        DeadlineBook book(options);
        // Due before the others but completed, so it must end up last. A list sorted by date alone
        // would have it first.
        Deadline done = DeadlineBook::sample(QStringLiteral("Kész"), budapestTime(2026, 6, 1, 9, 0));
        done.isCompleted = true;
        const Deadline later = DeadlineBook::sample(QStringLiteral("Később"), budapestTime(2026, 12, 1, 9, 0));
        book.store({done, later});

        // Midnight of 20 July lies between the present day and the older open deadline of 1
        // December, so the new one must be inserted at the front and not appended.
        auto form = DeadlineForm::adding(*book.manager, book.clock, budapestTime(2026, 7, 20));
        form->setName(QStringLiteral(" "));  // one space is a name
        form->setCategory(DeadlineCategory::targyalas);
        form->setCaseType(LegalCaseType::civilLitigation);
        form->setPriority(DeadlinePriority::high);
        form->setClientName(QStringLiteral("Kovács Anna"));
        form->setNotes(QStringLiteral("Első sor\nmásodik sor"));
        form->setRecurrence(DeadlineRecurrence::weekly);
        QVERIFY(form->canSave());
        // The spy is connected before save() so that it cannot miss the signal.
        QSignalSpy finished(form.get(), &DeadlineForm::finished);
        form->save();
        // save() returns while the work is still pending; the form reports this until finished is
        // emitted.
        QVERIFY(form->isSaving());
        QVERIFY(finished.wait());
        QCOMPARE(finished.size(), 1);
        QVERIFY(!form->isSaving());

        const DeadlineList list = book.manager->deadlines();
        QCOMPARE(list.size(), 3);
        QVERIFY(inStoreOrder(list));
        // The id is made during the save and not known to the test, so the new deadline is found
        // as the one that is neither of the two stored before.
        const std::optional<Deadline> made = added(list, {done.id, later.id});
        QVERIFY(made);
        QCOMPARE(list.first().id, made->id);  // due before the older open one
        QCOMPARE(made->name, QStringLiteral(" "));
        QCOMPARE(made->category, DeadlineCategory::targyalas);
        QCOMPARE(made->caseType, std::optional<LegalCaseType>(LegalCaseType::civilLitigation));
        QCOMPARE(made->notes, QStringLiteral("Első sor\nmásodik sor"));
        QCOMPARE(made->recurrence, DeadlineRecurrence::weekly);
        QCOMPARE(made->dueDate, budapestTime(2026, 7, 20));
        QCOMPARE(made->createdAt, book.clock.now());
        QVERIFY(!made->isCompleted);
        // Refused access leaves the identifier absent instead of empty, which is why the event is
        // looked up only when access was given.
        QCOMPARE(made->calendarEventId.has_value(), calendarAccess);
        if (calendarAccess)
            QVERIFY(book.calendar->event(*made->calendarEventId));
        QCOMPARE(made->notificationIds.isEmpty(), !notificationsAvailable);
        // Each identifier kept in the deadline stands for one pending reminder. With notifications
        // refused both counts are zero.
        QCOMPARE(book.pendingOf(made->id).size(), made->notificationIds.size());
        // The stored list must equal the one in memory, order included.
        QCOMPARE(book.reloaded(), list);
    }

    // What the user changes while the access check waits does not reach the deadline; a second
    // click does nothing; the save goes on when the sheet let go of the form.
    void addSaveUsesTheValuesOfTheClick()
    {
        DeadlineBookOptions options;
        options.notificationsAvailable = false;  // so the access check asks again and waits
        DeadlineBook book(options);
        // The book makes a check of its own at the start. Waiting for it ensures that the answer
        // held back below belongs to the save and not to this earlier check.
        QTRY_VERIFY(book.notifications.checks >= 1);
        book.notifications.held = true;
        // The answer is held back but will be positive, so the save, once released, also makes
        // reminders.
        book.notifications.available = true;

        auto form = DeadlineForm::adding(*book.manager, book.clock);
        form->setName(QStringLiteral("Fellebbezés"));
        form->setPriority(DeadlinePriority::low);
        QSignalSpy finished(form.get(), &DeadlineForm::finished);
        const int checksBefore = book.notifications.checks;
        form->save();
        // Once the count has risen, the save has passed the point where it took its values and is
        // waiting for the answer. Changing the fields earlier would not test this.
        QTRY_VERIFY(book.notifications.checks > checksBefore);
        form->setName(QStringLiteral("Átírt név"));
        form->setPriority(DeadlinePriority::high);
        // The second call must return without starting another save; the list size of 1 at the end
        // proves it.
        form->save();
        QVERIFY(form->isSaving());
        // QPointer turns null when the object is destroyed and does not keep it alive, so it can
        // watch the form without changing its lifetime.
        const QPointer<DeadlineForm> watched(form.get());
        // Gives up the test's own hold on the form. The running save has to keep the form alive,
        // or its continuation would use a destroyed object.
        form.reset();  // the sheet closed
        QVERIFY(watched);
        // Nothing is stored before the access check has answered, so the new deadline never
        // appears without its event and reminders.
        QVERIFY(book.manager->deadlines().isEmpty());

        book.notifications.held = false;
        QTRY_COMPARE(book.manager->deadlines().size(), 1);
        const Deadline made = book.manager->deadlines().first();
        QCOMPARE(made.name, QStringLiteral("Fellebbezés"));
        QCOMPARE(made.priority, DeadlinePriority::low);
        QVERIFY(!made.notificationIds.isEmpty());
        // Tried repeatedly, because the list is filled before the save lets go of the form.
        QTRY_VERIFY(!watched);  // released once the save is done
        QCOMPARE(book.reloaded().size(), 1);
    }

    void emptyNameSavesNothing()
    {
        DeadlineBook book;
        auto form = DeadlineForm::adding(*book.manager, book.clock);
        form->save();
        QVERIFY(!form->isSaving());
        // There is no signal to wait for when nothing happens, so the event loop runs for 20 ms to
        // let any wrongly started save show itself.
        QTest::qWait(20);
        QVERIFY(book.manager->deadlines().isEmpty());
    }

    // Editing writes the fields into the stored deadline and replaces its event and reminders.
    // A completed deadline stays completed and behind the open ones, and gets no reminders.
    void editSave_data()
    {
        QTest::addColumn<bool>("completed");
        QTest::newRow("open") << false;
        QTest::newRow("completed") << true;
    }

    void editSave()
    {
        QFETCH(bool, completed);
        DeadlineBook book;
        // The permission arrives asynchronously. If the save ran before it, the old identifiers
        // would be kept, as editSaveWithFlagsOff shows, and the checks below would fail.
        QTRY_VERIFY(book.manager->notificationAuthorized());
        Deadline target = DeadlineBook::sample(QStringLiteral("Beadvány"), budapestTime(2026, 8, 1, 9, 0));
        // Comes before store(), so that the stored deadline already carries the identifiers of its
        // event and reminders.
        book.arm(target);
        // With completed set, the reminders are removed as well, so any that are pending at the
        // end were made by the save.
        target.isCompleted = completed;
        if (completed)
            book.manager->removeReminders(target.notificationIds);
        // Due four months after the target. The completed target must still follow it, while the
        // open target comes before it.
        const Deadline open = DeadlineBook::sample(QStringLiteral("Nyitott"), budapestTime(2026, 12, 1, 9, 0));
        book.store({target, open});
        // Remembered now, since the save gives the stored deadline another event.
        const QString oldEvent = *target.calendarEventId;

        auto form = DeadlineForm::editing(*book.manager, book.clock, target);
        // Only the notes change: the event and the reminders are made again all the same.
        form->setNotes(QStringLiteral("Új megjegyzés"));
        QSignalSpy finished(form.get(), &DeadlineForm::finished);
        form->save();
        QVERIFY(finished.wait());

        const DeadlineList list = book.manager->deadlines();
        QVERIFY(inStoreOrder(list));
        const std::optional<Deadline> saved = book.stored(target.id);
        QVERIFY(saved);
        QCOMPARE(saved->isCompleted, completed);
        // The form has no field for the creation moment or the completed flag, so the save has to
        // take them from the stored deadline.
        QCOMPARE(saved->createdAt, target.createdAt);
        QCOMPARE(saved->notes, QStringLiteral("Új megjegyzés"));
        QCOMPARE(saved->dueDate, target.dueDate);
        QCOMPARE(saved->name, target.name);
        QCOMPARE(saved->status, target.status);
        QCOMPARE(list.first().id, completed ? open.id : target.id);
        // The event is made again with the new values.
        QVERIFY(saved->calendarEventId);
        // Both checks are needed: a new identifier alone would not show that the old event was
        // removed, and the calendar could hold two events for one deadline.
        QVERIFY(*saved->calendarEventId != oldEvent);
        QVERIFY(!book.calendar->event(oldEvent));
        const std::optional<CalendarStore::Event> event = book.calendar->event(*saved->calendarEventId);
        QVERIFY(event);
        // Looks for the notes within the event's text and does not compare the whole, so the event
        // may say more than the notes.
        QVERIFY(event->notes.contains(QStringLiteral("Új megjegyzés")));
        if (completed) {
            QVERIFY(saved->notificationIds.isEmpty());
            QVERIFY(book.pendingOf(target.id).isEmpty());
        } else {
            QVERIFY(!saved->notificationIds.isEmpty());
            QStringList pending = book.pendingOf(target.id);
            QStringList ids = saved->notificationIds;
            // Sorted on both sides, because only the set of identifiers matters and not the order
            // in which pending reminders are listed.
            pending.sort();
            ids.sort();
            QCOMPARE(pending, ids);
        }
        QCOMPARE(book.reloaded(), list);
    }

    // Without access at the moment of saving the old identifiers stay, though the old reminders
    // and event are gone; nothing is asked for.
    void editSaveWithFlagsOff()
    {
        DeadlineBook book;
        QTRY_VERIFY(book.manager->notificationAuthorized());
        Deadline target = DeadlineBook::sample(QStringLiteral("Beadvány"), budapestTime(2026, 8, 1, 9, 0));
        book.arm(target);
        book.store({target});
        // The flags are switched off only after arming, so there are an event and reminders for
        // the save to remove.
        book.manager->setCalendarAuthorized(false);
        book.manager->setNotificationAuthorized(false);
        // Taken after the start-up check, so that any further request for access during the save
        // would raise the count.
        const int checks = book.notifications.checks;

        auto form = DeadlineForm::editing(*book.manager, book.clock, target);
        form->setName(QStringLiteral("Beadvány javítva"));
        QSignalSpy finished(form.get(), &DeadlineForm::finished);
        form->save();
        QVERIFY(finished.wait());
        const std::optional<Deadline> saved = book.stored(target.id);
        QVERIFY(saved);
        QCOMPARE(saved->name, QStringLiteral("Beadvány javítva"));
        // The kept identifiers no longer lead to anything: the checks below find no pending
        // reminder and no event. An identifier in a deadline is therefore no proof that its event
        // exists.
        QCOMPARE(saved->notificationIds, target.notificationIds);
        QCOMPARE(saved->calendarEventId, target.calendarEventId);
        QVERIFY(book.pendingOf(target.id).isEmpty());
        QVERIFY(book.calendar->identifiers().isEmpty());
        QCOMPARE(book.notifications.checks, checks);
    }

    void editSaveOfADeletedDeadline()
    {
        DeadlineBook book;
        Deadline target = DeadlineBook::sample(QStringLiteral("Törölt"), budapestTime(2026, 8, 1, 9, 0));
        book.arm(target);
        const Deadline other = DeadlineBook::sample(QStringLiteral("Marad"), budapestTime(2026, 9, 1, 9, 0));
        book.store({target, other});
        // The form is made while the deadline still exists and keeps its own copy of the values,
        // so the deletion below does not reach it.
        auto form = DeadlineForm::editing(*book.manager, book.clock, target);
        book.manager->deleteDeadline(target);
        // Both snapshots are taken after the deletion, so they show what the save must leave as it
        // is.
        const DeadlineList before = book.manager->deadlines();
        const QStringList eventsBefore = book.calendar->identifiers();

        form->setName(QStringLiteral("Mégis"));
        QSignalSpy finished(form.get(), &DeadlineForm::finished);
        form->save();
        // The signal comes even when there is nothing to write; otherwise a sheet waiting for it
        // would stay open.
        QVERIFY(finished.wait());
        // The save must neither bring the deleted deadline back nor touch the one that remains.
        QCOMPARE(book.manager->deadlines(), before);
        QCOMPARE(book.calendar->identifiers(), eventsBefore);
        // Reminders for a deadline that is no longer listed could not be removed through it, so
        // none may be made.
        QVERIFY(book.pendingOf(target.id).isEmpty());
        QVERIFY(!form->isSaving());
    }
};

PVX_GUILESS_TEST_MAIN(TestDeadlineForm)

} // namespace tst_DeadlineForm

#include "tst_DeadlineForm.moc"
