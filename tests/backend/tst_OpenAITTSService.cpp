/*
 * Sends speech requests from the service to a fake backend and checks both directions: the headers
 * and JSON that arrive there, and the audio or error that comes back. Each case sets the reply for
 * the speech path, calls speak() and looks at the outcome, which holds a value or an error of a
 * certain type. The backend, the service and the shared session outlive a single case, so init()
 * resets the backend and the session before each one. Status errors, undecodable audio and network
 * failures are told apart by error type and kind.
 */
#include "BackendTestSupport.h"
#include "backend/ConsentManager.h"
#include "backend/OpenAITTSService.h"
#include "backend/SessionManager.h"
#include "common/OpenAIError.h"
#include "support/TestKeyring.h"
#include "support/TestMain.h"

#include <QJsonDocument>
#include <QRandomGenerator>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_OpenAITTSService {

using namespace std::chrono_literals;
using pvx::NetworkError;
using pvx::OpenAIError;
using pvx::test::FakeBackend;
using pvx::test::outcomeOf;
using Reply = FakeBackend::Reply;
using Limits = pvx::BackendRequest::Limits;

class TestOpenAITTSService : public QObject
{
    Q_OBJECT

private:
    FakeBackend m_backend;
    pvx::OpenAITTSService m_service;

    // Voice and speed are fixed here because the cases vary only the text and the reply; the
    // request test expects these same two values in the JSON.
    pvx::test::Outcome<QByteArray> speak(const QString &text = QStringLiteral("Jó napot!"))
    {
        return outcomeOf(m_service.synthesize(text, QStringLiteral("alloy"), 1.25));
    }

private Q_SLOTS:
    // Runs once before all cases. The keychain service gets a name of its own so that entries made
    // by this test stay apart from those of other programs and tests.
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        pvx::test::useBackend(m_backend);
        pvx::ConsentManager::setKeychainServiceForTesting(
            pvx::test::uniqueKeychainService(QStringLiteral("tst_OpenAITTSService")));
    }

    // Without the session reset, a token obtained in one case would still be sent in the next, and
    // the check for a missing token would depend on the order of the cases.
    void init()
    {
        m_backend.clear();
        pvx::SessionManager::shared().resetForTesting();
    }

    void requestHasItsExactShapeAndAudioComesBackUnchanged()
    {
        // The session reply must be in place before startSession() asks for it; its token is the
        // one expected in the header of the speech request further down.
        m_backend.setReply(QStringLiteral("/api/session/start"), Reply::json(QJsonObject{{"token", "tok-1"}}));
        QCoro::waitFor(pvx::SessionManager::shared().startSession(QStringLiteral("d"), QStringLiteral("macos")));
        // Binary audio with bytes that are not UTF-8 and a NUL: nothing may decode or trim it.
        QByteArray audio("ID3\x04\x00\x00\xff\xfb\x90\x00", 10);
        // The ten fixed bytes are followed by 4096 random ones, so a conversion to text or a cut
        // at a NUL would almost surely change the result.
        for (int i = 0; i < 4096; ++i)
            audio.append(char(QRandomGenerator::global()->bounded(256)));
        m_backend.setReply(QStringLiteral("/api/tts"), Reply::text(audio, 200, "audio/mpeg"));
        // Installed after the session has started, so the list of recorded limits holds the speech
        // request alone.
        pvx::test::LimitsRecorder timeouts;
        timeouts.install(5s);

        // The outer spaces, the line feed, the quotes and the emoji must all reach the backend:
        // the text is expected in the JSON untrimmed.
        const QString text = QStringLiteral("  Tisztelt Bíróság!\n\"Idézet\" 😀  ");
        const auto outcome = speak(text);
        QVERIFY(outcome.value);
        QCOMPARE(*outcome.value, audio);

        const FakeBackend::Request request = m_backend.lastRequest();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, QStringLiteral("/api/tts"));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
        QVERIFY(request.hasHeader("X-Device-Id"));
        QCOMPARE(request.header("X-Session-Token"), QByteArray("tok-1"));
        // The whole object is compared, so an additional key fails the test just as a missing one
        // does. The speed 1.25 has an exact binary form and survives the way through JSON
        // unchanged.
        const QJsonObject expected{
            {"model", "gpt-4o-mini-tts"}, {"input", text}, {"voice", "alloy"}, {"format", "mp3"}, {"speed", 1.25},
        };
        QCOMPARE(request.json(), expected);
        // These are the limits the service asked for, not the 5 seconds installed above for the
        // run. Exactly one entry also means that one request was made.
        QCOMPARE(timeouts.requested, (QList<Limits>{{60s, 600s, 64 * 1024 * 1024}}));
    }

    void noTokenBeforeTheSessionStarted()
    {
        m_backend.setReply(QStringLiteral("/api/tts"), Reply::text(pvx::test::mp3Frames(2), 200, "audio/mpeg"));
        QVERIFY(speak().value);
        QVERIFY(!m_backend.lastRequest().hasHeader("X-Session-Token"));
    }

    // Covers both edges of the success range: 200, 201 and 299 deliver the body, 300 is already an
    // error. An empty body with status 200 counts as success and gives empty audio.
    void statusTable_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");  // null: the body comes back as audio

        const QByteArray audio = pvx::test::mp3Frames(3);
        QTest::newRow("200") << 200 << audio << QString();
        QTest::newRow("201") << 201 << audio << QString();
        QTest::newRow("299") << 299 << audio << QString();
        QTest::newRow("200 empty") << 200 << QByteArray() << QString();
        QTest::newRow("300") << 300 << QByteArray("moved") << "OpenAI HTTP 300: moved";
        QTest::newRow("429 json") << 429 << QByteArray("{\"error\":\"rate\"}")
                                  << "OpenAI HTTP 429: {\"error\":\"rate\"}";
        QTest::newRow("500 empty") << 500 << QByteArray() << "OpenAI HTTP 500: ";
        // The two bytes are not valid UTF-8, so the description has a placeholder instead of the
        // body. The empty body in the row above is valid text and leaves nothing after the colon.
        QTest::newRow("502 not UTF-8") << 502 << QByteArray("\xc3\x28", 2) << "OpenAI HTTP 502: <no body>";
    }

    void statusTable()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        // The content type is deliberately not an audio type; rows with a success status still
        // expect their body back, so the type does not decide.
        m_backend.setReply(QStringLiteral("/api/tts"), Reply::text(body, status, "application/octet-stream"));
        const auto outcome = speak();
        // The test is for null, not for empty: only a default constructed QString in the table
        // marks a success row.
        if (error.isNull()) {
            QVERIFY(outcome.value);
            QCOMPARE(*outcome.value, body);
            return;
        }
        const auto failure = outcome.errorAs<OpenAIError>();
        QVERIFY(failure);
        QCOMPARE(failure->kind(), OpenAIError::Kind::badStatus);
        QCOMPARE(failure->code(), status);
        QCOMPARE(failure->description(), error);
    }

    // The sample starts with an ID3 tag of 15 bytes, followed by frames of 417 bytes. Four frames
    // make 15 + 4 * 417 = 1683 bytes, and the rows cut that at chosen places. A tag without frames
    // is accepted, as is a trailing ID3v1 tag of 3 + 125 = 128 bytes.
    void successBodyMustBeWholeMP3_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");  // null: the body comes back as audio

        const QByteArray frames = pvx::test::mp3Frames(4);
        const QByteArray bare = frames.mid(15);  // without the ID3 tag: starts at a frame sync
        QTest::newRow("frames behind an ID3 tag") << frames << QString();
        QTest::newRow("bare frames") << bare << QString();
        QTest::newRow("frames and an ID3v1 tag") << frames + "TAG" + QByteArray(125, ' ') << QString();
        QTest::newRow("a lone ID3 tag") << frames.left(15) << QString();
        QTest::newRow("JSON error object")
            << QByteArray("{\"error\":{\"message\":\"quota\"}}") << "OpenAI decode error: The reply is not MP3 audio";
        QTest::newRow("HTML page") << QByteArray("<!DOCTYPE html><html><body>Bad gateway</body></html>")
                                   << "OpenAI decode error: The reply is not MP3 audio";
        // 1583 bytes are left, and the last frame starts at 15 + 3 * 417 = 1266, so the cut falls
        // inside it.
        QTest::newRow("cut inside the last frame")
            << frames.chopped(100) << "OpenAI decode error: The MP3 audio is cut short";
        // Keeps the tag, one whole frame and two bytes of the next frame's header.
        QTest::newRow("cut inside a frame header")
            << frames.left(15 + 417 + 2) << "OpenAI decode error: The MP3 audio is cut short";
        QTest::newRow("cut inside the ID3 tag") << frames.left(12) << "OpenAI decode error: The MP3 audio is cut short";
    }

    void successBodyMustBeWholeMP3()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        m_backend.setReply(QStringLiteral("/api/tts"), Reply::text(body, 200, "audio/mpeg"));
        const auto outcome = speak();
        if (error.isNull()) {
            QVERIFY(outcome.value);
            QCOMPARE(*outcome.value, body);
            return;
        }
        const auto failure = outcome.errorAs<OpenAIError>();
        QVERIFY(failure);
        // The status was 200, so the fault is reported as a decoding error, unlike the badStatus
        // kind in the status table.
        QCOMPARE(failure->kind(), OpenAIError::Kind::decoding);
        QCOMPARE(failure->description(), error);
    }

    // The reply comes after 1500 ms against a limit of 150 ms. The wide gap keeps the result
    // stable on a slow machine, and the error must arrive as a NetworkError, not wrapped in an
    // OpenAIError.
    void timeoutIsTheNetworksError()
    {
        pvx::test::LimitsRecorder timeouts;
        timeouts.install(150ms);
        Reply slow = Reply::text(pvx::test::mp3Frames(1), 200, "audio/mpeg");
        slow.delayMs = 1500;
        m_backend.setReply(QStringLiteral("/api/tts"), slow);
        const auto error = speak().errorAs<NetworkError>();
        QVERIFY(error);
        QVERIFY(error->isTimeout());
    }

    void droppedConnectionIsTheNetworksError()
    {
        m_backend.setReply(QStringLiteral("/api/tts"), Reply::dropped());
        const auto outcome = speak();
        QVERIFY(!outcome.value);
        QVERIFY(outcome.errorAs<NetworkError>());
    }
};

PVX_GUILESS_TEST_MAIN(TestOpenAITTSService)

} // namespace tst_OpenAITTSService

#include "tst_OpenAITTSService.moc"
