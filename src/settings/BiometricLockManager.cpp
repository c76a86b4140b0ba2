#include "settings/BiometricLockManager.h"

#include "common/UserDefaults.h"

#include <QCoro/QCoroSignal>

#include <exception>

namespace pvx {

void BiometricLockManager::setBiometrics(Biometrics biometrics)
{
    m_probe = {};
    m_biometrics = std::move(biometrics);
}

void BiometricLockManager::setBiometrics(AvailabilityProbe probe, Authenticator authenticator)
{
    Biometrics biometrics;
    if (authenticator) {
        biometrics.check = [authenticator](QString reason) -> QCoro::Task<CheckResult> {
            auto checking = authenticator(reason);
            const bool recognised = co_await checking;
            co_return recognised ? CheckResult::recognised : CheckResult::refused;
        };
    }
    m_biometrics = std::move(biometrics);
    m_probe = std::move(probe);
    setAvailable(m_probe ? m_probe() : false);
}

void BiometricLockManager::lockIfEnabled()
{
    if (!Settings::value(defaults(), Settings::biometricEnabled))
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

void BiometricLockManager::startLockedIfEnabled()
{
    if (!Settings::value(defaults(), Settings::biometricEnabled))
        return;
    m_launchLock = true;
    setLocked(true);
    setAuthFailed(false);
}

bool BiometricLockManager::canUseBiometrics()
{
    if (m_probe)
        setAvailable(m_probe());
    return m_available;
}

QCoro::Task<void> BiometricLockManager::refreshAvailability()
{
    // A later refresh overtakes an earlier one still waiting for its answer.
    const quint64 generation = ++m_availabilityGeneration;
    bool available = false;
    if (m_probe) {
        available = m_probe();
    } else if (const auto probe = m_biometrics.isAvailable) {
        try {
            auto probing = probe();
            available = co_await probing;
        } catch (const std::exception &) {
            available = false;
        }
    }
    if (generation != m_availabilityGeneration)
        co_return;
    setAvailable(available);
    if (m_launchLock && m_isLocked && !available) {
        // Nothing could open this lock; starting locked must not shut the user out.
        setLocked(false);
        setAuthFailed(false);
    }
    m_launchLock = false;
}

void BiometricLockManager::setApplicationActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    Q_EMIT applicationActiveChanged();
    // A claimed reader blocks every other use of it (sudo, the screen lock): it is held only while
    // the user is here.
    if (!active && m_checkRunning && m_biometrics.cancel)
        m_biometrics.cancel();
}

QCoro::Task<void> BiometricLockManager::authenticate(QString reason)
{
    if (m_checking)
        co_return;
    setChecking(true);
    setAuthFailed(false);
    CheckResult result = CheckResult::refused;
    for (;;) {
        bool waited = false;
        while (!m_active) {
            waited = true;
            co_await qCoro(this, &BiometricLockManager::applicationActiveChanged);
        }
        if (waited && !m_isLocked) {
            // Unlocked meanwhile (a launch lock lifted): nothing left to check.
            setChecking(false);
            co_return;
        }
        result = CheckResult::refused;
        if (const auto check = m_biometrics.check) {
            m_checkRunning = true;
            try {
                auto checking = check(reason);
                result = co_await checking;
            } catch (const std::exception &) {
                // A broken check is a failed one; the screen stays.
                result = CheckResult::refused;
            }
            m_checkRunning = false;
        }
        // Stopped because the application lost the focus: not the user's failure; ask again when
        // the application is active again.
        if (result != CheckResult::cancelled)
            break;
    }
    setChecking(false);
    if (result == CheckResult::recognised) {
        m_launchLock = false;
        setLocked(false);
    } else {
        setAuthFailed(true);
    }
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

void BiometricLockManager::setChecking(bool checking)
{
    if (m_checking == checking)
        return;
    m_checking = checking;
    Q_EMIT isCheckingChanged();
}

void BiometricLockManager::setAvailable(bool available)
{
    if (m_available == available)
        return;
    m_available = available;
    Q_EMIT canUseBiometricsChanged();
}

}  // namespace pvx

#include "moc_BiometricLockManager.cpp"
