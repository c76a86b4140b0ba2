#include "settings/BiometricLockManager.h"

#include "common/UserDefaults.h"

#include <exception>

namespace pvx {

namespace {

BiometricLockManager::AvailabilityProbe &probe()
{
    static BiometricLockManager::AvailabilityProbe instance;
    return instance;
}

BiometricLockManager::Authenticator &authenticator()
{
    static BiometricLockManager::Authenticator instance;
    return instance;
}

}  // namespace

BiometricLockManager &BiometricLockManager::shared()
{
    static BiometricLockManager *instance = new BiometricLockManager();
    return *instance;
}

void BiometricLockManager::setBiometrics(AvailabilityProbe availability, Authenticator check)
{
    probe() = std::move(availability);
    authenticator() = std::move(check);
}

void BiometricLockManager::lockIfEnabled()
{
    if (!UserDefaults::shared().boolean(biometricEnabledKey, false))
        return;
    if (!canUseBiometrics())
        return;
    setLocked(true);
    setAuthFailed(false);
}

void BiometricLockManager::lockNow()
{
    setLocked(true);
    setAuthFailed(false);
}

bool BiometricLockManager::canUseBiometrics()
{
    // Without a fingerprint service the lock can never be engaged: a lock that could not be opened
    // again would shut the user out.
    return probe() ? probe()() : false;
}

QCoro::Task<void> BiometricLockManager::authenticate(QString reason)
{
    setAuthFailed(false);
    bool recognised = false;
    if (const Authenticator check = authenticator()) {
        try {
            recognised = co_await check(reason);
        } catch (const std::exception &) {
            // A cancelled or broken check is a failed one; the screen stays.
            recognised = false;
        }
    }
    if (recognised)
        setLocked(false);
    else
        setAuthFailed(true);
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
