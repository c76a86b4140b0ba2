#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

namespace pvx {

// Fingerprint checks through fprintd (net.reactivated.Fprint) on the given bus, the system bus in
// the application. The reader is claimed only for the length of one check and always released
// afterwards, whatever the outcome: a claimed reader blocks every other use of it (sudo, the
// screen lock). One check at a time; no call waits without a time limit except the check itself,
// which ends with the finger, a failure, the daemon going away or cancel().
class Authenticator : public QObject
{
    Q_OBJECT

public:
    static inline const QString serviceName = QStringLiteral("net.reactivated.Fprint");
    static inline const QString managerPath = QStringLiteral("/net/reactivated/Fprint/Manager");
    static inline const QString managerInterface = QStringLiteral("net.reactivated.Fprint.Manager");
    static inline const QString deviceInterface = QStringLiteral("net.reactivated.Fprint.Device");
    // The limit for each method call (the check itself has none).
    static constexpr int callTimeoutMs = 3000;

    enum class Result {
        match,
        noMatch,
        failed,     // no reader, busy, disconnected, an unknown answer, the daemon gone
        cancelled,  // stopped by cancel()
    };

    explicit Authenticator(QDBusConnection bus, QObject *parent = nullptr);
    ~Authenticator() override;

    // A default reader with at least one enrolled finger of this user. Any error or time-out: false.
    QCoro::Task<bool> isAvailable();

    // One check on the default reader with any enrolled finger. A second call while one runs fails.
    QCoro::Task<Result> verify();
    // Stops a running check: it ends as cancelled, after stopping and releasing the reader.
    void cancel();
    bool isVerifying() const { return m_verifying; }

Q_SIGNALS:
    void verdictReached();

private Q_SLOTS:
    void onVerifyStatus(const QString &result, bool done, const QDBusMessage &message);
    void onServiceGone();

private:
    QCoro::Task<QDBusMessage> call(const QString &path, const QString &interface, const QString &method,
                                   const QVariantList &arguments);
    QCoro::Task<std::optional<QString>> defaultDevice();
    void reach(Result result);

    QDBusConnection m_bus;
    bool m_verifying = false;
    QString m_devicePath;
    QString m_daemonOwner;  // the unique name that answered, so a restarted daemon is no longer it
    std::optional<Result> m_verdict;
};

}  // namespace pvx
