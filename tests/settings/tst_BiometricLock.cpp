/*
 * Checks the app lock and its lock screen against a pretended biometric reader. One lock serves
 * the whole program: initTestCase hands it two functions that read the test object's flags, and
 * the tests steer it through those flags and the stored setting. Because the lock outlives each
 * test, cleanup has to open it and remove the setting, or the next test would start locked or
 * enabled. The last test puts the view on the same lock and checks when and how often it prompts.
 */
#include "localization/InterfaceLanguage.h"
#include "common/UserDefaults.h"
#include "settings/BiometricLockManager.h"
#include "settings/ui/BiometricLockView.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_BiometricLock {

using pvx::BiometricLockManager;

namespace {
// The program's one app lock, made as the application makes its own.
pvx::BiometricLockManager &programLock()
{
    // Made on the first call and never deleted, so the reference stays valid until the process
    // ends.
    static auto *lock = new pvx::BiometricLockManager(pvx::UserDefaults::shared());
    return *lock;
}
}  // namespace

class TestBiometricLock : public QObject
{
    Q_OBJECT

private:
    bool m_available = false;
    bool m_recognise = false;
    QStringList m_reasons;

    BiometricLockManager &lock() { return programLock(); }

    void unlock()
    {
        // The only way out of a lock is a recognised check.
        m_recognise = true;
        QCoro::waitFor(lock().authenticate(QStringLiteral("unlock")));
        // Cleared last, because the check itself adds the reason "unlock" and the tests count
        // reasons from zero.
        m_reasons.clear();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Both functions read the members when called, so a test changes the outcome by setting
        // m_available or m_recognise, without calling setBiometrics again.
        lock().setBiometrics([this] { return m_available; },
                                            [this](QString reason) -> QCoro::Task<bool> {
                                                m_reasons.append(reason);
                                                co_return m_recognise;
                                            });
    }

    void cleanup()
    {
        unlock();
        pvx::UserDefaults::shared().remove(BiometricLockManager::biometricEnabledKey);
    }

    void lockIfEnabledNeedsTheSettingAndBiometrics_data()
    {
        QTest::addColumn<QVariant>("setting");  // invalid: absent
        QTest::addColumn<bool>("available");
        QTest::addColumn<bool>("locks");

        QTest::newRow("absent") << QVariant() << true << false;
        QTest::newRow("off") << QVariant(false) << true << false;
        QTest::newRow("on, no reader") << QVariant(true) << false << false;
        QTest::newRow("on, reader") << QVariant(true) << true << true;
    }

    void lockIfEnabledNeedsTheSettingAndBiometrics()
    {
        QFETCH(QVariant, setting);
        QFETCH(bool, available);
        QFETCH(bool, locks);
        // The absent setting is tested by writing nothing, which relies on cleanup having removed
        // the key after the row before.
        if (setting.isValid())
            pvx::UserDefaults::shared().setValue(BiometricLockManager::biometricEnabledKey, setting);
        m_available = available;
        lock().lockIfEnabled();
        QCOMPARE(lock().isLocked(), locks);
        QVERIFY(!lock().authFailed());
    }

    void failedCheckKeepsTheLockAndLockingAgainClearsTheFailure()
    {
        pvx::UserDefaults::shared().setValue(BiometricLockManager::biometricEnabledKey, true);
        m_available = true;
        lock().lockIfEnabled();
        m_recognise = false;
        QCoro::waitFor(lock().authenticate(QStringLiteral("why")));
        QVERIFY(lock().isLocked());
        QVERIFY(lock().authFailed());
        QCOMPARE(m_reasons, QStringList{QStringLiteral("why")});

        // The lock is already closed here, so what this call has to change is the failure mark
        // alone.
        lock().lockIfEnabled();
        QVERIFY(lock().isLocked());
        QVERIFY(!lock().authFailed());

        m_recognise = true;
        QCoro::waitFor(lock().authenticate(QStringLiteral("why")));
        QVERIFY(!lock().isLocked());
        QVERIFY(!lock().authFailed());
    }

    void lockScreenAsksOnceShortlyAfterItIsShown()
    {
        pvx::UserDefaults::shared().setValue(BiometricLockManager::biometricEnabledKey, true);
        m_available = true;
        lock().lockIfEnabled();
        m_recognise = false;

        pvx::InterfaceLanguage language(pvx::UserDefaults::shared());
        pvx::BiometricLockView view(programLock(), language);
        QCOMPARE(view.findChild<QLabel *>(QStringLiteral("biometricLockTitle"))->text(),
                 QStringLiteral("Parlavox zárolva"));
        QElapsedTimer clock;
        clock.start();
        view.show();
        // show() must return without a prompt; the prompt comes later from the event loop, which
        // QTRY_COMPARE runs.
        QVERIFY(m_reasons.isEmpty());
        QTRY_COMPARE(m_reasons.size(), 1);
        // The clock started before show(), so it covers the whole delay; 20 ms are allowed for a
        // timer that fires a little early.
        QVERIFY(clock.elapsed() >= pvx::BiometricLockView::authenticationDelayMs - 20);
        QCOMPARE(m_reasons.first(), QStringLiteral("Azonosítsd magad a Parlavox megnyitásához."));
        QVERIFY(lock().authFailed());

        // Shown again without being made anew: no second prompt.
        view.hide();
        view.show();
        // Two full delays leave a second prompt enough time to appear.
        QTest::qWait(2 * pvx::BiometricLockView::authenticationDelayMs);
        QCOMPARE(m_reasons.size(), 1);
        QVERIFY(lock().isLocked());
    }
};

PVX_WIDGETS_TEST_MAIN(TestBiometricLock)

} // namespace tst_BiometricLock

#include "tst_BiometricLock.moc"

