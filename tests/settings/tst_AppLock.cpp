/*
 * Drives the program's biometric lock, and the lock view on top of it, with a scripted fingerprint
 * reader instead of a real one. A test asks the lock for a check, or shows the view and lets it
 * ask, then emits the reader's answer and looks at the lock's flags, the reader's counters and the
 * view's labels. The lock is one object shared by the tests, as are the user defaults, so its
 * state carries over. For that reason init plugs the reader in and refreshes availability before a
 * test, and cleanup ends a pending check, unlocks and removes the settings after it.
 */
#include "localization/InterfaceLanguage.h"
#include "common/UserDefaults.h"
#include "settings/BiometricLockManager.h"
#include "settings/ui/BiometricLockView.h"
#include "support/AwaitTask.h"
#include "support/TestMain.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTimer>

#include <chrono>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_AppLock {

using pvx::BiometricLockManager;
using pvx::BiometricLockView;
using CheckResult = BiometricLockManager::CheckResult;

// A fingerprint service whose answers the test gives: each check waits until the test decides it
// (or it is cancelled), and availability is answered when asked.
class ScriptedReader : public QObject
{
    Q_OBJECT

public:
    bool available = true;
    // One entry for each check that reached the reader, so its size tells how often the lock
    // really asked.
    QStringList reasons;
    int cancels = 0;
    // Checks now waiting for an answer; the coroutine in plug() keeps the count itself, so init
    // does not reset it.
    int running = 0;

    // Answers whichever check is waiting at this moment. A signal is not stored, so a decision
    // emitted before the check waits is lost and that check goes on waiting.
    void decide(CheckResult result) { Q_EMIT decided(static_cast<int>(result)); }

    // The lambdas hold a pointer to this reader, which has to live as long as the lock may call
    // them. Captures sit in the lambda object, not in the coroutine's frame, so the lambda must
    // also outlive a suspended call: cleanup lets the pending check end before init plugs in new
    // ones.
    BiometricLockManager::Biometrics plug()
    {
        BiometricLockManager::Biometrics biometrics;
        biometrics.isAvailable = [this]() -> QCoro::Task<bool> {
            // The delay makes the answer arrive through the event loop. The value is read after
            // it, so the answer is what the test has set by then, not what was set when the
            // question was asked.
            co_await QCoro::sleepFor(std::chrono::milliseconds(5));
            co_return available;
        };
        biometrics.check = [this](QString reason) -> QCoro::Task<CheckResult> {
            reasons.append(reason);
            ++running;
            const int result = co_await qCoro(this, &ScriptedReader::decided);
            --running;
            co_return static_cast<CheckResult>(result);
        };
        // Cancelling is answered like a decision: the waiting check ends with the cancelled
        // result, and without this answer it would stay suspended.
        biometrics.cancel = [this] {
            ++cancels;
            decide(CheckResult::cancelled);
        };
        return biometrics;
    }

Q_SIGNALS:
    void decided(int result);
};

namespace {
// The program's one app lock, made as the application makes its own.
pvx::BiometricLockManager &programLock()
{
    // Created on first use and never deleted, so it is not torn down among the other statics at
    // exit.
    static auto *lock = new pvx::BiometricLockManager(pvx::UserDefaults::shared());
    return *lock;
}
}  // namespace

class TestAppLock : public QObject
{
    Q_OBJECT

private:
    ScriptedReader m_reader;

    BiometricLockManager &lock() { return programLock(); }

    // Runs the refresh to its end, so the cached answer is up to date when this returns.
    void refresh() { pvx::test::awaitTask(lock().refreshAvailability()); }

private Q_SLOTS:
    void init()
    {
        m_reader.available = true;
        m_reader.reasons.clear();
        m_reader.cancels = 0;
        lock().setBiometrics(m_reader.plug());
        lock().setApplicationActive(true);
        refresh();
    }

    // Runs after failed tests too, so it has to cope with a lock left in the middle of a check. A
    // refusal ends that check but leaves the lock engaged; a second, recognised check then opens
    // it.
    void cleanup()
    {
        // Unlock through a recognised check, the only way out.
        if (lock().isChecking())
            m_reader.decide(CheckResult::refused);
        QTRY_VERIFY(!lock().isChecking());
        if (lock().isLocked()) {
            // The task is kept and awaited only after the decision: awaiting it first would block,
            // as nothing else answers the reader.
            auto checking = lock().authenticate(QStringLiteral("unlock"));
            m_reader.decide(CheckResult::recognised);
            pvx::test::awaitTask(std::move(checking));
        }
        QVERIFY(!lock().isLocked());
        // Without this the "setting absent" row would find the value written by an earlier row.
        pvx::UserDefaults::shared().remove(BiometricLockManager::biometricEnabledKey);
        pvx::UserDefaults::shared().remove(QStringLiteral("kw_uiLanguage"));
    }

    void availabilityIsCachedAndRefreshedWithoutWaiting()
    {
        QVERIFY(lock().canUseBiometrics());
        QSignalSpy changed(&lock(), &BiometricLockManager::canUseBiometricsChanged);
        m_reader.available = false;
        // Still the cached answer until the refresh has heard back.
        QVERIFY(lock().canUseBiometrics());
        // Both refreshes are started before either is awaited, so they overlap.
        auto first = lock().refreshAvailability();
        m_reader.available = true;
        auto second = lock().refreshAvailability();
        pvx::test::awaitTask(std::move(first));
        pvx::test::awaitTask(std::move(second));
        // The later refresh decides: still usable, no flicker of the toolbar button.
        QVERIFY(lock().canUseBiometrics());
        // The signal reports changes of the answer, not refreshes: usable before and after gives
        // 0, and the switch to unusable below gives 1.
        QCOMPARE(changed.count(), 0);
        m_reader.available = false;
        refresh();
        QVERIFY(!lock().canUseBiometrics());
        QCOMPARE(changed.count(), 1);
    }

    // A second request during a check ends without reaching the reader. It is awaited while the
    // first is still undecided, so it could not finish here if it waited for an answer as well.
    void oneCheckAtATime()
    {
        lock().lockNow();
        auto first = lock().authenticate(QStringLiteral("one"));
        auto second = lock().authenticate(QStringLiteral("two"));
        pvx::test::awaitTask(std::move(second));  // returns at once
        QCOMPARE(m_reader.reasons, QStringList{QStringLiteral("one")});
        QVERIFY(lock().isChecking());
        m_reader.decide(CheckResult::refused);
        pvx::test::awaitTask(std::move(first));
        QVERIFY(lock().isLocked());
        QVERIFY(lock().authFailed());
        QVERIFY(!lock().isChecking());
    }

    // One authenticate() task spans the whole test: it waits for activation, asks the reader, is
    // interrupted, asks again and ends when the finger is recognised.
    void checksOnlyWhileActiveAndLosingTheFocusFreesTheReader()
    {
        lock().lockNow();
        lock().setApplicationActive(false);
        auto checking = lock().authenticate(QStringLiteral("why"));
        // Lets the event loop run, so that a reader claimed too early would show up in the
        // reasons.
        QTest::qWait(20);
        // Inactive: the reader is not claimed yet.
        QVERIFY(m_reader.reasons.isEmpty());
        lock().setApplicationActive(true);
        QTRY_COMPARE(m_reader.reasons.size(), 1);

        // Losing the focus mid-check stops it; that is no failure, and the next activation asks again.
        lock().setApplicationActive(false);
        QCOMPARE(m_reader.cancels, 1);
        // Polled, as the cancelled coroutine need not have resumed when setApplicationActive()
        // returns.
        QTRY_COMPARE(m_reader.running, 0);
        QVERIFY(!lock().authFailed());
        // Still checking although no reader check runs: the request stays pending until the
        // application is active again.
        QVERIFY(lock().isChecking());
        QCOMPARE(m_reader.reasons.size(), 1);
        lock().setApplicationActive(true);
        QTRY_COMPARE(m_reader.reasons.size(), 2);
        m_reader.decide(CheckResult::recognised);
        pvx::test::awaitTask(std::move(checking));
        QVERIFY(!lock().isLocked());
    }

    void startLockedUnlessNoReaderCanOpenIt_data()
    {
        QTest::addColumn<QVariant>("setting");
        QTest::addColumn<bool>("available");
        QTest::addColumn<bool>("lockedAtStart");
        QTest::addColumn<bool>("lockedAfterRefresh");

        // An invalid QVariant stands for a setting that was never written; the test then skips
        // setValue().
        QTest::newRow("setting absent") << QVariant() << true << false << false;
        QTest::newRow("setting off") << QVariant(false) << true << false << false;
        QTest::newRow("on, reader") << QVariant(true) << true << true << true;
        // The setting alone engages the lock at start; the refresh then finds no reader and opens
        // it, so the expected states are true, then false.
        QTest::newRow("on, no reader: lifted") << QVariant(true) << false << true << false;
    }

    void startLockedUnlessNoReaderCanOpenIt()
    {
        QFETCH(QVariant, setting);
        QFETCH(bool, available);
        QFETCH(bool, lockedAtStart);
        QFETCH(bool, lockedAfterRefresh);
        if (setting.isValid())
            pvx::UserDefaults::shared().setValue(BiometricLockManager::biometricEnabledKey, setting);
        m_reader.available = available;
        lock().startLockedIfEnabled();
        QCOMPARE(lock().isLocked(), lockedAtStart);
        refresh();
        QCOMPARE(lock().isLocked(), lockedAfterRefresh);

        // A later refresh never lifts a lock the user engaged.
        if (!lockedAfterRefresh) {
            // Makes the reader usable first, so that the lock is engaged with a working reader and
            // the next refresh sees it disappear. The "on, reader" row skips this block, being
            // still locked from the start.
            m_reader.available = true;
            refresh();
            lock().lockNow();
            m_reader.available = false;
            refresh();
            QVERIFY(lock().isLocked());
            m_reader.available = true;
        }
    }

    void lockScreenTextsFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("unlock");

        QTest::newRow("hu") << "hu" << QStringLiteral("Parlavox zárolva")
                            << QStringLiteral("Azonosítsd magad a Parlavox megnyitásához.")
                            << QStringLiteral("Helyezd az ujjad az érzékelőre.")
                            << QStringLiteral("Azonosítsd magad a folytatáshoz.") << QStringLiteral("Feloldás");
        // An unknown code gets the same texts as "hu", while "ru" below gets the English ones.
        QTest::newRow("unknown code") << "xx" << QStringLiteral("Parlavox zárolva")
                                      << QStringLiteral("Azonosítsd magad a Parlavox megnyitásához.")
                                      << QStringLiteral("Helyezd az ujjad az érzékelőre.")
                                      << QStringLiteral("Azonosítsd magad a folytatáshoz.")
                                      << QStringLiteral("Feloldás");
        QTest::newRow("ru") << "ru"
                            << "Parlavox Locked"
                            << "Authenticate to open Parlavox."
                            << "Place your finger on the sensor."
                            << "Authenticate to continue."
                            << "Unlock";
        QTest::newRow("de") << "de"
                            << "Parlavox gesperrt" << QStringLiteral("Identifiziere dich für Parlavox.")
                            << "Finger auf den Sensor legen."
                            << "Authentifiziere dich um fortzufahren."
                            << "Entsperren";
        QTest::newRow("pl") << "pl"
                            << "Parlavox zablokowany" << QStringLiteral("Uwierzytelnij się, aby otworzyć Parlavox.")
                            << QStringLiteral("Przyłóż palec do czytnika.")
                            << QStringLiteral("Uwierzytelnij się, aby kontynuować.") << "Odblokuj";
    }

    void lockScreenTextsFollowTheLanguage()
    {
        QFETCH(QString, code);
        QFETCH(QString, title);
        QFETCH(QString, reason);
        QFETCH(QString, prompt);
        QFETCH(QString, subtitle);
        QFETCH(QString, unlock);
        // Written before the InterfaceLanguage is built from these defaults, so that the view has
        // the row's language from the start.
        pvx::UserDefaults::shared().setValue(QStringLiteral("kw_uiLanguage"), code);
        lock().lockNow();
        pvx::InterfaceLanguage language(pvx::UserDefaults::shared());
        BiometricLockView view(programLock(), language);
        view.resize(800, 600);
        view.show();
        auto label = [&](const char *name) { return view.findChild<QLabel *>(QLatin1String(name)); };
        QCOMPARE(label("biometricLockTitle")->text(), title);

        // While the check runs the screen asks for the finger itself, with the reason.
        QTRY_COMPARE(m_reader.reasons.size(), 1);
        QCOMPARE(m_reader.reasons.first(), reason);
        QTRY_VERIFY(label("biometricReason")->isVisible());
        QCOMPARE(label("biometricReason")->text(), reason);
        QCOMPARE(label("biometricPrompt")->text(), prompt);
        QVERIFY(!label("biometricLockSubtitle")->isVisible());

        // A refusal swaps the texts: the subtitle and the unlock button appear, and the reason
        // goes away.
        m_reader.decide(CheckResult::refused);
        QTRY_VERIFY(label("biometricLockSubtitle")->isVisible());
        QCOMPARE(label("biometricLockSubtitle")->text(), subtitle);
        QCOMPARE(view.findChild<QPushButton *>(QStringLiteral("biometricUnlockButton"))->text(), unlock);
        QVERIFY(!label("biometricReason")->isVisible());
    }

    // The first check comes from showing the view, the second from the button. Starting the second
    // clears the failure and hides the button again before any answer is given.
    void unlockButtonRetriesAfterAFailure()
    {
        lock().lockNow();
        pvx::InterfaceLanguage language(pvx::UserDefaults::shared());
        BiometricLockView view(programLock(), language);
        view.resize(800, 600);
        view.show();
        QTRY_COMPARE(m_reader.reasons.size(), 1);
        m_reader.decide(CheckResult::refused);
        auto *retry = view.findChild<QPushButton *>(QStringLiteral("biometricUnlockButton"));
        QTRY_VERIFY(retry->isVisible());
        QVERIFY(lock().authFailed());

        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_COMPARE(m_reader.reasons.size(), 2);
        QVERIFY(!lock().authFailed());
        QVERIFY(!retry->isVisible());
        m_reader.decide(CheckResult::recognised);
        QTRY_VERIFY(!lock().isLocked());
    }
};

PVX_WIDGETS_TEST_MAIN(TestAppLock)

} // namespace tst_AppLock

#include "tst_AppLock.moc"

