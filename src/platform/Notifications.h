#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <functional>

namespace pvx {

// The seam for local notifications shown to the user at once (no schedule). The application uses
// the desktop's notification service; tests install a recorder.
class Notifications
{
public:
    // A button of a notification; the identifier comes back when the user chooses it.
    struct Action
    {
        QString identifier;
        QString title;
    };

    struct Notification
    {
        // A later notification with the same identifier replaces this one while the program runs.
        QString identifier;
        QString title;
        QString body;
        bool defaultSound = true;  // with the desktop's usual sound
        // Shown only where the service offers buttons.
        QList<Action> actions;
        // A picture shown with the text, none when empty.
        QString imagePath;
    };

    // Hears later, on the posting thread, whether the service took the notification.
    using Outcome = std::function<void(bool shown)>;
    // Called with the notification's identifier and the chosen action's identifier.
    using ActionHandler = std::function<void(const QString &identifier, const QString &action)>;

    virtual ~Notifications() = default;

    // Hands the notification over and returns at once; failures are not reported.
    virtual void post(const Notification &notification) = 0;
    // The same, and tells the outcome when it is known; this default counts every post as shown.
    virtual void postAndReport(const Notification &notification, Outcome outcome);

    // Whether a notification service answers now. Never blocks the calling thread.
    virtual QCoro::Task<bool> isAvailable();

    // Who hears of a chosen action; one handler, replaced by the next.
    void setActionHandler(ActionHandler handler) { m_actionHandler = std::move(handler); }

    // The installed implementation, else the desktop's (created on first use).
    static Notifications &instance();
    // Installs an implementation (not owned); nullptr restores the desktop's.
    static void setInstance(Notifications *notifications);

protected:
    void reportAction(const QString &identifier, const QString &action) const
    {
        if (m_actionHandler)
            m_actionHandler(identifier, action);
    }

private:
    ActionHandler m_actionHandler;
};

}  // namespace pvx
