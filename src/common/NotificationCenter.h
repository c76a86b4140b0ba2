#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace pvx {

// A small notification centre: names posted by one part of the application (the menus) reach the
// observers another part registered (the main window), with no sender and no payload. Observers
// always run on the main thread; a post from another thread is delivered there later.
class NotificationCenter : public QObject
{
    Q_OBJECT

public:
    // The names the menus post.
    static inline const QString openUCCWindow = QStringLiteral("PVX.openUCCWindow");
    static inline const QString exportWorkingText = QStringLiteral("PVX.exportWorkingText");
    static inline const QString exportTranslation = QStringLiteral("PVX.exportTranslation");

    // The centre of the run.
    static NotificationCenter &shared();

    explicit NotificationCenter(QObject *parent = nullptr);

    // Delivers name to every observer of it: at once when called on the main thread, else queued.
    void post(const QString &name);

    // Calls action for each post of name while context lives; disconnect the returned connection
    // to stop earlier.
    QMetaObject::Connection observe(const QString &name, QObject *context, std::function<void()> action);

Q_SIGNALS:
    void posted(const QString &name);
};

}  // namespace pvx
