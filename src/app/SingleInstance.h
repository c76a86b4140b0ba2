#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace pvx {

// Keeps one running Parlavox per user profile. The first start listens on a local socket that only
// this user can reach; a later start finds it, asks the running instance to reopen its window and
// then ends.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    // The socket name is derived from the profile folder, so separate profiles (and tests with
    // their own homes) do not see each other.
    explicit SingleInstance(QObject *parent = nullptr);
    explicit SingleInstance(const QString &serverName, QObject *parent = nullptr);
    ~SingleInstance() override;

    // True when this process is now the running instance. False when another instance answered;
    // it has then been asked to reopen.
    bool claim();

    QString serverName() const { return m_serverName; }

    static QString defaultServerName();

Q_SIGNALS:
    // Another start of the application asked this instance to come to the front.
    void reopenRequested();

private:
    void onNewConnection();

    QString m_serverName;
    QLocalServer *m_server = nullptr;
};

}  // namespace pvx
