/*
 * Sends every name through the one posted signal; each observer is a connection whose lambda
 * compares the name and runs its action on a match.
 */
#include "common/NotificationCenter.h"

#include <QCoreApplication>
#include <QThread>

namespace pvx {

NotificationCenter &NotificationCenter::shared()
{
    // Created on first use and never deleted, so it stays usable during static destruction.
    static NotificationCenter *centre = new NotificationCenter();
    return *centre;
}

NotificationCenter::NotificationCenter(QObject *parent) : QObject(parent) {}

void NotificationCenter::post(const QString &name)
{
    if (QThread::currentThread() == thread()) {
        Q_EMIT posted(name);
        return;
    }
    // Emitted by the centre's own thread once its event loop runs; name is copied into the lambda.
    QMetaObject::invokeMethod(
        this, [this, name] { Q_EMIT posted(name); }, Qt::QueuedConnection);
}

QMetaObject::Connection NotificationCenter::observe(const QString &name, QObject *context, std::function<void()> action)
{
    return connect(this, &NotificationCenter::posted, context,
                   [name, action = std::move(action)](const QString &posted) {
                       if (posted == name)
                           action();
                   });
}

}  // namespace pvx

#include "moc_NotificationCenter.cpp"
