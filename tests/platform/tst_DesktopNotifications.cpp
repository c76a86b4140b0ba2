/*
 * Drives DesktopNotifications over the session bus against a notification server that the test
 * itself runs, and checks both what the sender reports and what the service received. A test sets
 * the server's switches first, then makes a sender, attaches a spy to its posted signal and posts.
 * That signal closes a post whether it worked or not, carrying the service's id, or 0 when nothing
 * was shown. Posts are answered through the event loop, so the recorded calls are compared only
 * once the signal has been waited for. The expected ids count up from 41 for a fresh server.
 */
#include "platform/DesktopNotifications.h"
#include "support/AwaitTask.h"
#include "support/FakeNotificationServer.h"
#include "support/TestMain.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusError>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_DesktopNotifications {

using namespace pvx;
using pvx::test::FakeNotificationServer;

class TestDesktopNotifications : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void postsAndReplacesPerIdentifier();
    void failureOfTheServiceIsDropped();
    void withoutABusNothingHappens();
    // Qt Test finds this by its _data suffix and runs the test of the same name once per row, with
    // init() and cleanup() around each row.
    void capabilitiesShapeTheCall_data();
    void capabilitiesShapeTheCall();
    void chosenButtonComesBackToItsIdentifier();
    void availabilityFollowsTheService();
    void silentServiceTimesOutWithoutBlocking();

private:
    static quint32 awaitPosted(QSignalSpy &spy, int count);

    std::unique_ptr<FakeNotificationServer> m_server;
};

void TestDesktopNotifications::init()
{
    // A skip raised in init() also skips the test function it was run for.
    if (!QDBusConnection::sessionBus().isConnected())
        QSKIP("No session bus (scripts/test runs the tests inside one)");
    // A new server per test restarts the ids and empties the recorded calls; the literal 41, 42
    // and 43 in the tests depend on that.
    m_server = std::make_unique<FakeNotificationServer>();
    if (!m_server->start())
        QSKIP("Another notification service owns the name on this bus");
}

void TestDesktopNotifications::cleanup()
{
    m_server.reset();
}

// Returns the id carried by signal number count, counted from 1 since the spy was made, so
// successive posts are awaited with 1, 2, 3 on the same spy. Events are processed while waiting,
// for at most ten seconds. A timeout gives the largest quint32, which keeps it apart from the 0 of
// a post that failed.
quint32 TestDesktopNotifications::awaitPosted(QSignalSpy &spy, int count)
{
    if (!QTest::qWaitFor([&] { return spy.count() >= count; }, 10000))
        return quint32(-1);
    return spy.at(count - 1).at(1).value<quint32>();
}

void TestDesktopNotifications::postsAndReplacesPerIdentifier()
{
    DesktopNotifications notifications;
    QSignalSpy posted(&notifications, &DesktopNotifications::posted);

    notifications.post({QStringLiteral("legaldb-2024.10"), QStringLiteral("Jogi adatbázis frissítve ✓"),
                        QStringLiteral("v2024.10 sikeresen telepítve."), true});
    QCOMPARE(awaitPosted(posted, 1), 41u);
    QCOMPARE(m_server->calls.size(), 1);
    const FakeNotificationServer::Call first = m_server->calls.first();
    QCOMPARE(first.appName, QStringLiteral("Parlavox"));
    // In the notification protocol a replaced id of 0 asks for a new notification, and a timeout
    // of -1 leaves the expiry to the service.
    QCOMPARE(first.replacesId, 0u);
    QCOMPARE(first.summary, QStringLiteral("Jogi adatbázis frissítve ✓"));
    QCOMPARE(first.body, QStringLiteral("v2024.10 sikeresen telepítve."));
    QVERIFY(first.actions.isEmpty());
    QCOMPARE(first.hints.value(QStringLiteral("sound-name")).toString(), DesktopNotifications::defaultSoundName);
    QCOMPARE(first.expireTimeout, -1);
    QCOMPARE(notifications.serviceId(QStringLiteral("legaldb-2024.10")), 41u);

    // The same identifier replaces the notification it showed; another one gets its own.
    notifications.post({QStringLiteral("legaldb-2024.10"), QStringLiteral("again"), QStringLiteral("body"), false});
    QCOMPARE(awaitPosted(posted, 2), 41u);
    QCOMPARE(m_server->calls.at(1).replacesId, 41u);
    // The last field of this post is false, so the sound hint has to be absent, not merely empty.
    QVERIFY(!m_server->calls.at(1).hints.contains(QStringLiteral("sound-name")));
    notifications.post({QStringLiteral("legaldb-2024.11"), QStringLiteral("t"), QStringLiteral("b"), true});
    QCOMPARE(awaitPosted(posted, 3), 42u);
    QCOMPARE(m_server->calls.at(2).replacesId, 0u);

    // The ids are kept for the run of one sender only.
    DesktopNotifications nextRun;
    QSignalSpy nextPosted(&nextRun, &DesktopNotifications::posted);
    nextRun.post({QStringLiteral("legaldb-2024.10"), QStringLiteral("t"), QStringLiteral("b"), true});
    // The first sender is still alive and the server keeps counting: 41 and 42 are taken, so the
    // same identifier gets 43 from a sender that knows nothing of 41.
    QCOMPARE(awaitPosted(nextPosted, 1), 43u);
    QCOMPARE(m_server->calls.at(3).replacesId, 0u);
}

void TestDesktopNotifications::failureOfTheServiceIsDropped()
{
    m_server->failing = true;
    DesktopNotifications notifications;
    QSignalSpy posted(&notifications, &DesktopNotifications::posted);
    QList<bool> outcomes;
    notifications.postAndReport({QStringLiteral("legaldb-1"), QStringLiteral("t"), QStringLiteral("b"), true},
                                [&](bool shown) { outcomes << shown; });
    QCOMPARE(awaitPosted(posted, 1), 0u);
    // Compared without a further wait, so the callback must have run by the time the wait for
    // posted returns.
    QCOMPARE(outcomes, QList<bool>{false});
    QCOMPARE(notifications.serviceId(QStringLiteral("legaldb-1")), 0u);

    // A later post starts afresh rather than replacing a notification that was never shown.
    m_server->failing = false;
    notifications.postAndReport({QStringLiteral("legaldb-1"), QStringLiteral("t"), QStringLiteral("b"), true},
                                [&](bool shown) { outcomes << shown; });
    // 41 shows that the refused post used up no id.
    QCOMPARE(awaitPosted(posted, 2), 41u);
    QCOMPARE(outcomes, (QList<bool>{false, true}));
    QCOMPARE(m_server->calls.last().replacesId, 0u);
}

void TestDesktopNotifications::withoutABusNothingHappens()
{
    DesktopNotifications notifications(QDBusConnection(QStringLiteral("parlavox-no-such-connection")));
    QSignalSpy posted(&notifications, &DesktopNotifications::posted);
    notifications.post({QStringLiteral("legaldb-1"), QStringLiteral("t"), QStringLiteral("b"), true});
    // No waiting here: without a bus the signal is emitted inside post() itself, so the spy has to
    // exist before the call.
    QCOMPARE(posted.count(), 1);
    QCOMPARE(posted.first().at(1).value<quint32>(), 0u);
    QVERIFY(m_server->calls.isEmpty());
}

void TestDesktopNotifications::capabilitiesShapeTheCall_data()
{
    QTest::addColumn<QStringList>("capabilities");
    QTest::addColumn<QStringList>("expectedActions");
    QTest::addColumn<QString>("expectedBody");

    // A flat list of key and label in turn. The test sets only the two deadline actions; the
    // leading "default" pair is added by the sender.
    const QStringList buttons{QStringLiteral("default"), QString(), QStringLiteral("DEADLINE_COMPLETE"), QStringLiteral("✓ Mark done"),
                              QStringLiteral("DEADLINE_SNOOZE_1"), QStringLiteral("⏰ Snooze 1 day")};
    const QString plain = QStringLiteral("<b>Kft</b> & Társa — ma jár le!");
    // Each character is escaped once. Replacing the ampersand after the brackets would escape the
    // brackets' own entities again and fail the markup row.
    const QString escaped = QStringLiteral("&lt;b&gt;Kft&lt;/b&gt; &amp; Társa — ma jár le!");
    QTest::newRow("buttons, plain body") << QStringList{QStringLiteral("body"), QStringLiteral("actions")} << buttons
                                         << plain;
    // Markup would turn a name's brackets into formatting, or drop the text after a stray "&".
    QTest::newRow("buttons, markup body")
        << QStringList{QStringLiteral("body"), QStringLiteral("actions"), QStringLiteral("body-markup")} << buttons
        << escaped;
    // Without the "actions" capability even the "default" pair is left out.
    QTest::newRow("no buttons offered") << QStringList{QStringLiteral("body")} << QStringList() << plain;
    // The body is still sent, unescaped, although the service did not announce "body".
    QTest::newRow("nothing announced") << QStringList() << QStringList() << plain;
}

void TestDesktopNotifications::capabilitiesShapeTheCall()
{
    QFETCH(QStringList, capabilities);
    QFETCH(QStringList, expectedActions);
    QFETCH(QString, expectedBody);
    m_server->capabilities = capabilities;

    DesktopNotifications notifications;
    QSignalSpy posted(&notifications, &DesktopNotifications::posted);
    Notifications::Notification notification{QStringLiteral("A-0-8"), QStringLiteral("DEADLINE TODAY! 🔥"),
                                             QStringLiteral("<b>Kft</b> & Társa — ma jár le!"), true};
    notification.actions = {{QStringLiteral("DEADLINE_COMPLETE"), QStringLiteral("✓ Mark done")},
                            {QStringLiteral("DEADLINE_SNOOZE_1"), QStringLiteral("⏰ Snooze 1 day")}};
    // A plain local path goes in; the hint is expected to carry it as a file URL.
    notification.imagePath = QStringLiteral("/tmp/parlavox-1000/ParlavoxReminders/monkey_fire-A-8.png");
    notifications.post(notification);
    // Posted again before the first answer: both wait for the one question about capabilities.
    notifications.post(notification);
    QVERIFY(awaitPosted(posted, 2) != quint32(-1));
    QCOMPARE(m_server->capabilityRequests, 1);
    QCOMPARE(m_server->calls.size(), 2);
    const FakeNotificationServer::Call call = m_server->calls.first();
    QCOMPARE(call.summary, QStringLiteral("DEADLINE TODAY! 🔥"));
    QCOMPARE(call.body, expectedBody);
    QCOMPARE(call.actions, expectedActions);
    QCOMPARE(call.hints.value(QStringLiteral("image-path")).toString(),
             QStringLiteral("file:///tmp/parlavox-1000/ParlavoxReminders/monkey_fire-A-8.png"));
    // The optional separates an answer with an empty list, as in the last row, from no answer yet.
    QCOMPARE(notifications.capabilities(), std::optional<QStringList>(capabilities));
}

void TestDesktopNotifications::chosenButtonComesBackToItsIdentifier()
{
    DesktopNotifications notifications;
    QSignalSpy posted(&notifications, &DesktopNotifications::posted);
    QSignalSpy invoked(&notifications, &DesktopNotifications::actionInvoked);
    QStringList handled;
    notifications.setActionHandler(
        [&](const QString &identifier, const QString &action) { handled << identifier + QLatin1Char('/') + action; });
    notifications.post({QStringLiteral("first"), QStringLiteral("t"), QStringLiteral("b"), true});
    notifications.post({QStringLiteral("second"), QStringLiteral("t"), QStringLiteral("b"), true});
    // The posts are numbered in the order they were made, so "first" holds 41 and "second" holds
    // 42, the id used below.
    QCOMPARE(awaitPosted(posted, 2), 42u);

    // Another program's signal on the same path names our id: it is not the service, so nothing.
    FakeNotificationServer::invokeActionAsStranger(42, QStringLiteral("DEADLINE_SNOOZE_3"));
    // An id of another program's notification: nothing either.
    m_server->invokeAction(7, QStringLiteral("DEADLINE_SNOOZE_1"));
    m_server->invokeAction(42, QStringLiteral("DEADLINE_COMPLETE"));
    QTRY_COMPARE(invoked.count(), 1);
    // Leaves time for a signal wrongly accepted from the two earlier calls to show up; the count
    // could otherwise be read too early.
    QTest::qWait(100);
    QCOMPARE(invoked.count(), 1);
    QCOMPARE(invoked.first().at(0).toString(), QStringLiteral("second"));
    QCOMPARE(invoked.first().at(1).toString(), QStringLiteral("DEADLINE_COMPLETE"));
    QCOMPARE(handled, QStringList{QStringLiteral("second/DEADLINE_COMPLETE")});
}

void TestDesktopNotifications::availabilityFollowsTheService()
{
    DesktopNotifications notifications;
    QVERIFY(test::awaitTask(notifications.isAvailable()));
    // Asking for availability also fills in the capabilities, with no post needed.
    QCOMPARE(notifications.capabilities(), std::optional<QStringList>(m_server->capabilities));

    m_server->stop();
    // The same sender answered yes a moment ago, so it must ask again and not repeat the earlier
    // result.
    QVERIFY(!test::awaitTask(notifications.isAvailable()));

    DesktopNotifications noBus(QDBusConnection(QStringLiteral("parlavox-no-such-connection")));
    QVERIFY(!test::awaitTask(noBus.isAvailable()));
}

void TestDesktopNotifications::silentServiceTimesOutWithoutBlocking()
{
    // The service keeps its name on the bus but does not answer, so only the sender's own timeout
    // can end the calls.
    m_server->silent = true;
    DesktopNotifications notifications;
    QSignalSpy posted(&notifications, &DesktopNotifications::posted);
    QElapsedTimer elapsed;
    elapsed.start();
    // Stays empty until the callback runs, which tells "not reported yet" from "reported as not
    // shown".
    std::optional<bool> outcome;
    notifications.postAndReport({QStringLiteral("late"), QStringLiteral("t"), QStringLiteral("b"), true},
                                [&](bool shown) { outcome = shown; });
    QCoro::Task<bool> asking = notifications.isAvailable();
    // Both calls are under way; the caller has its thread back at once.
    QVERIFY(elapsed.elapsed() < DesktopNotifications::callTimeoutMs / 2);
    QVERIFY(!test::awaitTask(std::move(asking)));
    // 0 and not the timeout value: the sender must give up on the post before awaitPosted() does,
    // so raising callTimeoutMs towards its ten seconds can break this check.
    QCOMPARE(awaitPosted(posted, 1), 0u);
    QCOMPARE(outcome, std::optional<bool>(false));
    QCOMPARE(notifications.serviceId(QStringLiteral("late")), 0u);
}

PVX_GUILESS_TEST_MAIN(TestDesktopNotifications)

} // namespace tst_DesktopNotifications

#include "tst_DesktopNotifications.moc"
