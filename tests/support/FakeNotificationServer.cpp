/*
 * Puts an object on the session bus that answers notification calls in place of the desktop's
 * service. The start method connects, exports the object and claims the name; stop undoes this and
 * also runs from the destructor. Incoming calls are recorded first, then answered according to the
 * public flags, where silent wins over failing if both are set. Signals go out separately, only
 * when a test asks for them.
 */
#include "support/FakeNotificationServer.h"

#include <QDBusError>

namespace pvx::test {

namespace {

const QString servicePath = QStringLiteral("/org/freedesktop/Notifications");
const QString serviceName = QStringLiteral("org.freedesktop.Notifications");

}  // namespace

FakeNotificationServer::FakeNotificationServer(QString connectionName) : m_connectionName(std::move(connectionName)) {}

FakeNotificationServer::~FakeNotificationServer()
{
    stop();
}

bool FakeNotificationServer::start()
{
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_connectionName);
    if (!bus.isConnected())
        return false;
    // The object goes up before the name, so a caller that finds the name owned also finds
    // something to answer it.
    if (!bus.registerObject(servicePath, this, QDBusConnection::ExportAllSlots))
        return false;
    return bus.registerService(serviceName);
}

void FakeNotificationServer::stop()
{
    // This looks up the existing connection by name. An unknown name gives a disconnected one, so
    // stopping twice or without a start is harmless.
    QDBusConnection bus(m_connectionName);
    if (bus.isConnected()) {
        bus.unregisterService(serviceName);
        bus.unregisterObject(servicePath);
    }
    QDBusConnection::disconnectFromBus(m_connectionName);
}

void FakeNotificationServer::invokeAction(uint id, const QString &action)
{
    QDBusMessage signal = QDBusMessage::createSignal(servicePath, serviceName, QStringLiteral("ActionInvoked"));
    signal << id << action;
    QDBusConnection(m_connectionName).send(signal);
}

void FakeNotificationServer::invokeActionAsStranger(uint id, const QString &action)
{
    const QString name = QStringLiteral("parlavox-test-notification-stranger");
    {
        QDBusConnection stranger = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
        QDBusMessage signal = QDBusMessage::createSignal(servicePath, serviceName, QStringLiteral("ActionInvoked"));
        signal << id << action;
        stranger.send(signal);
        // Sending only queues the signal. This blocking call waits for the bus to reply on the
        // same connection, so the signal has gone out before the disconnect.
        stranger.call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                     QStringLiteral("/org/freedesktop/DBus"),
                                                     QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")));
    }
    QDBusConnection::disconnectFromBus(name);
}

// With nextId at 41, two new notifications get 41 and 42; replacing 41 then returns 41 and leaves
// nextId at 43.
uint FakeNotificationServer::Notify(const QString &appName, uint replacesId, const QString &appIcon,
                                    const QString &summary, const QString &body, const QStringList &actions,
                                    const QVariantMap &hints, int expireTimeout)
{
    calls.append({appName, replacesId, appIcon, summary, body, actions, hints, expireTimeout});
    if (silent) {
        // A delayed reply stops QtDBus from sending the return value, so the 0 below never reaches
        // the caller.
        setDelayedReply(true);
        m_unanswered.append(message());
        return 0;
    }
    if (failing) {
        sendErrorReply(QDBusError::Failed, QStringLiteral("notifications are switched off"));
        return 0;
    }
    // A replaced notification keeps its id, as freedesktop notification servers answer.
    return replacesId != 0 ? replacesId : nextId++;
}

QStringList FakeNotificationServer::GetCapabilities()
{
    ++capabilityRequests;
    if (silent) {
        setDelayedReply(true);
        m_unanswered.append(message());
        return {};
    }
    if (failing) {
        // The error is the whole reply; the empty list returned after it is not sent.
        sendErrorReply(QDBusError::Failed, QStringLiteral("notifications are switched off"));
        return {};
    }
    return capabilities;
}

}  // namespace pvx::test
