/*
 * Drives a DeadlineManager through completing, postponing, deleting, accepting detected deadlines
 * and answering reminders. init builds a fresh temporary directory, settings, fixed clock,
 * calendar, notification double, scheduler and manager for each test, and cleanup takes down the
 * ones that use others first. A test gives its sample deadlines an event and reminders, stores the
 * list, runs one operation and then compares three views: the manager's list, the calendar and
 * pending reminders, and the list a second manager reads from the same settings. The notification
 * double can hold back its access answer, which exposes what happens while the manager waits.
 */
#include "common/UserDefaults.h"
#include "common/Uuid.h"
#include "deadlines/DeadlineManager.h"
#include "platform/CalendarStore.h"
#include "platform/DesktopNotifications.h"
#include "platform/NotificationScheduler.h"
#include "support/AwaitTask.h"
#include "support/FakeNotificationServer.h"
#include "support/FixedClock.h"
#include "support/TestMain.h"

#include <QCoro/QCoroSignal>

#include <QDBusConnection>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_DeadlineOperations {

using namespace pvx;
using Request = NotificationScheduler::Request;

namespace {

const QTimeZone budapest("Europe/Budapest");

// Test times are written as Budapest wall-clock times, and most callers turn them into UTC. 15
// June 2026 10:00 becomes 08:00 UTC in summer time, while 5 January 08:00 becomes 07:00 UTC.
QDateTime local(int y, int m, int d, int h, int min)
{
    return QDateTime(QDate(y, m, d), QTime(h, min), budapest);
}

// A deadline with every field filled, so a lost or reset field shows.
Deadline sample(const QString &name, const QDateTime &due)
{
    Deadline d;
    // A new id per call keeps two samples apart even when their names match; the lookups below go
    // by id.
    d.id = QUuid::createUuid();
    d.name = name;
    d.category = DeadlineCategory::fellebbezes;
    d.caseType = LegalCaseType::labor;
    d.priority = DeadlinePriority::high;
    // Differs on purpose from open, so a test can tell a status that was kept from one that was
    // reset.
    d.status = DeadlineStatus::waitClient;
    d.clientName = QStringLiteral("Kovács Kft.");
    d.caseID = QStringLiteral("P.12.345/2026");
    d.notes = QStringLiteral("Hiánypótlás; csatolni a meghatalmazást");
    d.dueDate = due.toUTC();
    d.createdAt = local(2026, 1, 5, 8, 0).toUTC();
    // Completion, recurrence, event id and reminder ids stay at their defaults; a test that needs
    // them sets them on its copy.
    return d;
}

// Store order puts open deadlines before completed ones and sorts by due moment within both
// groups. An open one due 1 December thus precedes a completed one due 1 May. Equal due moments
// pass in either order.
bool inStoreOrder(const DeadlineList &list)
{
    return std::is_sorted(list.cbegin(), list.cend(), [](const Deadline &a, const Deadline &b) {
        // For a mixed pair the due dates don't count: the open one comes first.
        if (a.isCompleted != b.isCompleted)
            return !a.isCompleted;
        return a.dueDate < b.dueDate;
    });
}

// Notifications kept in a list, with an availability answer a test can hold back, as a service
// that is slow to answer the access check does.
class GatedNotifications : public QObject, public Notifications
{
    Q_OBJECT

public:
    void post(const Notification &notification) override { posted.append(notification); }
    // Reports success before returning, so a caller gets its outcome inside its own call. An empty
    // outcome is skipped.
    void postAndReport(const Notification &notification, Outcome outcome) override
    {
        posted.append(notification);
        if (outcome)
            outcome(true);
    }
    QCoro::Task<bool> isAvailable() override
    {
        // Counted before the possible wait, so a check that is still held back is already in the
        // number.
        ++checks;
        // The flag is read once, at the start of the check. A held check sleeps until opened is
        // emitted and then answers with the value available has at that moment.
        if (held)
            co_await qCoro(this, &GatedNotifications::opened);
        co_return available;
    }

    void open()
    {
        // Cleared before the signal: a check started by code that the signal wakes would otherwise
        // wait for an emission that has already gone by.
        held = false;
        Q_EMIT opened();
    }
    // Plays the user pressing a button, by reporting the action through the inherited interface.
    void choose(const QString &identifier, const QString &action) const { reportAction(identifier, action); }

    QList<Notification> posted;
    bool available = true;
    bool held = false;
    int checks = 0;

Q_SIGNALS:
    void opened();
};

}  // namespace

class TestDeadlineOperations : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // init creates these from the directory upwards, and makeManager hands them to the scheduler
    // and manager by reference, so they have to stay alive as long as those two.
    std::unique_ptr<UserDefaults> m_defaults;
    std::unique_ptr<test::FixedClock> m_clock;
    std::unique_ptr<GatedNotifications> m_notifications;
    std::unique_ptr<CalendarStore> m_calendar;
    std::unique_ptr<NotificationScheduler> m_scheduler;
    std::unique_ptr<DeadlineManager> m_manager;
    // Outlives the scheduler that posts to it.
    std::unique_ptr<DesktopNotifications> m_desktop;

    // Builds the scheduler and manager on the given notifications. init calls it with the double,
    // and the session bus test calls it again with the desktop service, on the same pending file
    // and settings.
    void makeManager(Notifications &notifications)
    {
        // The old manager goes first, because the next statement destroys the scheduler it was
        // built on.
        m_manager.reset();
        m_scheduler = std::make_unique<NotificationScheduler>(
            notifications, *m_clock, m_dir->filePath(QStringLiteral("PendingNotifications.json")));
        m_manager = std::make_unique<DeadlineManager>(*m_defaults, *m_clock, *m_calendar, *m_scheduler);
    }

    // Gives the deadline its event and reminders, as the add sheet does.
    void arm(Deadline &d)
    {
        // The ids are written into the caller's copy, so arm has to run before that copy is put
        // into the list with store. It also has to run before a test switches an access flag off.
        d.calendarEventId = m_manager->addCalendarEvent(d);
        d.notificationIds = m_manager->scheduleReminders(d);
        // A failure here is recorded but leaves just this helper; the calling test carries on.
        QVERIFY(d.calendarEventId);
    }

    void store(const DeadlineList &list)
    {
        // Sorting comes before saving, so the saved list has the same order as the one in memory
        // and the two can be compared whole. Callers may pass their deadlines in any order.
        m_manager->setDeadlines(list);
        m_manager->sortDeadlines();
        m_manager->saveDeadlines();
    }

    // The book as a fresh start reads it back.
    DeadlineList reloaded() const
    {
        CalendarStore calendar(m_dir->filePath(QStringLiteral("Calendar")));
        GatedNotifications notifications;
        // A separate pending file and separate notifications keep this second manager away from
        // the reminders of the one under test. The settings object is shared, since that is where
        // the saved list is looked for.
        NotificationScheduler scheduler(notifications, *m_clock, m_dir->filePath(QStringLiteral("Other.json")));
        DeadlineManager manager(*m_defaults, *m_clock, calendar, scheduler);
        return manager.deadlines();
    }

    // Gives a copy of the manager's current record, or nothing when the id is not in the list.
    // Tests use it because their own copies go stale once an operation has run.
    std::optional<Deadline> stored(const QUuid &id) const
    {
        for (const Deadline &d : m_manager->deadlines())
            if (d.id == id)
                return d;
        return std::nullopt;
    }

    // Finds a reminder by its full identifier, or gives null. The pointer leads to an element of
    // what pending() returned, so callers read it straight away.
    const Request *pending(const QString &identifier) const
    {
        for (const Request &r : m_scheduler->pending())
            if (r.identifier == identifier)
                return &r;
        return nullptr;
    }

    // Reminder identifiers begin with the deadline's id and a dash, as in "<id>-3-9" or
    // "<id>-0-8", so filtering on that start leaves one deadline's reminders. They keep the
    // scheduler's order, and the comparisons with notificationIds depend on it.
    QStringList pendingOf(const QUuid &id) const
    {
        return m_scheduler->pendingIdentifiers().filter(uuidText(id) + QLatin1Char('-'));
    }

    // Lets started tasks run; a step that should add nothing has then had its chance to.
    static void settle() { QTest::qWait(30); }

private Q_SLOTS:
    void init()
    {
        // Qt Test runs init before every data row too, so no row sees the settings, events or
        // reminders of another.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_defaults = std::make_unique<UserDefaults>(m_dir->filePath(QStringLiteral("Parlavox.conf")));
        // The tests' "now" is 10 June 2026, 10:00 local time. Due dates later in June still have
        // reminders ahead of them; tests that need another moment set the clock.
        m_clock = std::make_unique<test::FixedClock>(local(2026, 6, 10, 10, 0).toUTC(), budapest);
        m_calendar = std::make_unique<CalendarStore>(m_dir->filePath(QStringLiteral("Calendar")));
        m_notifications = std::make_unique<GatedNotifications>();
        makeManager(*m_notifications);
        // The answer about notifications comes from a coroutine, hence the wait. Without it arm
        // could run before the flag is on. Calendar access is expected to be known by then and is
        // checked without a further wait.
        QTRY_VERIFY(m_manager->notificationAuthorized());
        QVERIFY(m_manager->calendarAuthorized());
    }

    void cleanup()
    {
        // Users go before what they use: the manager before its scheduler, and the scheduler
        // before either notification object it may post to. Left to the members' destructors,
        // m_desktop would go first, as it is declared last.
        m_manager.reset();
        m_scheduler.reset();
        m_desktop.reset();
        m_notifications.reset();
    }

    // Completing marks the stored deadline done (status, event kept), removes its reminders, and a
    // recurring one is followed by an open copy due one period later, placed before the completed.
    void completingMakesTheNextOccurrence_data()
    {
        QTest::addColumn<int>("recurrence");
        QTest::addColumn<QDateTime>("due");
        QTest::addColumn<QDateTime>("next");  // invalid: none

        QTest::newRow("weekly, Monday 10:00") << int(DeadlineRecurrence::weekly) << local(2026, 6, 15, 10, 0)
                                              << local(2026, 6, 22, 10, 0);
        // Summer time starts on 29 March 2026, so 10:00 is 09:00 UTC before it and 08:00 UTC after
        // it. The step is 167 hours, not 168, because the local time is what stays.
        QTest::newRow("weekly, over the clock change") << int(DeadlineRecurrence::weekly) << local(2026, 3, 23, 10, 0)
                                                       << local(2026, 3, 30, 10, 0);
        // February has no 31st, so the day is cut to the month's last. Both dates lie before the
        // fixed June clock: the next due date counts from the old due date, not from now.
        QTest::newRow("monthly, 31 January") << int(DeadlineRecurrence::monthly) << local(2026, 1, 31, 9, 0)
                                             << local(2026, 2, 28, 9, 0);
        QTest::newRow("monthly, 31 January of a leap year")
            << int(DeadlineRecurrence::monthly) << local(2028, 1, 31, 9, 0) << local(2028, 2, 29, 9, 0);
        // 2029 has no 29 February, so the yearly step lands on the 28th.
        QTest::newRow("yearly, 29 February") << int(DeadlineRecurrence::yearly) << local(2028, 2, 29, 14, 0)
                                             << local(2029, 2, 28, 14, 0);
        // The invalid date tells the test to expect no follow-up.
        QTest::newRow("none") << int(DeadlineRecurrence::none) << local(2026, 6, 15, 10, 0) << QDateTime();
    }

    void completingMakesTheNextOccurrence()
    {
        QFETCH(int, recurrence);
        QFETCH(QDateTime, due);
        QFETCH(QDateTime, next);

        // A completed deadline with an early date and an open one with a late date surround the
        // target, so a follow-up placed by date alone would end up in the wrong group.
        Deadline done = sample(QStringLiteral("Régi"), local(2026, 5, 1, 9, 0));
        done.isCompleted = true;
        const Deadline later = sample(QStringLiteral("Később"), local(2026, 12, 1, 9, 0));
        Deadline target = sample(QStringLiteral("Fellebbezés"), due);
        // The data column carries a plain int, which is turned back into the enum here.
        target.recurrence = DeadlineRecurrence(recurrence);
        arm(target);
        store({done, target, later});
        const QStringList reminders = target.notificationIds;

        m_manager->completeDeadline(target);

        // At once: done, status and event kept, reminders gone, stored.
        const std::optional<Deadline> completed = stored(target.id);
        // Nothing has run the event loop since the call, so these checks show that completing
        // takes effect inside the call itself. The follow-up may come later and is waited for
        // further down.
        QVERIFY(completed);
        QVERIFY(completed->isCompleted);
        QCOMPARE(completed->status, DeadlineStatus::waitClient);
        QCOMPARE(completed->calendarEventId, target.calendarEventId);
        QVERIFY(m_calendar->event(*target.calendarEventId));
        QVERIFY(pendingOf(target.id).isEmpty());
        for (const QString &identifier : reminders)
            QVERIFY(!pending(identifier));
        // Read back before the follow-up is waited for: the completion must be saved on its own
        // account, not along with the new deadline.
        const DeadlineList saved = reloaded();
        QVERIFY(std::any_of(saved.cbegin(), saved.cend(),
                            [&](const Deadline &d) { return d.id == target.id && d.isCompleted; }));

        if (!next.isValid()) {
            // An unwanted follow-up would arrive late, so the size is checked after a pause, not
            // at once.
            settle();
            QCOMPARE(m_manager->deadlines().size(), 3);
            QCOMPARE(reloaded(), m_manager->deadlines());
            return;
        }
        // The three stored deadlines plus the follow-up.
        QTRY_COMPARE(m_manager->deadlines().size(), 4);
        // One copy serves the search, the position and the order checks, so the iterator and the
        // index belong to the same list.
        const DeadlineList list = m_manager->deadlines();
        // The follow-up's id can't be known beforehand, so it is recognised as the one that is
        // none of the three stored.
        const auto found = std::find_if(list.cbegin(), list.cend(), [&](const Deadline &d) {
            return d.id != done.id && d.id != target.id && d.id != later.id;
        });
        QVERIFY(found != list.cend());
        const Deadline &created = *found;
        QVERIFY(!created.id.isNull());
        QCOMPARE(created.name, target.name);
        QCOMPARE(created.category, target.category);
        QCOMPARE(created.caseType, target.caseType);
        QCOMPARE(created.priority, target.priority);
        QCOMPARE(created.clientName, target.clientName);
        QCOMPARE(created.caseID, target.caseID);
        QCOMPARE(created.notes, target.notes);
        // The copy keeps its recurrence, so completing it in turn would continue the series.
        QCOMPARE(created.recurrence, target.recurrence);
        // Reset, while the completed deadline above keeps waitClient.
        QCOMPARE(created.status, DeadlineStatus::open);
        QVERIFY(!created.isCompleted);
        QCOMPARE(created.dueDate.toTimeZone(budapest), next);
        // The moment of completion, not the 5 January creation date of the sample.
        QCOMPARE(created.createdAt, m_clock->now());
        // Its own event and the reminders still ahead of it.
        QVERIFY(created.calendarEventId && created.calendarEventId != target.calendarEventId);
        QVERIFY(m_calendar->event(*created.calendarEventId));
        QCOMPARE(pendingOf(created.id), created.notificationIds);
        // Before every completed deadline, the list in store order, and stored so.
        const qsizetype at = found - list.cbegin();
        // A completed entry at or before the new one's index fails here. For the weekly row the
        // order is the new one (22 June), the open one (1 December), then the completed ones of 1
        // May and 15 June.
        for (qsizetype i = 0; i < list.size(); ++i)
            QVERIFY(!list.at(i).isCompleted || i > at);
        QVERIFY(inStoreOrder(list));
        QCOMPARE(reloaded(), list);
    }

    // A second completion (a reminder button, a card menu left open while it was completed
    // elsewhere) changes nothing and never adds a second next occurrence.
    void completingTwiceAddsOneOccurrence()
    {
        Deadline target = sample(QStringLiteral("Heti jelentés"), local(2026, 6, 15, 10, 0));
        target.recurrence = DeadlineRecurrence::weekly;
        arm(target);
        store({target});

        m_manager->completeDeadline(target);
        m_manager->completeDeadline(target);  // before the next occurrence is there
        QTRY_COMPARE(m_manager->deadlines().size(), 2);
        const DeadlineList afterFirst = m_manager->deadlines();
        // The local copy was never updated and still has isCompleted false, so the manager has to
        // decide by its stored record. The next call passes a copy that does say completed;
        // neither may add a third entry.
        m_manager->completeDeadline(target);  // the stale copy still says open
        m_manager->completeDeadline(*stored(target.id));
        settle();
        QCOMPARE(m_manager->deadlines(), afterFirst);
        QCOMPARE(reloaded(), afterFirst);
    }

    // Operations on a deadline that is no longer in the list: completing and postponing do
    // nothing; deleting still removes the given copy's event and reminders and saves.
    void operationsOnAGoneDeadline_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("complete") << QStringLiteral("complete");
        QTest::newRow("postpone") << QStringLiteral("postpone");
        QTest::newRow("delete") << QStringLiteral("delete");
    }

    void operationsOnAGoneDeadline()
    {
        QFETCH(QString, operation);
        Deadline kept = sample(QStringLiteral("Marad"), local(2026, 7, 1, 9, 0));
        arm(kept);
        Deadline gone = sample(QStringLiteral("Törölve"), local(2026, 7, 2, 9, 0));
        // Recurring, so completing it by mistake would show up as an added follow-up.
        gone.recurrence = DeadlineRecurrence::weekly;
        arm(gone);
        // The second deadline has an event and reminders but is left out of the list, which is the
        // state of a caller holding a copy of a deleted one.
        store({kept});
        // With the saved entry removed, its presence afterwards tells whether the operation saved.
        m_defaults->remove(m_manager->saveKey());

        if (operation == QLatin1String("complete"))
            m_manager->completeDeadline(gone);
        else if (operation == QLatin1String("postpone"))
            m_manager->postponeDeadline(gone, 3);
        else
            m_manager->deleteDeadline(gone);
        settle();

        QCOMPARE(m_manager->deadlines(), DeadlineList{kept});
        QCOMPARE(pendingOf(kept.id), kept.notificationIds);
        QVERIFY(m_calendar->event(*kept.calendarEventId));
        const bool deleting = operation == QLatin1String("delete");
        // Completing and postponing must leave the absent deadline's event and reminders in place
        // and write nothing; deleting does the opposite on all three counts.
        QCOMPARE(bool(m_calendar->event(*gone.calendarEventId)), !deleting);
        QCOMPARE(pendingOf(gone.id).isEmpty(), deleting);
        QCOMPARE(m_defaults->contains(m_manager->saveKey()), deleting);
        // In the other two rows the saved entry is still missing, so there is no list to read
        // back.
        if (deleting)
            QCOMPARE(reloaded(), DeadlineList{kept});
    }

    // Postponing moves the due moment by calendar days on the local date, keeping the local time
    // and every other field; the event and reminders are replaced as far as the access flags of
    // that moment allow, and the list is sorted and saved.
    void postponing_data()
    {
        QTest::addColumn<QDateTime>("due");
        QTest::addColumn<int>("days");
        QTest::addColumn<bool>("calendarOn");
        QTest::addColumn<bool>("notificationsOn");
        QTest::addColumn<bool>("eventFileGone");
        QTest::addColumn<QDateTime>("expected");
        // Index after sorting, next to two open deadlines due 11 March 12:00 and 12 March 12:00. A
        // move to 13 March gives 2, a move to 11 March 09:30 gives 0.
        QTest::addColumn<int>("position");

        QTest::newRow("3 days, 10 March 09:30") << local(2026, 3, 10, 9, 30) << 3 << true << true << false
                                                << local(2026, 3, 13, 9, 30) << 2;
        QTest::newRow("calendar access off") << local(2026, 3, 10, 9, 30) << 3 << false << true << false
                                             << local(2026, 3, 13, 9, 30) << 2;
        QTest::newRow("notification access off") << local(2026, 3, 10, 9, 30) << 3 << true << false << false
                                                 << local(2026, 3, 13, 9, 30) << 2;
        QTest::newRow("event file removed by the user") << local(2026, 3, 10, 9, 30) << 1 << true << true << true
                                                        << local(2026, 3, 11, 9, 30) << 0;
        // 09:30 is 08:30 UTC on 27 March and 07:30 UTC on 30 March, so three calendar days are 71
        // hours here. Adding 72 hours would give 10:30.
        QTest::newRow("over the spring clock change") << local(2026, 3, 27, 9, 30) << 3 << true << true << false
                                                      << local(2026, 3, 30, 9, 30) << 2;
        // On 29 March the clock jumps from 02:00 to 03:00, so 02:30 does not exist; the expected
        // result is 03:30, the same distance past the jump.
        QTest::newRow("into the skipped hour") << local(2026, 3, 26, 2, 30) << 3 << true << true << false
                                               << local(2026, 3, 29, 3, 30) << 2;
        // The day of the change has 25 hours: 16:00 UTC on 24 October becomes 17:00 UTC on the
        // 25th, and the local time stays 18:00.
        QTest::newRow("over the autumn clock change") << local(2026, 10, 24, 18, 0) << 1 << true << true << false
                                                      << local(2026, 10, 25, 18, 0) << 2;
    }

    void postponing()
    {
        QFETCH(QDateTime, due);
        QFETCH(int, days);
        QFETCH(bool, calendarOn);
        QFETCH(bool, notificationsOn);
        QFETCH(bool, eventFileGone);
        QFETCH(QDateTime, expected);
        QFETCH(int, position);
        // Back to February, so that the March due dates lie ahead and have reminders to replace.
        // With the June clock of init they would be past.
        m_clock->set(local(2026, 2, 20, 10, 0).toUTC());

        Deadline target = sample(QStringLiteral("Keresetlevél"), due);
        arm(target);
        const Deadline before = sample(QStringLiteral("Előbb"), local(2026, 3, 11, 12, 0));
        const Deadline after = sample(QStringLiteral("Utóbb"), local(2026, 3, 12, 12, 0));
        store({target, before, after});
        const QString oldEvent = *target.calendarEventId;
        const QStringList oldReminders = target.notificationIds;
        QVERIFY(!oldReminders.isEmpty());
        // Removed straight from the calendar folder, without the manager knowing, so postponing
        // meets an event id with nothing behind it.
        if (eventFileGone)
            QVERIFY(QFile::remove(m_calendar->folder() + QLatin1Char('/') + oldEvent + QStringLiteral(".ics")));
        // The flags change after arm, so the deadline has an old event and old reminders even in
        // the rows where access is off.
        m_manager->setCalendarAuthorized(calendarOn);
        m_manager->setNotificationAuthorized(notificationsOn);

        m_manager->postponeDeadline(target, days);

        const DeadlineList list = m_manager->deadlines();
        QCOMPARE(list.size(), 3);
        QCOMPARE(list.at(position).id, target.id);
        QVERIFY(inStoreOrder(list));
        const Deadline moved = list.at(position);
        QCOMPARE(moved.dueDate.toTimeZone(budapest), expected);
        // The three fields a postponement may change are put back, so one comparison covers the
        // rest of the record.
        Deadline unchanged = moved;
        unchanged.dueDate = target.dueDate;
        unchanged.calendarEventId = target.calendarEventId;
        unchanged.notificationIds = target.notificationIds;
        QCOMPARE(unchanged, target);  // case type and every other field kept

        // The old event goes in every row, also with calendar access off, where no new one
        // replaces it.
        QVERIFY(!m_calendar->event(oldEvent));
        if (calendarOn) {
            QVERIFY(moved.calendarEventId && *moved.calendarEventId != oldEvent);
            const std::optional<CalendarStore::Event> event = m_calendar->event(*moved.calendarEventId);
            QVERIFY(event);
            QCOMPARE(event->start, expected.toUTC());
        } else {
            // With no new event the record keeps the old id, though it no longer leads to an
            // event.
            QCOMPARE(moved.calendarEventId, std::optional<QString>(oldEvent));
        }
        if (notificationsOn) {
            QCOMPARE(pendingOf(target.id), moved.notificationIds);
            // The reminder zero days before the due date has to sit on the new date; matching
            // identifiers alone would not show that, since they carry the deadline's id and not
            // its date.
            const Request *dueDay = pending(uuidText(target.id) + QStringLiteral("-0-8"));
            QVERIFY(dueDay);
            QCOMPARE(dueDay->date, expected.date());
        } else {
            // The same holds for reminders: the old ids stay in the record while none of them is
            // pending any more.
            QCOMPARE(moved.notificationIds, oldReminders);
            QVERIFY(pendingOf(target.id).isEmpty());
        }
        QCOMPARE(reloaded(), list);
    }

    // Deleting removes the event (also one already gone, or named only by the store after a
    // postponement the caller's copy missed), the reminders and the record, and saves.
    void deleting_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::newRow("event present") << QStringLiteral("present");
        QTest::newRow("event removed by the user") << QStringLiteral("removed");
        QTest::newRow("copy from before a postponement") << QStringLiteral("stale");
    }

    void deleting()
    {
        QFETCH(QString, variant);
        Deadline kept = sample(QStringLiteral("Marad"), local(2026, 7, 1, 9, 0));
        arm(kept);
        Deadline target = sample(QStringLiteral("Törlendő"), local(2026, 7, 20, 9, 0));
        arm(target);
        // Stored without an event, so after the deletion the calendar should hold exactly one
        // event, that of the kept deadline.
        const Deadline other = sample(QStringLiteral("Utolsó"), local(2026, 8, 1, 9, 0));
        store({kept, target, other});
        if (variant == QLatin1String("removed"))
            QVERIFY(m_calendar->remove(*target.calendarEventId));
        // The postponement gives the stored record a new event, while the local copy still names
        // the old one. Deleting by the copy's event id alone would leave the new event behind, and
        // the identifiers check would find it.
        if (variant == QLatin1String("stale"))
            m_manager->postponeDeadline(target, 3);

        m_manager->deleteDeadline(target);

        QCOMPARE(m_manager->deadlines(), (DeadlineList{kept, other}));
        QCOMPARE(m_calendar->identifiers(), QStringList{*kept.calendarEventId});
        QVERIFY(pendingOf(target.id).isEmpty());
        QCOMPARE(pendingOf(kept.id), kept.notificationIds);
        QCOMPARE(reloaded(), (DeadlineList{kept, other}));
    }

    // Accepting every detected deadline checks access once before each, stores each as an open,
    // medium deadline without recurrence, and then clears the banner state; an empty list only
    // clears it.
    void acceptingAll_data()
    {
        QTest::addColumn<QList<ExtractedDeadline>>("extracted");
        // The due dates are out of order (30 June, 20 June, 2 July), so appending without sorting
        // would fail the order check.
        QTest::newRow("three") << QList<ExtractedDeadline>{
            {QStringLiteral("Fellebbezés"), local(2026, 6, 30, 12, 0).toUTC(), DeadlineCategory::fellebbezes},
            {QStringLiteral("Beadvány"), local(2026, 6, 20, 9, 0).toUTC(), DeadlineCategory::beadando},
            {QStringLiteral("Konzultáció"), local(2026, 7, 2, 15, 0).toUTC(), DeadlineCategory::konzultacio}};
        QTest::newRow("none") << QList<ExtractedDeadline>{};
    }

    void acceptingAll()
    {
        QFETCH(QList<ExtractedDeadline>, extracted);
        Deadline done = sample(QStringLiteral("Kész"), local(2026, 5, 1, 9, 0));
        done.isCompleted = true;
        store({done});
        // Without a notification service every element asks again, so each check shows.
        m_notifications->available = false;
        m_manager->setNotificationAuthorized(false);
        // The check made while init waited has been counted too, so the count starts again here.
        m_notifications->checks = 0;
        // For the empty row value(0) gives a default-built entry, so there is still a banner entry
        // to be cleared.
        m_manager->setPendingExtracted(extracted.value(0));
        m_manager->setPendingExtractedList(extracted);
        m_manager->setShowDetectedBanner(true);

        test::awaitTask(m_manager->acceptAllExtracted(extracted));

        QCOMPARE(m_notifications->checks, extracted.size());
        QCOMPARE(m_manager->pendingExtracted(), std::nullopt);
        QVERIFY(m_manager->pendingExtractedList().isEmpty());
        QVERIFY(!m_manager->showDetectedBanner());
        const DeadlineList list = m_manager->deadlines();
        // The completed deadline stored at the start is the extra one.
        QCOMPARE(list.size(), extracted.size() + 1);
        QVERIFY(inStoreOrder(list));
        for (const ExtractedDeadline &e : extracted) {
            // The ids are given on acceptance, so the entries are matched by name; the names in
            // the data are distinct.
            const auto found =
                std::find_if(list.cbegin(), list.cend(), [&](const Deadline &d) { return d.name == e.name; });
            QVERIFY(found != list.cend());
            QCOMPARE(found->dueDate, e.dueDate);
            QCOMPARE(found->category, e.category);
            QCOMPARE(found->priority, DeadlinePriority::medium);
            QCOMPARE(found->status, DeadlineStatus::open);
            QCOMPARE(found->recurrence, DeadlineRecurrence::none);
            QCOMPARE(found->caseType, std::nullopt);
            QVERIFY(found->clientName.isEmpty() && found->caseID.isEmpty() && found->notes.isEmpty());
            QVERIFY(!found->isCompleted);
            QCOMPARE(found->createdAt, m_clock->now());
            // The event is made even though notifications are refused: the two kinds of access
            // don't depend on one another.
            QVERIFY(found->calendarEventId && m_calendar->event(*found->calendarEventId));
            QVERIFY(found->notificationIds.isEmpty());  // no service, no reminders
        }
        QCOMPARE(reloaded(), list);
    }

    // Accepting the single banner's deadline clears that banner only; reminders follow the flags.
    void acceptingOne()
    {
        const ExtractedDeadline single{QStringLiteral("Tárgyalás"), local(2026, 6, 25, 9, 0).toUTC(),
                                       DeadlineCategory::konzultacio};
        const QList<ExtractedDeadline> others{
            {QStringLiteral("Másik"), local(2026, 7, 25, 9, 0).toUTC(), DeadlineCategory::beadando}};
        m_manager->setPendingExtracted(single);
        m_manager->setPendingExtractedList(others);
        m_manager->setShowDetectedBanner(true);

        test::awaitTask(m_manager->acceptExtracted(single));

        QCOMPARE(m_manager->deadlines().size(), 1);
        const Deadline d = m_manager->deadlines().first();
        QCOMPARE(d.name, single.name);
        QCOMPARE(pendingOf(d.id), d.notificationIds);
        // Due 25 June with the clock at 10 June, so the whole set of five reminders is still
        // ahead. A closer due date could leave fewer.
        QCOMPARE(d.notificationIds.size(), 5);
        QCOMPARE(m_manager->pendingExtracted(), std::nullopt);
        // The list banner belongs to other findings and has to survive the acceptance of the
        // single one.
        QCOMPARE(m_manager->pendingExtractedList(), others);
        QVERIFY(!m_manager->showDetectedBanner());
    }

    // While an accept waits for its access check the user goes on: a completion, a postponement and
    // a deletion made meanwhile all stay, and the accepted deadline joins them afterwards.
    void changesWhileAnAcceptWaits()
    {
        Deadline weekly = sample(QStringLiteral("Heti"), local(2026, 6, 15, 10, 0));
        weekly.recurrence = DeadlineRecurrence::weekly;
        arm(weekly);
        Deadline moving = sample(QStringLiteral("Halasztott"), local(2026, 6, 16, 10, 0));
        arm(moving);
        Deadline dropped = sample(QStringLiteral("Törölt"), local(2026, 6, 17, 10, 0));
        arm(dropped);
        store({weekly, moving, dropped});
        // With the flag off the accept has to ask for access, and the held answer then makes it
        // wait. Both must be set after arm, which needs reminders to be allowed.
        m_manager->setNotificationAuthorized(false);
        m_notifications->held = true;

        const ExtractedDeadline found{QStringLiteral("Észlelt"), local(2026, 6, 18, 10, 0).toUTC(),
                                      DeadlineCategory::beadando};
        // A QCoro task starts running when it is called, so by the next line the accept is already
        // waiting for its answer. The task is kept in order to be awaited later.
        QCoro::Task<void> accepting = m_manager->acceptExtracted(found);
        m_manager->completeDeadline(weekly);
        m_manager->postponeDeadline(moving, 3);
        m_manager->deleteDeadline(dropped);
        settle();
        // The completed weekly deadline and the postponed one. The weekly follow-up waits for the
        // same answer as the accept, so neither has been added yet.
        QCOMPARE(m_manager->deadlines().size(), 2);  // nothing appended while the check waits

        m_notifications->open();
        test::awaitTask(std::move(accepting));
        // The two from before, the accepted one and the weekly follow-up. Awaiting the accept says
        // nothing about the follow-up, so the size is waited for as well.
        QTRY_COMPARE(m_manager->deadlines().size(), 4);
        const DeadlineList list = m_manager->deadlines();
        QVERIFY(stored(weekly.id)->isCompleted);
        QCOMPARE(stored(moving.id)->dueDate, local(2026, 6, 19, 10, 0).toUTC());
        QVERIFY(!stored(dropped.id));
        QVERIFY(std::any_of(list.cbegin(), list.cend(), [](const Deadline &d) { return d.name == "Észlelt"; }));
        // The completed deadline and its follow-up share the name.
        QCOMPARE(std::count_if(list.cbegin(), list.cend(), [](const Deadline &d) { return d.name == "Heti"; }), 2);
        QVERIFY(inStoreOrder(list));
        QCOMPARE(reloaded(), list);
    }

    // The manager going away while an accept or a next occurrence waits ends both quietly.
    void managerGoneWhileWaiting()
    {
        Deadline weekly = sample(QStringLiteral("Heti"), local(2026, 6, 15, 10, 0));
        weekly.recurrence = DeadlineRecurrence::weekly;
        store({weekly});
        m_manager->setNotificationAuthorized(false);
        m_notifications->held = true;
        QCoro::Task<void> accepting =
            m_manager->acceptExtracted({QStringLiteral("x"), local(2026, 6, 18, 10, 0), DeadlineCategory::beadando});
        m_manager->completeDeadline(weekly);
        settle();
        // The accept and the follow-up are both waiting inside the notification double, which
        // stays alive. Once released they resume with no manager left and must not touch it.
        m_manager.reset();
        m_notifications->open();
        // The accept's task still has to finish; one that hung after losing its manager would be
        // caught here.
        test::awaitTask(std::move(accepting));
        settle();
        // The completion was saved before the manager went, and neither the accepted deadline nor
        // the follow-up was added after it.
        QCOMPARE(reloaded().size(), 1);
        QVERIFY(reloaded().first().isCompleted);
    }

    // The buttons of a shown reminder: done completes (and brings the window), the snoozes move
    // the deadline by one or three days, a click on the notification only brings the window. A
    // deadline that is done or gone is left alone; an unknown action is ignored.
    void reminderButtons_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("state");  // open, completed, gone
        // How often the main window is asked for, counted over the whole test, including the steps
        // that set up the state.
        QTest::addColumn<int>("windowWanted");
        QTest::addColumn<int>("shiftDays");
        QTest::addColumn<int>("deadlines");  // afterwards

        // Two deadlines afterwards: the completed one and its weekly follow-up.
        QTest::newRow("done") << "DEADLINE_COMPLETE" << "open" << 1 << 0 << 2;
        QTest::newRow("snooze 1 day") << "DEADLINE_SNOOZE_1" << "open" << 0 << 1 << 1;
        QTest::newRow("snooze 3 days") << "DEADLINE_SNOOZE_3" << "open" << 0 << 3 << 1;
        QTest::newRow("click on the notification") << "default" << "open" << 1 << 0 << 1;
        QTest::newRow("unknown action") << "DEADLINE_DELETE" << "open" << 0 << 0 << 1;
        // The window is still asked for, though the deadline stays as it is; the two deadlines
        // come from the completion during setup.
        QTest::newRow("done, already completed") << "DEADLINE_COMPLETE" << "completed" << 1 << 0 << 2;
        QTest::newRow("snooze, already completed") << "DEADLINE_SNOOZE_3" << "completed" << 0 << 0 << 2;
        QTest::newRow("done, deleted") << "DEADLINE_COMPLETE" << "gone" << 1 << 0 << 0;
        QTest::newRow("snooze, deleted") << "DEADLINE_SNOOZE_1" << "gone" << 0 << 0 << 0;
    }

    void reminderButtons()
    {
        QFETCH(QString, action);
        QFETCH(QString, state);
        QFETCH(int, windowWanted);
        QFETCH(int, shiftDays);
        QFETCH(int, deadlines);

        Deadline target = sample(QStringLiteral("Fizetési meghagyás"), local(2026, 6, 15, 10, 0));
        target.recurrence = DeadlineRecurrence::weekly;
        arm(target);
        store({target});
        // Watching starts before the setup steps, so the rows expecting 0 also show that
        // completing through the manager does not ask for the window by itself.
        QSignalSpy window(m_manager.get(), &DeadlineManager::mainWindowWanted);
        // The 3-days-before reminder is shown on 12 June at 09:00.
        m_clock->set(local(2026, 6, 12, 9, 0).toUTC());
        m_scheduler->deliverDue();
        // The identifier ends in the days before the due date and the hour: 3 days before 15 June,
        // at 9.
        const QString shown = uuidText(target.id) + QStringLiteral("-3-9");
        QVERIFY(std::any_of(m_notifications->posted.cbegin(), m_notifications->posted.cend(),
                            [&](const Notifications::Notification &n) { return n.identifier == shown; }));
        // The state changes after the reminder was shown, as when a notification is left on the
        // screen while its deadline is dealt with elsewhere.
        if (state == QLatin1String("completed")) {
            m_manager->completeDeadline(target);
            // The follow-up has to be there before the snapshot below, or its late arrival would
            // look like an effect of the button.
            QTRY_COMPARE(m_manager->deadlines().size(), 2);
        } else if (state == QLatin1String("gone")) {
            m_manager->deleteDeadline(target);
        }
        const DeadlineList before = m_manager->deadlines();

        m_notifications->choose(shown, action);
        settle();

        QCOMPARE(window.size(), windowWanted);
        QCOMPARE(m_manager->deadlines().size(), deadlines);
        if (state != QLatin1String("open")) {
            QCOMPARE(m_manager->deadlines(), before);
            return;
        }
        const Deadline after = *stored(target.id);
        QCOMPARE(after.isCompleted, action == QLatin1String("DEADLINE_COMPLETE"));
        // A snooze counts from the due date, not from the day the button was pressed: one day
        // gives 16 June, three give 18 June, though the clock stands at 12 June.
        QCOMPARE(after.dueDate.toTimeZone(budapest), local(2026, 6, 15 + shiftDays, 10, 0));
        if (shiftDays != 0) {
            const Request *dueDay = pending(uuidText(target.id) + QStringLiteral("-0-8"));
            QVERIFY(dueDay);
            QCOMPARE(dueDay->date, QDate(2026, 6, 15 + shiftDays));
        }
        QCOMPARE(reloaded(), m_manager->deadlines());
    }

    // Answers that name no deadline of ours change nothing.
    void answersWithoutAKnownDeadline_data()
    {
        // The rows go from no entry, through text that is no id and a value of another type, to a
        // well-formed id that is not in the list.
        QTest::addColumn<QVariantMap>("userInfo");
        QTest::newRow("nothing") << QVariantMap{};
        QTest::newRow("no identifier") << QVariantMap{{QStringLiteral("deadlineId"), QStringLiteral("../../x")}};
        QTest::newRow("a number") << QVariantMap{{QStringLiteral("deadlineId"), 42}};
        QTest::newRow("another deadline")
            << QVariantMap{{QStringLiteral("deadlineId"), uuidText(QUuid::createUuid())}};
    }

    void answersWithoutAKnownDeadline()
    {
        QFETCH(QVariantMap, userInfo);
        Deadline target = sample(QStringLiteral("Marad"), local(2026, 6, 15, 10, 0));
        target.recurrence = DeadlineRecurrence::weekly;
        arm(target);
        store({target});
        const DeadlineList before = m_manager->deadlines();
        // Calls the handler directly, past the scheduler, because a shown reminder could not carry
        // such data. The target is recurring, so a completion by mistake would change the list.
        for (const QString &action : {QStringLiteral("DEADLINE_COMPLETE"), QStringLiteral("DEADLINE_SNOOZE_1"),
                                      QStringLiteral("DEADLINE_SNOOZE_3")})
            m_manager->handleReminderAction(action, userInfo);
        settle();
        QCOMPARE(m_manager->deadlines(), before);
        QCOMPARE(pendingOf(target.id), target.notificationIds);
    }

    // The whole way over the session bus: the desktop's notification service shows the reminder
    // with a click target and the buttons, and a chosen snooze moves the deadline.
    void buttonsOverTheSessionBus()
    {
        if (!QDBusConnection::sessionBus().isConnected())
            QSKIP("No session bus (scripts/test runs the tests inside one)");
        test::FakeNotificationServer server;
        if (!server.start())
            QSKIP("Another notification service owns the name on this bus");
        // Takes the place of the double for this test. The scheduler and manager are rebuilt on
        // it, and the new manager has to find out about access again.
        m_desktop = std::make_unique<DesktopNotifications>();
        makeManager(*m_desktop);
        QTRY_VERIFY(m_manager->notificationAuthorized());
        // Set before the categories are registered, because the button texts compared below are
        // the English ones.
        m_defaults->setValue(QStringLiteral("kw_uiLanguage"), QStringLiteral("en"));
        m_manager->registerNotificationCategory();
        Deadline target = sample(QStringLiteral("Fizetési meghagyás"), local(2026, 6, 15, 10, 0));
        arm(target);
        store({target});
        QSignalSpy window(m_manager.get(), &DeadlineManager::mainWindowWanted);
        QSignalSpy posted(m_desktop.get(), &DesktopNotifications::posted);

        m_clock->set(local(2026, 6, 12, 9, 0).toUTC());
        m_scheduler->deliverDue();
        QTRY_COMPARE(posted.size(), 1);
        // The signal's second argument is the id the notification server gave; the server needs it
        // to say which notification was answered.
        const uint id = posted.first().at(1).toUInt();
        QVERIFY(id != 0);
        // The notification service takes actions as one flat list in which a key is followed by
        // its label, so these eight strings are four actions.
        QCOMPARE(server.calls.last().actions,
                 (QStringList{QStringLiteral("default"), QString(), QStringLiteral("DEADLINE_COMPLETE"),
                              QStringLiteral("✓ Mark done"), QStringLiteral("DEADLINE_SNOOZE_1"),
                              QStringLiteral("⏰ Snooze 1 day"), QStringLiteral("DEADLINE_SNOOZE_3"),
                              QStringLiteral("⏰ Snooze 3 days")}));

        server.invokeAction(id, QStringLiteral("default"));
        QTRY_COMPARE(window.size(), 1);
        // Sent after the click, so the last check can show that the snooze did not ask for the
        // window a second time.
        server.invokeAction(id, QStringLiteral("DEADLINE_SNOOZE_3"));
        // The answer travels over the bus, so the new date is waited for: 15 June plus three days.
        QTRY_COMPARE(stored(target.id)->dueDate, local(2026, 6, 18, 10, 0).toUTC());
        QCOMPARE(window.size(), 1);
    }
};

PVX_GUI_TEST_MAIN(TestDeadlineOperations)

} // namespace tst_DeadlineOperations

#include "tst_DeadlineOperations.moc"
