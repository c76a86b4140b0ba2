#include "settings/BiometricLockManager.h"

#include "common/UserDefaults.h"

namespace pvx {

BiometricLockManager &BiometricLockManager::shared()
{
    static BiometricLockManager *instance = new BiometricLockManager();
    return *instance;
}

void BiometricLockManager::lockIfEnabled()
{
    if (!UserDefaults::shared().boolean(QStringLiteral("pvx.biometricEnabled"), false))
        return;
    if (!canUseBiometrics())
        return;
    setLocked(true);
    setAuthFailed(false);
}

bool BiometricLockManager::canUseBiometrics()
{
    // No fingerprint service is consulted yet, so the lock can never be engaged: a lock that could
    // not be opened again would shut the user out.
    return false;
}

void BiometricLockManager::setLocked(bool locked)
{
    if (m_isLocked == locked)
        return;
    m_isLocked = locked;
    Q_EMIT isLockedChanged();
}

void BiometricLockManager::setAuthFailed(bool failed)
{
    if (m_authFailed == failed)
        return;
    m_authFailed = failed;
    Q_EMIT authFailedChanged();
}

}  // namespace pvx
