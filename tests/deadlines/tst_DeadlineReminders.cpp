/*
 * Checks how deadlines become reminders and calendar events: which stages are scheduled at a given
 * moment, what a restart brings back, which language and picture a shown reminder carries, and
 * what is left when the calendar folder or the notification service cannot be used. The manager
 * turns a deadline into requests held by the scheduler, and deliverDue passes those that have come
 * due to a recorder whose posted list the tests read. A program start is played by rebuilding the
 * scheduler and the manager over the same settings and pending file. Time stands still until a
 * test sets the fixed clock, so a delivery needs the clock moved first and deliverDue called after
 * it.
 */
#include "common/AppPaths.h"
#include "common/UserDefaults.h"
#include "common/Uuid.h"
#include "deadlines/DeadlineManager.h"
#include "platform/CalendarStore.h"
#include "platform/DesktopNotifications.h"
#include "platform/NotificationScheduler.h"
#include "support/AwaitTask.h"
#include "support/FakeNotificationServer.h"
#include "support/FixedClock.h"
#include "support/RecordingNotifications.h"
#include "support/TestMain.h"

#include <QDBusConnection>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_DeadlineReminders {

using namespace pvx;
using Request = NotificationScheduler::Request;

namespace {

// The fixed clock and the moments built by local() share this zone, so the expected dates and
// hours do not depend on the time zone of the machine that runs the tests.
const QTimeZone budapest("Europe/Budapest");

QDateTime local(int y, int m, int d, int h, int min)
{
    // The wall time is read in Budapest, so the same hour is a different UTC moment by season:
    // 10:00 on 10 June is 08:00 UTC, while 08:00 on 1 January is 07:00 UTC.
    return QDateTime(QDate(y, m, d), QTime(h, min), budapest);
}

// Builds an open deadline with a fresh id and no notificationIds. Scheduling takes it by itself,
// but for restoreMissingReminders it counts as made without reminders until a test stores the
// identifiers that scheduleReminders returned.
Deadline deadline(const QString &name, const QDateTime &due)
{
    Deadline d;
    d.id = QUuid::createUuid();
    d.name = name;
    d.category = DeadlineCategory::fellebbezes;
    // The moment is kept in UTC although the reminders fall on local dates, so the manager has to
    // convert it back through the clock's zone.
    d.dueDate = due.toUTC();
    d.createdAt = local(2026, 1, 1, 8, 0).toUTC();
    return d;
}

// One expected reminder: "days-hour", the local date and whether it can still be shown.
struct Expected
{
    // Days before the due date, then the local hour: "30-9" is 09:00 thirty days ahead and "0-18"
    // is 18:00 on the day itself. The same text ends the request's identifier after the deadline's
    // id, and the part after the dash gives the expected time.
    QString stage;
    QDate date;
    // Compared with the request's deliverable flag. False still means that the request is in the
    // pending list, only that its moment had passed when it was made.
    bool shown;
};

}  // namespace

// Qt Test runs init and cleanup around every data row, so no row sees the files or pending
// reminders of the one before. The _data slots run ahead of init and therefore must not use the
// members.
class TestDeadlineReminders : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // This and the other objects below keep their files inside m_dir, so that folder has to be
    // made before them.
    std::unique_ptr<UserDefaults> m_defaults;
    std::unique_ptr<test::FixedClock> m_clock;
    // Held by value and shared by all tests of the class, unlike the objects that init makes anew,
    // which is why init has to clear its state by hand.
    test::RecordingNotifications m_notifications;
    std::unique_ptr<CalendarStore> m_calendar;
    std::unique_ptr<NotificationScheduler> m_scheduler;
    std::unique_ptr<DeadlineManager> m_manager;
    // Outlives the scheduler that posts to it.
    std::unique_ptr<DesktopNotifications> m_desktop;

    // Plays a program start: the new pair reads what the settings and the pending file hold at
    // that moment. Whatever the old manager had not saved is lost, so tests save the book before
    // calling this.
    void makeManager(Notifications &notifications)
    {
        // The manager refers to the scheduler, so it has to go first; otherwise it would hold a
        // dangling reference once the assignment below destroys the old scheduler.
        m_manager.reset();
        m_scheduler = std::make_unique<NotificationScheduler>(
            notifications, *m_clock, m_dir->filePath(QStringLiteral("PendingNotifications.json")));
        m_manager = std::make_unique<DeadlineManager>(*m_defaults, *m_clock, *m_calendar, *m_scheduler);
    }

    // The manager looks the code up when it makes a text, so a change takes effect at the next
    // call without rebuilding anything.
    void setLanguage(const QString &code) { m_defaults->setValue(QStringLiteral("kw_uiLanguage"), code); }

    // Gives a pointer into the scheduler's list, or null when nothing with that identifier is
    // pending. Use it before the scheduler changes, and copy the request if it has to be altered
    // or kept.
    const Request *pending(const QString &identifier) const
    {
        for (const Request &r : m_scheduler->pending())
            if (r.identifier == identifier)
                return &r;
        return nullptr;
    }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_defaults = std::make_unique<UserDefaults>(m_dir->filePath(QStringLiteral("Parlavox.conf")));
        // The starting moment, 10 June 2026 at 10:00, matters to the tests that do not set the
        // clock themselves: a deadline due the next day at 10:00 is then exactly one day away.
        m_clock = std::make_unique<test::FixedClock>(local(2026, 6, 10, 10, 0).toUTC(), budapest);
        m_calendar = std::make_unique<CalendarStore>(m_dir->filePath(QStringLiteral("Calendar")));
        m_notifications.posted.clear();
        m_notifications.available = true;
        // Comes last because it dereferences the settings, the clock and the calendar made above.
        makeManager(m_notifications);
    }

    void cleanup()
    {
        // Taken down from user to used: the manager refers to the scheduler, and the scheduler
        // posts to the desktop service. Left to the destructor, members would go in reverse order
        // of declaration and m_desktop would be the first.
        m_manager.reset();
        m_scheduler.reset();
        m_desktop.reset();
    }

    // The stages still ahead are scheduled; the test is the due time moved back by whole days, so a
    // stage whose own hour has passed today may still be scheduled, and is then never shown.
    void stagesScheduled_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("due");
        QTest::addColumn<QList<Expected>>("expected");

        // Due 20 July, so even thirty days back, 20 June at 14:00, is ahead of 10 June and all six
        // stages are made.
        QTest::newRow("40 days ahead") << local(2026, 6, 10, 10, 0) << local(2026, 7, 20, 14, 0)
                                       << QList<Expected>{
                                              {"30-9", QDate(2026, 6, 20), true}, {"7-9", QDate(2026, 7, 13), true},
                                              {"3-9", QDate(2026, 7, 17), true},  {"1-9", QDate(2026, 7, 19), true},
                                              {"0-8", QDate(2026, 7, 20), true},  {"0-18", QDate(2026, 7, 20), true}};
        // One day back from the due time is 10 June 10:00, still ahead of 08:00, so "1-9" is made
        // and its own hour is still to come. Three days back is 8 June, which is past.
        QTest::newRow("tomorrow 10:00, at 08:00") << local(2026, 6, 10, 8, 0) << local(2026, 6, 11, 10, 0)
                                                  << QList<Expected>{{"1-9", QDate(2026, 6, 10), true},
                                                                     {"0-8", QDate(2026, 6, 11), true},
                                                                     {"0-18", QDate(2026, 6, 11), true}};
        // The due time moved back one day is today 10:00, half an hour ahead, so "1-9" is
        // scheduled; its own moment, 09:00, passed half an hour ago, so it is not deliverable.
        QTest::newRow("tomorrow 10:00, at 09:30") << local(2026, 6, 10, 9, 30) << local(2026, 6, 11, 10, 0)
                                                  << QList<Expected>{{"1-9", QDate(2026, 6, 10), false},
                                                                     {"0-8", QDate(2026, 6, 11), true},
                                                                     {"0-18", QDate(2026, 6, 11), true}};
        // One day back is today 10:00, an hour ago, so the day-before stage is not made at all, in
        // contrast to the row above.
        QTest::newRow("tomorrow 10:00, at 11:00")
            << local(2026, 6, 10, 11, 0) << local(2026, 6, 11, 10, 0)
            << QList<Expected>{{"0-8", QDate(2026, 6, 11), true}, {"0-18", QDate(2026, 6, 11), true}};
        // With zero days the test is the due time itself, 17:00, which is ahead. Both stages of
        // the day are made, 08:00 too late to be shown and 18:00 shown although it lies an hour
        // after the deadline.
        QTest::newRow("today 17:00, at 10:00")
            << local(2026, 6, 10, 10, 0) << local(2026, 6, 10, 17, 0)
            << QList<Expected>{{"0-8", QDate(2026, 6, 10), false}, {"0-18", QDate(2026, 6, 10), true}};
        // The due time has passed, so not even the 18:00 stage is made, although 18:00 is still
        // ahead.
        QTest::newRow("today 09:00, at 10:00")
            << local(2026, 6, 10, 10, 0) << local(2026, 6, 10, 9, 0) << QList<Expected>{};
        // Across the spring clock change: whole calendar days, the wall time kept.
        QTest::newRow("over the clock change") << local(2026, 3, 20, 10, 0) << local(2026, 3, 30, 8, 30)
                                               << QList<Expected>{{"7-9", QDate(2026, 3, 23), true},
                                                                  {"3-9", QDate(2026, 3, 27), true},
                                                                  {"1-9", QDate(2026, 3, 29), true},
                                                                  {"0-8", QDate(2026, 3, 30), true},
                                                                  {"0-18", QDate(2026, 3, 30), true}};
    }

    void stagesScheduled()
    {
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, due);
        QFETCH(QList<Expected>, expected);
        // The clock is set before scheduling because both the choice of stages and the deliverable
        // flag are worked out from the current moment.
        m_clock->set(now.toUTC());
        const Deadline d = deadline(QStringLiteral("Fellebbezés"), due);
        const QString id = uuidText(d.id);

        const QStringList identifiers = m_manager->scheduleReminders(d);
        QStringList expectedIds;
        for (const Expected &e : expected)
            expectedIds << id + QLatin1Char('-') + e.stage;
        // The lists are compared in order: the stages run from the farthest to the nearest, and
        // the scheduler keeps them as they were added.
        QCOMPARE(identifiers, expectedIds);
        QCOMPARE(m_scheduler->pendingIdentifiers(), expectedIds);
        for (const Expected &e : expected) {
            const Request *r = pending(id + QLatin1Char('-') + e.stage);
            QVERIFY(r);
            QCOMPARE(r->date, e.date);
            // The hour is cut out of the stage text: for "0-18", section 1 after the dash is "18",
            // which gives 18:00.
            QCOMPARE(r->time, QTime(e.stage.section(QLatin1Char('-'), 1).toInt(), 0));
            QCOMPARE(r->deliverable, e.shown);
            QCOMPARE(r->categoryIdentifier, QStringLiteral("DEADLINE_REMINDER"));
            QCOMPARE(r->userInfo, (QVariantMap{{QStringLiteral("deadlineId"), id}}));
        }

        // Scheduling the same deadline again gives the same identifiers and replaces, never adds.
        QCOMPARE(m_manager->scheduleReminders(d), expectedIds);
        // The identifiers alone would not show a doubled entry, so the number of requests is
        // checked too.
        QCOMPARE(m_scheduler->pending().size(), expected.size());
    }

    // At start every open deadline none of whose reminders is pending gets back those of its
    // reminders that are still to come, whatever became of the pending file: the stages it was
    // given, none whose moment has passed, none for a completed deadline or one made without
    // reminders, and a deadline with a reminder still pending is left as it is.
    void remindersRestoredAtStart_data()
    {
        QTest::addColumn<QString>("loss");
        QTest::newRow("file deleted") << QStringLiteral("deleted");
        // A folder at that path can be neither read nor overwritten as a file, so the reminders
        // have to work from memory alone.
        QTest::newRow("file unreadable, a folder in its place") << QStringLiteral("folder");
    }

    void remindersRestoredAtStart()
    {
        QFETCH(QString, loss);
        const QString pendingFile = m_dir->filePath(QStringLiteral("PendingNotifications.json"));
        // Early enough for every scheduled deadline to get stages that will have passed nine days
        // later. For "kept", due 5 July at 14:00, thirty days back is 5 June, still ahead, which
        // makes the six checked below.
        m_clock->set(local(2026, 6, 1, 8, 0).toUTC());
        Deadline far = deadline(QStringLiteral("far"), local(2026, 7, 20, 14, 0));
        Deadline soon = deadline(QStringLiteral("soon"), local(2026, 6, 12, 9, 0));
        Deadline today = deadline(QStringLiteral("today"), local(2026, 6, 10, 9, 0));
        Deadline done = deadline(QStringLiteral("done"), local(2026, 7, 1, 9, 0));
        Deadline without = deadline(QStringLiteral("without"), local(2026, 7, 1, 9, 0));
        Deadline kept = deadline(QStringLiteral("kept"), local(2026, 7, 5, 14, 0));
        // The returned identifiers are put into the deadlines before the book is stored, as they
        // mark a deadline that had reminders. "without" is left out on purpose and must get none
        // back.
        for (Deadline *d : {&far, &soon, &today, &done, &kept})
            d->notificationIds = m_manager->scheduleReminders(*d);
        QCOMPARE(kept.notificationIds.size(), 6);
        m_manager->setDeadlines({far, soon, today, done, without, kept});
        // The rebuilt managers below read the book from the settings, so it has to be written
        // before the first restart.
        m_manager->saveDeadlines();
        m_manager->completeDeadline(done);
        // Taken after the completion, so the comparisons below show that restoring reminders
        // leaves the book as it was, including identifiers of stages that are now past.
        const DeadlineList book = m_manager->deadlines();
        const QString keptLast = uuidText(kept.id) + QStringLiteral("-0-18");
        // Only one reminder of "kept" is left in the file.
        QStringList others = m_scheduler->pendingIdentifiers();
        others.removeAll(keptLast);
        // Leaves "kept" with a single pending reminder. One is enough to make the restore pass it
        // over, while the other open deadlines have none left.
        m_scheduler->remove(others);
        QCOMPARE(m_scheduler->pendingIdentifiers(), QStringList{keptLast});

        const auto ids = [](const Deadline &d, const QStringList &stages) {
            QStringList out;
            for (const QString &stage : stages)
                out << uuidText(d.id) + QLatin1Char('-') + stage;
            return out;
        };
        // Nine days later, in another interface language.
        m_clock->set(local(2026, 6, 10, 10, 0).toUTC());
        setLanguage(QStringLiteral("en"));
        // The surviving reminder stands first, then the restored ones in book order. "soon" is due
        // 12 June: its stages of 5 and 9 June are past, so three are left. "today" was due at
        // 09:00, an hour ago, yet its 18:00 stage is still to come and returns, so restoring goes
        // by the moment of the stage and not by the due time.
        QStringList expected = QStringList{keptLast} + ids(far, {"30-9", "7-9", "3-9", "1-9", "0-8", "0-18"})
            + ids(soon, {"1-9", "0-8", "0-18"}) + ids(today, {"0-18"});
        for (int run = 0; run < 2; ++run) {
            // A second start changes nothing: every deadline has its reminders pending then.
            makeManager(m_notifications);
            m_manager->restoreMissingReminders();
            QCOMPARE(m_scheduler->pendingIdentifiers(), expected);
        }
        QCOMPARE(m_manager->deadlines(), book);

        // The file lost as a whole: "kept" gets back its stages still to come as well.
        QVERIFY(QFile::remove(pendingFile));
        // Made after the removal, as a folder cannot be created where a file of that name exists.
        if (loss == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(pendingFile));
        makeManager(m_notifications);
        // Either loss starts with an empty list instead of failing, so what follows can only come
        // from the restore.
        QVERIFY(m_scheduler->pending().isEmpty());
        m_manager->restoreMissingReminders();
        // Now "kept" has nothing pending and is restored like the others: five stages, as the one
        // thirty days ahead fell on 5 June.
        expected = ids(far, {"30-9", "7-9", "3-9", "1-9", "0-8", "0-18"}) + ids(soon, {"1-9", "0-8", "0-18"})
            + ids(today, {"0-18"}) + ids(kept, {"7-9", "3-9", "1-9", "0-8", "0-18"});
        QCOMPARE(m_scheduler->pendingIdentifiers(), expected);
        QCOMPARE(m_manager->deadlines(), book);
        for (const Request &r : m_scheduler->pending()) {
            QVERIFY2(r.deliverable, qPrintable(r.identifier));
            QVERIFY(r.attachment);
        }
        const Request *evening = pending(uuidText(today.id) + QStringLiteral("-0-18"));
        QVERIFY(evening);
        QCOMPARE(evening->date, QDate(2026, 6, 10));
        QCOMPARE(evening->time, QTime(18, 0));
        // The restored text is English, since it is made anew from the book in the current
        // language and not recovered from the lost file.
        QCOMPARE(evening->title, QStringLiteral("Not too late yet! 🔥"));
        QCOMPARE(evening->body, QStringLiteral("today — did you act?"));
        QCOMPARE(evening->userInfo, (QVariantMap{{QStringLiteral("deadlineId"), uuidText(today.id)}}));
        QCOMPARE(evening->attachment->identifier, QStringLiteral("monkey_fire"));
        const Request *dayBefore = pending(uuidText(soon.id) + QStringLiteral("-1-9"));
        QVERIFY(dayBefore);
        QCOMPARE(dayBefore->date, QDate(2026, 6, 11));
        QCOMPARE(dayBefore->time, QTime(9, 0));

        // Shown when its moment comes, its picture drawn then.
        m_clock->set(local(2026, 6, 10, 18, 0).toUTC());
        m_scheduler->deliverDue();
        // The clock stands exactly on 18:00, so a reminder is due at its very minute and not only
        // after it. The next one is that of "soon" on 11 June at 09:00, hence a single post.
        QCOMPARE(m_notifications.posted.size(), 1);
        QCOMPARE(m_notifications.posted.first().identifier, uuidText(today.id) + QStringLiteral("-0-18"));
        QVERIFY(!QImage(m_notifications.posted.first().imagePath).isNull());
        if (loss == QLatin1String("folder"))
            QVERIFY(QFileInfo(pendingFile).isDir());
    }

    // Texts by "kw_uiLanguage" at the call: Hungarian, German and Polish their own, English for
    // every other language, Hungarian for a code that names none.
    void textsFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("code");  // empty: nothing stored
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("doneButton");
        // The percent signs and placeholders have to come through as they are: a name put into a
        // text before a further substitution would have its "%1" replaced.
        const QString name = QStringLiteral("Kovács 100% %d %@ %1");
        QTest::newRow("nothing stored") << QString() << QStringLiteral("MA VAN a határidő! 🔥")
                                        << name + QStringLiteral(" — ma jár le!") << QStringLiteral("✓ Teljesítve");
        QTest::newRow("hu") << QStringLiteral("hu") << QStringLiteral("MA VAN a határidő! 🔥")
                            << name + QStringLiteral(" — ma jár le!") << QStringLiteral("✓ Teljesítve");
        QTest::newRow("en") << QStringLiteral("en") << QStringLiteral("DEADLINE TODAY! 🔥")
                            << name + QStringLiteral(" — due today!") << QStringLiteral("✓ Mark done");
        QTest::newRow("de") << QStringLiteral("de") << QStringLiteral("FRIST HEUTE! 🔥")
                            << name + QStringLiteral(" — heute fällig!") << QStringLiteral("✓ Erledigt");
        QTest::newRow("pl") << QStringLiteral("pl") << QStringLiteral("TERMIN DZIŚ! 🔥")
                            << name + QStringLiteral(" — termin dziś!") << QStringLiteral("✓ Ukończono");
        QTest::newRow("ru") << QStringLiteral("ru") << QStringLiteral("DEADLINE TODAY! 🔥")
                            << name + QStringLiteral(" — due today!") << QStringLiteral("✓ Mark done");
        QTest::newRow("auto") << QStringLiteral("auto") << QStringLiteral("DEADLINE TODAY! 🔥")
                              << name + QStringLiteral(" — due today!") << QStringLiteral("✓ Mark done");
        QTest::newRow("unknown code") << QStringLiteral("xx-unknown") << QStringLiteral("MA VAN a határidő! 🔥")
                                      << name + QStringLiteral(" — ma jár le!") << QStringLiteral("✓ Teljesítve");
    }

    void textsFollowTheLanguage()
    {
        QFETCH(QString, code);
        QFETCH(QString, title);
        QFETCH(QString, body);
        QFETCH(QString, doneButton);
        if (!code.isEmpty())
            setLanguage(code);
        const Deadline d = deadline(QStringLiteral("Kovács 100% %d %@ %1"), local(2026, 6, 11, 10, 0));
        m_manager->scheduleReminders(d);
        const Request *r = pending(uuidText(d.id) + QStringLiteral("-0-8"));
        // With the clock at 10 June 10:00, "0-8" is the first stage made for this deadline.
        QVERIFY(r);
        QCOMPARE(r->title, title);
        QCOMPARE(r->body, body);
        m_manager->registerNotificationCategory();
        // Registering gives the scheduler one category for all deadlines; the requests name it by
        // its identifier.
        QCOMPARE(m_scheduler->categories().size(), 1);
        const NotificationScheduler::Category category = m_scheduler->categories().first();
        QCOMPARE(category.identifier, QStringLiteral("DEADLINE_REMINDER"));
        QCOMPARE(category.actions.size(), 3);
        QCOMPARE(category.actions.at(0).identifier, QStringLiteral("DEADLINE_COMPLETE"));
        QCOMPARE(category.actions.at(0).title, doneButton);
        QCOMPARE(category.actions.at(1).identifier, QStringLiteral("DEADLINE_SNOOZE_1"));
        QCOMPARE(category.actions.at(2).identifier, QStringLiteral("DEADLINE_SNOOZE_3"));
    }

    // A reminder keeps the language of the moment it was made; its buttons are those of the latest
    // registration, made by the next permission request.
    void shownInTheSchedulingLanguageWithTheLatestButtons()
    {
        setLanguage(QStringLiteral("de"));
        m_manager->registerNotificationCategory();
        const Deadline d = deadline(QStringLiteral("Berufung"), local(2026, 6, 11, 10, 0));
        m_manager->scheduleReminders(d);

        setLanguage(QStringLiteral("pl"));
        // Asking for permission registers the category again, now with Polish titles. The task has
        // to finish before the delivery, or the buttons might still be the German ones.
        test::awaitTask(m_manager->requestPermissions());
        m_clock->set(local(2026, 6, 11, 8, 0).toUTC());
        m_scheduler->deliverDue();
        // Only the 08:00 stage is due; the one at 18:00 stays pending.
        QCOMPARE(m_notifications.posted.size(), 1);
        const Notifications::Notification shown = m_notifications.posted.first();
        QCOMPARE(shown.identifier, uuidText(d.id) + QStringLiteral("-0-8"));
        QCOMPARE(shown.title, QStringLiteral("FRIST HEUTE! 🔥"));
        QCOMPARE(shown.body, QStringLiteral("Berufung — heute fällig!"));
        QStringList buttons;
        for (const Notifications::Action &a : shown.actions)
            buttons << a.title;
        QCOMPARE(buttons,
                 (QStringList{QStringLiteral("✓ Ukończono"), QStringLiteral("⏰ Odłóż o 1 dzień"),
                              QStringLiteral("⏰ Odłóż o 3 dni")}));
        // The picture of the stage goes with it.
        QVERIFY(!shown.imagePath.isEmpty());
        QVERIFY(!QImage(shown.imagePath).isNull());
    }

    void calendarEvent_data()
    {
        QTest::addColumn<std::optional<LegalCaseType>>("caseType");
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("caseID");
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QString>("expectedNotes");
        QTest::newRow("nothing but the name") << std::optional<LegalCaseType>() << QString() << QString() << QString()
                                              << QStringLiteral("Parlavox Deadline Manager");
        // Semicolons, commas and line breaks are characters that iCalendar text has to escape, so
        // this row also shows that they come back unchanged. Case type, client, case number and
        // notes each add a line only when given, as the other rows show.
        QTest::newRow("every line") << std::optional<LegalCaseType>(LegalCaseType::civilLitigation)
                                    << QStringLiteral("Kovács; Nagy, Bt.") << QStringLiteral("P.20.123/2026")
                                    << QStringLiteral("első sor\nmásodik sor")
                                    << QStringLiteral("Parlavox Deadline Manager\nÜgytípus: Polgári per\n"
                                                      "Ügyfél: Kovács; Nagy, Bt.\nÜgyirat: P.20.123/2026\n"
                                                      "Megjegyzés: első sor\nmásodik sor");
        QTest::newRow("notes only") << std::optional<LegalCaseType>() << QString() << QString()
                                    << QStringLiteral("hívjam vissza")
                                    << QStringLiteral("Parlavox Deadline Manager\nMegjegyzés: hívjam vissza");
    }

    void calendarEvent()
    {
        QFETCH(std::optional<LegalCaseType>, caseType);
        QFETCH(QString, client);
        QFETCH(QString, caseID);
        QFETCH(QString, notes);
        QFETCH(QString, expectedNotes);
        setLanguage(QStringLiteral("en"));  // the event's texts are Hungarian all the same
        Deadline d = deadline(QStringLiteral("Fellebbezés <b>beadása</b>"), local(2026, 7, 20, 14, 0));
        d.caseType = caseType;
        d.clientName = client;
        d.caseID = caseID;
        d.notes = notes;

        const std::optional<QString> id = m_manager->addCalendarEvent(d);
        QVERIFY(id);
        QVERIFY(CalendarStore::isEventIdentifier(*id));
        const std::optional<CalendarStore::Event> event = m_calendar->event(*id);
        QVERIFY(event);
        QCOMPARE(event->title, QStringLiteral("[Fellebbezés / jogorvoslat] Fellebbezés <b>beadása</b>"));
        // 14:00 in Budapest is 12:00 UTC in July, and the event lasts one hour from the due
        // moment.
        QCOMPARE(event->start, QDateTime(QDate(2026, 7, 20), QTime(12, 0), QTimeZone::utc()));
        QCOMPARE(event->end, QDateTime(QDate(2026, 7, 20), QTime(13, 0), QTimeZone::utc()));
        // Seconds relative to the start: one day (86400) and two hours (7200) before it.
        QCOMPARE(event->alarmOffsets, (QList<qint64>{-86400, -7200}));
        QCOMPARE(event->notes, expectedNotes);
        QCOMPARE(m_calendar->identifiers(), QStringList{*id});
        QFile combined(m_calendar->folder() + QStringLiteral("/Parlavox.ics"));
        QVERIFY(combined.open(QIODevice::ReadOnly));
        // The event has to be in the combined calendar file as well, not only among the store's
        // own entries.
        QVERIFY(combined.readAll().contains(id->toUtf8()));
    }

    void calendarEventWithoutAFolderIsNone()
    {
        QFile blocker(m_dir->filePath(QStringLiteral("plain-file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // A folder cannot be made below a plain file, whatever rights the user has, so this fails
        // even where a permission bit would be ignored.
        m_calendar = std::make_unique<CalendarStore>(blocker.fileName() + QStringLiteral("/Calendar"));
        // Rebuilt at once, because the manager from init refers to the calendar just destroyed and
        // the access flag is set when a manager is made.
        makeManager(m_notifications);
        QVERIFY(!m_manager->calendarAuthorized());
        QVERIFY(!m_manager->addCalendarEvent(deadline(QStringLiteral("x"), local(2026, 7, 20, 14, 0))));
    }

    // The pictures were written into the shared temp folder under a name anyone can work out, so a
    // link planted there redirected the write. They now go into the private work folder, replacing
    // whatever is at the name instead of writing through it.
    void picturesStayInThePrivateWorkFolder()
    {
        // Two hours earlier than the start set by init, so that one day back from the due time is
        // still ahead and the "1-9" stage is made too.
        m_clock->set(local(2026, 6, 10, 8, 0).toUTC());
        const Deadline d = deadline(QStringLiteral("x"), local(2026, 6, 11, 10, 0));
        const QString id = uuidText(d.id);
        QFile victim(m_dir->filePath(QStringLiteral("victim.txt")));
        QVERIFY(victim.open(QIODevice::WriteOnly));
        victim.write("keep me");
        victim.close();
        const QString oldName = QDir::tempPath() + QStringLiteral("/monkey_fire-") + id + QStringLiteral("-8.png");
        // The links carry the deadline's id, a fresh one, so no file of that name can be in the
        // way and both are in place before anything is drawn.
        QVERIFY(QFile::link(victim.fileName(), oldName));
        const QString folder = AppPaths::workSubfolder(QStringLiteral("ParlavoxReminders"));
        const QString newName = folder + QStringLiteral("/monkey_fire-") + id + QStringLiteral("-18.png");
        QVERIFY(QFile::link(victim.fileName(), newName));

        m_manager->scheduleReminders(d);
        // The temporary folder of the test does not cover this link, so it is removed by hand.
        QFile::remove(oldName);
        QVERIFY(victim.open(QIODevice::ReadOnly));
        QCOMPARE(victim.readAll(), QByteArray("keep me"));
        for (const QString &stage : {QStringLiteral("-1-9"), QStringLiteral("-0-8"), QStringLiteral("-0-18")}) {
            const Request *r = pending(id + stage);
            QVERIFY(r && r->attachment);
            const QFileInfo file(r->attachment->path);
            QCOMPARE(file.absolutePath(), folder);
            // The link placed at the "-18" name must have given way to a real file; writing
            // through it would have left a link here and changed the text file.
            QVERIFY(!file.isSymLink());
            QVERIFY(!QImage(file.filePath()).isNull());
        }
        QCOMPARE(pending(id + QStringLiteral("-1-9"))->attachment->identifier, QStringLiteral("monkey_panic"));
        QCOMPARE(pending(id + QStringLiteral("-0-18"))->attachment->identifier, QStringLiteral("monkey_fire"));
        // The number in the file name is the hour of the stage, so the 08:00 and 18:00 pictures of
        // one deadline do not overwrite each other.
        QCOMPARE(QFileInfo(pending(id + QStringLiteral("-0-18"))->attachment->path).fileName(),
                 QStringLiteral("monkey_fire-") + id + QStringLiteral("-18.png"));
    }

    // A reboot clears the work folder: the picture is drawn again when the reminder is shown. A
    // stored path of another form is not followed.
    void pictureWrittenAgainAtDelivery()
    {
        const Deadline d = deadline(QStringLiteral("x"), local(2026, 6, 11, 10, 0));
        m_manager->scheduleReminders(d);
        const QString path = pending(uuidText(d.id) + QStringLiteral("-0-8"))->attachment->path;
        // A successful removal also proves that scheduling had already drawn the picture.
        QVERIFY(QFile::remove(path));
        // A copy, so the changes below leave the pending 18:00 reminder alone. The new identifier
        // makes add() append it instead of replacing that one, and the hour 8 lets both come due
        // in the same delivery.
        Request foreign = *pending(uuidText(d.id) + QStringLiteral("-0-18"));
        foreign.identifier = QStringLiteral("foreign");
        foreign.userInfo.clear();
        foreign.time = QTime(8, 0);
        foreign.attachment->path = m_dir->filePath(QStringLiteral("elsewhere.png"));
        m_scheduler->add(foreign);

        m_clock->set(local(2026, 6, 11, 8, 0).toUTC());
        m_scheduler->deliverDue();
        QCOMPARE(m_notifications.posted.size(), 2);
        QCOMPARE(m_notifications.posted.at(0).imagePath, path);
        QVERIFY(!QImage(path).isNull());
        // The reminder is still shown, only without a picture, and nothing is created at the path
        // it named.
        QCOMPARE(m_notifications.posted.at(1).imagePath, QString());
        QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("elsewhere.png"))));
    }

    void imageAttachment()
    {
        const QString png = m_dir->filePath(QStringLiteral("a.png"));
        QImage image(4, 4, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(png));
        const auto attachment = m_manager->makeImageAttachment(QStringLiteral("monkey_fire"), png);
        QVERIFY(attachment);
        QCOMPARE(attachment->identifier, QStringLiteral("monkey_fire"));
        QCOMPARE(attachment->path, png);

        QVERIFY(!m_manager->makeImageAttachment(QStringLiteral("monkey_fire"),
                                                m_dir->filePath(QStringLiteral("none.png"))));
        // The name ends in .png but the content is plain text, so the attachment must depend on
        // whether the file can be read as a picture and not on its ending.
        QFile text(m_dir->filePath(QStringLiteral("b.png")));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a picture");
        text.close();
        QVERIFY(!m_manager->makeImageAttachment(QStringLiteral("monkey_fire"), text.fileName()));
    }

    // Access without prompts: the calendar while its folder can be written, notifications while a
    // service answers; a flag that is true is not asked again, a false one is asked at every request.
    void permissions()
    {
        // At creation: the calendar at once, notifications once the service has answered.
        m_notifications.available = true;
        makeManager(m_notifications);
        QVERIFY(m_manager->calendarAuthorized());
        // The answer arrives through the event loop, so the flag is polled; the calendar flag
        // needs no waiting.
        QTRY_VERIFY(m_manager->notificationAuthorized());

        m_notifications.available = false;
        makeManager(m_notifications);
        // Lets an answer to the request made at creation arrive, as a flag checked too early would
        // be false in any case.
        QCoreApplication::processEvents();
        QVERIFY(!m_manager->notificationAuthorized());
        test::awaitTask(m_manager->requestPermissions());
        QVERIFY(!m_manager->notificationAuthorized());
        m_notifications.available = true;
        test::awaitTask(m_manager->requestPermissions());
        QVERIFY(m_manager->notificationAuthorized());
        m_notifications.available = false;
        test::awaitTask(m_manager->requestPermissions());
        // Still true although the service is gone: access once granted is not asked for again.
        QVERIFY(m_manager->notificationAuthorized());
        QVERIFY(m_manager->calendarAuthorized());
    }

    // A notification service that takes calls but never answers: the request ends by the call's
    // time-out with no access, the thread is never held, and the book is untouched.
    void silentServiceLeavesNotificationsOff()
    {
        if (!QDBusConnection::sessionBus().isConnected())
            QSKIP("No session bus (scripts/test runs the tests inside one)");
        test::FakeNotificationServer server;
        if (!server.start())
            QSKIP("Another notification service owns the name on this bus");
        server.silent = true;
        // A member and not a local, because the scheduler made in the next step refers to it until
        // cleanup.
        m_desktop = std::make_unique<DesktopNotifications>();
        makeManager(*m_desktop);
        Deadline d = deadline(QStringLiteral("x"), local(2026, 6, 11, 10, 0));
        m_manager->setDeadlines({d});
        m_manager->saveDeadlines();
        // The raw bytes are kept, so even a rewrite with different content would show, not just a
        // changed list.
        const QByteArray stored = m_defaults->data(QStringLiteral("pvx_deadlines_v3"));

        QElapsedTimer elapsed;
        elapsed.start();
        // The task runs until its first wait and then returns here. A blocking call would hold the
        // thread for the whole time-out, so returning in under half of it shows that the wait is
        // left to the event loop.
        QCoro::Task<void> asking = m_manager->requestPermissions();
        QVERIFY(elapsed.elapsed() < DesktopNotifications::callTimeoutMs / 2);
        test::awaitTask(std::move(asking));
        QVERIFY(!m_manager->notificationAuthorized());
        QVERIFY(m_manager->calendarAuthorized());
        QCOMPARE(m_manager->deadlines(), DeadlineList{d});
        QCOMPARE(m_defaults->data(QStringLiteral("pvx_deadlines_v3")), stored);

        // Reminders made meanwhile stay pending for a later moment.
        QCOMPARE(m_manager->scheduleReminders(d).size(), 2);
        // Two and not three: one day back from 11 June 10:00 is exactly the current moment, which
        // does not count as ahead, so only the 08:00 and 18:00 stages of the day are made.
        QCOMPARE(m_scheduler->pending().size(), 2);
    }
};

PVX_GUI_TEST_MAIN(TestDeadlineReminders)

} // namespace tst_DeadlineReminders

#include "tst_DeadlineReminders.moc"
