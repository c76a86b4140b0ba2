#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace pvx::test {

// Answers as the desktop's notification service (org.freedesktop.Notifications) on the test's
// session bus, on a connection of its own as a separate program would, and records each call.
// Its capabilities are the test's to set; it can announce a chosen button through ActionInvoked,
// fail, or never answer (so the caller's time-out is what ends the call).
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

    explicit FakeNotificationServer(QString connectionName = QStringLiteral("parlavox-test-notification-server"));
    ~FakeNotificationServer() override;

    // Takes the service name on its connection; false when the bus or the name is not to be had.
    bool start();
    void stop();

    // Sends ActionInvoked for a notification id, as the server does when the user chooses a button.
    void invokeAction(uint id, const QString &action);
    // The same signal from another connection that does not own the service name.
    static void invokeActionAsStranger(uint id, const QString &action);

    QList<Call> calls;
    int capabilityRequests = 0;
    QStringList capabilities{QStringLiteral("body"), QStringLiteral("actions")};
    uint nextId = 41;
    bool failing = false;
    // Calls are taken but never answered.
    bool silent = false;

public Q_SLOTS:
    uint Notify(const QString &appName, uint replacesId, const QString &appIcon, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &hints, int expireTimeout);
    QStringList GetCapabilities();

private:
    QString m_connectionName;
    QList<QDBusMessage> m_unanswered;
};

}  // namespace pvx::test
