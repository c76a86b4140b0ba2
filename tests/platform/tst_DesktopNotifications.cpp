#include "platform/DesktopNotifications.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusError>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace pvx;

namespace {

const QString serverConnectionName = QStringLiteral("parlavox-test-notification-server");

}  // namespace

// Answers as the desktop's notification service on the test's session bus and records each call.
class FakeNotificationServer : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Call
    {
        QString appName;
        uint replacesId = 0;
        QString appIcon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int expireTimeout = 0;
    };

    QList<Call> calls;
    uint nextId = 41;
    bool failing = false;

public Q_SLOTS:
    uint Notify(const QString &appName, uint replacesId, const QString &appIcon, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &hints, int expireTimeout)
    {
        calls.append({appName, replacesId, appIcon, summary, body, actions, hints, expireTimeout});
        if (failing) {
            sendErrorReply(QDBusError::Failed, QStringLiteral("notifications are switched off"));
            return 0;
        }
        // A replaced notification keeps its id, as freedesktop notification servers answer.
        return replacesId != 0 ? replacesId : nextId++;
    }
};

class TestDesktopNotifications : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void postsAndReplacesPerIdentifier();
    void failureOfTheServiceIsDropped();
    void withoutABusNothingHappens();

private:
    static quint32 awaitPosted(QSignalSpy &spy, int count);

    std::unique_ptr<FakeNotificationServer> m_server;
};

void TestDesktopNotifications::init()
{
    if (!QDBusConnection::sessionBus().isConnected())
        QSKIP("No session bus (scripts/test runs the tests inside one)");
    // The service answers on a connection of its own, as a separate program would.
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, serverConnectionName);
    QVERIFY(bus.isConnected());
    m_server = std::make_unique<FakeNotificationServer>();
    QVERIFY(bus.registerObject(DesktopNotifications::path, m_server.get(), QDBusConnection::ExportAllSlots));
    if (!bus.registerService(DesktopNotifications::service))
        QSKIP("Another notification service owns the name on this bus");
}

void TestDesktopNotifications::cleanup()
{
    QDBusConnection bus(serverConnectionName);
    if (bus.isConnected()) {
        bus.unregisterService(DesktopNotifications::service);
        bus.unregisterObject(DesktopNotifications::path);
    }
    QDBusConnection::disconnectFromBus(serverConnectionName);
    m_server.reset();
}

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
    QVERIFY(!m_server->calls.at(1).hints.contains(QStringLiteral("sound-name")));
    notifications.post({QStringLiteral("legaldb-2024.11"), QStringLiteral("t"), QStringLiteral("b"), true});
    QCOMPARE(awaitPosted(posted, 3), 42u);
    QCOMPARE(m_server->calls.at(2).replacesId, 0u);

    // The ids are kept for the run of one sender only.
    DesktopNotifications nextRun;
    QSignalSpy nextPosted(&nextRun, &DesktopNotifications::posted);
    nextRun.post({QStringLiteral("legaldb-2024.10"), QStringLiteral("t"), QStringLiteral("b"), true});
    QCOMPARE(awaitPosted(nextPosted, 1), 43u);
    QCOMPARE(m_server->calls.at(3).replacesId, 0u);
}

void TestDesktopNotifications::failureOfTheServiceIsDropped()
{
    m_server->failing = true;
    DesktopNotifications notifications;
    QSignalSpy posted(&notifications, &DesktopNotifications::posted);
    notifications.post({QStringLiteral("legaldb-1"), QStringLiteral("t"), QStringLiteral("b"), true});
    QCOMPARE(awaitPosted(posted, 1), 0u);
    QCOMPARE(notifications.serviceId(QStringLiteral("legaldb-1")), 0u);

    // A later post starts afresh rather than replacing a notification that was never shown.
    m_server->failing = false;
    notifications.post({QStringLiteral("legaldb-1"), QStringLiteral("t"), QStringLiteral("b"), true});
    QCOMPARE(awaitPosted(posted, 2), 41u);
    QCOMPARE(m_server->calls.last().replacesId, 0u);
}

void TestDesktopNotifications::withoutABusNothingHappens()
{
    DesktopNotifications notifications(QDBusConnection(QStringLiteral("parlavox-no-such-connection")));
    QSignalSpy posted(&notifications, &DesktopNotifications::posted);
    notifications.post({QStringLiteral("legaldb-1"), QStringLiteral("t"), QStringLiteral("b"), true});
    QCOMPARE(posted.count(), 1);
    QCOMPARE(posted.first().at(1).value<quint32>(), 0u);
    QVERIFY(m_server->calls.isEmpty());
}

QTEST_GUILESS_MAIN(TestDesktopNotifications)
#include "tst_DesktopNotifications.moc"
