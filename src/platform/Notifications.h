#pragma once

#include <QString>

namespace pvx {

// The seam for local notifications shown to the user at once (no schedule). The application uses
// the desktop's notification service; tests install a recorder.
class Notifications
{
public:
    struct Notification
    {
        // A later notification with the same identifier replaces this one while the program runs.
        QString identifier;
        QString title;
        QString body;
        bool defaultSound = true;  // with the desktop's usual sound
    };

    virtual ~Notifications() = default;

    // Hands the notification over and returns at once; failures are not reported.
    virtual void post(const Notification &notification) = 0;

    // The installed implementation, else the desktop's (created on first use).
    static Notifications &instance();
    // Installs an implementation (not owned); nullptr restores the desktop's.
    static void setInstance(Notifications *notifications);
};

}  // namespace pvx
