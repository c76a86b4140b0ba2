#pragma once

#include "platform/Notifications.h"

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QString>

namespace pvx {

// Local notifications through the freedesktop notification service
// (org.freedesktop.Notifications.Notify on the session bus), as application "Parlavox". The id the
// service gives a notification is kept per identifier, so a second notification with the same
// identifier replaces the first for as long as this object lives. Calls are asynchronous and never
// block; without a reachable service nothing is shown and nothing is reported. Main thread only.
class DesktopNotifications : public QObject, public Notifications
{
    Q_OBJECT

public:
    explicit DesktopNotifications(QDBusConnection bus = QDBusConnection::sessionBus(), QObject *parent = nullptr);

    static inline const QString service = QStringLiteral("org.freedesktop.Notifications");
    static inline const QString path = QStringLiteral("/org/freedesktop/Notifications");
    static inline const QString interface = QStringLiteral("org.freedesktop.Notifications");
    static inline const QString appName = QStringLiteral("Parlavox");
    // The sound of the freedesktop sound naming scheme that the desktop plays for a new message.
    static inline const QString defaultSoundName = QStringLiteral("message-new-instant");

    void post(const Notification &notification) override;

    // The service's id for the identifier's last notification, 0 while there is none.
    quint32 serviceId(const QString &identifier) const { return m_ids.value(identifier, 0); }

Q_SIGNALS:
    // The service answered a post: with its id, or with 0 after an error.
    void posted(const QString &identifier, quint32 serviceId);

private:
    QDBusConnection m_bus;
    QHash<QString, quint32> m_ids;
};

}  // namespace pvx
