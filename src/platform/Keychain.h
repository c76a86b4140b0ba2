#pragma once

#include <QByteArray>
#include <QString>

#include <QCoro/QCoroTask>

namespace pvx {

// Generic secrets of the user's keyring (the freedesktop Secret Service, e.g. gnome-keyring or
// KWallet), addressed by a service and an account. Never falls back to a plain-text file: without a
// reachable keyring every operation reports a failure and stores nothing.
//
// All operations are asynchronous and must be awaited on a thread with a running event loop (the
// main thread in the application); they never block it, even while the keyring asks the user to
// unlock it.
class Keychain
{
public:
    enum class Status {
        ok,
        notFound,     // a read found no such item
        unavailable,  // no keyring service could be reached
        denied,       // the keyring (or the user) refused access
        failed,       // anything else
    };

    struct ReadResult
    {
        Status status = Status::failed;
        QByteArray data;       // the item's bytes when status is ok
        QString errorMessage;  // what the keyring reported otherwise; never holds the secret

        bool ok() const { return status == Status::ok; }
    };

    struct WriteResult
    {
        Status status = Status::failed;
        QString errorMessage;

        bool ok() const { return status == Status::ok; }
    };

    static QCoro::Task<ReadResult> read(QString service, QString account);
    // Stores the bytes, replacing an item of the same service and account.
    static QCoro::Task<WriteResult> write(QString service, QString account, QByteArray data);
    // Removing an item that does not exist succeeds.
    static QCoro::Task<WriteResult> remove(QString service, QString account);
};

}  // namespace pvx
