#pragma once

#include "platform/Notifications.h"

#include <QDBusConnection>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace pvx {

// Local notifications through the freedesktop notification service
// (org.freedesktop.Notifications.Notify on the session bus), as application "Parlavox". The id the
// service gives a notification is kept per identifier, so a second notification with the same
// identifier replaces the first for as long as this object lives. Calls are asynchronous and never
// block; without a reachable service nothing is shown and nothing is reported. Main thread only.
//
// The service's capabilities are asked once, before the first notification: buttons are sent only
// to a service that announces "actions", and the body is escaped as markup for one that announces
// "body-markup". A button the user chooses comes back through ActionInvoked from the owner of the
// service name only, mapped to the identifier of the notification it belongs to.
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
    // How long a call may wait for the service before it counts as failed.
    static constexpr int callTimeoutMs = 5000;

    void post(const Notification &notification) override;
    // Shown: the service answered with an id; not shown: an error, a time-out or no bus.
    void postAndReport(const Notification &notification, Outcome outcome) override;
    // Asks the service for its capabilities (starting it when the bus can); true when it answers.
    QCoro::Task<bool> isAvailable() override;

    // The service's id for the identifier's last notification, 0 while there is none.
    quint32 serviceId(const QString &identifier) const { return m_ids.value(identifier, 0); }
    // The capabilities of the last answer, none before one came.
    const std::optional<QStringList> &capabilities() const { return m_capabilities; }

    // Escapes the characters that the notification body markup gives a meaning.
    static QString escapeMarkup(const QString &text);

Q_SIGNALS:
    // The service answered a post: with its id, or with 0 after an error.
    void posted(const QString &identifier, quint32 serviceId);
    // The user chose a button of the identifier's notification.
    void actionInvoked(const QString &identifier, const QString &action);

private Q_SLOTS:
    void onActionInvoked(uint serviceId, const QString &action);

private:
    void requestCapabilities();
    void send(const Notification &notification, const QStringList &capabilities, const Outcome &outcome);

    QDBusConnection m_bus;
    QHash<QString, quint32> m_ids;
    std::optional<QStringList> m_capabilities;
    bool m_askingCapabilities = false;
    // Posts made while the capabilities are being asked, sent in order once they are known.
    QList<std::pair<Notification, Outcome>> m_waiting;
};

}  // namespace pvx
