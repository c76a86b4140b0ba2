/*
 * Drives a PromptManager against a local HTTP backend and checks what each fetched, cached or
 * restored bundle does to its state. init() gives every test and data row its own temporary
 * folder, settings store, backend and log, and points the manager at the backend through two
 * environment variables. A typical test registers a reply, runs a fetch to its end, then compares
 * the open offer, the active bundle, the history, the pin, the stored files and the exact console
 * lines. Setup order matters: files and settings must be written before loadCachedBundle(), and
 * the log is usually cleared just before the step under test.
 */
#include "BundleFixtures.h"
#include "common/UserDefaults.h"
#include "prompts/PromptManager.h"
#include "support/FakeBackend.h"
#include "support/TestMain.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkProxy>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <QCoro/QCoroTask>

#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_PromptManager {

using pvx::PromptManager;
using pvx::PromptValidationResult;
using pvx::RemotePromptBundle;
using pvx::test::cleanBundle;
using pvx::test::FakeBackend;
using pvx::test::PromptLog;
using Reply = FakeBackend::Reply;

namespace {

// The first segment must match the owner that init() puts into the environment. If the two differ,
// the manager asks for a path under which no reply has been registered.
const QString kBundlePath = QStringLiteral("/acme/pvx-prompts/main/prompts_v1.json");

// A bundle that fails validation only because its facts template lacks the document placeholder.
RemotePromptBundle bundleWithoutDocumentPlaceholder(qint64 version)
{
    // The template is replaced, not reset. An absent template can be approved, as
    // approveActivatesAndStores shows; one that is present but lacks {{DOCUMENT}} is an error that
    // blocks approval and restore.
    RemotePromptBundle bundle = cleanBundle(version);
    bundle.global->tenyallasUserTemplate = QStringLiteral("Forrás: {{SOURCE_NAME}}");
    return bundle;
}

// The status can be varied while the body stays a complete bundle, so a test can show that the
// status alone decides whether the body is used.
Reply bundleReply(const RemotePromptBundle &bundle, int status = 200)
{
    return Reply::text(bundle.encode(), status, "application/json");
}

QByteArray readFile(const QString &path)
{
    // A missing file reads as empty bytes. Before-and-after comparisons therefore also work when
    // no file existed: two empty results mean that nothing was written in between.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    // The cache folder lies two levels below the temporary folder and init() does not create it,
    // so the parents have to be made before the first write.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A short write counts as a failure. The file is closed, and so flushed, when the function
    // returns, before a manager gets to read it.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QList<qint64> versions(const QList<RemotePromptBundle> &bundles)
{
    // The order is kept, so comparing version lists also checks that the history runs from newest
    // to oldest.
    QList<qint64> list;
    for (const RemotePromptBundle &bundle : bundles)
        list.append(bundle.bundleVersion);
    return list;
}

}  // namespace

class TestPromptManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test finds these slots by name. initTestCase() runs once, while init() and cleanup() run
    // around every test and again for each row of a data-driven one, so no state passes from row
    // to row.
    void initTestCase();
    void init();
    void cleanup();

    void remoteAddress_data();
    void remoteAddress();
    void fetchAsksForTheRawFile();
    void plainHttpElsewhereIsNeverFetched();
    void fetchOutcomes_data();
    void fetchOutcomes();
    void transferFailuresAreLogged_data();
    void transferFailuresAreLogged();
    void faultyRepliesEndTheFetch_data();
    void faultyRepliesEndTheFetch();
    void secondFetchWhileRunningReturnsAtOnce();
    void offerIsCompleteWhenAnnounced();
    void approveActivatesAndStores();
    void approveIsRefusedWithErrors();
    void rejectDropsTheOffer();
    void newerOfferReplacesAnOpenOne();
    void pinnedRecordsOnlyThenResumes();
    void restoreOlderEntryPins();
    void restoreRefusesAnInvalidBundle_data();
    void restoreRefusesAnInvalidBundle();
    void historyIsTrimmedToFive();
    void historyKeepsOneEntryPerVersion();
    void longHistoryFileLoadsWhole();
    void historyKeepsTheEntriesThatDecode();
    void unreadableHistoryStartsEmpty();
    void firstLaunch();
    void cachedBundleIsRestored_data();
    void cachedBundleIsRestored();
    void corruptCacheMigratesTheOldDefault();
    void validCacheIgnoresTheOldDefault();
    void withoutCacheFolderNothingIsWritten();
    void storedPin_data();
    void storedPin();

private:
    // Tests keep the manager in a local variable, so it is destroyed before cleanup() frees the
    // settings store that was handed to it.
    std::unique_ptr<PromptManager> makeManager(const QString &cacheDir);
    // Blocks until the fetch has finished, with events still being processed. A failed check
    // inside this helper or activate() returns from the helper only, and the calling test goes on.
    void fetch(PromptManager &manager);
    // Puts version `active` in force through an approved fetch.
    void activate(PromptManager &manager, const RemotePromptBundle &bundle);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<pvx::UserDefaults> m_defaults;
    std::unique_ptr<FakeBackend> m_backend;
    std::unique_ptr<PromptLog> m_log;
    // Path of the cache folder, which does not exist when a test starts.
    // withoutCacheFolderNothingIsWritten relies on that to show that nothing created it.
    QString m_cache;
};

void TestPromptManager::initTestCase()
{
    // Requests go to a backend on the loopback address. A proxy configured on the machine could
    // otherwise receive them instead.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    // Other tests depend on these values: the expected history lists are written out for five
    // entries, and a renamed key would leave pins already stored under the old name unread.
    QCOMPARE(PromptManager::fetchTimeout, std::chrono::seconds(10));
    QCOMPARE(PromptManager::maxHistoryCount, 5);
    QCOMPARE(PromptManager::pinnedVersionKey(), QStringLiteral("pvx.promptBundle.pinnedVersion"));
}

void TestPromptManager::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_cache = m_dir->filePath(QStringLiteral("support/Parlavox"));
    m_defaults = std::make_unique<pvx::UserDefaults>(m_dir->filePath(QStringLiteral("defaults.conf")));
    m_backend = std::make_unique<FakeBackend>();
    QVERIFY(m_backend->start());
    // Set again before every test, so the different host used by plainHttpElsewhereIsNeverFetched
    // does not carry over into the next one.
    qputenv("PARLAVOX_PROMPT_BUNDLE_HOST", m_backend->root().toUtf8());
    qputenv("PARLAVOX_PROMPT_BUNDLE_OWNER", "acme");
    m_log = std::make_unique<PromptLog>();
}

void TestPromptManager::cleanup()
{
    // Released in the reverse order of creation. The folder goes last because the settings file
    // lies inside it and QTemporaryDir deletes its contents when destroyed.
    m_log.reset();
    m_backend.reset();
    m_defaults.reset();
    m_dir.reset();
}

std::unique_ptr<PromptManager> TestPromptManager::makeManager(const QString &cacheDir)
{
    return std::make_unique<PromptManager>(cacheDir, *m_defaults);
}

void TestPromptManager::fetch(PromptManager &manager)
{
    // waitFor() runs an event loop until the coroutine ends. That is what lets the backend, served
    // by this same thread, answer while the test waits.
    QCoro::waitFor(manager.fetchRemoteBundle());
    QVERIFY(!manager.isFetching());
}

void TestPromptManager::activate(PromptManager &manager, const RemotePromptBundle &bundle)
{
    // Queued replies are used up one per request, in order, so repeated calls each receive their
    // own bundle. The bundle must have no validation errors and a version above the active one,
    // and no pin may be set; otherwise no offer appears or the approval is refused.
    m_backend->enqueueReply(kBundlePath, bundleReply(bundle));
    fetch(manager);
    QVERIFY(manager.pendingBundle());
    manager.approvePendingBundle();
    QCOMPARE(manager.activeBundle(), std::optional<RemotePromptBundle>(bundle));
}

void TestPromptManager::remoteAddress_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("url");  // empty: refused

    const QString file = QStringLiteral("/pvx-prompts/main/prompts_v1.json");
    QTest::newRow("https") << "https://raw.githubusercontent.com"
                           << "parlavox"
                           << "https://raw.githubusercontent.com/parlavox" + file;
    // The slash that ends the host must not be doubled when the owner is appended.
    QTest::newRow("trailing slash") << "https://raw.example.org/"
                                    << "acme"
                                    << "https://raw.example.org/acme" + file;
    QTest::newRow("base path") << "https://mirror.example.org/raw/"
                               << "acme"
                               << "https://mirror.example.org/raw/acme" + file;
    QTest::newRow("owner with space") << "https://raw.example.org"
                                      << "a b"
                                      << "https://raw.example.org/a%20b" + file;
    // Left as it is, the question mark would start the query and cut the path short after "a".
    // Encoded as %3F it stays part of the owner segment.
    QTest::newRow("owner with query mark") << "https://raw.example.org"
                                           << "a?b"
                                           << "https://raw.example.org/a%3Fb" + file;
    QTest::newRow("http loopback v4") << "http://127.0.0.1:8080"
                                      << "acme"
                                      << "http://127.0.0.1:8080/acme" + file;
    QTest::newRow("http loopback v6") << "http://[::1]:8080"
                                      << "acme"
                                      << "http://[::1]:8080/acme" + file;
    QTest::newRow("http localhost") << "http://localhost"
                                    << "acme"
                                    << "http://localhost/acme" + file;
    QTest::newRow("http elsewhere") << "http://raw.githubusercontent.com"
                                    << "parlavox" << QString();
    // The host begins with the loopback address but is an ordinary domain name, so comparing only
    // the start of the string would wrongly accept it.
    QTest::newRow("http lookalike") << "http://127.0.0.1.example.com"
                                    << "acme" << QString();
    // The loopback exception covers http alone; another scheme is refused even for 127.0.0.1.
    QTest::newRow("ftp") << "ftp://127.0.0.1"
                         << "acme" << QString();
    QTest::newRow("no scheme") << "raw.githubusercontent.com"
                               << "acme" << QString();
    QTest::newRow("user info") << "https://user:pw@raw.example.org"
                               << "acme" << QString();
    QTest::newRow("empty owner") << "https://raw.example.org"
                                 << "" << QString();
    // As a path segment ".." would cancel the one before it, so the address would no longer name
    // an owner's folder.
    QTest::newRow("owner climbs") << "https://raw.example.org"
                                  << ".." << QString();
    // A slash would turn the single owner segment into two and move every later segment one place
    // along, so it is refused and not encoded.
    QTest::newRow("owner splits") << "https://raw.example.org"
                                  << "acme/evil" << QString();
}

void TestPromptManager::remoteAddress()
{
    QFETCH(QString, host);
    QFETCH(QString, owner);
    QFETCH(QString, url);
    const std::optional<QUrl> built = PromptManager::remoteURLFor(host, owner);
    if (url.isEmpty()) {
        QVERIFY2(!built, qPrintable(built ? built->toString() : QString()));
    } else {
        QVERIFY(built);
        // Compared in fully encoded form because the default form of toString() shows %20 as a
        // space, and the row "a b" would then not match its expected address.
        QCOMPARE(built->toString(QUrl::FullyEncoded), url);
    }
}

void TestPromptManager::fetchAsksForTheRawFile()
{
    auto manager = makeManager(m_cache);
    QCOMPARE(manager->remoteURL(), std::optional<QUrl>(m_backend->url(kBundlePath)));
    m_backend->setReply(kBundlePath, bundleReply(cleanBundle(1)));
    QSignalSpy fetching(manager.get(), &PromptManager::isFetchingChanged);
    fetch(*manager);
    // One change when the fetch starts and one when it ends. A third would mean the flag flickered
    // in between.
    QCOMPARE(fetching.count(), 2);
    QCOMPARE(m_backend->requestCount(), 1);
    const FakeBackend::Request request = m_backend->lastRequest();
    QCOMPARE(request.method, QByteArray("GET"));
    QCOMPARE(request.path, kBundlePath);
    // The file is fetched anonymously: no body, no credentials and no device identifier may go out
    // with the request.
    QVERIFY(request.body.isEmpty());
    QVERIFY(!request.hasHeader("Authorization"));
    QVERIFY(!request.hasHeader("X-Device-Id"));
}

void TestPromptManager::plainHttpElsewhereIsNeverFetched()
{
    // The backend listens on 127.0.0.1; named by a non-loopback host the address is refused before
    // any connection is tried.
    qputenv("PARLAVOX_PROMPT_BUNDLE_HOST", "http://parlavox-prompts.invalid");
    // Made after the host has been changed, so the test holds whether the manager reads the
    // variable when it is built or when it fetches.
    auto manager = makeManager(m_cache);
    QVERIFY(!manager->remoteURL());
    fetch(*manager);
    QCOMPARE(m_backend->requestCount(), 0);
    QVERIFY(!manager->pendingBundle());
    const QStringList lines = m_log->lines();
    // The refusal is reported with the same prefix as a failed transfer, in exactly one line,
    // although the backend saw no request.
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().startsWith(QStringLiteral("[PromptManager] Fetch hiba: ")), qPrintable(lines.first()));
}

void TestPromptManager::fetchOutcomes_data()
{
    QTest::addColumn<qint64>("active");  // 0: no active bundle
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<std::optional<qint64>>("offered");
    QTest::addColumn<bool>("offerHasErrors");
    QTest::addColumn<QString>("logged");  // the one console line the fetch prints, or empty

    const std::optional<qint64> none;
    // A bundle is offered only if its version is above the active one, and having no active bundle
    // counts as 0. So 3 over 2 is offered and 2 or 1 over 2 is not; on a first run 1 is offered
    // and 0 is not.
    QTest::newRow("newer") << qint64(2) << bundleReply(cleanBundle(3)) << std::optional<qint64>(3) << false
                           << QString();
    QTest::newRow("same") << qint64(2) << bundleReply(cleanBundle(2)) << none << false << QString();
    QTest::newRow("older") << qint64(2) << bundleReply(cleanBundle(1)) << none << false << QString();
    QTest::newRow("first, version 1") << qint64(0) << bundleReply(cleanBundle(1)) << std::optional<qint64>(1) << false
                                      << QString();
    QTest::newRow("first, version 0") << qint64(0) << bundleReply(cleanBundle(0)) << none << false << QString();
    // The error replies carry version 3, which would be offered with status 200. The missing offer
    // therefore comes from the status, and such replies are dropped without a log line.
    QTest::newRow("404") << qint64(2) << bundleReply(cleanBundle(3), 404) << none << false << QString();
    QTest::newRow("500") << qint64(2) << bundleReply(cleanBundle(3), 500) << none << false << QString();
    QTest::newRow("201 is not 200") << qint64(2) << bundleReply(cleanBundle(3), 201) << none << false << QString();
    QTest::newRow("invalid JSON") << qint64(2) << Reply::text("{\"bundleVersion\":3,") << none << false
                                  << QStringLiteral("[PromptManager] Fetch hiba: ");
    // This text parses as JSON, but "schema" holds a boolean. A wrong type at any such depth makes
    // the whole bundle undecodable, and it is logged like broken JSON.
    QTest::newRow("wrong type deep inside")
        << qint64(2)
        << Reply::text("{\"bundleVersion\":3,\"updatedAt\":\"x\",\"prompts\":{\"labor\":{\"schema\":false}}}") << none
        << false << QStringLiteral("[PromptManager] Fetch hiba: ");
    // Errors do not suppress an offer. It is made with its validation result attached, and the
    // first error is printed at once; approval is where it gets stopped.
    QTest::newRow("newer with errors")
        << qint64(2) << bundleReply(bundleWithoutDocumentPlaceholder(3)) << std::optional<qint64>(3) << true
        << QStringLiteral("[PromptManager] ❌ Validáció sikertelen: A tenyallasUserTemplate nem tartalmazza a "
                          "{{DOCUMENT}} helykitöltőt — a dokumentum szövege nem kerülne be a promptba.");
}

void TestPromptManager::fetchOutcomes()
{
    QFETCH(qint64, active);
    QFETCH(Reply, reply);
    QFETCH(std::optional<qint64>, offered);
    QFETCH(bool, offerHasErrors);
    QFETCH(QString, logged);

    auto manager = makeManager(m_cache);
    if (active > 0)
        activate(*manager, cleanBundle(active));
    // With no active bundle the history file does not exist yet and this is empty. The comparison
    // at the end then shows that the fetch did not create it.
    const QByteArray historyBefore = readFile(manager->historyPath());
    // Drops the lines printed by activate(), so that only the output of the fetch under test is
    // counted.
    m_log->clear();

    m_backend->enqueueReply(kBundlePath, reply);
    fetch(*manager);

    // The offer and its validation result must appear together or not at all, since the later
    // checks read both without testing again.
    QCOMPARE(manager->pendingBundle().has_value(), offered.has_value());
    QCOMPARE(manager->pendingValidation().has_value(), offered.has_value());
    if (offered) {
        QCOMPARE(manager->pendingBundle()->bundleVersion, *offered);
        QCOMPARE(manager->pendingValidation()->hasErrors(), offerHasErrors);
        QVERIFY(manager->hasPendingBundle());
    }
    // An offer changes neither the bundle in force nor the history.
    QCOMPARE(manager->activeBundle().has_value(), active > 0);
    if (active > 0)
        QCOMPARE(manager->activeBundle()->bundleVersion, active);
    QCOMPARE(readFile(manager->historyPath()), historyBefore);

    const QStringList lines = m_log->lines();
    if (logged.isEmpty()) {
        QVERIFY2(lines.isEmpty(), qPrintable(lines.join(QLatin1Char('\n'))));
    } else {
        QCOMPARE(lines.size(), 1);
        // Only the start is compared, because a fetch error continues with a reason whose wording
        // comes from the network or JSON code.
        QVERIFY2(lines.first().startsWith(logged), qPrintable(lines.first()));
        QVERIFY(lines.first().size() >= logged.size());
    }
}

void TestPromptManager::transferFailuresAreLogged_data()
{
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<QString>("reason");  // a part of the logged error; "" for any
    QTest::newRow("dropped") << Reply::dropped() << 10'000 << QString();
    // The reply would arrive after 8000 ms, but the row allows 300 ms. The bundle itself is
    // acceptable, so without the time-out there would be an offer and no log line.
    Reply slow = bundleReply(cleanBundle(4));
    slow.delayMs = 8000;
    // The time-out, not the slow answer, ends the fetch.
    QTest::newRow("timeout") << slow << 300 << QStringLiteral("timed out");
}

void TestPromptManager::transferFailuresAreLogged()
{
    QFETCH(Reply, reply);
    QFETCH(int, timeoutMs);
    QFETCH(QString, reason);
    auto manager = makeManager(m_cache);
    manager->setFetchTimeout(std::chrono::milliseconds(timeoutMs));
    m_backend->setReply(kBundlePath, reply);
    fetch(*manager);

    QVERIFY(!manager->pendingBundle());
    const QStringList lines = m_log->lines();
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().startsWith(QStringLiteral("[PromptManager] Fetch hiba: ")), qPrintable(lines.first()));
    // The line has to say something after the prefix, even in the row that does not prescribe the
    // wording.
    QVERIFY(lines.first().size() > QStringLiteral("[PromptManager] Fetch hiba: ").size());
    // contains() is true for an empty string, so a row without a reason passes this check with any
    // text.
    QVERIFY2(lines.first().contains(reason), qPrintable(lines.first()));
}

void TestPromptManager::faultyRepliesEndTheFetch_data()
{
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<QString>("logged");  // what the one console line says after the prefix; "" for no line

    const QByteArray bundle = cleanBundle(5).encode();
    const QString tooLarge = QStringLiteral("The server’s reply is larger than the 4 MB allowed for this request.");
    const QString lost = QStringLiteral("The network connection was lost.");
    // The spaces only make the reply longer. Whitespace after a JSON document is legal, so the
    // body would decode if it ever arrived in full.
    QByteArray padded = bundle + QByteArray(400, ' ');
    QTest::newRow("trickle") << Reply::trickled(padded, 50) << QStringLiteral("The request timed out.");
    QTest::newRow("endless body") << Reply::endlessBody(bundle) << tooLarge;
    // One byte over the limit is the smallest size that must be refused. The limit itself appears
    // as 4 MB in the expected message.
    QTest::newRow("oversized body") << Reply::oversized(PromptManager::maxBundleBytes + 1, bundle) << tooLarge;
    // Half of the body is sent and then the connection ends. Both rows of this kind must report a
    // lost connection, not a JSON error about the part that did arrive.
    QTest::newRow("truncated body") << Reply::cutOff(bundle, bundle.size() / 2) << lost;
    QTest::newRow("dropped mid-reply") << Reply::droppedMidReply(bundle, bundle.size() / 2) << lost;
    // Judged by the status, like every answer other than 200: silently.
    for (const int status : {400, 407, 418})
        QTest::addRow("status %d with a body", status) << Reply::text("refused", status) << QString();
}

void TestPromptManager::faultyRepliesEndTheFetch()
{
    QFETCH(Reply, reply);
    QFETCH(QString, logged);
    auto manager = makeManager(m_cache);
    // Idle time-outs longer than any pause of the trickle: only the deadline can end it. Every other
    // fault must end on its own, well before a deadline: the endless body passes its 4 MB through the
    // reply's bounded read buffer, in many turns of this thread that also serves it.
    const bool trickle = QByteArray(QTest::currentDataTag()) == "trickle";
    // The trickle gets a deadline of 1 s while its idle limit of 60 s is never reached. The other
    // rows get 30 s, and hitting that would log the time-out text in place of the text they
    // expect, so a late end fails too.
    manager->setFetchLimits({std::chrono::seconds(60), std::chrono::seconds(trickle ? 1 : 30),
                             PromptManager::maxBundleBytes});
    m_backend->setReply(kBundlePath, reply);
    QSignalSpy fetching(manager.get(), &PromptManager::isFetchingChanged);

    // Bounded, so a fetch that never ends fails here rather than hanging the run.
    QEventLoop loop;
    // Tells the two ways out of the loop apart: the coroutine sets it, the guard timer does not.
    bool ended = false;
    // The lambda needs a name and has to outlive the task. A coroutine lambda reaches its captures
    // through the closure object, and a temporary one would be gone by the time the coroutine
    // resumes.
    auto run = [&]() -> QCoro::Task<void> {
        co_await manager->fetchRemoteBundle();
        ended = true;
        loop.quit();
    };
    QCoro::Task<void> running = run();
    // The coroutine may finish before it first suspends. Its quit() would then come before exec()
    // and have no effect, leaving the loop to run until the guard timer fires.
    if (!ended) {
        QTimer::singleShot(60'000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    QVERIFY2(ended, "the fetch never ended");
    QVERIFY(!manager->isFetching());
    QCOMPARE(fetching.count(), 2);
    QVERIFY(!manager->pendingBundle());

    const QStringList lines = m_log->lines();
    if (logged.isEmpty()) {
        QVERIFY2(lines.isEmpty(), qPrintable(lines.join(QLatin1Char('\n'))));
    } else {
        // The whole list is compared, so a fault that logs twice, or with additional text, fails
        // as well.
        QCOMPARE(lines, QStringList{QStringLiteral("[PromptManager] Fetch hiba: ") + logged});
    }
}

void TestPromptManager::secondFetchWhileRunningReturnsAtOnce()
{
    auto manager = makeManager(m_cache);
    Reply slow = bundleReply(cleanBundle(2));
    slow.delayMs = 300;
    m_backend->setReply(kBundlePath, slow);
    // The task starts running when it is called and returns at its first suspension, so
    // isFetching() is already true before any event has been processed.
    QCoro::Task<void> first = manager->fetchRemoteBundle();
    QVERIFY(manager->isFetching());
    QCoro::Task<void> second = manager->fetchRemoteBundle();
    // Ready without an event loop having run: the second call saw the fetch in progress and ended
    // without waiting for it. The request count below confirms that it sent nothing.
    QVERIFY(second.isReady());
    QCoro::waitFor(std::move(first));
    QCOMPARE(m_backend->requestCount(kBundlePath), 1);
    QCOMPARE(manager->pendingBundle()->bundleVersion, qint64(2));
}

void TestPromptManager::offerIsCompleteWhenAnnounced()
{
    auto manager = makeManager(m_cache);
    // Both values are recorded inside the slot because only the moment of the signal matters. A
    // listener must find the validation already set, and the offer is announced before the fetch
    // is marked as ended.
    bool sawValidation = false;
    bool stillFetching = false;
    connect(manager.get(), &PromptManager::pendingBundleChanged, this, [&] {
        sawValidation = manager->pendingValidation().has_value();
        stillFetching = manager->isFetching();
    });
    m_backend->setReply(kBundlePath, bundleReply(cleanBundle(1)));
    fetch(*manager);
    QVERIFY(sawValidation);
    QVERIFY(stillFetching);
}

void TestPromptManager::approveActivatesAndStores()
{
    auto manager = makeManager(m_cache);
    RemotePromptBundle bundle = cleanBundle(7);
    bundle.releaseName = QStringLiteral("Nyár");
    // A bundle may leave a template out. The approval must still go through, and the gap must
    // survive being written to disk and decoded again.
    bundle.global->tenyallasUserTemplate.reset();
    m_backend->setReply(kBundlePath, bundleReply(bundle));
    fetch(*manager);
    QVERIFY(manager->pendingBundle());

    // The spies are created after the fetch, so the counts cover the signals of the approval alone
    // and not the one that announced the offer.
    QSignalSpy active(manager.get(), &PromptManager::activeBundleChanged);
    QSignalSpy pending(manager.get(), &PromptManager::pendingBundleChanged);
    m_log->clear();
    manager->approvePendingBundle();

    QCOMPARE(manager->activeBundle(), std::optional<RemotePromptBundle>(bundle));
    QVERIFY(!manager->pendingBundle());
    QVERIFY(!manager->pendingValidation());
    QCOMPARE(active.count(), 1);
    QCOMPARE(pending.count(), 1);
    QCOMPARE(versions(manager->versionHistory()), QList<qint64>{7});
    // Approving follows the update stream and sets no pin; in these tests only restoreVersion()
    // and a stored setting do.
    QVERIFY(!manager->pinnedVersion());

    // Stored as compact JSON in the cache folder, active bundle and history alike.
    QCOMPARE(manager->activeBundlePath(), m_cache + QStringLiteral("/promptBundle.json"));
    QCOMPARE(RemotePromptBundle::decode(readFile(manager->activeBundlePath())),
             std::optional<RemotePromptBundle>(bundle));
    QCOMPARE(RemotePromptBundle::decodeList(readFile(m_cache + QStringLiteral("/promptHistory.json"))),
             std::optional<QList<RemotePromptBundle>>(QList<RemotePromptBundle>{bundle}));
    QCOMPARE(m_log->lines(),
             (QStringList{QStringLiteral("💾 [PromptManager] Bundle mentve: ") + manager->activeBundlePath(),
                          QStringLiteral("[PromptManager] ✅ Import jóváhagyva → Nyár (v7)")}));

    // A second approval has nothing to approve.
    m_log->clear();
    manager->approvePendingBundle();
    QVERIFY(m_log->lines().isEmpty());
}

void TestPromptManager::approveIsRefusedWithErrors()
{
    auto manager = makeManager(m_cache);
    activate(*manager, cleanBundle(2));
    m_backend->setReply(kBundlePath, bundleReply(bundleWithoutDocumentPlaceholder(3)));
    fetch(*manager);
    QVERIFY(manager->pendingValidation()->hasErrors());
    // The raw bytes are kept so that any rewrite with different content shows, not just a change
    // of version.
    const QByteArray stored = readFile(manager->activeBundlePath());
    m_log->clear();

    manager->approvePendingBundle();
    QCOMPARE(manager->activeBundle()->bundleVersion, qint64(2));
    QCOMPARE(readFile(manager->activeBundlePath()), stored);
    QCOMPARE(versions(manager->versionHistory()), QList<qint64>{2});
    // The offer stays open so the preview can show why.
    QCOMPARE(manager->pendingBundle()->bundleVersion, qint64(3));
    QVERIFY(m_log->lines().isEmpty());
}

void TestPromptManager::rejectDropsTheOffer()
{
    auto manager = makeManager(m_cache);
    m_backend->setReply(kBundlePath, bundleReply(cleanBundle(4)));
    fetch(*manager);
    m_log->clear();
    manager->rejectPendingBundle();
    QVERIFY(!manager->pendingBundle());
    QVERIFY(!manager->pendingValidation());
    QVERIFY(!manager->activeBundle());
    QVERIFY(manager->versionHistory().isEmpty());
    // A bundle without a release name is labelled by its version and date. One with a name is
    // shown by that name, as in approveActivatesAndStores.
    QCOMPARE(m_log->lines(), QStringList{QStringLiteral("[PromptManager] ⛔ Import elutasítva: v4 — 2025-03-01")});

    // Nothing records it: the next fetch offers it again.
    fetch(*manager);
    QCOMPARE(manager->pendingBundle()->bundleVersion, qint64(4));

    manager->rejectPendingBundle();
    m_log->clear();
    QSignalSpy pending(manager.get(), &PromptManager::pendingBundleChanged);
    // With no offer open the call still logs, with "?" as the label, but emits no signal because
    // nothing changed.
    manager->rejectPendingBundle();
    QCOMPARE(m_log->lines(), QStringList{QStringLiteral("[PromptManager] ⛔ Import elutasítva: ?")});
    QCOMPARE(pending.count(), 0);
}

void TestPromptManager::newerOfferReplacesAnOpenOne()
{
    auto manager = makeManager(m_cache);
    m_backend->enqueueReply(kBundlePath, bundleReply(cleanBundle(2)));
    m_backend->enqueueReply(kBundlePath, bundleReply(bundleWithoutDocumentPlaceholder(5)));
    // The first offer is left open on purpose. The second must replace the bundle and its
    // validation result together, or version 5 would be shown with the error-free result of
    // version 2.
    fetch(*manager);
    fetch(*manager);
    QCOMPARE(manager->pendingBundle()->bundleVersion, qint64(5));
    QVERIFY(manager->pendingValidation()->hasErrors());
}

void TestPromptManager::pinnedRecordsOnlyThenResumes()
{
    auto manager = makeManager(m_cache);
    activate(*manager, cleanBundle(3));
    // Restoring the version that is already active changes no content but still pins it, which
    // makes this the shortest way to set up a pin.
    QVERIFY(manager->restoreVersion(manager->versionHistory().first()));
    QCOMPARE(manager->pinnedVersion(), std::optional<qint64>(3));
    QCOMPARE(m_defaults->integer(PromptManager::pinnedVersionKey()), std::optional<qint64>(3));

    m_log->clear();
    m_backend->setReply(kBundlePath, bundleReply(cleanBundle(5)));
    fetch(*manager);
    QCOMPARE(m_log->lines(), QStringList{QStringLiteral("[PromptManager] 📌 Rögzített v3 — pending: v5")});
    QVERIFY(!manager->pendingBundle());
    QCOMPARE(manager->activeBundle()->bundleVersion, qint64(3));
    QCOMPARE(versions(manager->versionHistory()), (QList<qint64>{5, 3}));
    QCOMPARE(versions(*RemotePromptBundle::decodeList(readFile(manager->historyPath()))), (QList<qint64>{5, 3}));

    // A second fetch adds nothing and does not write the file again.
    QVERIFY(QFile::remove(manager->historyPath()));
    fetch(*manager);
    QCOMPARE(versions(manager->versionHistory()), (QList<qint64>{5, 3}));
    QVERIFY(!QFile::exists(manager->historyPath()));

    QSignalSpy pin(manager.get(), &PromptManager::pinnedVersionChanged);
    // Resuming removes the stored key, not merely its value, and starts a fetch by itself. Version
    // 5 is offered although the history already holds it, because the comparison is with active
    // version 3.
    manager->resumeAutoUpdate();
    QCOMPARE(pin.count(), 1);
    QVERIFY(!manager->pinnedVersion());
    QVERIFY(!m_defaults->contains(PromptManager::pinnedVersionKey()));
    // The fetch started by the resume offers version 5 now.
    QTRY_VERIFY(manager->pendingBundle().has_value());
    QCOMPARE(manager->pendingBundle()->bundleVersion, qint64(5));
    // The offer is announced while the fetch is still running, so its end has to be awaited
    // separately before the manager and the backend go away.
    QTRY_VERIFY(!manager->isFetching());
}

void TestPromptManager::restoreOlderEntryPins()
{
    auto manager = makeManager(m_cache);
    activate(*manager, cleanBundle(2));
    RemotePromptBundle named = cleanBundle(4);
    named.releaseName = QStringLiteral("Ősz");
    activate(*manager, named);
    QCOMPARE(versions(manager->versionHistory()), (QList<qint64>{4, 2}));

    m_log->clear();
    // A copy, so the expected value does not depend on what the restore does to the history. The
    // last entry is the oldest, here version 2.
    const RemotePromptBundle older = manager->versionHistory().last();
    QVERIFY(manager->restoreVersion(older));
    QCOMPARE(manager->activeBundle(), std::optional<RemotePromptBundle>(older));
    QCOMPARE(RemotePromptBundle::decode(readFile(manager->activeBundlePath())),
             std::optional<RemotePromptBundle>(older));
    QCOMPARE(manager->pinnedVersion(), std::optional<qint64>(2));
    QCOMPARE(m_defaults->integer(PromptManager::pinnedVersionKey()), std::optional<qint64>(2));
    // A restore leaves the order of the history alone; version 2 is active but stays behind
    // version 4.
    QCOMPARE(versions(manager->versionHistory()), (QList<qint64>{4, 2}));
    QCOMPARE(m_log->lines().last(), QStringLiteral("[PromptManager] ⏪ Rollback → v2 — 2025-03-01"));

    // A restored newer entry is pinned in turn; the pin survives a restart.
    QVERIFY(manager->restoreVersion(manager->versionHistory().first()));
    // A second manager on the same folder and settings stands in for a restart. It can know the
    // pin and the bundle only from what the first one stored.
    auto restarted = makeManager(m_cache);
    restarted->loadCachedBundle();
    QCOMPARE(restarted->pinnedVersion(), std::optional<qint64>(4));
    QCOMPARE(restarted->activeBundle(), std::optional<RemotePromptBundle>(named));
    QTRY_VERIFY(!restarted->isFetching());
}

void TestPromptManager::restoreRefusesAnInvalidBundle_data()
{
    QTest::addColumn<bool>("pinnedBefore");
    QTest::newRow("not pinned") << false;
    QTest::newRow("pinned") << true;
}

void TestPromptManager::restoreRefusesAnInvalidBundle()
{
    QFETCH(bool, pinnedBefore);
    auto manager = makeManager(m_cache);
    activate(*manager, cleanBundle(3));
    // Restoring the active bundle pins version 3, so the refusal below is also checked for leaving
    // an existing pin untouched.
    if (pinnedBefore)
        QVERIFY(manager->restoreVersion(*manager->activeBundle()));

    // While pinned a bundle enters the history without validation; one that is invalid gets there
    // either way when an older version of the app wrote the history.
    if (pinnedBefore) {
        m_backend->setReply(kBundlePath, bundleReply(bundleWithoutDocumentPlaceholder(6)));
        fetch(*manager);
        QCOMPARE(versions(manager->versionHistory()), (QList<qint64>{6, 3}));
    }
    // In the row without a pin this bundle is not in the history at all. The refusal therefore
    // depends on the bundle passed in, not on a stored entry.
    const RemotePromptBundle invalid = bundleWithoutDocumentPlaceholder(6);
    const QByteArray stored = readFile(manager->activeBundlePath());
    // The pin is either absent or 3, depending on the row. The refused restore must leave it as it
    // was, both in memory and in the settings.
    const std::optional<qint64> pinBefore = manager->pinnedVersion();
    QSignalSpy refused(manager.get(), &PromptManager::restoreRefused);
    QSignalSpy active(manager.get(), &PromptManager::activeBundleChanged);
    m_log->clear();

    QVERIFY(!manager->restoreVersion(invalid));

    QCOMPARE(manager->activeBundle()->bundleVersion, qint64(3));
    QCOMPARE(readFile(manager->activeBundlePath()), stored);
    QCOMPARE(manager->pinnedVersion(), pinBefore);
    QCOMPARE(m_defaults->integer(PromptManager::pinnedVersionKey()), pinBefore);
    QCOMPARE(active.count(), 0);
    QCOMPARE(refused.count(), 1);
    // The signal carries the refused bundle and its validation result, so a listener can explain
    // the refusal without validating again.
    QCOMPARE(refused.first().at(0).value<RemotePromptBundle>(), invalid);
    const PromptValidationResult why = refused.first().at(1).value<PromptValidationResult>();
    QCOMPARE(why.errors().size(), 1);
    QCOMPARE(why.errors().first().field, QStringLiteral("global.tenyallasUserTemplate"));
    QCOMPARE(m_log->lines(),
             QStringList{QStringLiteral("[PromptManager] ⛔ Visszaállítás elutasítva: v6 — 2025-03-01 — A "
                                        "tenyallasUserTemplate nem tartalmazza a {{DOCUMENT}} helykitöltőt — a "
                                        "dokumentum szövege nem kerülne be a promptba.")});

    // Warnings alone do not stop a restore.
    RemotePromptBundle warned = cleanBundle(1);
    // Without the global section there are warnings but no errors. The bundle is accepted although
    // its version is lower than the active one and the history does not contain it.
    warned.global.reset();
    QVERIFY(manager->restoreVersion(warned));
    QCOMPARE(manager->activeBundle()->bundleVersion, qint64(1));
}

void TestPromptManager::historyIsTrimmedToFive()
{
    auto manager = makeManager(m_cache);
    QSignalSpy history(manager.get(), &PromptManager::versionHistoryChanged);
    for (qint64 version = 1; version <= 6; ++version)
        activate(*manager, cleanBundle(version));
    // The sixth approval both adds an entry and drops the oldest, yet it must be announced once:
    // six approvals, six signals.
    QCOMPARE(history.count(), 6);
    // After version 6 is inserted the list would be 6 5 4 3 2 1. Cutting it to five drops version
    // 1, in memory and in the file alike.
    QCOMPARE(versions(manager->versionHistory()), (QList<qint64>{6, 5, 4, 3, 2}));
    QCOMPARE(versions(*RemotePromptBundle::decodeList(readFile(manager->historyPath()))),
             (QList<qint64>{6, 5, 4, 3, 2}));
}

void TestPromptManager::historyKeepsOneEntryPerVersion()
{
    // History holds v4; the remote has a different v4 while pinned to v2.
    RemotePromptBundle v2 = cleanBundle(2);
    RemotePromptBundle v4 = cleanBundle(4);
    QVERIFY(writeFile(m_cache + QStringLiteral("/promptBundle.json"), v2.encode()));
    QVERIFY(writeFile(m_cache + QStringLiteral("/promptHistory.json"), RemotePromptBundle::encodeList({v4, v2})));
    // The pin is stored before the manager loads, so the fetched bundle takes the path that only
    // records it in the history.
    m_defaults->setValue(PromptManager::pinnedVersionKey(), 2);
    auto manager = makeManager(m_cache);
    manager->loadCachedBundle();
    QTRY_VERIFY(!manager->isFetching());

    RemotePromptBundle changed = v4;
    // The version stays 4 and only the content differs. Entries are matched by version, so the
    // stored version 4 is kept and the file is not rewritten.
    changed.releaseNotes = QStringLiteral("más tartalom");
    m_backend->setReply(kBundlePath, bundleReply(changed));
    const QByteArray before = readFile(manager->historyPath());
    fetch(*manager);
    QCOMPARE(manager->versionHistory(), (QList<RemotePromptBundle>{v4, v2}));
    QCOMPARE(readFile(manager->historyPath()), before);
}

void TestPromptManager::longHistoryFileLoadsWhole()
{
    QList<RemotePromptBundle> seven;
    for (qint64 version = 7; version >= 1; --version)
        seven.append(cleanBundle(version));
    QVERIFY(writeFile(m_cache + QStringLiteral("/promptBundle.json"), cleanBundle(7).encode()));
    QVERIFY(writeFile(m_cache + QStringLiteral("/promptHistory.json"), RemotePromptBundle::encodeList(seven)));
    auto manager = makeManager(m_cache);
    manager->loadCachedBundle();
    QTRY_VERIFY(!manager->isFetching());
    // Loading does not trim. The limit applies on insertion: adding 8 to these seven makes eight
    // entries, and the three oldest, 3, 2 and 1, are dropped.
    QCOMPARE(versions(manager->versionHistory()), (QList<qint64>{7, 6, 5, 4, 3, 2, 1}));

    activate(*manager, cleanBundle(8));
    QCOMPARE(versions(manager->versionHistory()), (QList<qint64>{8, 7, 6, 5, 4}));
}

void TestPromptManager::historyKeepsTheEntriesThatDecode()
{
    QJsonArray array;
    array.append(cleanBundle(5).toJson());
    // The version is a string, not a number, so this entry does not decode. It is skipped by
    // itself, and its neighbours 5 and 3 keep their order.
    array.append(QJsonObject{{QStringLiteral("bundleVersion"), QStringLiteral("4")}});
    array.append(cleanBundle(3).toJson());
    QVERIFY(writeFile(m_cache + QStringLiteral("/promptHistory.json"), QJsonDocument(array).toJson()));
    auto manager = makeManager(m_cache);
    manager->loadCachedBundle();
    QTRY_VERIFY(!manager->isFetching());
    QCOMPARE(versions(manager->versionHistory()), (QList<qint64>{5, 3}));
    QVERIFY(m_log->contains(QStringLiteral("[PromptManager] Előzmények: 1 hibás bejegyzés kihagyva.")));
}

void TestPromptManager::unreadableHistoryStartsEmpty()
{
    // The text breaks off, so the document as a whole does not parse and no single entry can be
    // rescued, unlike in historyKeepsTheEntriesThatDecode.
    QVERIFY(writeFile(m_cache + QStringLiteral("/promptHistory.json"), "[{\"bundleVersion\":"));
    auto manager = makeManager(m_cache);
    manager->loadCachedBundle();
    QTRY_VERIFY(!manager->isFetching());
    QVERIFY(manager->versionHistory().isEmpty());

    // The next insertion overwrites the file.
    activate(*manager, cleanBundle(1));
    QCOMPARE(versions(*RemotePromptBundle::decodeList(readFile(manager->historyPath()))), QList<qint64>{1});
}

void TestPromptManager::firstLaunch()
{
    auto manager = makeManager(m_cache);
    QSignalSpy loaded(manager.get(), &PromptManager::cachedBundleLoaded);
    m_backend->setReply(kBundlePath, bundleReply(cleanBundle(1)));
    QVERIFY(!manager->hasLoadedCache());
    manager->loadCachedBundle();

    // The load itself is synchronous; the fetch follows in a task of its own.
    QVERIFY(manager->hasLoadedCache());
    QCOMPARE(loaded.count(), 1);
    QVERIFY(!manager->activeBundle());
    QVERIFY(manager->versionHistory().isEmpty());
    QVERIFY(!manager->pinnedVersion());
    // No event loop has run since the load, so the fetch cannot have reached the backend yet. The
    // active bundle, history and pin checked above come from the local state alone.
    QCOMPARE(m_backend->requestCount(), 0);
    QCOMPARE(m_log->lines(),
             (QStringList{QStringLiteral("🔴 [PromptManager] Nincs cache fájl — beépített promptok aktívak."),
                          QStringLiteral("   Várt helye: ") + m_cache + QStringLiteral("/promptBundle.json")}));

    QTRY_VERIFY(manager->pendingBundle().has_value());
    QCOMPARE(manager->pendingBundle()->bundleVersion, qint64(1));
    QCOMPARE(m_backend->requestCount(kBundlePath), 1);
    QTRY_VERIFY(!manager->isFetching());
}

void TestPromptManager::cachedBundleIsRestored_data()
{
    QTest::addColumn<RemotePromptBundle>("bundle");
    QTest::addColumn<QString>("firstLine");

    RemotePromptBundle b = cleanBundle(7);
    // Nine letters, matching the "9 char" in the expected line.
    b.global->tenyallasBaseSystem = QStringLiteral("Tényállás");
    QTest::newRow("base prompt") << b
                                 << QStringLiteral(
                                        "🟢 [PromptManager] Bundle fájlból betöltve: v7 | tenyallasBaseSystem: "
                                        "9 char");
    // Characters as a reader counts them: a decomposed letter and a flag are one each.
    b.global->tenyallasBaseSystem = QStringLiteral("e\u0301🇭🇺!");
    QTest::newRow("graphemes") << b
                               << QStringLiteral(
                                      "🟢 [PromptManager] Bundle fájlból betöltve: v7 | tenyallasBaseSystem: "
                                      "3 char");
    // Present but empty is reported as 0 characters. An absent prompt is reported as NIL, as is a
    // missing global section, so the two cases stay distinguishable in the log.
    b.global->tenyallasBaseSystem = QString();
    QTest::newRow("empty base") << b
                                << QStringLiteral("🟢 [PromptManager] Bundle fájlból betöltve: v7 | "
                                                  "tenyallasBaseSystem: 0 char");
    b.global->tenyallasBaseSystem.reset();
    QTest::newRow("no base") << b
                             << QStringLiteral(
                                    "🟢 [PromptManager] Bundle fájlból betöltve: v7 | tenyallasBaseSystem: "
                                    "NIL — csak fallback prompt aktív!");
    b.global.reset();
    QTest::newRow("no global") << b
                               << QStringLiteral("🟢 [PromptManager] Bundle fájlból betöltve: v7 | "
                                                 "tenyallasBaseSystem: NIL — csak fallback prompt aktív!");
}

void TestPromptManager::cachedBundleIsRestored()
{
    QFETCH(RemotePromptBundle, bundle);
    QFETCH(QString, firstLine);
    QVERIFY(writeFile(m_cache + QStringLiteral("/promptBundle.json"), bundle.encode()));
    QVERIFY(writeFile(m_cache + QStringLiteral("/promptHistory.json"), RemotePromptBundle::encodeList({bundle})));
    auto manager = makeManager(m_cache);
    // The remote version 7 differs in content from the cached one. That it is still not offered
    // shows that only the version number is compared.
    m_backend->setReply(kBundlePath, bundleReply(cleanBundle(7)));
    manager->loadCachedBundle();
    QCOMPARE(manager->activeBundle(), std::optional<RemotePromptBundle>(bundle));
    QCOMPARE(manager->versionHistory(), QList<RemotePromptBundle>{bundle});
    QCOMPARE(m_log->lines(),
             (QStringList{firstLine, QStringLiteral("   Fájl: ") + m_cache + QStringLiteral("/promptBundle.json")}));
    // The first fetch compares against the cached bundle: the same version is not offered.
    QTRY_COMPARE(m_backend->requestCount(kBundlePath), 1);
    // The request has been counted, so the fetch has begun. Waiting for its end is what gives the
    // missing offer below its meaning.
    QTRY_VERIFY(!manager->isFetching());
    QVERIFY(!manager->pendingBundle());
}

void TestPromptManager::corruptCacheMigratesTheOldDefault()
{
    const QString file = m_cache + QStringLiteral("/promptBundle.json");
    // The version is a string, so the file exists but does not decode. It is treated, and logged,
    // exactly as if there were no cache file.
    QVERIFY(writeFile(file, "{\"bundleVersion\":\"8\"}"));
    const RemotePromptBundle old = cleanBundle(4);
    m_defaults->setData(PromptManager::legacyActiveBundleKey(), old.encode());
    auto manager = makeManager(m_cache);
    manager->loadCachedBundle();
    QTRY_VERIFY(!manager->isFetching());

    QCOMPARE(manager->activeBundle(), std::optional<RemotePromptBundle>(old));
    QCOMPARE(RemotePromptBundle::decode(readFile(file)), std::optional<RemotePromptBundle>(old));
    // The old setting is copied, not moved: it stays in place after the migration.
    // validCacheIgnoresTheOldDefault shows that a readable cache file then takes precedence over
    // it.
    QVERIFY(m_defaults->contains(PromptManager::legacyActiveBundleKey()));
    const QStringList lines = m_log->lines();
    // Only the first four lines are compared, because the fetch that follows the load may add
    // output of its own.
    QCOMPARE(lines.mid(0, 4),
             (QStringList{QStringLiteral("🔴 [PromptManager] Nincs cache fájl — beépített promptok aktívak."),
                          QStringLiteral("   Várt helye: ") + file,
                          QStringLiteral("🔄 [PromptManager] Migráció: régi UserDefaults adat → fájl (v4)"),
                          QStringLiteral("💾 [PromptManager] Bundle mentve: ") + file}));

    // Undecodable old data is passed over silently.
    m_defaults->setData(PromptManager::legacyActiveBundleKey(), "{}");
    // The migration above has written a valid file. Unless it is removed, the second manager would
    // load version 4 from it and never look at the old setting.
    QVERIFY(QFile::remove(file));
    m_log->clear();
    auto second = makeManager(m_cache);
    second->loadCachedBundle();
    QTRY_VERIFY(!second->isFetching());
    QVERIFY(!second->activeBundle());
    QCOMPARE(m_log->startingWith(QStringLiteral("🔄")), QStringList());
}

void TestPromptManager::validCacheIgnoresTheOldDefault()
{
    QVERIFY(writeFile(m_cache + QStringLiteral("/promptBundle.json"), cleanBundle(2).encode()));
    // The old setting holds the higher version, 9. The cache file still wins, so the choice goes
    // by source and not by version.
    m_defaults->setData(PromptManager::legacyActiveBundleKey(), cleanBundle(9).encode());
    auto manager = makeManager(m_cache);
    manager->loadCachedBundle();
    QTRY_VERIFY(!manager->isFetching());
    QCOMPARE(manager->activeBundle()->bundleVersion, qint64(2));
}

void TestPromptManager::withoutCacheFolderNothingIsWritten()
{
    m_defaults->setData(PromptManager::legacyActiveBundleKey(), cleanBundle(4).encode());
    // An empty path means that there is no cache folder. The manager has to work from memory and
    // must not fall back to some other location.
    auto manager = makeManager(QString());
    m_backend->setReply(kBundlePath, bundleReply(cleanBundle(5)));
    manager->loadCachedBundle();
    // The migrated bundle is in force for this run only.
    QCOMPARE(manager->activeBundle()->bundleVersion, qint64(4));
    // The lines naming the expected place and the saved file are absent here, as there is neither
    // a path to show nor a write to report.
    QCOMPARE(m_log->lines(),
             (QStringList{QStringLiteral("🔴 [PromptManager] Nincs cache fájl — beépített promptok aktívak."),
                          QStringLiteral("🔄 [PromptManager] Migráció: régi UserDefaults adat → fájl (v4)")}));
    QTRY_VERIFY(manager->pendingBundle().has_value());
    QTRY_VERIFY(!manager->isFetching());
    manager->approvePendingBundle();
    QCOMPARE(manager->activeBundle()->bundleVersion, qint64(5));
    QCOMPARE(versions(manager->versionHistory()), QList<qint64>{5});
    // The defaults file also lies in this folder, so only JSON files are looked for. The path in
    // m_cache was never given to the manager and must not have been created.
    QVERIFY(QDir(m_dir->path()).entryList({QStringLiteral("*.json")}, QDir::Files).isEmpty());
    QVERIFY(!QFileInfo::exists(m_cache));
}

void TestPromptManager::storedPin_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<std::optional<qint64>>("pin");
    QTest::newRow("absent") << QVariant() << std::optional<qint64>();
    // Versions count as pins from 1 upwards. A stored 0 or -2 is read as no pin, just like an
    // absent key.
    QTest::newRow("zero") << QVariant(0) << std::optional<qint64>();
    QTest::newRow("negative") << QVariant(-2) << std::optional<qint64>();
    QTest::newRow("one") << QVariant(1) << std::optional<qint64>(1);
    QTest::newRow("four") << QVariant(4) << std::optional<qint64>(4);
}

void TestPromptManager::storedPin()
{
    QFETCH(QVariant, stored);
    QFETCH(std::optional<qint64>, pin);
    // An invalid QVariant stands for a setting that was never written, so that row must leave the
    // key absent and not store an empty value.
    if (stored.isValid())
        m_defaults->setValue(PromptManager::pinnedVersionKey(), stored);
    auto manager = makeManager(m_cache);
    manager->loadCachedBundle();
    QCOMPARE(manager->pinnedVersion(), pin);
    QTRY_VERIFY(!manager->isFetching());
}

PVX_GUI_TEST_MAIN(TestPromptManager)

} // namespace tst_PromptManager

#include "tst_PromptManager.moc"
