/*
 * Runs pvx::postBackendJSON against a FakeBackend and checks both ends of the exchange: the
 * request the server recorded and the value or error the caller got. A typical test scripts a
 * reply with setReply(), runs post() to its end, then looks at the outcome and at lastRequest().
 * The tests share one server, one keychain service name and the SessionManager singleton, so
 * init() resets the server and the session before each of them and cleanup() removes the device
 * item after it. The rules for the backend address are checked on BackendRequest::checkedApiRoot
 * directly, without a request.
 */
#include "BackendTestSupport.h"
#include "backend/ConsentManager.h"
#include "backend/PostBackendJSON.h"
#include "backend/SessionManager.h"
#include "platform/Keychain.h"
#include "support/TestKeyring.h"
#include "support/TestMain.h"

#include <QJsonDocument>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_PostBackendJSON {

using namespace std::chrono_literals;
using pvx::DomainError;
using pvx::NetworkError;
using pvx::test::FakeBackend;
using pvx::test::outcomeOf;
using Reply = FakeBackend::Reply;
using Limits = pvx::BackendRequest::Limits;

class TestPostBackendJSON : public QObject
{
    Q_OBJECT

private:
    FakeBackend m_backend;
    // Set once in initTestCase(). The tests that write a device item and cleanup() must use this
    // same name, since ConsentManager is pointed at it.
    QString m_service;

    // Waits for the call to end and hands back its value or its error, so a test can check either
    // without a try block. The route is fixed, which is why replies are scripted for /api/legal.
    pvx::test::Outcome<QByteArray> post(const QByteArray &body = "{}", std::chrono::milliseconds timeout = 60s)
    {
        return outcomeOf(pvx::postBackendJSON(QStringLiteral("legal"), body, timeout));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        m_service = pvx::test::uniqueKeychainService(QStringLiteral("tst_PostBackendJSON"));
        pvx::ConsentManager::setKeychainServiceForTesting(m_service);
    }

    void init()
    {
        // Set again for each test because refusedRootSendsNothing() overwrites
        // PARLAVOX_BACKEND_ROOT.
        pvx::test::useBackend(m_backend);
        m_backend.clear();
        // A token left by an earlier test would break the check that X-Session-Token is absent
        // before a session starts.
        pvx::SessionManager::shared().resetForTesting();
    }

    // Qt Test calls this after a failed test too, so a stored identifier cannot leak into the next
    // one. The result is ignored because tests that stored nothing have nothing to remove.
    void cleanup() { QCoro::waitFor(pvx::Keychain::remove(m_service, pvx::ConsentManager::keychainDeviceAccount)); }

    void requestGoesToThePathWithTheBodyUnchanged()
    {
        m_backend.setReply(QStringLiteral("/api/legal"), Reply::json(QJsonObject{{"ok", true}}));
        // The "ű" takes two bytes in UTF-8, so this body has 26 characters but 27 bytes; a length
        // counted in characters would lose the closing brace.
        const QByteArray body = QStringLiteral("{\"model\":\"gpt-4o\",\"x\":\"ű\"}").toUtf8();
        const auto outcome = post(body);
        QVERIFY(outcome.value);
        QCOMPARE(*outcome.value, QByteArray("{\"ok\":true}"));
        const FakeBackend::Request request = m_backend.lastRequest();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, QStringLiteral("/api/legal"));
        QCOMPARE(request.body, body);
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
    }

    void headersBeforeAndAfterTheSessionStarts()
    {
        m_backend.setReply(QStringLiteral("/api/legal"), Reply::json(QJsonObject{}));

        // Nothing stored, no session: the device header is there but empty, the token header absent.
        QVERIFY(post().value);
        FakeBackend::Request request = m_backend.lastRequest();
        QVERIFY(request.hasHeader("X-Device-Id"));
        QCOMPARE(request.header("X-Device-Id"), QByteArray());
        QVERIFY(!request.hasHeader("X-Session-Token"));

        m_backend.setReply(QStringLiteral("/api/session/start"), Reply::json(QJsonObject{{"token", "tok-5c2e"}}));
        // Starting a session is itself a request to the backend, so post() has to run again before
        // lastRequest() shows the headers under test.
        QCoro::waitFor(pvx::SessionManager::shared().startSession(QStringLiteral("dev"), QStringLiteral("macos")));
        QVERIFY(post().value);
        QCOMPARE(m_backend.lastRequest().header("X-Session-Token"), QByteArray("tok-5c2e"));
    }

    // The header depends on whether there is a token, not on whether the token has any text.
    void anEmptyTokenIsStillSent()
    {
        m_backend.setReply(QStringLiteral("/api/session/start"), Reply::json(QJsonObject{{"token", ""}}));
        m_backend.setReply(QStringLiteral("/api/legal"), Reply::json(QJsonObject{}));
        QCoro::waitFor(pvx::SessionManager::shared().startSession(QStringLiteral("dev"), QStringLiteral("macos")));
        QVERIFY(post().value);
        QVERIFY(m_backend.lastRequest().hasHeader("X-Session-Token"));
        QCOMPARE(m_backend.lastRequest().header("X-Session-Token"), QByteArray());
    }

    void deviceHeaderIsReadFromTheKeychainForEveryRequest()
    {
        PVX_REQUIRE_KEYRING();
        m_backend.setReply(QStringLiteral("/api/legal"), Reply::json(QJsonObject{}));
        const QString account = pvx::ConsentManager::keychainDeviceAccount;
        QVERIFY(QCoro::waitFor(pvx::Keychain::write(m_service, account, "DEV-ONE")).ok());
        QVERIFY(post().value);
        QCOMPARE(m_backend.lastRequest().header("X-Device-Id"), QByteArray("DEV-ONE"));

        // Not cached: a changed item shows in the next request.
        QVERIFY(QCoro::waitFor(pvx::Keychain::write(m_service, account, "DEV-TWO")).ok());
        QVERIFY(post().value);
        QCOMPARE(m_backend.lastRequest().header("X-Device-Id"), QByteArray("DEV-TWO"));

        // An item that is not UTF-8 counts as none.
        QVERIFY(QCoro::waitFor(pvx::Keychain::write(m_service, account, QByteArray("\xff\xfe", 2))).ok());
        // The byte 0xFF never occurs in UTF-8, so the item cannot be decoded. The request must
        // still go out, with an empty header, instead of failing.
        QVERIFY(post().value);
        QVERIFY(m_backend.lastRequest().hasHeader("X-Device-Id"));
        QCOMPARE(m_backend.lastRequest().header("X-Device-Id"), QByteArray());
    }

    // 201 and 204 are failures here although HTTP counts them as successes, and a 200 with no body
    // is a success.
    void onlyStatus200Succeeds_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");  // expected error text; null for success

        QTest::newRow("200") << 200 << QByteArray("{\"choices\":[]}") << QString();
        QTest::newRow("200 empty body") << 200 << QByteArray() << QString();
        QTest::newRow("201") << 201 << QByteArray("{\"created\":1}") << QStringLiteral("{\"created\":1}");
        QTest::newRow("204") << 204 << QByteArray() << QStringLiteral("");
        QTest::newRow("404 text") << 404 << QByteArray("nincs ilyen") << QStringLiteral("nincs ilyen");
        QTest::newRow("500 empty body") << 500 << QByteArray() << QStringLiteral("");
        // 0xC3 opens a two-byte sequence but 0x28 cannot continue it. The whole body is then
        // replaced by a fixed text, not shown with substitute characters.
        QTest::newRow("502 not UTF-8") << 502 << QByteArray("\xc3\x28 bad", 6) << QStringLiteral("Ismeretlen hiba");
        QTest::newRow("429 accents") << 429 << QStringLiteral("Túl sok kérés").toUtf8()
                                     << QStringLiteral("Túl sok kérés");
    }

    void onlyStatus200Succeeds()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        m_backend.setReply(QStringLiteral("/api/legal"), Reply::text(body, status, "text/plain; charset=utf-8"));
        const auto outcome = post();
        // The test is for null, not empty: the 204 and 500 rows expect an empty message and must
        // go on to the error checks.
        if (message.isNull()) {
            QVERIFY(outcome.value);
            QCOMPARE(*outcome.value, body);
            return;
        }
        QVERIFY(!outcome.value);
        const auto error = outcome.errorAs<pvx::BackendStatusError>();
        QVERIFY(error);
        QCOMPARE(error->domain(), QStringLiteral("OpenAIHTTP"));
        QCOMPARE(error->code(), status);
        QCOMPARE(error->message(), message);
        // Both texts are the bare body; the status is found only in code().
        QCOMPARE(error->description(), message);
    }

    void timeoutIsTheCallersAndFailsAsATimeout()
    {
        pvx::test::LimitsRecorder timeouts;
        // The recorder notes the limits the call asked for but applies 150 ms, so the reply
        // delayed by 3000 ms times out quickly.
        timeouts.install(150ms);
        Reply slow = Reply::json(QJsonObject{});
        slow.delayMs = 3000;
        m_backend.setReply(QStringLiteral("/api/legal"), slow);

        // 120 s differs from the default of post(), so a timeout that ignored the argument would
        // show in the recorded limits.
        const auto outcome = post("{}", 120s);
        const auto error = outcome.errorAs<NetworkError>();
        QVERIFY(error);
        QVERIFY(error->isTimeout());
        // The second limit is twice the caller's timeout, 2 × 120 s = 240 s. A single entry also
        // shows that the call asked for its limits once.
        QCOMPARE(timeouts.requested, (QList<Limits>{{120s, 240s, 4 * 1024 * 1024}}));
    }

    // Without a reply there is no status to report, so the error must keep Qt's network code and
    // not become a DomainError.
    void droppedConnectionIsTheNetworksError()
    {
        m_backend.setReply(QStringLiteral("/api/legal"), Reply::dropped());
        const auto outcome = post();
        QVERIFY(!outcome.value);
        QVERIFY(!outcome.errorAs<DomainError>());
        const auto error = outcome.errorAs<NetworkError>();
        QVERIFY(error);
        QCOMPARE(error->code(), QNetworkReply::RemoteHostClosedError);
    }

    void backendRootMustBeHttpsOrLoopback_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("apiRoot");

        QTest::newRow("https") << "https://api.parlavox.hu" << true << "https://api.parlavox.hu/api";
        // The slash must not be doubled into "//api".
        QTest::newRow("https, trailing slash") << "https://api.parlavox.hu/" << true << "https://api.parlavox.hu/api";
        QTest::newRow("https with port") << "https://backend.example:8443" << true
                                         << "https://backend.example:8443/api";
        QTest::newRow("http loopback") << "http://127.0.0.1:8080" << true << "http://127.0.0.1:8080/api";
        QTest::newRow("http loopback range") << "http://127.1.2.3" << true << "http://127.1.2.3/api";
        QTest::newRow("http ipv6 loopback") << "http://[::1]:8080" << true << "http://[::1]:8080/api";
        QTest::newRow("http remote") << "http://api.parlavox.hu" << false << "";
        QTest::newRow("http private network") << "http://192.168.1.10" << false << "";
        QTest::newRow("http localhost name") << "http://localhost:8080" << false << "";
        // This begins like a loopback address but is an ordinary host name, so comparing prefixes
        // would wrongly accept it.
        QTest::newRow("http host named like loopback") << "http://127.0.0.1.evil.example" << false << "";
        QTest::newRow("ftp") << "ftp://api.parlavox.hu" << false << "";
        QTest::newRow("no scheme") << "api.parlavox.hu" << false << "";
        QTest::newRow("empty") << "" << false << "";
        QTest::newRow("credentials in address") << "https://user:pw@api.parlavox.hu" << false << "";
    }

    void backendRootMustBeHttpsOrLoopback()
    {
        QFETCH(QString, root);
        QFETCH(bool, accepted);
        QFETCH(QString, apiRoot);
        // A wrong verdict fails either way: a bad root that is returned trips the first check, a
        // good root that throws trips the one in the handler.
        try {
            const QUrl url = pvx::BackendRequest::checkedApiRoot(root);
            QVERIFY2(accepted, qPrintable(url.toString()));
            QCOMPARE(url.toString(), apiRoot);
        } catch (const DomainError &e) {
            QVERIFY2(!accepted, qPrintable(e.description()));
            QCOMPARE(e.domain(), pvx::DomainError::appDomain);
            QCOMPARE(e.code(), pvx::BackendRequest::insecureRootCode);
            QVERIFY(e.description().contains(QLatin1String("https")));
            // Guards the row with credentials: the error text must not repeat the password.
            QVERIFY(!e.description().contains(QLatin1String("pw")));
        }
    }

    void refusedRootSendsNothing()
    {
        // "localhost" would reach the loopback backend if it were let through.
        qputenv("PARLAVOX_BACKEND_ROOT", QStringLiteral("http://localhost:%1").arg(m_backend.port()).toUtf8());
        // With a good reply waiting, a request that got through would succeed and could not pass
        // for a refusal.
        m_backend.setReply(QStringLiteral("/api/legal"), Reply::json(QJsonObject{}));
        const auto outcome = post();
        const auto error = outcome.errorAs<DomainError>();
        QVERIFY(error);
        QCOMPARE(error->code(), pvx::BackendRequest::insecureRootCode);
        // Gives a request sent late the time to arrive before the count is read.
        QTest::qWait(100);
        QCOMPARE(m_backend.requestCount(), 0);
    }
};

PVX_GUILESS_TEST_MAIN(TestPostBackendJSON)

} // namespace tst_PostBackendJSON

#include "tst_PostBackendJSON.moc"
