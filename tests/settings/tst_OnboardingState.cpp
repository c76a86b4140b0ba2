/*
 * Drives the onboarding steps and the storing of their answers without a window. Most tests build
 * a ScriptedKeyring, pass its options to a ConsentManager through loadedConsent and put an
 * OnboardingState on top. They then steer the state by calls and look at three places: the state
 * itself, what the manager publishes, and the writes the keyring recorded. The manager's options
 * point back into the keyring, so the keyring is declared first and destroyed last. The last two
 * tests work with the real keyring, or with its absence, under the service name set in
 * initTestCase.
 */
#include "backend/ConsentManager.h"
#include "settings/OnboardingState.h"
#include "support/AwaitTask.h"
#include "support/TestKeyring.h"
#include "support/TestMain.h"

#include <QMap>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <QCoro/QCoroTimer>

#include <chrono>
#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_OnboardingState {

using pvx::ConsentManager;
using pvx::Keychain;
using pvx::OnboardingState;
using pvx::UsageType;
using pvx::test::awaitTask;
using Failure = ConsentManager::KeychainFailure;

namespace {

// A keyring in memory that answers a little later, as the real one does, records every write in
// order and can be told to refuse the n-th write or every read.
struct ScriptedKeyring
{
    QMap<QString, QString> items;
    QStringList writes;    // "account=value"
    int refuseWrite = -1;  // 0-based index among the writes from now on; -1: none
    // The status and message given by a refused write, and by every read while failReads is set.
    Keychain::Status refusal = Keychain::Status::denied;
    QString refusalMessage;
    bool failReads = false;

    // Both functions capture this, so the keyring must stay at its address and outlive every
    // manager made from these options. They read the fields at each call, which lets a test change
    // failReads or refuseWrite after the manager has been built.
    ConsentManager::Options options()
    {
        ConsentManager::Options options;
        options.startSession = false;
        // The parameters are taken by value because the coroutine goes on after the sleep, when a
        // reference to a caller's temporary would be dangling.
        options.readItem = [this](QString, QString account) -> QCoro::Task<Keychain::ReadResult> {
            // The sleep suspends the coroutine, so a caller that expects its answer at once,
            // without waiting for the task, is caught out.
            co_await QCoro::sleepFor(std::chrono::milliseconds(5));
            Keychain::ReadResult read;
            if (failReads) {
                read.status = refusal;
                read.errorMessage = refusalMessage;
            } else if (items.contains(account)) {
                read.status = Keychain::Status::ok;
                read.data = items.value(account).toUtf8();
            } else {
                read.status = Keychain::Status::notFound;
            }
            co_return read;
        };
        options.writeItem = [this](QString, QString account, QByteArray data) -> QCoro::Task<Keychain::WriteResult> {
            co_await QCoro::sleepFor(std::chrono::milliseconds(5));
            Keychain::WriteResult written;
            // refuseWrite counts down over the writes that pass. With 1, the first write lowers it
            // to 0 and is stored; the second finds 0, is refused and sets it to -1; the third
            // passes again. A refused write leaves no trace in writes or items.
            if (refuseWrite == 0) {
                written.status = refusal;
                written.errorMessage = refusalMessage;
                refuseWrite = -1;
                co_return written;
            }
            if (refuseWrite > 0)
                --refuseWrite;
            writes.append(account + QLatin1Char('=') + QString::fromUtf8(data));
            items.insert(account, QString::fromUtf8(data));
            written.status = Keychain::Status::ok;
            co_return written;
        };
        return options;
    }
};

// Waits for the load and then for the writes it starts, up to 10 seconds each, so that a test
// begins with a quiet keyring. Those write-backs stay in the keyring's list, which is why tests
// that compare writes after a good load clear it first.
std::unique_ptr<ConsentManager> loadedConsent(ConsentManager::Options options)
{
    auto consent = std::make_unique<ConsentManager>(std::move(options));
    // When it fails, QTRY_VERIFY leaves the function around it with a plain return, which would
    // not compile in a function that returns a pointer. The void lambda takes that return instead;
    // the failure is recorded and the manager is still handed back.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(consent->isLoaded(), 10000); }();
    [&] { QTRY_VERIFY_WITH_TIMEOUT(!consent->hasPendingWrites(), 10000); }();
    return consent;
}

}  // namespace

class TestOnboardingState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Has to come before a manager works on the real keyring, so that the tests keep to a
        // service name of their own.
        ConsentManager::setKeychainServiceForTesting(pvx::test::uniqueKeychainService(QStringLiteral("onboarding")));
    }

    void stepsFollowTheUsersChoices()
    {
        ScriptedKeyring keyring;
        auto consent = loadedConsent(keyring.options());
        OnboardingState state(*consent);
        QCOMPARE(state.step(), OnboardingState::Step::chooseType);
        QCOMPARE(state.selectedType(), UsageType::personal);

        // Continue without touching a card: the personal terms.
        state.continueToTerms();
        QCOMPARE(state.step(), OnboardingState::Step::showTerms);
        QCOMPARE(state.selectedType(), UsageType::personal);
        QVERIFY(!state.canFinish());

        // Ticking enables the last Continue, unticking disables it again; Back clears the tick
        // and keeps the type.
        state.toggleAccepted();
        QVERIFY(state.canFinish());
        state.toggleAccepted();
        QVERIFY(!state.canFinish());
        state.back();
        state.selectType(UsageType::professional);
        state.continueToTerms();
        state.toggleAccepted();
        // This Back runs with the tick set and is the one that shows the tick being cleared; at
        // the Back above it was already off.
        state.back();
        QCOMPARE(state.step(), OnboardingState::Step::chooseType);
        QVERIFY(!state.accepted());
        QCOMPARE(state.selectedType(), UsageType::professional);

        // Without the tick the last Continue stores nothing.
        keyring.writes.clear();  // what the launch wrote back
        state.continueToTerms();
        // The step is showTerms again but Back took the tick away, so finish() must end without a
        // single write.
        awaitTask(state.finish());
        QVERIFY(keyring.writes.isEmpty());
        QVERIFY(!consent->termsAccepted());
    }

    void storesTheTypeThenTheAcceptanceAndPublishesAfterBoth()
    {
        ScriptedKeyring keyring;
        auto consent = loadedConsent(keyring.options());
        keyring.writes.clear();  // what the launch wrote back
        OnboardingState state(*consent);
        state.selectType(UsageType::professional);
        state.continueToTerms();
        state.toggleAccepted();

        QStringList writtenWhenPublished;
        QList<bool> storingWhenPublished;
        // Takes its snapshot inside the signal. Looking at the list only after finish() would not
        // show whether the signal came before the second write.
        connect(consent.get(), &ConsentManager::termsAcceptedChanged, this, [&] {
            writtenWhenPublished = keyring.writes;
            storingWhenPublished.append(state.isStoring());
        });
        // A QCoro task starts at once and runs to its first suspension. Storing is therefore
        // already under way when finish() returns, and the keyring's 5 ms sleep keeps it open for
        // the checks below.
        auto finishing = state.finish();
        QVERIFY(state.isStoring());
        QVERIFY(!state.canFinish());
        // A second Continue while the first is storing is no second store.
        awaitTask(state.finish());
        // A task can only be moved, not copied, so the first one is handed over here to be waited
        // for.
        awaitTask(std::move(finishing));

        // Exactly two entries: a second store would have added two more. With the type first, a
        // failure between the two writes cannot leave an acceptance stored without its type.
        const QStringList expected{QStringLiteral("usage_type=professional"), QStringLiteral("terms_accepted=1")};
        QCOMPARE(keyring.writes, expected);
        QCOMPARE(writtenWhenPublished, expected);
        QVERIFY(consent->termsAccepted());
        QCOMPARE(consent->usageType(), UsageType::professional);
        QVERIFY(!consent->isAcceptedForThisRunOnly());
        QVERIFY(!state.storeFailure());
        QVERIFY(!state.isStoring());
    }

    void failedStorePublishesNothingAndSaysWhy_data()
    {
        QTest::addColumn<int>("refusedWrite");
        QTest::addColumn<Keychain::Status>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("reason");  // in English

        // The keyring's own message never reaches the panel; the reason is in the user's words.
        QTest::newRow("no keyring, at the type")
            << 0 << Keychain::Status::unavailable
            << QStringLiteral("The name org.freedesktop.secrets was not provided by any .service files")
            << QStringLiteral("No password keyring is running on this desktop (such as GNOME Keyring or KWallet), "
                              "so your choice can be neither read nor saved. Start the keyring and try again.");
        QTest::newRow("cancelled prompt, at the acceptance")
            << 1 << Keychain::Status::denied << QStringLiteral("User cancelled the prompt.")
            << QStringLiteral("The keyring refused the request, or it was cancelled. Try again and allow it.");
        QTest::newRow("other error") << 0 << Keychain::Status::failed << QStringLiteral("Collection is locked")
                                     << QStringLiteral("The keyring could not save or read your choice (it may be "
                                                       "locked).");
    }

    void failedStorePublishesNothingAndSaysWhy()
    {
        QFETCH(int, refusedWrite);
        QFETCH(Keychain::Status, status);
        QFETCH(QString, message);
        QFETCH(QString, reason);

        ScriptedKeyring keyring;
        auto consent = loadedConsent(keyring.options());
        OnboardingState state(*consent);
        state.selectType(UsageType::professional);
        state.continueToTerms();
        state.toggleAccepted();
        // Both spies are made after the load, so they count only what finish() publishes.
        QSignalSpy published(consent.get(), &ConsentManager::termsAcceptedChanged);
        QSignalSpy typeChanged(consent.get(), &ConsentManager::usageTypeChanged);

        // Set after the load as well, since the load's own write-backs would use up the count.
        // From here, write 0 is the type and write 1 the acceptance.
        keyring.refuseWrite = refusedWrite;
        keyring.refusal = status;
        keyring.refusalMessage = message;
        awaitTask(state.finish());

        QVERIFY(!consent->termsAccepted());
        // In the row that refuses write 1 the keyring already holds "professional" by now, yet the
        // manager must go on reporting personal: neither answer is published unless both were
        // stored.
        QCOMPARE(consent->usageType(), UsageType::personal);
        QCOMPARE(published.count(), 0);
        QCOMPARE(typeChanged.count(), 0);
        QVERIFY(!state.isStoring());
        QVERIFY(state.storeFailure().has_value());
        QCOMPARE(state.storeFailure()->status, status);
        QCOMPARE(OnboardingState::failureReason(pvx::AppLanguage::en, *state.storeFailure()), reason);
        // The panel stays on the terms, ticked, so Retry can go again.
        QCOMPARE(state.step(), OnboardingState::Step::showTerms);
        QVERIFY(state.canFinish());

        // Retry with a keyring that answers: both are stored again, in order, and published.
        keyring.writes.clear();
        // The refusal set refuseWrite back to -1, so this attempt passes without further setup.
        // The type is written again even in the row where it was stored the first time.
        awaitTask(state.finish());
        QCOMPARE(keyring.writes,
                 (QStringList{QStringLiteral("usage_type=professional"), QStringLiteral("terms_accepted=1")}));
        QVERIFY(consent->termsAccepted());
        QCOMPARE(consent->usageType(), UsageType::professional);
        QVERIFY(!state.storeFailure());
    }

    void continueForThisRunOnlyPublishesWithoutStoring()
    {
        ScriptedKeyring keyring;
        auto consent = loadedConsent(keyring.options());
        keyring.writes.clear();
        OnboardingState state(*consent);
        state.selectType(UsageType::professional);
        state.continueToTerms();
        state.toggleAccepted();
        // 0 refuses the type, the first write of finish(), so nothing of this attempt reaches the
        // keyring.
        keyring.refuseWrite = 0;
        keyring.refusal = Keychain::Status::unavailable;
        awaitTask(state.finish());
        QVERIFY(state.storeFailure());

        state.continueForThisRunOnly();
        QVERIFY(consent->termsAccepted());
        QCOMPARE(consent->usageType(), UsageType::professional);
        QVERIFY(consent->isAcceptedForThisRunOnly());
        // Lets a write that may have been started come to its end, so that the list checked next
        // is final.
        QTRY_VERIFY(!consent->hasPendingWrites());
        QVERIFY(keyring.writes.isEmpty());

        // The next run knows nothing of it and asks again.
        auto nextRun = loadedConsent(keyring.options());
        // This manager loads from the same items, so an acceptance that had reached the keyring
        // would show up here.
        QVERIFY(!nextRun->termsAccepted());
    }

    void failedReadAtLaunchIsKeptAndARetryReadsAgain()
    {
        ScriptedKeyring keyring;
        // Good answers are present but cannot be read. The test separates this case from a keyring
        // without answers, which would report notFound and no failure.
        keyring.items.insert(ConsentManager::keychainTermsAcceptAccount, QStringLiteral("1"));
        keyring.items.insert(ConsentManager::keychainUsageTypeAccount, QStringLiteral("professional"));
        keyring.failReads = true;
        keyring.refusal = Keychain::Status::unavailable;
        keyring.refusalMessage = QStringLiteral("The name org.freedesktop.secrets was not provided");
        auto consent = loadedConsent(keyring.options());
        OnboardingState state(*consent);

        QVERIFY(!consent->termsAccepted());
        QVERIFY(state.readFailure());
        QCOMPARE(state.readFailure()->status, Keychain::Status::unavailable);
        // The failure keeps the keyring's raw message; wording it for the user is the work of
        // failureReason.
        QCOMPARE(state.readFailure()->message, keyring.refusalMessage);
        // Nothing is written back over what the keyring may hold.
        QVERIFY(keyring.writes.isEmpty());

        QSignalSpy readFailureChanged(&state, &OnboardingState::readFailureChanged);
        keyring.failReads = false;
        awaitTask(state.retryRead());
        QVERIFY(!state.readFailure());
        // One signal for the step from a failure to none; the failure at launch came before the
        // spy and is not counted.
        QCOMPARE(readFailureChanged.count(), 1);
        QVERIFY(consent->termsAccepted());
        QCOMPARE(consent->usageType(), UsageType::professional);
    }

    // The real keyring of the test session (or none, in the program without a bus).

    void realKeyringKeepsTheAnswersForTheNextRun()
    {
        PVX_REQUIRE_KEYRING();
        const QString service = ConsentManager::keychainService();
        // The tests of this program share one service name, so both items are removed first. A
        // "professional" read further down can then only come from this test's finish().
        for (const QString &account :
             {ConsentManager::keychainTermsAcceptAccount, ConsentManager::keychainUsageTypeAccount})
            QCoro::waitFor(Keychain::remove(service, account));

        auto consent = loadedConsent(ConsentManager::Options{false});
        OnboardingState state(*consent);
        state.selectType(UsageType::professional);
        state.continueToTerms();
        state.toggleAccepted();
        awaitTask(state.finish());
        QVERIFY(!state.storeFailure());
        QVERIFY(consent->termsAccepted());

        // Reads past the manager, straight from the keyring, to check the stored bytes and not the
        // manager's own idea of them.
        const auto terms = QCoro::waitFor(Keychain::read(service, ConsentManager::keychainTermsAcceptAccount));
        const auto usage = QCoro::waitFor(Keychain::read(service, ConsentManager::keychainUsageTypeAccount));
        QCOMPARE(terms.data, QByteArray("1"));
        QCOMPARE(usage.data, QByteArray("professional"));
        // A second manager on the same service stands for the next start of the application and
        // must find both answers by itself.
        auto nextRun = loadedConsent(ConsentManager::Options{false});
        QVERIFY(nextRun->termsAccepted());
        QCOMPARE(nextRun->usageType(), UsageType::professional);
        QVERIFY(!nextRun->readFailure());

        for (const QString &account :
             {ConsentManager::keychainTermsAcceptAccount, ConsentManager::keychainUsageTypeAccount})
            QCoro::waitFor(Keychain::remove(service, account));
    }

    void withoutAKeyringNothingIsAcceptedAndNothingIsKeptInAFile()
    {
        // Runs only where no keyring answers, the reverse of the test above.
        if (pvx::test::keyringReachable())
            QSKIP("a keyring answers here; the program without a Secret Service covers this");
        auto consent = loadedConsent(ConsentManager::Options{false});
        QVERIFY(consent->readFailure());
        OnboardingState state(*consent);
        state.continueToTerms();
        state.toggleAccepted();
        awaitTask(state.finish());
        QVERIFY(state.storeFailure());
        // Which error a missing keyring gives is left open here; it only has to differ from ok and
        // to have a Hungarian text.
        QVERIFY(state.storeFailure()->status != Keychain::Status::ok);
        QVERIFY(!consent->termsAccepted());
        QVERIFY(!OnboardingState::failureReason(pvx::AppLanguage::hu, *state.storeFailure()).isEmpty());

        // No plain settings file took the answers instead.
        const QString home = QDir::homePath();
        // QDir::Hidden brings in dot names such as .config, where settings files usually live on
        // Linux.
        QDirIterator files(home, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            // The shift binds tighter than the comparison, so files above 1 << 20 = 1048576 bytes
            // are passed over, as are files that cannot be opened. readAll takes a whole file into
            // memory, and the limit keeps that small.
            if (file.size() > 1 << 20 || !file.open(QIODevice::ReadOnly))
                continue;
            QVERIFY2(!file.readAll().contains("terms_accepted"), qPrintable(file.fileName()));
        }
    }
};

PVX_GUILESS_TEST_MAIN(TestOnboardingState)

} // namespace tst_OnboardingState

#include "tst_OnboardingState.moc"
