#pragma once

#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>

namespace pvx {

// The application lock: locked when the application loses the focus with the lock setting on and a
// biometric reader available; unlocked by a successful authentication on the lock screen. Main
// thread only.
class BiometricLockManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isLocked READ isLocked NOTIFY isLockedChanged)
    Q_PROPERTY(bool authFailed READ authFailed NOTIFY authFailedChanged)

public:
    static BiometricLockManager &shared();

    static inline const QString biometricEnabledKey = QStringLiteral("pvx.biometricEnabled");

    bool isLocked() const { return m_isLocked; }
    bool authFailed() const { return m_authFailed; }

    // Locks when "pvx.biometricEnabled" is on and biometrics can be used; otherwise does nothing.
    void lockIfEnabled();
    // Locks at once, whatever the lock setting says, and clears authFailed (the toolbar's lock button).
    void lockNow();

    // Whether this machine can authenticate the user biometrically.
    static bool canUseBiometrics();

    // Asks for the biometric check with `reason` shown in the prompt: success unlocks, a refusal or
    // failure sets authFailed and leaves the lock in place. Never throws.
    QCoro::Task<void> authenticate(QString reason);

    // Where a fingerprint service plugs in: whether a reader with enrolled fingers is there, and the
    // check itself (true: the owner was recognised). Without one, biometrics count as unavailable
    // and every check fails, so the lock never engages on its own.
    using AvailabilityProbe = std::function<bool()>;
    using Authenticator = std::function<QCoro::Task<bool>(QString reason)>;
    static void setBiometrics(AvailabilityProbe probe, Authenticator authenticator);

Q_SIGNALS:
    void isLockedChanged();
    void authFailedChanged();
    void canUseBiometricsChanged();

private:
    BiometricLockManager() = default;

    void setLocked(bool locked);
    void setAuthFailed(bool failed);

    bool m_isLocked = false;
    bool m_authFailed = false;
};

}  // namespace pvx
