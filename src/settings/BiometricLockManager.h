#pragma once

#include <QObject>

namespace pvx {

// The application lock: locked when the application loses the focus with the lock setting on and a
// biometric reader available; unlocked by a successful authentication on the lock screen.
class BiometricLockManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isLocked READ isLocked NOTIFY isLockedChanged)
    Q_PROPERTY(bool authFailed READ authFailed NOTIFY authFailedChanged)

public:
    static BiometricLockManager &shared();

    bool isLocked() const { return m_isLocked; }
    bool authFailed() const { return m_authFailed; }

    // Locks when "pvx.biometricEnabled" is on and biometrics can be used; otherwise does nothing.
    void lockIfEnabled();

    // Whether this machine can authenticate the user biometrically.
    static bool canUseBiometrics();

Q_SIGNALS:
    void isLockedChanged();
    void authFailedChanged();

private:
    BiometricLockManager() = default;

    void setLocked(bool locked);
    void setAuthFailed(bool failed);

    bool m_isLocked = false;
    bool m_authFailed = false;
};

}  // namespace pvx
