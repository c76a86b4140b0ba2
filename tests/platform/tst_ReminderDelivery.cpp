// Reminders handed to the desktop's notification service on the test's session bus: a service that
// takes the call and never answers while the program quits, and the starts after that.
#include "platform/DesktopNotifications.h"
#include "platform/NotificationScheduler.h"
#include "support/AwaitTask.h"
#include "support/FakeNotificationServer.h"
#include "support/FixedClock.h"
#include "support/TestMain.h"

#include <QDBusConnection>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_ReminderDelivery {

using namespace pvx;
using pvx::test::FakeNotificationServer;

namespace {

const QTimeZone budapest("Europe/Budapest");

QDateTime local(int h, int min)
{
    return QDateTime(QDate(2026, 6, 10), QTime(h, min), budapest).toUTC();
}

NotificationScheduler::Request reminder()
{
    NotificationScheduler::Request r;
    r.identifier = QStringLiteral("6F1C2B7E-0000-4000-8000-00000000000A-0-9");
    r.title = QStringLiteral("MA VAN a határidő! 🔥");
    r.body = QStringLiteral("Fellebbezés — ma jár le!");
    r.categoryIdentifier = QStringLiteral("DEADLINE_REMINDER");
    r.userInfo.insert(QStringLiteral("deadlineId"), QStringLiteral("6F1C2B7E-0000-4000-8000-00000000000A"));
    r.date = QDate(2026, 6, 10);
    r.time = QTime(9, 0);
    return r;
}

}  // namespace

class TestReminderDelivery : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeNotificationServer> m_server;
    std::unique_ptr<QTemporaryDir> m_dir;

    QString file() const { return m_dir->filePath(QStringLiteral("PendingNotifications.json")); }

private Q_SLOTS:
    void init()
    {
        if (!QDBusConnection::sessionBus().isConnected())
            QSKIP("No session bus (scripts/test runs the tests inside one)");
        m_server = std::make_unique<FakeNotificationServer>();
        if (!m_server->start())
            QSKIP("Another notification service owns the name on this bus");
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    void cleanup() { m_server.reset(); }

    void unansweredServiceThenRestartStillDelivers()
    {
        test::FixedClock clock(local(8, 0), budapest);
        // A service that answered once, so the reminder goes straight to Notify, and then stops
        // answering: the call waits for the answer until its time-out.
        auto notifications = std::make_unique<DesktopNotifications>();
        QVERIFY(test::awaitTask(notifications->isAvailable()));
        m_server->silent = true;
        auto scheduler = std::make_unique<NotificationScheduler>(*notifications, clock, file());
        scheduler->add(reminder());
        clock.set(local(9, 0));
        scheduler->deliverDue();
        QTRY_COMPARE(m_server->calls.size(), 1);
        QCOMPARE(m_server->calls.first().summary, reminder().title);
        // The timer comes again while the call waits: no second call.
        clock.set(local(9, 1));
        scheduler->deliverDue();
        QTest::qWait(200);
        QCOMPARE(m_server->calls.size(), 1);

        // The program quits before the service answered.
        scheduler.reset();
        notifications.reset();

        // The next start, with a service that answers: the reminder comes.
        m_server->silent = false;
        clock.set(local(9, 5));
        auto next = std::make_unique<DesktopNotifications>();
        auto restarted = std::make_unique<NotificationScheduler>(*next, clock, file());
        QSignalSpy delivered(restarted.get(), &NotificationScheduler::delivered);
        QTRY_COMPARE(delivered.count(), 1);
        QCOMPARE(delivered.first().first().toString(), reminder().identifier);
        QCOMPARE(m_server->calls.size(), 2);
        QCOMPARE(m_server->calls.last().summary, reminder().title);
        QCOMPARE(m_server->calls.last().body, reminder().body);
        QVERIFY(restarted->pending().isEmpty());

        // Taken by the service: the start after that shows nothing.
        restarted.reset();
        clock.set(local(9, 10));
        NotificationScheduler third(*next, clock, file());
        QTest::qWait(300);
        QCOMPARE(m_server->calls.size(), 2);
        QVERIFY(third.pending().isEmpty());
    }
};

PVX_GUILESS_TEST_MAIN(TestReminderDelivery)

} // namespace tst_ReminderDelivery

#include "tst_ReminderDelivery.moc"
