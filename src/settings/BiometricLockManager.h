#pragma once

#include "common/Settings.h"

#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>

namespace pvx {

// The application lock: locked when the application loses the focus with the lock setting on and a
// fingerprint reader available, or at launch with the setting on; unlocked by a successful check on
// the lock screen. Whether a reader can be used is cached and refreshed in the background (at
// launch and on activation), so nothing here ever waits for the fingerprint service. A check runs
// one at a time and only while the application is active: losing the focus stops it and frees the
// reader, and the next activation asks again. Main thread only.
class BiometricLockManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isLocked READ isLocked NOTIFY isLockedChanged)
    Q_PROPERTY(bool authFailed READ authFailed NOTIFY authFailedChanged)
    Q_PROPERTY(bool isChecking READ isChecking NOTIFY isCheckingChanged)

Q_SIGNALS:
    // A check began or ended; the application gained or lost the focus.
    void isCheckingChanged();
    void applicationActiveChanged();

public:
    // Made once by the application's services with their defaults store.
    explicit BiometricLockManager(UserDefaults &defaults) : m_defaults(defaults) {}

    static inline const QString &biometricEnabledKey = Settings::biometricEnabled.key;

    bool isLocked() const { return m_isLocked; }
    bool authFailed() const { return m_authFailed; }
    // A check is under way (waiting for the application to be active counts).
    bool isChecking() const { return m_checking; }
    bool isApplicationActive() const { return m_active; }

    // Locks when "pvx.biometricEnabled" is on and biometrics can be used; otherwise does nothing.
    void lockIfEnabled();
    // Locks at once, whatever the lock setting says, and clears authFailed (the toolbar's lock button).
    void lockNow();
    // At launch: with the lock setting on the application starts locked, so quitting while locked
    // and starting again does not open it. The next availability refresh lifts this lock when no
    // reader can be used, since nothing could ever open it.
    void startLockedIfEnabled();

    // Whether this machine can authenticate the user biometrically: the cached answer of the last
    // refresh (false before the first one), or the plugged probe's answer when there is one.
    bool canUseBiometrics();
    // Asks the fingerprint service again without blocking; a change emits canUseBiometricsChanged.
    QCoro::Task<void> refreshAvailability();

    // The application became active or lost the focus.
    void setApplicationActive(bool active);

    // Asks for the biometric check with `reason` as its reason: success unlocks, a refusal or failure
    // sets authFailed and leaves the lock in place. Waits while the application is not active; a
    // check stopped by losing the focus starts again on the next activation. A second call while a
    // check is under way does nothing. Never throws.
    QCoro::Task<void> authenticate(QString reason);

    // How a check ended.
    enum class CheckResult {
        recognised,
        refused,    // no match, a broken or vanished reader, an error
        cancelled,  // stopped through `cancel` (the application lost the focus)
    };

    // Where a fingerprint service plugs in: whether a reader with enrolled fingers is there, the
    // check itself, and stopping a running check (it then ends as cancelled). Without one,
    // biometrics count as unavailable and every check fails, so the lock never engages on its own.
    struct Biometrics
    {
        std::function<QCoro::Task<bool>()> isAvailable;
        std::function<QCoro::Task<CheckResult>(QString reason)> check;
        std::function<void()> cancel;
    };
    void setBiometrics(Biometrics biometrics);

    // A simpler plug: an availability probe answered at once (asked on every canUseBiometrics) and
    // a check that answers recognised or not.
    using AvailabilityProbe = std::function<bool()>;
    using Authenticator = std::function<QCoro::Task<bool>(QString reason)>;
    void setBiometrics(AvailabilityProbe probe, Authenticator authenticator);

Q_SIGNALS:
    void isLockedChanged();
    void authFailedChanged();
    void canUseBiometricsChanged();

private:
    UserDefaults &defaults() const { return m_defaults; }

    void setLocked(bool locked);
    void setAuthFailed(bool failed);
    void setChecking(bool checking);
    void setAvailable(bool available);

    UserDefaults &m_defaults;
    Biometrics m_biometrics;
    AvailabilityProbe m_probe;
    bool m_isLocked = false;
    bool m_authFailed = false;
    bool m_checking = false;
    bool m_checkRunning = false;  // the service is being asked right now (not waiting for focus)
    bool m_active = true;
    bool m_available = false;
    bool m_launchLock = false;
    quint64 m_availabilityGeneration = 0;
};

}  // namespace pvx
