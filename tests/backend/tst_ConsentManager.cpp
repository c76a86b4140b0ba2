/*
 * Checks how ConsentManager keeps the device identifier, the accepted terms and the usage type in
 * the keychain, and how its start-up task opens a backend session with that identifier. Each test
 * prepares the keychain and the machine-id file, lets run() build a manager and wait until it is
 * idle, then compares its values, the stored items and the request the backend received. The
 * shared SessionManager and the keychain outlast a manager, so init() resets them. Most tests need
 * a keyring; the last two run only where none answers.
 */
#include "BackendTestSupport.h"
#include "backend/ConsentManager.h"
#include "backend/PostBackendJSON.h"
#include "backend/SessionManager.h"
#include "platform/Keychain.h"
#include "platform/MachineIdentity.h"
#include "support/TestKeyring.h"
#include "support/TestMain.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_ConsentManager {

using pvx::ConsentManager;
using pvx::Keychain;
using pvx::UsageType;
using pvx::test::FakeBackend;
using Reply = FakeBackend::Reply;

namespace {

QStringList capturedMessages;
// A message handler is a plain function without state of its own, so what it collects and the
// handler it forwards to are kept at namespace level.
QtMessageHandler previousHandler = nullptr;

// Puts the category in front of the text, so a failed check shows which part of the program wrote
// the line. It still passes the message on, which needs previousHandler to be set.
void captureMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    capturedMessages.append(QString::fromUtf8(context.category) + QLatin1Char(' ') + message);
    previousHandler(type, context, message);
}

// Two different identifiers of 32 hexadecimal digits, the form of a machine-id file, so a test can
// let the same keychain meet another machine.
const QByteArray machineA("4c4c4544003957108052b4c04f384833");
const QByteArray machineB("0123456789abcdef0123456789abcdef");

}  // namespace

class TestConsentManager : public QObject
{
    Q_OBJECT

private:
    FakeBackend m_backend;
    QTemporaryDir m_dir;
    QString m_service;
    const QString m_sessionPath = QStringLiteral("/api/session/start");

    QString machineIdPath() const { return m_dir.filePath(QStringLiteral("machine-id")); }

    // The file is closed when the function ends, so a manager made afterwards reads the complete
    // line.
    void writeMachineId(const QByteArray &id)
    {
        QFile file(machineIdPath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(id + '\n');
    }

    // Nothing stands for any failed read, whether the item is missing or no keyring answers. An
    // item that exists but is empty gives an empty string, and
    // storedEmptyIdentifierIsUsedUnchanged depends on that difference.
    std::optional<QString> item(const QString &account)
    {
        const Keychain::ReadResult read = QCoro::waitFor(Keychain::read(m_service, account));
        return read.ok() ? std::optional<QString>(QString::fromUtf8(read.data)) : std::nullopt;
    }

    // Writes past ConsentManager, as an earlier run would have left the item, so it has to come
    // before run() creates the manager that loads it.
    void setItem(const QString &account, const QByteArray &value)
    {
        QVERIFY(QCoro::waitFor(Keychain::write(m_service, account, value)).ok());
    }

    // The results are ignored on purpose: an item may not exist, and without a keyring no removal
    // can succeed.
    void removeItems()
    {
        for (const QString &account :
             {ConsentManager::keychainDeviceAccount, ConsentManager::keychainTermsAcceptAccount,
              ConsentManager::keychainUsageTypeAccount})
            QCoro::waitFor(Keychain::remove(m_service, account));
    }

    // One "run": a store of its own, loaded, its start-up task (when asked for) and its keychain
    // writes finished.
    std::unique_ptr<ConsentManager> run(bool startSession)
    {
        auto manager = std::make_unique<ConsentManager>(ConsentManager::Options{
            .startSession = startSession, .machineIdPath = machineIdPath(), .session = &pvx::SessionManager::shared()});
        // The spy must exist before the event loop turns in the waits below, or the signal could
        // be missed.
        QSignalSpy finished(manager.get(), &ConsentManager::startupFinished);
        // On failure the QTRY macros execute a plain return, which does not compile in a function
        // with a result; the lambda takes it. A time-out is therefore recorded, but run()
        // continues with the next wait.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(manager->isLoaded(), 10000); }();
        if (startSession)
            [&] { QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000); }();
        // Comes after loading, since loading itself causes writes: before it there may be nothing
        // pending yet, and the wait would end too early.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!manager->hasPendingWrites(), 10000); }();
        return manager;
    }

    // Reads the latest request of any route, so it is meant for use right after a session start. A
    // missing device_id gives an empty string too.
    QString sentDeviceId() const { return m_backend.lastRequest().json().value("device_id").toString(); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(m_backend.start());
        m_service = pvx::test::uniqueKeychainService(QStringLiteral("tst_ConsentManager"));
        // From here on managers use the same service name as item() and setItem(), apart from the
        // items of the real application.
        ConsentManager::setKeychainServiceForTesting(m_service);
    }

    void init()
    {
        pvx::test::useBackend(m_backend);
        m_backend.clear();
        m_backend.setReply(m_sessionPath, Reply::json(QJsonObject{{"token", "tok-9f31"}}));
        pvx::SessionManager::shared().resetForTesting();
        // Tests replace this file or delete it, so each one starts again from machineA.
        writeMachineId(machineA);
        removeItems();
    }

    void cleanupTestCase() { removeItems(); }

    void deviceIdentifierIsCreatedOnceAndReused()
    {
        PVX_REQUIRE_KEYRING();
        const QString expected = *pvx::MachineIdentity::uuidFor(machineA);

        auto first = run(true);
        QCOMPARE(item(ConsentManager::keychainDeviceAccount), std::optional<QString>(expected));
        // A second request would mean that one start opened the session twice.
        QCOMPARE(m_backend.requestCount(m_sessionPath), 1);
        QCOMPARE(sentDeviceId(), expected);
        QCOMPARE(m_backend.lastRequest().json().value("platform").toString(), QStringLiteral("macos"));
        QCOMPARE(pvx::SessionManager::shared().sessionToken(), std::optional<QString>(QStringLiteral("tok-9f31")));
        // Ends the first run completely, so the second can know the identifier only from the
        // keychain.
        first.reset();

        // The next run takes the stored identifier, even on what now looks like another machine.
        pvx::SessionManager::shared().resetForTesting();
        // machineB would lead to another identifier, so the unchanged value below proves that the
        // stored one takes precedence.
        writeMachineId(machineB);
        auto second = run(true);
        QCOMPARE(sentDeviceId(), expected);
        QCOMPARE(item(ConsentManager::keychainDeviceAccount), std::optional<QString>(expected));
    }

    void withoutAMachineIdARandomIdentifierIsStored()
    {
        PVX_REQUIRE_KEYRING();
        QFile::remove(machineIdPath());
        auto manager = run(true);
        const std::optional<QString> stored = item(ConsentManager::keychainDeviceAccount);
        QVERIFY(stored);
        // Groups of 8-4-4-4-12 digits in capitals only; a lower-case UUID would not match.
        static const QRegularExpression uuid(
            QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
        QVERIFY2(uuid.match(*stored).hasMatch(), qPrintable(*stored));
        // The value sent must be the value stored: were it drawn twice, the backend would know
        // this device by another identifier after a restart.
        QCOMPARE(sentDeviceId(), *stored);
    }

    void storedEmptyIdentifierIsUsedUnchanged()
    {
        PVX_REQUIRE_KEYRING();
        // An item with no bytes is still an item, so no new identifier may be made for it.
        setItem(ConsentManager::keychainDeviceAccount, "");
        auto manager = run(true);
        // Checked first, because sentDeviceId() gives an empty string for an absent key as well.
        QVERIFY(m_backend.lastRequest().json().contains("device_id"));
        QCOMPARE(sentDeviceId(), QString());
        QCOMPARE(item(ConsentManager::keychainDeviceAccount), std::optional<QString>(QString()));
    }

    void storedConsentIsReadAndWrittenBack_data()
    {
        QTest::addColumn<QByteArray>("terms");  // null: no item
        QTest::addColumn<QByteArray>("usage");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<UsageType>("type");
        QTest::addColumn<QString>("termsAfter");
        QTest::addColumn<QString>("usageAfter");

        QTest::newRow("accepted, professional")
            << QByteArray("1") << QByteArray("professional") << true << UsageType::professional << "1"
            << "professional";
        QTest::newRow("nothing stored") << QByteArray() << QByteArray() << false << UsageType::personal << "0"
                                        << "personal";
        // Only the exact bytes "1" mean accepted. "true" is read as not accepted and then
        // overwritten with "0", so the keychain holds a plain value after the first run.
        QTest::newRow("spelled-out truth")
            << QByteArray("true") << QByteArray("personal") << false << UsageType::personal << "0"
            << "personal";
        QTest::newRow("letter case differs")
            << QByteArray("0") << QByteArray("Professional") << false << UsageType::personal << "0"
            << "personal";
        // Nothing is trimmed: " 1" and "professional " both miss their exact spelling and fall
        // back to the defaults.
        QTest::newRow("padded one") << QByteArray(" 1") << QByteArray("professional ") << false << UsageType::personal
                                    << "0"
                                    << "personal";
        QTest::newRow("not UTF-8") << QByteArray("\xff", 1) << QByteArray("\xfe", 1) << false << UsageType::personal
                                   << "0"
                                   << "personal";
    }

    void storedConsentIsReadAndWrittenBack()
    {
        PVX_REQUIRE_KEYRING();
        QFETCH(QByteArray, terms);
        QFETCH(QByteArray, usage);
        QFETCH(bool, accepted);
        QFETCH(UsageType, type);
        QFETCH(QString, termsAfter);
        QFETCH(QString, usageAfter);
        // A null array leaves the item out altogether, which is not the same as storing an empty
        // one.
        if (!terms.isNull())
            setItem(ConsentManager::keychainTermsAcceptAccount, terms);
        if (!usage.isNull())
            setItem(ConsentManager::keychainUsageTypeAccount, usage);

        auto manager = run(false);
        QCOMPARE(manager->termsAccepted(), accepted);
        QCOMPARE(manager->usageType(), type);
        QCOMPARE(item(ConsentManager::keychainTermsAcceptAccount), std::optional<QString>(termsAfter));
        QCOMPARE(item(ConsentManager::keychainUsageTypeAccount), std::optional<QString>(usageAfter));
        // Without startSession, loading and writing back must not contact the backend on any
        // route.
        QCOMPARE(m_backend.requestCount(), 0);
    }

    void assignmentsAreStoredAndSurviveARestart()
    {
        PVX_REQUIRE_KEYRING();
        auto manager = run(false);
        // Created after loading has finished, so the count covers the assignment below and nothing
        // from start-up.
        QSignalSpy accepted(manager.get(), &ConsentManager::termsAcceptedChanged);
        manager->setUsageType(UsageType::professional);
        manager->setTermsAccepted(true);
        QCOMPARE(accepted.count(), 1);
        // The setters change the value and signal at once, while the keychain write goes on in the
        // background; reading the items before it ends could show the old ones.
        QTRY_VERIFY(!manager->hasPendingWrites());
        QCOMPARE(item(ConsentManager::keychainTermsAcceptAccount), std::optional<QString>(QStringLiteral("1")));
        QCOMPARE(item(ConsentManager::keychainUsageTypeAccount),
                 std::optional<QString>(QStringLiteral("professional")));

        auto restarted = run(false);
        QVERIFY(restarted->termsAccepted());
        QCOMPARE(restarted->usageType(), UsageType::professional);
    }

    void identifierAndTokenNeverReachTheLog()
    {
        PVX_REQUIRE_KEYRING();
        // Everything the application and Qt's client side say; the test's own server is not the app.
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true\nqt.httpserver*=false"));
        capturedMessages.clear();
        previousHandler = qInstallMessageHandler(captureMessage);

        auto manager = run(true);
        // The 500 makes the call fail, so whatever is logged on the error path is examined too.
        // outcomeOf() catches the error, which is not needed here.
        m_backend.setReply(QStringLiteral("/api/legal"), Reply::text("nope", 500));
        pvx::test::outcomeOf(pvx::postBackendJSON(QStringLiteral("legal"), "{}", std::chrono::seconds(5)));

        // Restored before the checks, so that messages printed by a failing check do not enter the
        // list being walked.
        qInstallMessageHandler(previousHandler);
        QLoggingCategory::setFilterRules(QString());
        const QString identifier = *pvx::MachineIdentity::uuidFor(machineA);
        // Shows that token and identifier were really in use during the capture; without this, a
        // log free of them would prove nothing.
        QCOMPARE(m_backend.lastRequest().header("X-Session-Token"), QByteArray("tok-9f31"));
        QCOMPARE(m_backend.lastRequest().header("X-Device-Id"), identifier.toUtf8());
        for (const QString &line : std::as_const(capturedMessages)) {
            QVERIFY2(!line.contains(identifier), qPrintable(line));
            QVERIFY2(!line.contains(QLatin1String("tok-9f31")), qPrintable(line));
        }
    }

    // The program without a keyring: the keychain cannot answer at all.

    void unreachableKeychainStillDecidesAndStartsASession()
    {
        if (pvx::test::keyringReachable())
            QSKIP("a keyring answers here; the program without a session bus covers this");
        auto manager = run(true);
        QVERIFY(!manager->termsAccepted());
        // The same defaults as with an empty keychain: a failed read must not count as consent.
        QCOMPARE(manager->usageType(), UsageType::personal);
        // The machine's identifier serves this run; the session starts all the same.
        QCOMPARE(sentDeviceId(), *pvx::MachineIdentity::uuidFor(machineA));
        QCOMPARE(pvx::SessionManager::shared().sessionToken(), std::optional<QString>(QStringLiteral("tok-9f31")));
    }

    void failedWritesKeepTheAssignedValue()
    {
        if (pvx::test::keyringReachable())
            QSKIP("a keyring answers here; the program without a session bus covers this");
        auto manager = run(false);
        manager->setUsageType(UsageType::professional);
        manager->setTermsAccepted(true);
        // No pending writes means here that they have ended, not that they succeeded.
        QTRY_VERIFY_WITH_TIMEOUT(!manager->hasPendingWrites(), 10000);
        // The failed write must not roll the value back: the user's choice holds for as long as
        // this manager lives.
        QVERIFY(manager->termsAccepted());
        QCOMPARE(manager->usageType(), UsageType::professional);
    }
};

PVX_GUILESS_TEST_MAIN(TestConsentManager)

} // namespace tst_ConsentManager

#include "tst_ConsentManager.moc"
