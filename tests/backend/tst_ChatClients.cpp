/*
 * Runs the two chat clients against a loopback backend and checks both directions: the JSON,
 * headers and limits they send, and the text or error they make of a reply. A test sets the reply
 * for a route, calls claude() or openAI(), which block until the task ends and keep its result or
 * exception in an Outcome, and then looks at that or at the backend's last request. The backend
 * and the shared session outlive a single test, so init() clears both. The last tests cover
 * extractJSONObject(), which needs no backend.
 */
#include "BackendTestSupport.h"
#include "ChatReplies.h"
#include "backend/ChatClients.h"
#include "backend/ConsentManager.h"
#include "backend/PostBackendJSON.h"
#include "backend/SessionManager.h"
#include "support/TestKeyring.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QJsonDocument>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_ChatClients {

using namespace std::chrono_literals;
using pvx::DomainError;
using pvx::NetworkError;
using pvx::test::FakeBackend;
using pvx::test::outcomeOf;
using Reply = FakeBackend::Reply;
using Limits = pvx::BackendRequest::Limits;

class TestChatClients : public QObject
{
    Q_OBJECT

private:
    FakeBackend m_backend;

    // The arguments are fixed, so the request test can compare the whole body with literals; 1200
    // comes back there as max_tokens.
    pvx::test::Outcome<QString> claude()
    {
        return outcomeOf(pvx::callClaude(QStringLiteral("Te jogász vagy."), QStringLiteral("Mi a tényállás?"), 1200));
    }

    // The last argument names the model, which claude() does not pass; the request test expects it
    // back unchanged.
    pvx::test::Outcome<QString> openAI()
    {
        return outcomeOf(pvx::callOpenAI(QStringLiteral("Rendszer"), QStringLiteral("Felhasználó"), 4000,
                                         QStringLiteral("gpt-4o-mini")));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // useBackend() copies the backend's root into the environment once, so the backend has to
        // be started before it.
        QVERIFY(m_backend.start());
        pvx::test::useBackend(m_backend);
        pvx::ConsentManager::setKeychainServiceForTesting(
            pvx::test::uniqueKeychainService(QStringLiteral("tst_ChatClients")));
    }

    void init()
    {
        m_backend.clear();
        // A token left by an earlier test would add X-Session-Token to later requests, and the
        // OpenAI test expects that header to be absent.
        pvx::SessionManager::shared().resetForTesting();
    }

    void claudeRequestHasItsExactShape()
    {
        m_backend.setReply(QStringLiteral("/api/session/start"), Reply::json(QJsonObject{{"token", "tok"}}));
        // Gives the shared session the token "tok", which the chat request must then carry in
        // X-Session-Token.
        QCoro::waitFor(pvx::SessionManager::shared().startSession(QStringLiteral("d"), QStringLiteral("macos")));
        m_backend.setReply(QStringLiteral("/api/claude"), Reply::text(pvx::test::claudeReply("ok")));
        pvx::test::LimitsRecorder timeouts;
        // Installed only after the session has started, so that the recorded list holds the limits
        // of the chat call alone. The recorder notes what the client asked for before it puts 5 s
        // in its place.
        timeouts.install(5s);

        QCOMPARE(claude().value, std::optional<QString>(QStringLiteral("ok")));
        const FakeBackend::Request request = m_backend.lastRequest();
        QCOMPARE(request.path, QStringLiteral("/api/claude"));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
        QVERIFY(request.hasHeader("X-Device-Id"));
        QCOMPARE(request.header("X-Session-Token"), QByteArray("tok"));
        // Comparing whole objects ignores the order of the keys but fails on a missing, additional
        // or differently typed one.
        const QJsonObject expected{
            {"model", "claude-sonnet-4-6"},
            {"max_tokens", 1200},
            {"system", "Te jogász vagy."},
            {"messages", QJsonArray{QJsonObject{{"role", "user"}, {"content", "Mi a tényállás?"}}}},
        };
        QCOMPARE(request.json(), expected);
        // One entry means the limits were asked for once: 300 s idle, 600 s in all, and a body of
        // at most 4 * 1024 * 1024 = 4194304 bytes.
        QCOMPARE(timeouts.requested, (QList<Limits>{{300s, 600s, 4 * 1024 * 1024}}));
    }

    void claudeReplyDecoding_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");  // null: the decoding fails

        // Whitespace is cut at both ends only: "\n  Válasz \t\n" becomes "Válasz".
        QTest::newRow("first text item, trimmed") << pvx::test::claudeReply("\n  Válasz \t\n") << "Válasz";
        // A reply without any text item is a valid, empty answer and not an error.
        QTest::newRow("empty content") << QByteArray("{\"content\":[],\"stop_reason\":\"end_turn\"}") << "";
        QTest::newRow("other types only") << pvx::test::claudeItems({{"thinking", "hmm"}, {"tool_use", "x"}}) << "";
        QTest::newRow("text after another type")
            << pvx::test::claudeItems({{"thinking", "hmm"}, {"text", " A "}}) << "A";
        // The search ends at the first item of type text, even a blank one: "  \n " is trimmed to
        // an empty string and "later" is not used.
        QTest::newRow("blank first text wins") << pvx::test::claudeItems({{"text", "  \n "}, {"text", "later"}}) << "";
        QTest::newRow("type is case-sensitive") << pvx::test::claudeItems({{"Text", "no"}}) << "";
        QTest::newRow("no stop_reason") << QByteArray("{\"content\":[{\"type\":\"text\",\"text\":\"x\"}]}") << "x";
        // A null stop_reason counts as a missing one, while a number in its place, further down,
        // makes the decoding fail.
        QTest::newRow("null stop_reason") << QByteArray("{\"content\":[],\"stop_reason\":null}") << "";
        // Fails although an item of this type would be passed over: text is required of it too.
        // The tool_use item above has one and decodes.
        QTest::newRow("item without text") << QByteArray("{\"content\":[{\"type\":\"tool_use\"}]}") << QString();
        QTest::newRow("text not a string") << QByteArray("{\"content\":[{\"type\":\"text\",\"text\":5}]}") << QString();
        QTest::newRow("content missing") << QByteArray("{\"stop_reason\":\"end_turn\"}") << QString();
        QTest::newRow("content null") << QByteArray("{\"content\":null}") << QString();
        QTest::newRow("stop_reason a number") << QByteArray("{\"content\":[],\"stop_reason\":1}") << QString();
        QTest::newRow("not json") << QByteArray("<html>ok</html>") << QString();
    }

    void claudeReplyDecoding()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        m_backend.setReply(QStringLiteral("/api/claude"), Reply::text(body, 200, "application/json"));
        const auto outcome = claude();
        // Tells a null string, which stands for a failure, from an empty one, which is a valid
        // answer. isEmpty() would mix the two up.
        if (text.isNull()) {
            const auto error = outcome.errorAs<DomainError>();
            QVERIFY(error);
            QCOMPARE(error->domain(), pvx::replyDecodingDomain);
        } else {
            QVERIFY(outcome.value);
            QCOMPARE(*outcome.value, text);
        }
    }

    void claudeStatusErrors_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");

        // 201 is an error even with a well-formed reply as its body, and that body goes into the
        // message whole.
        QTest::newRow("201") << 201 << pvx::test::claudeReply("x")
                             << QStringLiteral("Claude API hiba (201): ")
                + QString::fromUtf8(pvx::test::claudeReply("x"));
        QTest::newRow("500 html") << 500 << QByteArray("<html><body>Bad Gateway</body></html>")
                                  << "Claude API hiba (500): <html><body>Bad Gateway</body></html>";
        QTest::newRow("429 empty") << 429 << QByteArray() << "Claude API hiba (429): ";
        // The bytes FF FE are not valid UTF-8, so a fixed text takes the place of the body. An
        // empty body is valid, which is why the 429 message simply ends after the colon.
        QTest::newRow("503 not UTF-8") << 503 << QByteArray("\xff\xfe", 2) << "Claude API hiba (503): Ismeretlen hiba";
    }

    void claudeStatusErrors()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        m_backend.setReply(QStringLiteral("/api/claude"), Reply::text(body, status, "text/html"));
        const auto error = claude().errorAs<DomainError>();
        QVERIFY(error);
        QCOMPARE(error->domain(), QStringLiteral("ClaudeAPI"));
        // The HTTP status doubles as the code of the error, so a caller need not parse the
        // message.
        QCOMPARE(error->code(), status);
        QCOMPARE(error->description(), message);
    }

    // Failures below HTTP must arrive as NetworkError, not rewrapped in the ClaudeAPI domain that
    // bad statuses get.
    void claudeTransportFailuresPassUnchanged()
    {
        m_backend.setReply(QStringLiteral("/api/claude"), Reply::dropped());
        const auto dropped = claude().errorAs<NetworkError>();
        QVERIFY(dropped);
        QCOMPARE(dropped->code(), QNetworkReply::RemoteHostClosedError);

        pvx::test::LimitsRecorder timeouts;
        // The reply is held back for 3000 ms, twenty times this limit, so the client gives up
        // first. The dropped connection above was tested before the recorder existed and ran under
        // the client's own limits.
        timeouts.install(150ms);
        // The body would decode without trouble, so only the delay can make this call fail.
        Reply slow = Reply::text(pvx::test::claudeReply("late"));
        slow.delayMs = 3000;
        m_backend.setReply(QStringLiteral("/api/claude"), slow);
        const auto late = claude().errorAs<NetworkError>();
        QVERIFY(late);
        QVERIFY(late->isTimeout());
    }

    void openAIRequestHasItsExactShape()
    {
        m_backend.setReply(QStringLiteral("/api/legal"), Reply::text(pvx::test::openAIReply({"ok"})));
        pvx::test::LimitsRecorder timeouts;
        timeouts.install(5s);
        QCOMPARE(openAI().value, std::optional<QString>(QStringLiteral("ok")));

        const FakeBackend::Request request = m_backend.lastRequest();
        QCOMPARE(request.path, QStringLiteral("/api/legal"));
        QVERIFY(!request.hasHeader("X-Session-Token"));  // no session in this run
        const QJsonObject body = request.json();
        QCOMPARE(body.value("model").toString(), QStringLiteral("gpt-4o-mini"));
        QCOMPARE(body.value("max_tokens").toInt(), 4000);
        QVERIFY(body.value("temperature").isDouble());
        QCOMPARE(body.value("temperature").toDouble(), 0.0);
        const QJsonArray expectedMessages{
            QJsonObject{{"role", "system"}, {"content", "Rendszer"}},
            QJsonObject{{"role", "user"}, {"content", "Felhasználó"}},
        };
        QCOMPARE(body.value("messages").toArray(), expectedMessages);
        // Model, max_tokens, temperature and messages are the four keys; the count catches any
        // addition, since this body is not compared as a whole.
        QCOMPARE(body.size(), 4);
        QCOMPARE(timeouts.requested, (QList<Limits>{{300s, 600s, 4 * 1024 * 1024}}));
    }

    void openAIReplyDecoding_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");  // null: the decoding fails

        // Only the first choice is returned. Its content is JSON in a string and stays text; just
        // the whitespace around it goes.
        QTest::newRow("first choice, trimmed") << pvx::test::openAIReply({"\n {\"a\":1} \n", "second"}) << "{\"a\":1}";
        QTest::newRow("no choices") << QByteArray("{\"choices\":[]}") << "";
        // Null is not taken for an empty answer, unlike an empty list of choices.
        QTest::newRow("content null") << QByteArray("{\"choices\":[{\"message\":{\"content\":null}}]}") << QString();
        QTest::newRow("message missing") << QByteArray("{\"choices\":[{\"index\":0}]}") << QString();
        // The first choice alone would give "a", but all choices are decoded before one is taken,
        // so a broken later one fails the reply.
        QTest::newRow("a later choice is broken")
            << QByteArray("{\"choices\":[{\"message\":{\"content\":\"a\"}},{\"message\":{}}]}") << QString();
        QTest::newRow("choices missing") << QByteArray("{\"id\":\"x\"}") << QString();
        QTest::newRow("extra keys ignored") << QByteArray(
            "{\"id\":\"x\",\"choices\":[{\"index\":0,\"message\":{\"role\":\"assistant\",\"content\":\"kész\"}}]}")
                                            << "kész";
    }

    void openAIReplyDecoding()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        m_backend.setReply(QStringLiteral("/api/legal"), Reply::text(body, 200, "application/json"));
        const auto outcome = openAI();
        if (text.isNull()) {
            const auto error = outcome.errorAs<DomainError>();
            QVERIFY(error);
            QCOMPARE(error->domain(), pvx::replyDecodingDomain);
        } else {
            QVERIFY(outcome.value);
            QCOMPARE(*outcome.value, text);
        }
    }

    // Here the body "quota" is the description as it stands, without the prefix and status that
    // the Claude client puts in front.
    void openAIStatusErrorsAreTheBackendsOwn()
    {
        m_backend.setReply(QStringLiteral("/api/legal"), Reply::text("quota", 402));
        const auto error = openAI().errorAs<pvx::BackendStatusError>();
        QVERIFY(error);
        QCOMPARE(error->domain(), QStringLiteral("OpenAIHTTP"));
        QCOMPARE(error->code(), 402);
        QCOMPARE(error->description(), QStringLiteral("quota"));
    }

    void extractJSONObject_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");

        QTest::newRow("fenced json") << "```json\n{\"a\": 1}\n```"
                                     << "{\"a\": 1}";
        QTest::newRow("fenced without tag") << "```\n{\"a\": 1}\n```"
                                            << "{\"a\": 1}";
        QTest::newRow("prose around") << "Íme:\n{\"a\": {\"b\": [1, {\"c\": 2}]}}\nKész."
                                      << "{\"a\": {\"b\": [1, {\"c\": 2}]}}";
        // The cut runs from the first opening brace to the last closing one without pairing them,
        // so only "x " and " w" are lost and the text between the two objects stays.
        QTest::newRow("nested braces keep the outermost") << "x {\"a\": {\"b\": {}}} y {\"z\": 0} w"
                                                          << "{\"a\": {\"b\": {}}} y {\"z\": 0}";
        QTest::newRow("no braces, trimmed") << "  \n nincs objektum \n"
                                            << "nincs objektum";
        // The last closing brace comes before the first opening one, so there is no range to cut
        // and the input is only trimmed.
        QTest::newRow("closing before opening") << "  } fordítva { "
                                                << "} fordítva {";
        QTest::newRow("only an opening brace") << "{ félbe"
                                               << "{ félbe";
        QTest::newRow("fence without a line feed") << "```{\"a\":1}```"
                                                   << "{\"a\":1}";
        // Without braces the fence lines themselves are removed, whatever tag the opening one has.
        QTest::newRow("fence, no braces") << "```text\nsima szöveg\n```"
                                          << "sima szöveg";
        // Fence lines that end in CRLF are not recognised, so the text comes back whole. With
        // braces, as in the next row, the cut makes up for it.
        QTest::newRow("CRLF keeps the fence lines") << "```json\r\nnincs\r\n```"
                                                    << "```json\r\nnincs\r\n```";
        QTest::newRow("CRLF still cuts the object") << "```json\r\n{\"a\":1}\r\n```"
                                                    << "{\"a\":1}";
        QTest::newRow("empty") << ""
                               << "";
        // A fence on one side only does no harm, because the braces decide what is kept.
        QTest::newRow("closing fence only") << "{\"a\":1}\n```"
                                            << "{\"a\":1}";
        QTest::newRow("opening fence, text after") << "```json\nelőtte {\"a\":1} utána"
                                                   << "{\"a\":1}";
    }

    void extractJSONObject()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(pvx::extractJSONObject(input), expected);
    }
};

PVX_GUILESS_TEST_MAIN(TestChatClients)

} // namespace tst_ChatClients

#include "tst_ChatClients.moc"
