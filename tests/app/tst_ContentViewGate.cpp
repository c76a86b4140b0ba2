/*
 * Tests the widget that decides which page the window shows: empty while consent is loading, then
 * onboarding or content, with a lock view laid over the content. A test builds a consent manager
 * over a keychain service made for this run, builds a gate on it, then changes consent, lock or
 * stored appearance and checks how the gate answers. The lock, the animation switch and the user
 * defaults belong to the process, so init() and cleanup() reset what one test could leave for the
 * next. Whether the lock is set before or after makeGate() matters: the first tests the gate's
 * starting state, the second its reaction.
 */
#include "support/TestContentServices.h"
#include "app/ui/ContentViewGate.h"
#include "backend/ConsentManager.h"
#include "common/Animations.h"
#include "common/UserDefaults.h"
#include "common/ui/DarkPalette.h"
#include "mainwindow/ContentViewState.h"
#include "mainwindow/ui/ContentView.h"
#include "platform/Keychain.h"
#include "reader/ReaderModel.h"
#include "reader/ReaderPipeline.h"
#include "settings/BiometricLockManager.h"
#include "support/FakeAudioPlayback.h"
#include "support/TestKeyring.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_ContentViewGate {

using pvx::BiometricLockManager;
using pvx::ConsentManager;
using pvx::ContentViewGate;
using Page = pvx::ContentViewGate::Page;

// Qt Test runs all the slots on one object, so the members below live through the whole run and
// only init() and cleanup() separate the tests.
class TestContentViewGate : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_service;
    pvx::ReaderModel m_model{pvx::UserDefaults::shared()};
    pvx::test::FakeAudioPlaybackFactory m_players;
    // Built from the model and the player factory, so it has to be declared after both.
    pvx::ReaderPipeline m_pipeline{m_model, m_players.factory()};
    // Each gate's state, over the consent store of its test; they go after the gates.
    std::vector<std::unique_ptr<pvx::test::TestContentServices>> m_services;
    // Declared after m_services because each state is built from a services object: members are
    // destroyed in reverse order, so the states go first.
    std::vector<std::unique_ptr<pvx::ContentViewState>> m_states;
    // The answer of the fake biometric check. It is true only while setLocked(false)
    // authenticates, so no other request can open the lock.
    bool m_recognise = false;

    std::unique_ptr<ConsentManager> makeConsent()
    {
        return std::make_unique<ConsentManager>(
            ConsentManager::Options{false, m_dir.filePath(QStringLiteral("machine-id"))});
    }

    std::unique_ptr<ConsentManager> loadedConsent(bool accepted)
    {
        auto consent = makeConsent();
        // QTRY_VERIFY contains a bare return, which would not compile in a function that returns a
        // value, hence the lambda. On a timeout the failure is recorded and only the lambda is
        // left; the helper still goes on.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(consent->isLoaded(), 10000); }();
        if (accepted)
            consent->setTermsAccepted(true);
        return consent;
    }

    // The caller owns the gate and must keep the consent alive longer, as it is passed on by
    // address. The tests do so by declaring the consent before the gate.
    std::unique_ptr<ContentViewGate> makeGate(ConsentManager &consent)
    {
        m_services.push_back(std::make_unique<pvx::test::TestContentServices>(
            m_pipeline, pvx::test::TestContentServices::Own{.consent = &consent}));
        // Held by pointer, so states and services keep their addresses while the vectors grow with
        // each further gate.
        m_states.push_back(std::make_unique<pvx::ContentViewState>(m_services.back()->services()));
        auto gate = std::make_unique<ContentViewGate>(*m_states.back());
        gate->resize(900, 700);
        // Shown because isVisible() is false for every child of a hidden window, which would make
        // the visibility checks meaningless.
        gate->show();
        return gate;
    }

    // Locks or unlocks the one lock of the process. Unlocking takes the real path through
    // authenticate() with the fake check saying yes; on a lock that is already open it does
    // nothing, so cleanup() can call it after any test.
    void setLocked(bool locked)
    {
        if (locked) {
            pvx::test::processLock().lockIfEnabled();
            QVERIFY(pvx::test::processLock().isLocked());
        } else if (pvx::test::processLock().isLocked()) {
            m_recognise = true;
            // Waits for the coroutine to finish, so that m_recognise stays true for the whole
            // check and is taken back only afterwards.
            QCoro::waitFor(pvx::test::processLock().authenticate(QStringLiteral("test")));
            m_recognise = false;
        }
    }

    // Clears both consent accounts. The results are not looked at, since an item that was never
    // written is as good as a removed one here.
    static void removeConsentItems(const QString &service)
    {
        for (const QString &account :
             {ConsentManager::keychainTermsAcceptAccount, ConsentManager::keychainUsageTypeAccount})
            QCoro::waitFor(pvx::Keychain::remove(service, account));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The spy on pageChanged keeps its arguments as QVariant, which needs the enum known to
        // the meta-type system.
        qRegisterMetaType<Page>();
        m_service = pvx::test::uniqueKeychainService(QStringLiteral("tst_ContentViewGate"));
        // Set before the first ConsentManager is made, so that the tests write to their own
        // service.
        ConsentManager::setKeychainServiceForTesting(m_service);
        pvx::UserDefaults::shared().setValue(BiometricLockManager::biometricEnabledKey, true);
        // Biometrics count as present, and the check reads m_recognise when it runs, not when it
        // is installed. That is what lets setLocked() switch the answer.
        pvx::test::processLock().setBiometrics([] { return true; },
                                               [this](QString) -> QCoro::Task<bool> { co_return m_recognise; });
    }

    // Tests that accept the terms may leave items behind; without this a later first-run test
    // would start as accepted.
    void init() { removeConsentItems(m_service); }

    void cleanup()
    {
        // A failed check returns early from its test, so lock and animations are put back here and
        // not at the end of the tests that change them.
        setLocked(false);
        pvx::Animations::setEnabled(false);
        pvx::UserDefaults::shared().remove(QStringLiteral("kw_appearanceMode"));
    }

    void cleanupTestCase() { removeConsentItems(m_service); }

    void acceptedUserNeverSeesTheOnboarding()
    {
        PVX_REQUIRE_KEYRING();
        QVERIFY(QCoro::waitFor(pvx::Keychain::write(m_service, ConsentManager::keychainTermsAcceptAccount, "1")).ok());
        auto consent = makeConsent();
        auto gate = makeGate(*consent);
        // Attached before the event loop gets to deliver the keychain's answer. The count of
        // exactly one change therefore shows that no other page came between waiting and content.
        QSignalSpy pages(gate.get(), &ContentViewGate::pageChanged);
        // Until the keychain answers the window stays empty.
        QCOMPARE(gate->page(), Page::waiting);
        QVERIFY(!consent->isLoaded());

        QTRY_COMPARE(gate->page(), Page::content);
        QCOMPARE(pages.count(), 1);
        QCOMPARE(pages.first().first().value<Page>(), Page::content);
        QVERIFY(!gate->onboardingView());
    }

    // With nothing stored, a loaded consent means not accepted, so the gate must leave the waiting
    // page for the onboarding and keep the content hidden.
    void firstRunWaitsThenShowsTheOnboarding()
    {
        auto consent = makeConsent();
        auto gate = makeGate(*consent);
        QCOMPARE(gate->page(), Page::waiting);
        QTRY_COMPARE_WITH_TIMEOUT(gate->page(), Page::onboarding, 10000);
        QVERIFY(gate->onboardingView());
        QVERIFY(gate->onboardingView()->isVisible());
        QVERIFY(!gate->contentView()->isVisible());
    }

    // The lock matters only once the terms are accepted: "not accepted, locked" still expects the
    // onboarding, with no lock view over it.
    void decisionFollowsConsentAndLock_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<Page>("page");
        QTest::addColumn<bool>("lockShown");

        QTest::newRow("not accepted") << false << false << Page::onboarding << false;
        QTest::newRow("not accepted, locked") << false << true << Page::onboarding << false;
        QTest::newRow("accepted") << true << false << Page::content << false;
        QTest::newRow("accepted, locked") << true << true << Page::content << true;
    }

    void decisionFollowsConsentAndLock()
    {
        QFETCH(bool, accepted);
        QFETCH(bool, locked);
        QFETCH(Page, page);
        QFETCH(bool, lockShown);
        auto consent = loadedConsent(accepted);
        setLocked(locked);
        // Consent is loaded and the lock set by now, so the page must be right from the start,
        // without a waiting phase; the checks below do not retry.
        auto gate = makeGate(*consent);
        QCOMPARE(gate->page(), page);
        QCOMPARE(gate->isLockShown(), lockShown);
        QCOMPARE(gate->contentView()->isVisible(), page == Page::content);
        // The content stays visible under the lock view but takes no input. Without a shown lock
        // it is enabled, even when the onboarding hides it.
        QCOMPARE(gate->contentView()->isEnabled(), !lockShown);
        if (lockShown) {
            QVERIFY(gate->lockView()->isVisible());
            QCOMPARE(gate->lockView()->geometry(), gate->contentView()->geometry());
        }
    }

    void lockSetDuringOnboardingShowsOnceAccepted()
    {
        auto consent = loadedConsent(false);
        auto gate = makeGate(*consent);
        setLocked(true);
        QCOMPARE(gate->page(), Page::onboarding);
        QVERIFY(!gate->isLockShown());

        // Through the onboarding itself: type step, terms step, tick, Continue.
        QWidget *onboarding = gate->onboardingView();
        QTest::mouseClick(onboarding->findChild<QPushButton *>(QStringLiteral("typeContinueButton")), Qt::LeftButton);
        onboarding->findChild<QCheckBox *>(QStringLiteral("acceptBox"))->click();
        QTest::mouseClick(onboarding->findChild<QPushButton *>(QStringLiteral("termsContinueButton")), Qt::LeftButton);

        // The answers are stored first; the content opens once the keyring took them.
        QTRY_COMPARE_WITH_TIMEOUT(gate->page(), Page::content, 10000);
        // Checked without a retry: the lock has to be there as soon as the content page is, while
        // the onboarding may be deleted a little later.
        QVERIFY(gate->isLockShown());
        QTRY_VERIFY(!gate->onboardingView());
    }

    void unlockingRemovesTheLockScreen()
    {
        auto consent = loadedConsent(true);
        auto gate = makeGate(*consent);
        setLocked(true);
        QVERIFY(gate->isLockShown());
        setLocked(false);
        QVERIFY(!gate->isLockShown());
        QVERIFY(gate->contentView()->isEnabled());
        // The lock counts as gone at once, but the view itself may live until the event loop runs,
        // hence the retry.
        QTRY_VERIFY(gate->findChildren<pvx::BiometricLockView *>().isEmpty());
    }

    void changesFadeWithTheirDurations()
    {
        pvx::Animations::setEnabled(true);
        auto consent = loadedConsent(false);
        auto gate = makeGate(*consent);
        consent->setTermsAccepted(true);
        const auto switchAnimations = gate->findChildren<QPropertyAnimation *>();
        QCOMPARE(switchAnimations.size(), 1);
        QCOMPARE(switchAnimations.first()->duration(), ContentViewGate::switchDurationMs);
        QCOMPARE(switchAnimations.first()->easingCurve().type(), QEasingCurve::InOutQuad);
        // No opacity effect left means the page fade has ended. The lock fade must start after
        // that, or the search below could find two animations.
        QTRY_VERIFY(gate->findChildren<QGraphicsOpacityEffect *>().isEmpty());

        setLocked(true);
        const auto lockAnimations = gate->findChildren<QPropertyAnimation *>();
        QCOMPARE(lockAnimations.size(), 1);
        QCOMPARE(lockAnimations.first()->duration(), ContentViewGate::lockFadeDurationMs);
        QTRY_VERIFY(gate->findChildren<QGraphicsOpacityEffect *>().isEmpty());
        QVERIFY(gate->isLockShown());
    }

    // Two rows expect no dark scheme: a stored empty string is not treated as absent, and "Dark"
    // does not match "dark", so case counts.
    void everyAppearanceValueAsksForTheDarkScheme_data()
    {
        QTest::addColumn<QVariant>("stored");  // invalid: absent
        QTest::addColumn<bool>("dark");

        QTest::newRow("dark") << QVariant(QStringLiteral("dark")) << true;
        QTest::newRow("automatic") << QVariant(QStringLiteral("automatic")) << true;
        QTest::newRow("light") << QVariant(QStringLiteral("light")) << true;
        QTest::newRow("absent: default dark") << QVariant() << true;
        QTest::newRow("empty") << QVariant(QString()) << false;
        QTest::newRow("unknown") << QVariant(QStringLiteral("Dark")) << false;
    }

    void everyAppearanceValueAsksForTheDarkScheme()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, dark);
        auto consent = loadedConsent(true);
        auto gate = makeGate(*consent);
        // Changed while the gate is up: it follows the stored value.
        if (stored.isValid())
            pvx::UserDefaults::shared().setValue(QStringLiteral("kw_appearanceMode"), stored);
        QCOMPARE(gate->requestsDarkScheme(), dark);
        const QColor window = gate->palette().color(QPalette::Window);
        // Works both ways: when dark is false, the window colour has to differ from the dark
        // palette's.
        QCOMPARE(window == pvx::DarkPalette::palette().color(QPalette::Window), dark);
    }
};

PVX_WIDGETS_TEST_MAIN(TestContentViewGate)

} // namespace tst_ContentViewGate

#include "tst_ContentViewGate.moc"
