#include "platform/DesktopNotifications.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDebug>
#include <QStringList>
#include <QVariantMap>

namespace pvx {

DesktopNotifications::DesktopNotifications(QDBusConnection bus, QObject *parent)
    : QObject(parent), m_bus(std::move(bus))
{}

void DesktopNotifications::post(const Notification &notification)
{
    if (!m_bus.isConnected()) {
        qInfo().noquote() << QStringLiteral("Notification not shown: no session bus");
        Q_EMIT posted(notification.identifier, 0);
        return;
    }
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("parlavox"));
    if (notification.defaultSound)
        hints.insert(QStringLiteral("sound-name"), defaultSoundName);

    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Notify"));
    call << appName << serviceId(notification.identifier) << QStringLiteral("parlavox") << notification.title
         << notification.body << QStringList() << hints << qint32(-1);
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, identifier = notification.identifier](QDBusPendingCallWatcher *finished) {
                finished->deleteLater();
                const QDBusPendingReply<quint32> reply = *finished;
                if (reply.isError()) {
                    qInfo().noquote() << QStringLiteral("Notification not shown:") << reply.error().message();
                    Q_EMIT posted(identifier, 0);
                    return;
                }
                m_ids.insert(identifier, reply.value());
                Q_EMIT posted(identifier, reply.value());
            });
}

}  // namespace pvx
