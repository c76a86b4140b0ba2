#pragma once

#include "platform/Notifications.h"

#include <QList>

namespace pvx::test {

// Keeps what would have been shown; the service counts as there and takes every post unless a test
// says otherwise, and a test can choose a button of a shown notification.
class RecordingNotifications final : public Notifications
{
public:
    void post(const Notification &notification) override { posted.append(notification); }
    void postAndReport(const Notification &notification, Outcome outcome) override
    {
        if (holding) {
            posted.append(notification);
            unanswered.append(std::move(outcome));
            return;
        }
        if (taking)
            posted.append(notification);
        if (outcome)
            outcome(taking);
    }
    QCoro::Task<bool> isAvailable() override { co_return available; }

    void choose(const QString &identifier, const QString &action) const { reportAction(identifier, action); }

    QList<Notification> posted;
    bool available = true;
    // false: every post is refused, as by a service that is gone.
    bool taking = true;
    // true: posts wait for the test's answer, as with a service that is slow to answer or never does.
    bool holding = false;
    QList<Outcome> unanswered;

    // Answers the oldest post that waits.
    void answer(bool shown)
    {
        const Outcome outcome = unanswered.takeFirst();
        if (outcome)
            outcome(shown);
    }
};

}  // namespace pvx::test
