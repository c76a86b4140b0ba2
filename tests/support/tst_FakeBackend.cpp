/*
 * Checks FakeBackend over real loopback connections: the tests script answers for paths, send
 * requests, and compare both what the client got and what the server recorded. Requests go through
 * a QNetworkAccessManager, or through a bare QTcpSocket where the manager would hide the bytes on
 * the wire. init() makes a new client and server before each test row, so scripted replies and
 * request counts start from nothing. send() starts a request, finish() runs an event loop until it
 * ends, and answerOf() reads the outcome; fetch() joins the three.
 */
#include "support/FakeBackend.h"
#include "support/TestMain.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QtTest>

#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_FakeBackend {

using pvx::test::FakeBackend;
using Reply = FakeBackend::Reply;

namespace {

// The outcome of one request, copied out of the reply. A default Answer is also what fetch()
// returns on a timeout, so only `error` tells that case from a dropped connection: both have
// status 0 and no body.
struct Answer
{
    int status = 0;  // 0: no HTTP answer at all
    QByteArray body;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
};

// Text in the form an audio upload takes: base64 turns 3 bytes into 4 characters, so 3145728 raw
// bytes become 4194304 characters. The fixed seed gives the same text for the same size, so a
// failure can be repeated.
QByteArray base64Audio(qsizetype rawBytes)
{
    // Random bytes: a lost, doubled or reordered chunk changes the content, not just the size.
    QRandomGenerator random(20240611);
    // Rounded up to whole 32-bit words: 5 bytes need 2 words. The byte count passed below then
    // leaves out the 3 bytes too many.
    QList<quint32> words((rawBytes + 3) / 4);
    random.fillRange(words.data(), words.size());
    return QByteArray(reinterpret_cast<const char *>(words.constData()), rawBytes).toBase64();
}

}  // namespace

// Qt Test calls the private slots one by one. A slot ending in _data supplies the rows for the
// slot of the same name, which then runs once per row, with init() before and cleanup() after it.
class TestFakeBackend : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void scriptedReplyComesBack_data();
    void scriptedReplyComesBack();
    void jsonReplyIsCompact_data();
    void jsonReplyIsCompact();
    void recordsWhatArrived_data();
    void recordsWhatArrived();
    void oneShotRepliesComeFirstThenTheSteadyOneThenTheDefault();
    void slotOnRequestReceivedCanScriptThatAnswer();
    void delayedReplyArrivesLater();
    void clientThatGivesUpIsStillRecorded();
    void droppedConnectionIsANetworkError_data();
    void droppedConnectionIsANetworkError();
    void oneShotDropIsHiddenByTheClientsResend();
    void bodyEndsWithTheConnection_data();
    void bodyEndsWithTheConnection();
    void largeBodiesTravelWhole_data();
    void largeBodiesTravelWhole();
    void answersWithoutBodyKeepTheConnectionInStep();
    void shapedAnswersGoOutAsScripted_data();
    void shapedAnswersGoOutAsScripted();
    void endlessBodyKeepsComingWhileTheClientReads();
    void twoServersGetDifferentPorts();

private:
    QNetworkReply *send(const QByteArray &method, const QUrl &url, const QByteArray &body = {},
                        const QList<QPair<QByteArray, QByteArray>> &headers = {});
    static bool finish(QNetworkReply *reply, int timeoutMs = 15000);
    static Answer answerOf(QNetworkReply *reply);
    Answer fetch(const QByteArray &method, const QUrl &url, const QByteArray &body = {});

    // Also the parent of the replies that send() returns, so a test must not use a reply after
    // cleanup().
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::unique_ptr<FakeBackend> m_backend;
};

// If the server cannot start, the failed QVERIFY makes Qt Test skip the test function instead of
// running it without a server.
void TestFakeBackend::init()
{
    m_network = std::make_unique<QNetworkAccessManager>();
    // A proxy from the environment must never see loopback test traffic.
    m_network->setProxy(QNetworkProxy::NoProxy);
    // A new server has no scripts and no recorded requests, which exact checks such as
    // requestCount() == 1 rely on.
    m_backend = std::make_unique<FakeBackend>();
    QVERIFY(m_backend->start());
}

void TestFakeBackend::cleanup()
{
    // The client goes first, taking its replies and connections with it, so no request is still
    // running when the server is destroyed.
    m_network.reset();
    m_backend.reset();
}

// Starts a request and returns at once; the caller waits with finish(). `body` is sent only by the
// last branch, which also serves POST, PUT and PATCH. For GET, HEAD and DELETE it is ignored.
QNetworkReply *TestFakeBackend::send(const QByteArray &method, const QUrl &url, const QByteArray &body,
                                     const QList<QPair<QByteArray, QByteArray>> &headers)
{
    QNetworkRequest request(url);
    for (const auto &header : headers)
        request.setRawHeader(header.first, header.second);
    QNetworkReply *reply = nullptr;
    if (method == "GET")
        reply = m_network->get(request);
    else if (method == "HEAD")
        reply = m_network->head(request);
    else if (method == "DELETE")
        reply = m_network->deleteResource(request);
    else
        reply = m_network->sendCustomRequest(request, method, body);
    // Owned by the manager, which goes in cleanup(); deleting replies earlier is not needed.
    reply->setParent(m_network.get());
    return reply;
}

// Waits until the reply has finished or the timeout has passed. False means the reply is still
// running; it is not aborted here.
bool TestFakeBackend::finish(QNetworkReply *reply, int timeoutMs)
{
    // Not QTest::qWaitFor: its 10 ms naps between rounds throttle large transfers.
    if (reply->isFinished())
        return true;
    // A finished reply does not emit finished() a second time, so without the early return above
    // this loop would sit out the whole timeout.
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(timeoutMs);
    loop.exec();
    // Asks the reply itself, since the loop ends the same way for either signal.
    return reply->isFinished();
}

// Meant for a finished reply. readAll() empties the reply's buffer, so a second call would give an
// empty body.
Answer TestFakeBackend::answerOf(QNetworkReply *reply)
{
    Answer answer;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // The attribute is missing when the connection closed before a status line came, which becomes
    // 0.
    answer.status = status.isValid() ? status.toInt() : 0;
    answer.body = reply->readAll();
    answer.error = reply->error();
    return answer;
}

// For tests that need only status, body and error; those that look at headers or timing use send()
// and finish() themselves. A timeout yields a default Answer with NoError, so callers have to
// check the status or the body too.
Answer TestFakeBackend::fetch(const QByteArray &method, const QUrl &url, const QByteArray &body)
{
    QNetworkReply *reply = send(method, url, body);
    if (!finish(reply))
        return {};
    return answerOf(reply);
}

// Each row pairs a scripted reply with what the client must see. An empty extraName means that the
// row has no extra header to check.
void TestFakeBackend::scriptedReplyComesBack_data()
{
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("extraName");
    QTest::addColumn<QByteArray>("extraValue");

    // QJsonObject keeps its keys sorted, so the expected text has "text" before "tokens" however
    // the object was written.
    QTest::newRow("json object") << Reply::json(QJsonObject{{"text", "Szia"}, {"tokens", 3}}) << 200
                                 << QByteArray(R"({"text":"Szia","tokens":3})") << QByteArray("application/json")
                                 << QByteArray() << QByteArray();
    QTest::newRow("text with its own type and status")
        << Reply::text("<p>ok</p>", 201, "text/html; charset=utf-8") << 201 << QByteArray("<p>ok</p>")
        << QByteArray("text/html; charset=utf-8") << QByteArray() << QByteArray();
    QTest::newRow("json error") << Reply::json(QJsonObject{{"error", "bad key"}}, 401) << 401
                                << QByteArray(R"({"error":"bad key"})") << QByteArray("application/json")
                                << QByteArray() << QByteArray();
    // No type is given here, so the row also pins text/plain as the one that text() sets.
    QTest::newRow("status without a standard name") << Reply::text("busy", 529) << 529 << QByteArray("busy")
                                                    << QByteArray("text/plain") << QByteArray() << QByteArray();

    // Two headers are scripted, but only Retry-After is compared.
    Reply limited = Reply::json(QJsonObject{{"error", "slow down"}}, 429);
    limited.headers = {{"Retry-After", "7"}, {"X-Request-Id", "req-42"}};
    QTest::newRow("extra headers") << limited << 429 << QByteArray(R"({"error":"slow down"})")
                                   << QByteArray("application/json") << QByteArray("Retry-After") << QByteArray("7");

    // rawHeader() gives an empty value for a missing header, so the empty expectation means that
    // no type was sent.
    Reply untyped = Reply::text("raw bytes");
    untyped.contentType.clear();
    QTest::newRow("no content type") << untyped << 200 << QByteArray("raw bytes") << QByteArray() << QByteArray()
                                     << QByteArray();

    // text() has already set text/plain, and the entry in the extra headers must replace it. Were
    // both sent, the client would join the two values and the comparison would fail.
    Reply retyped = Reply::text("a,b");
    retyped.headers = {{"Content-Type", "text/csv"}};
    QTest::newRow("content type from the extra headers")
        << retyped << 200 << QByteArray("a,b") << QByteArray("text/csv") << QByteArray("Content-Type")
        << QByteArray("text/csv");
}

// Sends a POST to the scripted path and compares status, body and headers as the client parsed
// them.
void TestFakeBackend::scriptedReplyComesBack()
{
    QFETCH(Reply, reply);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, extraName);
    QFETCH(QByteArray, extraValue);

    m_backend->setReply("/api/claude", reply);
    QNetworkReply *networkReply = send("POST", m_backend->url("/api/claude"), "{}");
    QVERIFY(finish(networkReply));

    QCOMPARE(networkReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), status);
    QCOMPARE(networkReply->readAll(), body);
    QCOMPARE(networkReply->rawHeader("Content-Type"), contentType);
    // None of the rows scripts a length, so the server has to work it out from the body: "busy"
    // must announce 4.
    QCOMPARE(networkReply->rawHeader("Content-Length"), QByteArray::number(body.size()));
    if (!extraName.isEmpty())
        QCOMPARE(networkReply->rawHeader(extraName), extraValue);
}

// The top level of a QJsonDocument is an object or an array, so the bare string, number, boolean
// and null rows show that json() copes with values a document cannot hold directly.
void TestFakeBackend::jsonReplyIsCompact_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("object") << QJsonValue(QJsonObject{{"a", QJsonArray{1, 2}}, {"b", "x y"}})
                            << QByteArray(R"({"a":[1,2],"b":"x y"})");
    QTest::newRow("array") << QJsonValue(QJsonArray{1, "two", QJsonValue::Null}) << QByteArray(R"([1,"two",null])");
    QTest::newRow("string") << QJsonValue(QStringLiteral("say \"hi\"")) << QByteArray(R"("say \"hi\"")");
    QTest::newRow("number") << QJsonValue(1.5) << QByteArray("1.5");
    QTest::newRow("boolean") << QJsonValue(false) << QByteArray("false");
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << QByteArray("null");
}

// Looks at the Reply value alone, without sending anything.
void TestFakeBackend::jsonReplyIsCompact()
{
    QFETCH(QJsonValue, value);
    QFETCH(QByteArray, body);

    const Reply reply = Reply::json(value, 202);
    QCOMPARE(reply.body, body);
    // 202 differs from the usual 200, so this shows that the argument is used. The checks after it
    // pin the fields left alone: no delay and no drop.
    QCOMPARE(reply.status, 202);
    QCOMPARE(reply.contentType, QByteArray("application/json"));
    QCOMPARE(reply.delayMs, 0);
    QVERIFY(!reply.dropConnection);
}

// The method sent and the method recorded are separate columns because they differ in the last
// row.
void TestFakeBackend::recordsWhatArrived_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("recordedMethod");

    QTest::newRow("GET with a query") << QByteArray("GET") << QStringLiteral("/api/models")
                                      << QStringLiteral("lang=hu&q=a%20b") << QByteArray() << QByteArray("GET");
    QTest::newRow("POST with JSON") << QByteArray("POST") << QStringLiteral("/api/claude") << QString()
                                    << QByteArray(R"({"model":"m","max_tokens":5,"stream":false})")
                                    << QByteArray("POST");
    QTest::newRow("PUT with text") << QByteArray("PUT") << QStringLiteral("/api/files/7") << QString()
                                   << QByteArray("plain words") << QByteArray("PUT");
    QTest::newRow("PATCH with JSON") << QByteArray("PATCH") << QStringLiteral("/api/settings")
                                     << QStringLiteral("dry=1") << QByteArray(R"({"theme":"dark"})")
                                     << QByteArray("PATCH");
    QTest::newRow("DELETE") << QByteArray("DELETE") << QStringLiteral("/api/files/7") << QString() << QByteArray()
                            << QByteArray("DELETE");
    QTest::newRow("OPTIONS") << QByteArray("OPTIONS") << QStringLiteral("/api/tts") << QString() << QByteArray()
                             << QByteArray("OPTIONS");
    // Qt HttpServer 6.4 has no name for methods outside its short list.
    QTest::newRow("method Qt HttpServer does not name")
        << QByteArray("PROPFIND") << QStringLiteral("/dav") << QString() << QByteArray() << QByteArray("UNKNOWN");
}

// Nothing is scripted, so the client gets a 404, yet the request must be recorded in full.
void TestFakeBackend::recordsWhatArrived()
{
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QString, query);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, recordedMethod);

    // Has to be in place before the request is sent, or the emission could be missed.
    QSignalSpy received(m_backend.get(), &FakeBackend::requestReceived);
    QUrl url = m_backend->url(path);
    url.setQuery(query);
    QNetworkReply *reply =
        send(method, url, body,
             {{"X-Client-Id", "abc-123"}, {"Authorization", "Bearer test-key"}, {"Content-Type", "application/json"}});
    QVERIFY(finish(reply));
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);  // nothing scripted

    // The path alone is the key: the row with a query is still counted under /api/models.
    QCOMPARE(m_backend->requestCount(), 1);
    QCOMPARE(m_backend->requestCount(path), 1);
    QCOMPARE(m_backend->requests(path).size(), 1);
    QVERIFY(m_backend->requests(QStringLiteral("/elsewhere")).isEmpty());

    const FakeBackend::Request request = m_backend->lastRequest();
    QCOMPARE(request.method, recordedMethod);
    QCOMPARE(request.path, path);
    // Compared in encoded form, so that a%20b must come through as it was sent and not as a plain
    // space.
    QCOMPARE(request.query.toString(QUrl::FullyEncoded), query);
    QCOMPARE(request.body, body);
    // For a body such as "plain words" both sides are empty objects. The next check keeps the JSON
    // rows from passing in the same way, with empty equal to empty.
    QCOMPARE(request.json(), QJsonDocument::fromJson(body).object());
    if (!body.isEmpty() && body.startsWith('{'))
        QVERIFY(!request.json().isEmpty());

    // Header names are matched without regard to case; the spelling on the wire is kept.
    QCOMPARE(request.header("x-client-id"), QByteArray("abc-123"));
    QCOMPARE(request.header("AUTHORIZATION"), QByteArray("Bearer test-key"));
    QVERIFY(request.hasHeader("X-CLIENT-ID"));
    QVERIFY(!request.hasHeader("X-Missing"));
    QVERIFY(request.header("X-Missing").isEmpty());
    // header() ignores case and so cannot show the spelling; the recorded list is searched for the
    // exact name instead.
    bool spelledAsSent = false;
    for (const auto &header : request.headers)
        spelledAsSent = spelledAsSent || header.first == "X-Client-Id";
    QVERIFY(spelledAsSent);
    if (!body.isEmpty())
        QCOMPARE(request.header("Content-Length"), QByteArray::number(body.size()));

    // One request gives one signal, and its argument carries the same request that the record
    // holds.
    QCOMPARE(received.size(), 1);
    const auto signalled = received.at(0).at(0).value<FakeBackend::Request>();
    QCOMPARE(signalled.path, path);
    QCOMPARE(signalled.body, body);
}

// Pins how an answer is chosen for a path: queued replies in the order they were added, then the
// one from setReply(), then the default. Calling setReply() after enqueueReply() does not push the
// queued ones aside.
void TestFakeBackend::oneShotRepliesComeFirstThenTheSteadyOneThenTheDefault()
{
    m_backend->enqueueReply("/api/q", Reply::text("first", 201));
    m_backend->enqueueReply("/api/q", Reply::text("second", 202));
    m_backend->setReply("/api/q", Reply::text("steady"));
    m_backend->enqueueReply("/api/once", Reply::text("once"));

    // The order of the entries matters, because a queued reply is used up by the request it
    // answers. /api/once therefore gives 200 the first time and 404 the second.
    const QList<QPair<QString, QPair<int, QByteArray>>> expected = {
        {"/api/q", {201, "first"}},  {"/api/q", {202, "second"}},
        {"/api/q", {200, "steady"}}, {"/api/q?page=2", {200, "steady"}},  // the query is not part of the match
        {"/api/q/sub", {404, ""}},                                        // nor is a longer path
        {"/api/Q", {404, ""}},       {"/api/once", {200, "once"}},
        {"/api/once", {404, ""}},
    };
    for (const auto &[path, answer] : expected) {
        const Answer got = fetch("GET", m_backend->url(path));
        QCOMPARE(got.status, answer.first);
        QCOMPARE(got.body, answer.second);
    }
    // Four of the eight requests count here: three plain ones and the one with ?page=2. /api/q/sub
    // and /api/Q are paths of their own.
    QCOMPARE(m_backend->requestCount("/api/q"), 4);
    QCOMPARE(m_backend->requestCount("/api/once"), 2);
    QCOMPARE(m_backend->requestCount(), int(expected.size()));

    // A new default answers only paths without a script, so /api/q still gives its steady reply.
    m_backend->setDefaultReply(Reply::text("teapot", 418));
    QCOMPARE(fetch("GET", m_backend->url("/api/other")).status, 418);
    QCOMPARE(fetch("GET", m_backend->url("/api/q")).body, QByteArray("steady"));

    // After clear() a 404 with no body proves three things at once: the queued reply, the steady
    // reply and the 418 default are all gone.
    m_backend->enqueueReply("/api/q", Reply::text("never used"));
    m_backend->clear();
    QCOMPARE(m_backend->requestCount(), 0);
    QVERIFY(m_backend->requests().isEmpty());
    const Answer afterClear = fetch("GET", m_backend->url("/api/q"));
    QCOMPARE(afterClear.status, 404);
    QVERIFY(afterClear.body.isEmpty());
    // Recording goes on after clear(), counting from zero.
    QCOMPARE(m_backend->requestCount(), 1);
}

// Works only if the server emits requestReceived before it looks up the answer. Otherwise this
// path, which has no script when the request arrives, would get the default 404.
void TestFakeBackend::slotOnRequestReceivedCanScriptThatAnswer()
{
    // The connection ends when cleanup() destroys the server, so the slot does not reach into
    // later tests.
    connect(m_backend.get(), &FakeBackend::requestReceived, this, [this](const FakeBackend::Request &request) {
        m_backend->setReply(request.path, Reply::text("echo " + request.header("X-Echo")));
    });
    QNetworkReply *reply = send("GET", m_backend->url("/echo"), {}, {{"X-Echo", "hello"}});
    QVERIFY(finish(reply));
    QCOMPARE(reply->readAll(), QByteArray("echo hello"));
}

// Checks that the delay holds back the answer but not the recording of the request.
void TestFakeBackend::delayedReplyArrivesLater()
{
    Reply slow = Reply::text("late");
    slow.delayMs = 1500;
    m_backend->setReply("/api/slow", slow);

    QElapsedTimer clock;
    clock.start();
    QNetworkReply *reply = send("POST", m_backend->url("/api/slow"), "x");
    // The request is on record while its answer is still pending.
    QVERIFY(m_backend->waitForRequests(1));
    // Checked at once and again 300 ms later, both well inside the scripted 1500 ms.
    QVERIFY(!reply->isFinished());
    QTest::qWait(300);
    QVERIFY(!reply->isFinished());

    QVERIFY(finish(reply, 30000));
    // The bound is 500 ms below the scripted delay, which leaves room for a timer that fires a
    // little early. The 30 s limit above does the same for a slow machine.
    QVERIFY(clock.elapsed() >= 1000);
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    QCOMPARE(reply->readAll(), QByteArray("late"));
}

// A client that aborts must neither lose the record of its request nor upset the server when the
// answer falls due.
void TestFakeBackend::clientThatGivesUpIsStillRecorded()
{
    Reply slow = Reply::text("too late");
    slow.delayMs = 800;
    m_backend->setReply("/api/slow", slow);
    m_backend->setReply("/api/fast", Reply::text("quick"));

    QNetworkReply *reply = send("POST", m_backend->url("/api/slow"), R"({"q":1})");
    // Without this wait the abort could come before the request has reached the server, and there
    // would be nothing on record.
    QVERIFY(m_backend->waitForRequests(1));
    reply->abort();
    // abort() finishes the reply before it returns, so no event loop is needed here.
    QVERIFY(reply->isFinished());
    QCOMPARE(reply->error(), QNetworkReply::OperationCanceledError);
    QCOMPARE(m_backend->lastRequest().json().value("q").toInt(), 1);

    // Let the late answer meet the closed connection; the server must shrug it off.
    QTest::qWait(1300);
    // The 1300 ms wait has gone past the 800 ms delay, so the late answer has already fallen due
    // when this request goes out.
    const Answer next = fetch("GET", m_backend->url("/api/fast"));
    QCOMPARE(next.status, 200);
    QCOMPARE(next.body, QByteArray("quick"));
    // Still one: an aborted request is not sent again.
    QCOMPARE(m_backend->requestCount("/api/slow"), 1);
}

void TestFakeBackend::droppedConnectionIsANetworkError_data()
{
    QTest::addColumn<int>("delayMs");
    QTest::newRow("at once") << 0;
    QTest::newRow("after a delay") << 300;
}

// The drop is set as the steady reply and not queued, because the manager may resend after a close
// without an answer. The second attempt has to be dropped as well for the error to reach the
// caller.
void TestFakeBackend::droppedConnectionIsANetworkError()
{
    QFETCH(int, delayMs);
    Reply drop = Reply::dropped();
    drop.delayMs = delayMs;
    m_backend->setReply("/api/tts", drop);

    const Answer answer = fetch("POST", m_backend->url("/api/tts"), R"({"text":"hi"})");
    // The error is what rules out a timeout, for which fetch() would return NoError with the same
    // status 0 and empty body.
    QCOMPARE(answer.error, QNetworkReply::RemoteHostClosedError);
    QCOMPARE(answer.status, 0);
    QVERIFY(answer.body.isEmpty());
    // At least one and not exactly one, because a resend is recorded too.
    QVERIFY(m_backend->requestCount("/api/tts") >= 1);
    QCOMPARE(m_backend->lastRequest().json().value("text").toString(), QStringLiteral("hi"));

    // The server keeps serving after dropping a connection.
    m_backend->setReply("/api/tts", Reply::text("back"));
    QCOMPARE(fetch("POST", m_backend->url("/api/tts"), "{}").body, QByteArray("back"));
}

void TestFakeBackend::oneShotDropIsHiddenByTheClientsResend()
{
    // Pins the client behaviour the header warns about: the manager resends once on a connection
    // that closed before any answer, so a single enqueued drop never reaches the caller.
    m_backend->enqueueReply("/api/tts", Reply::dropped());
    // Answers the resend, once the queued drop has been used up by the first attempt.
    m_backend->setReply("/api/tts", Reply::text("fine"));
    const Answer answer = fetch("POST", m_backend->url("/api/tts"), "{}");
    QCOMPARE(answer.error, QNetworkReply::NoError);
    QCOMPARE(answer.body, QByteArray("fine"));
    // One fetch, two recorded requests: the dropped one and its resend.
    QCOMPARE(m_backend->requestCount("/api/tts"), 2);
}

// Two replies whose body ends only because the connection closes: one announces no length, the
// other more than it sends.
void TestFakeBackend::bodyEndsWithTheConnection_data()
{
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<qint64>("announced");  // -1: no Content-Length

    // 300 * 1024 is 307200 bytes, so the second row announces 614400.
    const QByteArray body(300 * 1024, 'x');
    QTest::newRow("without a length") << Reply::withoutLength(body) << qint64(-1);
    // All of `body` goes out, but twice as much is announced.
    Reply announcedMore = Reply::text(body, 200, "application/octet-stream");
    announcedMore.announcedLength = body.size() * 2;
    // Without the close the client would go on waiting for the 307200 bytes that never come.
    announcedMore.ending = Reply::Ending::close;
    QTest::newRow("cut off") << announcedMore << qint64(body.size() * 2);
}

// Shows what a client gets from such replies: a 200, the announced length if there was one, and
// every byte that was sent.
void TestFakeBackend::bodyEndsWithTheConnection()
{
    QFETCH(Reply, reply);
    QFETCH(qint64, announced);
    m_backend->setReply("/db.gz", reply);

    QNetworkReply *networkReply = send("GET", m_backend->url("/db.gz"));
    QVERIFY(finish(networkReply));
    QCOMPARE(networkReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    const QVariant length = networkReply->header(QNetworkRequest::ContentLengthHeader);
    // A missing Content-Length is turned into -1 to match the column.
    QCOMPARE(length.isValid() ? length.toLongLong() : qint64(-1), announced);
    // Every byte sent arrived, and no more.
    QCOMPARE(networkReply->readAll(), reply.body);
    if (announced < 0) {
        QCOMPARE(networkReply->error(), QNetworkReply::NoError);
    } else {
        // Qt 6.4 usually reports the early close, but now and then finishes such a reply without an
        // error when the last bytes and the close arrive together: a client that must not take a
        // cut-off body for a whole one compares what it got with the Content-Length.
        QVERIFY(networkReply->error() == QNetworkReply::RemoteHostClosedError
                || networkReply->error() == QNetworkReply::NoError);
    }

    // The server keeps serving afterwards.
    m_backend->setReply("/db.gz", Reply::text("next"));
    QCOMPARE(fetch("GET", m_backend->url("/db.gz")).body, QByteArray("next"));
}

// In base64 the two sizes grow to 4 MiB and 16 MiB of text, far more than one read from a socket
// delivers.
void TestFakeBackend::largeBodiesTravelWhole_data()
{
    QTest::addColumn<qsizetype>("rawBytes");
    QTest::newRow("3 MB of audio") << qsizetype(3) * 1024 * 1024;
    QTest::newRow("12 MB of audio") << qsizetype(12) * 1024 * 1024;
}

// Sends a large body in each direction within one exchange and compares both in full, on the
// client's side and in the server's record.
void TestFakeBackend::largeBodiesTravelWhole()
{
    QFETCH(qsizetype, rawBytes);
    const QByteArray audio = base64Audio(rawBytes);
    const QByteArray upload = QJsonDocument(QJsonObject{{"audio", QString::fromLatin1(audio)}, {"format", "m4a"}})
                                  .toJson(QJsonDocument::Compact);
    // Spoken audio comes back just as large.
    const QByteArray download = base64Audio(rawBytes / 2);
    // Half the raw size: in the first row 1572864 bytes, which become 2097152 characters.
    m_backend->setReply("/api/transcribe", Reply::text(download, 200, "audio/mp4"));

    QNetworkReply *reply = send("POST", m_backend->url("/api/transcribe"), upload);
    QVERIFY(finish(reply, 60000));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    const QByteArray received = reply->readAll();
    // The size is compared first, so a failure tells lost or doubled bytes apart from changed
    // ones.
    QCOMPARE(received.size(), download.size());
    QVERIFY(received == download);

    const FakeBackend::Request request = m_backend->lastRequest();
    QCOMPARE(request.body.size(), upload.size());
    QVERIFY(request.body == upload);
    QCOMPARE(request.header("Content-Length"), QByteArray::number(upload.size()));
    // Parsing the recorded body and taking the audio out again shows that it is still valid JSON.
    QVERIFY(request.json().value("audio").toString().toLatin1() == audio);
}

void TestFakeBackend::answersWithoutBodyKeepTheConnectionInStep()
{
    // A body after a HEAD or a 204 would be taken as the start of the next answer on the same
    // connection. The manager quietly skips such bytes, so one raw connection shows what is sent.
    m_backend->setReply("/a", Reply::text("alpha"));
    m_backend->setReply("/empty", Reply::text("ignored", 204));
    m_backend->setReply("/b", Reply::text("bravo"));

    QTcpSocket socket;
    QByteArray transcript;
    connect(&socket, &QTcpSocket::readyRead, this, [&] { transcript += socket.readAll(); });
    socket.connectToHost(QHostAddress::LocalHost, m_backend->port());
    QVERIFY(QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::ConnectedState; }));

    // Writes one request and runs the event loop until `answered` holds. The next request is sent
    // only after that, so the answers follow one another in the transcript.
    const auto ask = [&](const QByteArray &line, auto answered) {
        socket.write(line + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        return QTest::qWaitFor(answered);
    };
    // A blank line ends a head. With no body after it, that is the whole answer, so one blank line
    // means HEAD is done and two mean /empty is done too.
    QVERIFY(ask("HEAD /a", [&] { return transcript.count("\r\n\r\n") == 1; }));
    QVERIFY(ask("GET /empty", [&] { return transcript.count("\r\n\r\n") == 2; }));
    // This answer has a body, so the wait is for its last bytes and not for a third blank line.
    QVERIFY(ask("GET /b", [&] { return transcript.endsWith("bravo"); }));

    QList<QByteArray> parts;
    // Cuts the transcript at its blank lines. Three heads give four parts: the heads of /a, /empty
    // and /b, then "bravo". Had the HEAD answer carried its body, the second part would begin with
    // "alpha" and the check for HTTP/1.1 204 would fail.
    for (qsizetype from = 0;;) {
        const qsizetype end = transcript.indexOf("\r\n\r\n", from);
        parts.append(transcript.mid(from, end < 0 ? -1 : end - from));
        if (end < 0)
            break;
        // Steps over the four characters of the blank line.
        from = end + 4;
    }
    QCOMPARE(parts.size(), 4);
    QVERIFY2(parts[0].startsWith("HTTP/1.1 200"), parts[0].constData());
    QVERIFY(parts[0].contains("Content-Length: 5"));  // HEAD announces the length it would get
    QVERIFY2(parts[1].startsWith("HTTP/1.1 204"), parts[1].constData());
    QVERIFY(!parts[1].contains("Content-Length"));
    QVERIFY2(parts[2].startsWith("HTTP/1.1 200"), parts[2].constData());
    QCOMPARE(parts[3], QByteArray("bravo"));

    // The record has to agree with the wire: three requests in the order sent, with HEAD kept as
    // HEAD.
    const auto recorded = m_backend->requests();
    QCOMPARE(recorded.size(), 3);
    QCOMPARE(recorded[0].method, QByteArray("HEAD"));
    QCOMPARE(recorded[1].path, QStringLiteral("/empty"));
    QCOMPARE(recorded[2].path, QStringLiteral("/b"));
}

// Each row gives a reply and the exact bytes it must put on the wire, including chunk framing,
// which an HTTP client would strip.
void TestFakeBackend::shapedAnswersGoOutAsScripted_data()
{
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<QByteArray>("header");  // a line the head must hold
    QTest::addColumn<QByteArray>("body");    // the bytes after the head, exactly
    QTest::addColumn<bool>("closes");        // whether the server ends the connection afterwards

    // What oversized() has to generate: "ab" repeated 50000 times. The unit divides 100000 evenly,
    // so no part of it is left over at the end.
    QByteArray repeated;
    while (repeated.size() < 100000)
        repeated += "ab";
    // The same generated body, this time with its start put off by a delay.
    Reply slowOversized = Reply::oversized(100000, "ab");
    slowOversized.delayMs = 50;

    QTest::newRow("trickled") << Reply::trickled("abc", 20) << QByteArray("Content-Length: 3") << QByteArray("abc")
                              << false;
    // One chunk with its size in front, then the chunk of size 0 and a blank line that end a
    // chunked body.
    QTest::newRow("chunked") << Reply::chunkedBody("hello") << QByteArray("Transfer-Encoding: chunked")
                             << QByteArray("5\r\nhello\r\n0\r\n\r\n") << false;
    QTest::newRow("oversized, generated")
        << Reply::oversized(100000, "ab") << QByteArray("Content-Length: 100000") << repeated << false;
    QTest::newRow("oversized after a delay")
        << slowOversized << QByteArray("Content-Length: 100000") << repeated << false;
    // Ten bytes are announced and four are sent, so only the close tells the client that no more
    // will come.
    QTest::newRow("cut off") << Reply::cutOff("0123456789", 4) << QByteArray("Content-Length: 10") << QByteArray("0123")
                             << true;
    // The chunk of four bytes is complete, but the closing chunk of size 0 is missing, which marks
    // the body as cut off.
    QTest::newRow("chunked, cut off") << Reply::cutOff("0123456789", 4, true)
                                      << QByteArray("Transfer-Encoding: chunked") << QByteArray("4\r\n0123\r\n")
                                      << true;
    // The first six of the ten bytes go out under status 500 before the connection ends.
    QTest::newRow("dropped mid-reply") << Reply::droppedMidReply("0123456789", 6, 500)
                                       << QByteArray("HTTP/1.1 500 Internal Server Error") << QByteArray("012345")
                                       << true;
    // Sets by hand what cutOff() sets up in one call: 99 bytes announced, 5 sent, then a close.
    Reply announced = Reply::text("short");
    announced.announcedLength = 99;
    announced.ending = Reply::Ending::close;
    QTest::newRow("announced length") << announced << QByteArray("Content-Length: 99") << QByteArray("short") << true;
}

void TestFakeBackend::shapedAnswersGoOutAsScripted()
{
    // One raw connection shows what goes over the wire, free of any client's reading of it.
    QFETCH(Reply, reply);
    QFETCH(QByteArray, header);
    QFETCH(QByteArray, body);
    QFETCH(bool, closes);
    m_backend->setReply("/shaped", reply);

    QTcpSocket socket;
    QByteArray transcript;
    connect(&socket, &QTcpSocket::readyRead, this, [&] { transcript += socket.readAll(); });
    socket.connectToHost(QHostAddress::LocalHost, m_backend->port());
    QVERIFY(QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::ConnectedState; }));
    socket.write("GET /shaped HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");

    // Works on the transcript as it stands at the time of the call, and gives nothing until the
    // head is complete.
    const auto bodyOf = [&] {
        const qsizetype end = transcript.indexOf("\r\n\r\n");
        return end < 0 ? QByteArray() : transcript.mid(end + 4);
    };
    // The end shows in two ways. A closing server is waited for by the socket's state; otherwise
    // the wait is for enough bytes. Surplus bytes also satisfy >=, and those already received then
    // fail the size check below.
    if (closes)
        QVERIFY(QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::UnconnectedState; }, 10000));
    else
        QVERIFY(QTest::qWaitFor([&] { return bodyOf().size() >= body.size(); }, 10000));
    // Picks up anything still in the socket's buffer, such as bytes that came together with the
    // close.
    transcript += socket.readAll();

    const QByteArray head = transcript.left(transcript.indexOf("\r\n\r\n"));
    QVERIFY2(head.contains(header), head.constData());
    QCOMPARE(bodyOf().size(), body.size());
    QVERIFY(bodyOf() == body);
    // Holds for both kinds of row: a reply that should close has done so, and after the others the
    // connection is still open.
    QCOMPARE(socket.state() == QAbstractSocket::ConnectedState, !closes);
    // A bare socket does not resend as the manager does, so the count is exactly one even for a
    // reply that was cut off.
    QCOMPARE(m_backend->requestCount("/shaped"), 1);
}

// A body without an end can be tested only while it runs: the test takes a good amount of it,
// checks that the reply is still open, and breaks it off.
void TestFakeBackend::endlessBodyKeepsComingWhileTheClientReads()
{
    m_backend->setReply("/endless", Reply::endlessBody("xyz"));
    QNetworkReply *endless = send("GET", m_backend->url("/endless"));
    QByteArray received;
    // Takes the data out as it arrives, so the client keeps making room for more.
    connect(endless, &QNetworkReply::readyRead, this, [&] { received += endless->readAll(); });
    // Waits for more than 2097152 bytes, so the three-byte unit must have been repeated about
    // 700000 times.
    QVERIFY(QTest::qWaitFor([&] { return received.size() > 2 * 1024 * 1024; }, 20000));
    QVERIFY(!endless->isFinished());
    QVERIFY(received.startsWith("xyzxyzxyz"));
    // Breaks off the transfer from the client's side; the request after it shows that the server
    // survives that.
    endless->abort();
    m_backend->setReply("/after", Reply::text("still serving"));
    QCOMPARE(fetch("GET", m_backend->url("/after")).body, QByteArray("still serving"));
}

// Two servers running side by side must share neither port, scripts nor records.
void TestFakeBackend::twoServersGetDifferentPorts()
{
    FakeBackend other;
    QVERIFY(other.start());
    QVERIFY(m_backend->port() != 0);
    QVERIFY(other.port() != 0);
    QVERIFY(other.port() != m_backend->port());
    // Pins the form of the address: root() has no slash at the end, and url() puts the path
    // straight after it.
    QCOMPARE(other.root(), QStringLiteral("http://127.0.0.1:%1").arg(other.port()));
    QCOMPARE(other.url("/api/tts"), QUrl(QStringLiteral("http://127.0.0.1:%1/api/tts").arg(other.port())));

    // The same path gets a different answer on each server, so a script shared between them would
    // show up in the bodies.
    other.setReply("/api/tts", Reply::text("other"));
    m_backend->setReply("/api/tts", Reply::text("mine"));
    QCOMPARE(fetch("GET", other.url("/api/tts")).body, QByteArray("other"));
    QCOMPARE(fetch("GET", m_backend->url("/api/tts")).body, QByteArray("mine"));
    QCOMPARE(other.requestCount(), 1);
    QCOMPARE(m_backend->requestCount(), 1);

    // Nothing more is coming, so waiting gives up after its timeout.
    QVERIFY(!other.waitForRequests(2, 100));
}

// Registers the class as tst_FakeBackend, after this file's name, and runs it under a
// QCoreApplication, whose event handling the sockets and timers here depend on.
PVX_GUILESS_TEST_MAIN(TestFakeBackend)

} // namespace tst_FakeBackend

#include "tst_FakeBackend.moc"
