#include "platform/Notifications.h"

#include "platform/DesktopNotifications.h"

#include <atomic>

namespace pvx {

namespace {

std::atomic<Notifications *> installed{nullptr};

}  // namespace

Notifications &Notifications::instance()
{
    if (Notifications *notifications = installed.load())
        return *notifications;
    // Never deleted: a notification may be posted while the program is shutting down.
    static DesktopNotifications *desktop = new DesktopNotifications();
    return *desktop;
}

void Notifications::postAndReport(const Notification &notification, Outcome outcome)
{
    post(notification);
    if (outcome)
        outcome(true);
}

QCoro::Task<bool> Notifications::isAvailable()
{
    co_return true;
}

void Notifications::setInstance(Notifications *notifications)
{
    installed.store(notifications);
}

}  // namespace pvx
