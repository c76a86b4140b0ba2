/*
 * Shows notifications by asynchronous D-Bus calls and reports clicks back under the caller's own
 * identifiers. A post waits in a queue until the service's capabilities are known, since they
 * decide whether actions are passed and the body is escaped; then the Notify call goes out. Its
 * reply brings the service's numeric id, kept in m_ids, and a later ActionInvoked signal is
 * matched against those ids. Failures give the posted signal an id of 0 and the outcome callback
 * false.
 */
#include "platform/DesktopNotifications.h"

#include <QCoro/QCoroSignal>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDebug>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>

#include <memory>
#include <utility>

namespace pvx {

namespace {

// Expects a finished call, since value() would otherwise block. A reply of the wrong type counts
// as an error too and gives an empty list.
QStringList capabilityList(const QDBusPendingCall &call)
{
    const QDBusPendingReply<QStringList> reply = call;
    return reply.isError() ? QStringList() : reply.value();
}

}  // namespace

DesktopNotifications::DesktopNotifications(QDBusConnection bus, QObject *parent)
    : QObject(parent), m_bus(std::move(bus))
{
    // Naming the service makes the bus deliver the signal only when it comes from the name's owner.
    if (m_bus.isConnected())
        m_bus.connect(service, path, interface, QStringLiteral("ActionInvoked"), this,
                      SLOT(onActionInvoked(uint, QString)));
}

// Works in one pass over the input, so an inserted ampersand is not escaped again: "a<b" becomes
// "a&lt;b".
QString DesktopNotifications::escapeMarkup(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('&'))
            out += QStringLiteral("&amp;");
        else if (c == QLatin1Char('<'))
            out += QStringLiteral("&lt;");
        else if (c == QLatin1Char('>'))
            out += QStringLiteral("&gt;");
        else
            out += c;
    }
    return out;
}

void DesktopNotifications::post(const Notification &notification)
{
    postAndReport(notification, {});
}

void DesktopNotifications::postAndReport(const Notification &notification, Outcome outcome)
{
    if (!m_bus.isConnected()) {
        qInfo().noquote() << QStringLiteral("Notification not shown: no session bus");
        // This failure is reported before the call returns; the results of a sent notification
        // come later from the event loop.
        Q_EMIT posted(notification.identifier, 0);
        if (outcome)
            outcome(false);
        return;
    }
    if (m_capabilities) {
        send(notification, *m_capabilities, outcome);
        return;
    }
    m_waiting.append({notification, std::move(outcome)});
    requestCapabilities();
}

void DesktopNotifications::requestCapabilities()
{
    // Posts made during a pending query share it: three in a row make one call and three queue
    // entries.
    if (m_askingCapabilities)
        return;
    m_askingCapabilities = true;
    const QDBusMessage call =
        QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("GetCapabilities"));
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, callTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *finished) {
        finished->deleteLater();
        m_askingCapabilities = false;
        // A service that does not answer gets plain notifications; it is asked again next time.
        if (!finished->isError())
            m_capabilities = capabilityList(*finished);
        // Emptying the member first means a later answer cannot send these again.
        const QList<std::pair<Notification, Outcome>> waiting = std::exchange(m_waiting, {});
        for (const auto &[notification, outcome] : waiting)
            send(notification, m_capabilities.value_or(QStringList()), outcome);
    });
}

// Asks the service afresh even when capabilities are cached, and refreshes the cache on success.
QCoro::Task<bool> DesktopNotifications::isAvailable()
{
    if (!m_bus.isConnected())
        co_return false;
    const QDBusMessage call =
        QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("GetCapabilities"));
    // Owned here rather than by this object, so the wait ends cleanly whatever becomes of it.
    auto watcher = std::make_unique<QDBusPendingCallWatcher>(m_bus.asyncCall(call, callTimeoutMs));
    // The object may be destroyed during the wait; the result is then still returned, just not
    // cached.
    QPointer<DesktopNotifications> self(this);
    if (!watcher->isFinished())
        co_await qCoro(watcher.get(), &QDBusPendingCallWatcher::finished);
    if (watcher->isError())
        co_return false;
    if (self)
        self->m_capabilities = capabilityList(*watcher);
    co_return true;
}

void DesktopNotifications::send(const Notification &notification, const QStringList &capabilities,
                                const Outcome &outcome)
{
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("parlavox"));
    if (notification.defaultSound)
        hints.insert(QStringLiteral("sound-name"), defaultSoundName);
    if (!notification.imagePath.isEmpty())
        hints.insert(QStringLiteral("image-path"), QUrl::fromLocalFile(notification.imagePath).toString());
    // A flat list of identifier and title pairs: one button "reply" titled "Reply" gives
    // "default", "", "reply", "Reply".
    QStringList actions;
    if (capabilities.contains(QStringLiteral("actions"))) {
        // A notification with buttons also hears a click on itself: the desktop reports it as the
        // "default" action, which it shows as no button.
        if (!notification.actions.isEmpty())
            actions << QStringLiteral("default") << QString();
        for (const Action &action : notification.actions)
            actions << action.identifier << action.title;
    }
    // Without markup support the service would show the escapes literally.
    const QString body =
        capabilities.contains(QStringLiteral("body-markup")) ? escapeMarkup(notification.body) : notification.body;

    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Notify"));
    // Order and integer types must match the Notify signature. The second argument names a
    // notification to replace, 0 meaning none; -1 leaves the expiry to the service.
    call << appName << serviceId(notification.identifier) << QStringLiteral("parlavox") << notification.title << body
         << actions << hints << qint32(-1);
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, callTimeoutMs), this);
    // Identifier and outcome are captured by copy because the references may be gone when the
    // reply arrives.
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, identifier = notification.identifier, outcome](QDBusPendingCallWatcher *finished) {
                finished->deleteLater();
                const QDBusPendingReply<quint32> reply = *finished;
                if (reply.isError()) {
                    qInfo().noquote() << QStringLiteral("Notification not shown:") << reply.error().message();
                    Q_EMIT posted(identifier, 0);
                    if (outcome)
                        outcome(false);
                    return;
                }
                // Stored before the signal and callback, so a click can already be matched when
                // they run.
                m_ids.insert(identifier, reply.value());
                Q_EMIT posted(identifier, reply.value());
                if (outcome)
                    outcome(true);
            });
}

void DesktopNotifications::onActionInvoked(uint serviceId, const QString &action)
{
    // Ids are the service's; one that none of ours carries belongs to another program.
    for (auto it = m_ids.cbegin(); it != m_ids.cend(); ++it) {
        if (it.value() == serviceId && serviceId != 0) {
            // Copied because a receiver may post again and change m_ids; the iterator is not used
            // after this.
            const QString identifier = it.key();
            reportAction(identifier, action);
            Q_EMIT actionInvoked(identifier, action);
            return;
        }
    }
}

}  // namespace pvx

#include "moc_DesktopNotifications.cpp"
