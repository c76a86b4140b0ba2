/*
 * Runs the shared SessionManager against a local fake HTTP server and checks which replies leave
 * it holding a session token. A test scripts the reply for the start path, blocks in start() until
 * the call is over, then looks at the recorded request or at sessionToken(). Failures reach the
 * caller of start() only as an absent token, so that is what the failing cases look for. The
 * manager is one object for the whole process, so init() has to empty it before each test.
 */
#include "BackendTestSupport.h"
#include "backend/SessionManager.h"
#include "support/TestMain.h"

#include <QJsonDocument>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_SessionManager {

using namespace std::chrono_literals;
using pvx::SessionManager;
using pvx::test::FakeBackend;
using Reply = FakeBackend::Reply;
using Limits = pvx::BackendRequest::Limits;

class TestSessionManager : public QObject
{
    Q_OBJECT

private:
    FakeBackend m_backend;
    const QString m_path = QStringLiteral("/api/session/start");

    // Blocks on the coroutine while the event loop keeps running, so the token state is settled
    // when this returns and can be read on the next line.
    void start(const QString &deviceId = QStringLiteral("DEV-1"))
    {
        QCoro::waitFor(SessionManager::shared().startSession(deviceId, QStringLiteral("macos")));
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_backend.start()); }

    // Runs before every test and every data row. The backend is selected again each time because
    // two tests point PARLAVOX_BACKEND_ROOT elsewhere, and the reset keeps a token from one row
    // out of the next, where no token may be expected.
    void init()
    {
        pvx::test::useBackend(m_backend);
        m_backend.clear();
        SessionManager::shared().resetForTesting();
    }

    void requestCarriesOnlyTheIdentityAndContentType()
    {
        m_backend.setReply(m_path, Reply::json(QJsonObject{{"token", "t"}}));
        start(QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF"));
        QCOMPARE(m_backend.requestCount(m_path), 1);
        const FakeBackend::Request request = m_backend.lastRequest();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
        QVERIFY(!request.hasHeader("X-Device-Id"));
        QVERIFY(!request.hasHeader("X-Session-Token"));
        // Comparing the whole object also rejects extra members, and the id must arrive with its
        // capitals and dashes unchanged.
        const QJsonObject expected{{"device_id", "6F9619FF-8B86-D011-B42D-00C04FC964FF"}, {"platform", "macos"}};
        QCOMPARE(request.json(), expected);
    }

    // Only status 200 counts, so 201 with a good body yields nothing. One member that is not a
    // string spoils the whole object: {"token":"t","ttl":3600} gives no token although the token
    // itself is fine.
    void tokenComesFromAnObjectOfStringsWithStatus200_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("token");  // null: no token

        QTest::newRow("token") << 200 << QByteArray("{\"token\":\"abc\"}") << QStringLiteral("abc");
        QTest::newRow("both: token wins")
            << 200 << QByteArray("{\"session_token\":\"s\",\"token\":\"t\"}") << QStringLiteral("t");
        QTest::newRow("session_token only")
            << 200 << QByteArray("{\"session_token\":\"s\",\"expires\":\"never\"}") << QStringLiteral("s");
        QTest::newRow("empty token counts") << 200 << QByteArray("{\"token\":\"\"}") << QStringLiteral("");
        QTest::newRow("numeric member beside") << 200 << QByteArray("{\"token\":\"t\",\"ttl\":3600}") << QString();
        QTest::newRow("null member beside") << 200 << QByteArray("{\"token\":\"t\",\"user\":null}") << QString();
        QTest::newRow("numeric token") << 200 << QByteArray("{\"token\":42}") << QString();
        QTest::newRow("neither member") << 200 << QByteArray("{\"status\":\"ok\"}") << QString();
        QTest::newRow("array") << 200 << QByteArray("[\"token\"]") << QString();
        QTest::newRow("not json") << 200 << QByteArray("token=abc") << QString();
        QTest::newRow("201 with token") << 201 << QByteArray("{\"token\":\"t\"}") << QString();
        QTest::newRow("204") << 204 << QByteArray() << QString();
        QTest::newRow("401") << 401 << QByteArray("{\"token\":\"t\"}") << QString();
    }

    void tokenComesFromAnObjectOfStringsWithStatus200()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, token);
        m_backend.setReply(m_path, Reply::text(body, status, "application/json"));
        start();
        const std::optional<QString> held = SessionManager::shared().sessionToken();
        // Null and empty differ here: QString() expects no token, while QStringLiteral("") is not
        // null and expects a held, empty one.
        if (token.isNull()) {
            QCOMPARE(held, std::nullopt);
        } else {
            QVERIFY(held);
            QCOMPARE(*held, token);
        }
    }

    void givesUpAfterItsTimeoutWithoutAToken()
    {
        pvx::test::LimitsRecorder timeouts;
        // The wait really used is 150 ms, far below the 3000 ms delay of the reply, while the
        // recorder keeps the limits that were asked for: 10 s, 10 s and 65536 bytes.
        timeouts.install(150ms);
        Reply slow = Reply::json(QJsonObject{{"token", "late"}});
        slow.delayMs = 3000;
        m_backend.setReply(m_path, slow);
        start();
        QCOMPARE(SessionManager::shared().sessionToken(), std::nullopt);
        QCOMPARE(timeouts.requested, (QList<Limits>{{10s, 10s, 64 * 1024}}));
    }

    void droppedConnectionOrNoServerLeavesNoToken()
    {
        m_backend.setReply(m_path, Reply::dropped());
        start();
        QCOMPARE(SessionManager::shared().sessionToken(), std::nullopt);

        qputenv("PARLAVOX_BACKEND_ROOT", "http://127.0.0.1:9");  // nothing listens there
        start();
        QCOMPARE(SessionManager::shared().sessionToken(), std::nullopt);
    }

    void insecureAddressIsNeverContacted()
    {
        // The port is that of the running fake server, so a request sent despite the plain http
        // address would be counted.
        qputenv("PARLAVOX_BACKEND_ROOT", QStringLiteral("http://localhost:%1").arg(m_backend.port()).toUtf8());
        m_backend.setReply(m_path, Reply::json(QJsonObject{{"token", "t"}}));
        // Must come before start(). Qt Test also fails the test if the expected warning never
        // appears.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("session not started.*https")));
        start();
        // Gives a stray request time to arrive before the count is read.
        QTest::qWait(100);
        QCOMPARE(m_backend.requestCount(), 0);
        QCOMPARE(SessionManager::shared().sessionToken(), std::nullopt);
    }

    // Four threads poll the token while this one sets it. The token is 4096 equal characters, so a
    // partly written value would differ from it in length or content.
    void readersOnOtherThreadsSeeNoTokenOrTheWholeToken()
    {
        const QString token = QString(4096, QLatin1Char('k'));
        m_backend.setReply(m_path, Reply::json(QJsonObject{{"token", token}}));
        std::atomic<bool> stop{false};
        std::atomic<int> torn{0};
        std::atomic<int> seen{0};
        QList<QThread *> readers;
        for (int i = 0; i < 4; ++i) {
            readers.append(QThread::create([&] {
                while (!stop) {
                    const std::optional<QString> held = SessionManager::shared().sessionToken();
                    if (held) {
                        ++seen;
                        if (*held != token)
                            ++torn;
                    }
                }
            }));
            readers.last()->start();
        }
        start();
        // Without this wait the readers might stop before seeing a token, and torn would be 0 with
        // nothing compared.
        QTRY_VERIFY(seen > 0);
        stop = true;
        for (QThread *reader : readers) {
            QVERIFY(reader->wait(5000));
            delete reader;
        }
        QCOMPARE(torn.load(), 0);
    }
};

PVX_GUILESS_TEST_MAIN(TestSessionManager)

} // namespace tst_SessionManager

#include "tst_SessionManager.moc"
