// Every backend client against the faults a server or the network can produce mid-reply: each call
// must end, within its limits, in the error that names what went wrong, and never in a result.

#include "BackendTestSupport.h"
#include "ChatReplies.h"
#include "backend/ChatClients.h"
#include "backend/ConsentManager.h"
#include "backend/OpenAITTSService.h"
#include "backend/OpenAITranslationService.h"
#include "backend/PostBackendJSON.h"
#include "backend/ReplyTooLargeError.h"
#include "backend/SessionManager.h"
#include "backend/TranscriptionService.h"
#include "common/AppPaths.h"
#include "common/OpenAIError.h"
#include "support/TestKeyring.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <atomic>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_ReplyFaults {

using namespace std::chrono_literals;
using pvx::BackendRequest;
using pvx::DomainError;
using pvx::NetworkError;
using pvx::OpenAIError;
using pvx::test::FakeBackend;
using Reply = FakeBackend::Reply;

namespace {

enum class Client { claude, openAIChat, speech, transcription, translation, session };

enum class Fault {
    trickle,         // one byte every 50 ms: never idle, never done
    endlessBody,     // a chunked body without end
    oversizedBody,   // a Content-Length over the route's limit
    truncatedBody,   // fewer bytes than the Content-Length, then the server closes
    cutChunkedBody,  // a chunked body whose last chunk never comes
    status400,
    status407,
    status418,
    droppedMidReply,  // half the body, then the connection is aborted
    hugeErrorBody,    // a 500 whose body is a megabyte of text
};

struct Route
{
    QString name;
    QString path;
    QByteArray goodBody;  // what a sound reply would carry
    qint64 maxBodyBytes;  // the route's own size limit
};

Route routeOf(Client client)
{
    const QByteArray transcript =
        QJsonDocument(QJsonObject{{"text", QStringLiteral("A bíróság a keresetet elutasítja.")}})
            .toJson(QJsonDocument::Compact);
    switch (client) {
    case Client::claude:
        return {"claude", "/api/claude", pvx::test::claudeReply("Rendben."), BackendRequest::maxJSONReplyBytes};
    case Client::openAIChat:
        return {"openAI chat", "/api/legal", pvx::test::openAIReply({"Rendben."}), BackendRequest::maxJSONReplyBytes};
    case Client::speech:
        return {"speech", "/api/tts", pvx::test::mp3Frames(12), BackendRequest::maxAudioReplyBytes};
    case Client::transcription:
        return {"transcription", "/api/transcribe", transcript, BackendRequest::maxJSONReplyBytes};
    case Client::translation:
        return {"translation", "/api/translate", pvx::test::openAIReply({"The claim is dismissed."}),
                BackendRequest::maxJSONReplyBytes};
    case Client::session:
        return {"session start", "/api/session/start", QByteArray("{\"token\":\"tok-7\"}"),
                pvx::SessionManager::maxReplyBytes};
    }
    return {};
}

// The statuses Qt turns into transport error codes, with a body of their own.
QByteArray refusalBody(int status)
{
    return QStringLiteral("Kérés elutasítva (%1)").arg(status).toUtf8();
}

Reply scripted(Fault fault, const Route &route)
{
    const QByteArray &body = route.goodBody;
    switch (fault) {
    case Fault::trickle: {
        // Long enough that trickling it takes far longer than any deadline of the test.
        QByteArray padded = body;
        if (padded.size() < 400)
            padded += QByteArray(400 - padded.size(), ' ');
        return Reply::trickled(padded, 50);
    }
    case Fault::endlessBody:
        return Reply::endlessBody(body);
    case Fault::oversizedBody:
        return Reply::oversized(route.maxBodyBytes + 1, body);
    case Fault::truncatedBody:
        return Reply::cutOff(body, body.size() / 2);
    case Fault::cutChunkedBody:
        return Reply::cutOff(body, body.size() / 2 + 7, true);
    case Fault::status400:
        return Reply::text(refusalBody(400), 400, "text/plain; charset=utf-8");
    case Fault::status407:
        return Reply::text(refusalBody(407), 407, "text/plain; charset=utf-8");
    case Fault::status418:
        return Reply::text(refusalBody(418), 418, "text/plain; charset=utf-8");
    case Fault::droppedMidReply:
        return Reply::droppedMidReply(body, body.size() / 2);
    case Fault::hugeErrorBody:
        // 23 bytes repeated: the 4 KB mark falls inside an "á", which must not be split.
        return Reply::oversized(1024 * 1024, QStringLiteral("Váratlan szerverhiba. ").toUtf8(), 500);
    }
    return {};
}

// What a call ended in, reduced to what the table compares.
struct Ending
{
    QString kind;  // "result", "timeout", "too large", "connection lost", "decoding", "status", "gave up", "no token"
    QString description;
    int code = 0;
    qint64 limit = 0;
};

template<typename T>
Ending endingOf(const pvx::test::Outcome<T> &outcome)
{
    if (!outcome.error)
        return {QStringLiteral("result")};
    try {
        std::rethrow_exception(outcome.error);
    } catch (const pvx::ReplyTooLargeError &e) {
        return {QStringLiteral("too large"), e.description(), 0, e.limitBytes()};
    } catch (const NetworkError &e) {
        if (e.isTimeout())
            return {QStringLiteral("timeout"), e.description()};
        if (e.code() == QNetworkReply::RemoteHostClosedError)
            return {QStringLiteral("connection lost"), e.description()};
        return {QStringLiteral("network error %1").arg(int(e.code())), e.description()};
    } catch (const OpenAIError &e) {
        if (e.kind() == OpenAIError::Kind::badStatus)
            return {QStringLiteral("status"), e.description(), e.code()};
        return {QStringLiteral("decoding"), e.description()};
    } catch (const DomainError &e) {
        if (e.domain() == pvx::claudeAPIDomain || e.domain() == pvx::openAIHTTPDomain)
            return {QStringLiteral("status"), e.description(), e.code()};
        if (e.domain() == pvx::replyDecodingDomain)
            return {QStringLiteral("decoding"), e.description()};
        if (e.domain() == DomainError::appDomain && e.code() == pvx::OpenAITranslationService::timeoutErrorCode)
            return {QStringLiteral("gave up"), e.description()};
        return {QStringLiteral("%1 %2").arg(e.domain()).arg(e.code()), e.description()};
    } catch (const pvx::Error &e) {
        return {QStringLiteral("other"), e.description()};
    }
}

// A server that answers every request with an endless chunked body of 1 MiB chunks, written as
// fast as the connection takes them, on a thread of its own: the pace of a server on the same
// machine, which the test's event loop cannot slow down. It counts what it could send; a client
// that stops reading holds the sender back once the connection's buffers are full.
class FastStreamServer
{
public:
    FastStreamServer()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
            || ::listen(m_listener, 8) != 0
            || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }

    ~FastStreamServer()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_listener >= 0)
            ::close(m_listener);
    }

    quint16 port() const { return m_port; }
    qint64 bytesSent() const { return m_sent; }
    int connections() const { return m_connections; }

private:
    void serve()
    {
        while (!m_stop) {
            pollfd waiting{m_listener, POLLIN, 0};
            if (::poll(&waiting, 1, 50) <= 0)
                continue;
            const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0)
                continue;
            ++m_connections;
            stream(connection);
            ::close(connection);
        }
    }

    void stream(int connection)
    {
        // The request's head; its body is never looked at.
        QByteArray request;
        char buffer[4096];
        while (!request.contains("\r\n\r\n") && !m_stop) {
            pollfd readable{connection, POLLIN, 0};
            if (::poll(&readable, 1, 50) <= 0)
                continue;
            const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0)
                return;
            request.append(buffer, got);
        }
        const timeval pause{0, 50'000};
        ::setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &pause, sizeof pause);
        QByteArray chunk = QByteArray::number(1024 * 1024, 16) + "\r\n" + QByteArray(1024 * 1024, ' ') + "\r\n";
        if (!send(connection, "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n"))
            return;
        // Far more than any limit; a client that never stops reading ends the stream here.
        while (!m_stop && m_sent < qint64(8) * 1024 * 1024 * 1024) {
            if (!send(connection, chunk))
                return;
        }
    }

    bool send(int connection, const QByteArray &bytes)
    {
        qsizetype at = 0;
        while (at < bytes.size()) {
            if (m_stop)
                return false;
            const ssize_t put = ::send(connection, bytes.constData() + at, size_t(bytes.size() - at), MSG_NOSIGNAL);
            if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
                continue;
            if (put <= 0)
                return false;
            at += put;
            m_sent += put;
        }
        return true;
    }

    int m_listener = -1;
    quint16 m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<qint64> m_sent{0};
    std::atomic<int> m_connections{0};
};

}  // namespace

class TestReplyFaults : public QObject
{
    Q_OBJECT

private:
    FakeBackend m_backend;
    QTemporaryDir m_temp;  // the system temp dir of this run, so the work folder is ours alone
    QString m_audioPath;

    // Runs the client once; nothing when it had not ended after a minute.
    std::optional<Ending> call(Client client)
    {
        constexpr auto hangGuard = 60s;
        const auto ended = [](const auto &outcome) -> std::optional<Ending> {
            if (!outcome)
                return std::nullopt;
            return endingOf(*outcome);
        };
        switch (client) {
        case Client::claude:
            return ended(pvx::test::outcomeWithin(pvx::callClaude("Rendszer", "Kérdés", 100), hangGuard));
        case Client::openAIChat:
            return ended(
                pvx::test::outcomeWithin(pvx::callOpenAI("Rendszer", "Kérdés", 100, "gpt-4o-mini"), hangGuard));
        case Client::speech: {
            const pvx::OpenAITTSService service;
            return ended(pvx::test::outcomeWithin(service.synthesize("Jó napot!", "alloy", 1.0), hangGuard));
        }
        case Client::transcription: {
            const pvx::TranscriptionService service;
            return ended(pvx::test::outcomeWithin(service.transcribe(m_audioPath), hangGuard));
        }
        case Client::translation: {
            const pvx::OpenAITranslationService service;
            return ended(
                pvx::test::outcomeWithin(service.translate("A keresetet elutasítja.", pvx::AppLanguage::hu,
                                                           pvx::AppLanguage::en, pvx::TranslationMode::general),
                                         hangGuard));
        }
        case Client::session: {
            auto starting = []() -> QCoro::Task<bool> {
                co_await pvx::SessionManager::shared().startSession("device", "macos");
                co_return pvx::SessionManager::shared().sessionToken().has_value();
            };
            const auto outcome = pvx::test::outcomeWithin(starting(), hangGuard);
            if (!outcome)
                return std::nullopt;
            if (outcome->value && !*outcome->value)
                return Ending{QStringLiteral("no token")};
            return endingOf(*outcome);
        }
        }
        return std::nullopt;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_temp.isValid());
        qputenv("TMPDIR", m_temp.path().toUtf8());
        QVERIFY(m_backend.start());
        pvx::test::useBackend(m_backend);
        pvx::ConsentManager::setKeychainServiceForTesting(
            pvx::test::uniqueKeychainService(QStringLiteral("tst_ReplyFaults")));
        m_audioPath = m_temp.filePath(QStringLiteral("chunk_000.m4a"));
        QFile audio(m_audioPath);
        QVERIFY(audio.open(QIODevice::WriteOnly));
        audio.write(QByteArray(2048, char(0x21)));
    }

    void init()
    {
        m_backend.clear();
        pvx::SessionManager::shared().resetForTesting();
    }

    // A body streamed at full speed must be cut at the route's size limit while it arrives: the
    // network thread stops taking it once the reply's read buffer is full, so what was received
    // stays within the limit, that buffer and the connection's own buffers, however fast the
    // server. (Unbounded, the Claude route took 5 GB without ending and speech 5.6 GB.)
    void fastStreamIsCutAtTheLimit_data()
    {
        QTest::addColumn<Client>("client");
        for (const Client client : {Client::claude, Client::openAIChat, Client::speech, Client::transcription,
                                    Client::translation, Client::session})
            QTest::newRow(qPrintable(routeOf(client).name)) << client;
    }

    void fastStreamIsCutAtTheLimit()
    {
        QFETCH(Client, client);
        FastStreamServer server;
        QVERIFY(server.port() != 0);
        qputenv("PARLAVOX_BACKEND_ROOT", QByteArray("http://127.0.0.1:") + QByteArray::number(server.port()));
        const auto restore = qScopeGuard([this] { pvx::test::useBackend(m_backend); });
        pvx::test::LimitsRecorder limits;
        limits.install(60s, 60s);

        const std::optional<Ending> ending = call(client);
        QVERIFY2(ending, "the call never ended");
        const Route route = routeOf(client);
        if (client == Client::session) {
            QCOMPARE(ending->kind, QStringLiteral("no token"));
        } else {
            QVERIFY2(ending->kind == QLatin1String("too large"), qPrintable(ending->kind + ": " + ending->description));
            QCOMPARE(ending->limit, route.maxBodyBytes);
        }
        QVERIFY(server.connections() >= 1);
        // The server is stopped by the client's refusal, not by running out of things to send.
        constexpr qint64 buffers = 32 * 1024 * 1024;
        QVERIFY2(server.bytesSent() <= route.maxBodyBytes + buffers,
                 qPrintable(QStringLiteral("%1 MB sent").arg(server.bytesSent() / (1024 * 1024))));
    }

    // A redirect to another address is not followed, so the device identifier and the session
    // token never reach it; the call ends in the redirect's status. One to the same address is
    // followed, headers and all.
    void redirectsStayWithTheBackend()
    {
        m_backend.setReply(QStringLiteral("/api/session/start"), Reply::json(QJsonObject{{"token", "tok-9"}}));
        QCoro::waitFor(pvx::SessionManager::shared().startSession(QStringLiteral("dev"), QStringLiteral("macos")));
        QVERIFY(pvx::SessionManager::shared().sessionToken());

        FakeBackend elsewhere;
        QVERIFY(elsewhere.start());
        elsewhere.setDefaultReply(Reply::text(pvx::test::claudeReply("Máshonnan."), 200, "application/json"));
        Reply away = Reply::text({}, 307);
        away.headers = {{"Location", elsewhere.url(QStringLiteral("/api/claude")).toString().toUtf8()}};
        m_backend.setReply(QStringLiteral("/api/claude"), away);
        const std::optional<Ending> refused = call(Client::claude);
        QVERIFY(refused);
        QCOMPARE(refused->kind, QStringLiteral("status"));
        QCOMPARE(refused->code, 307);
        // The refusal has no body of its own: the text says what happened.
        const QString refusal =
            QStringLiteral("a szerver más címre irányította a kérést; az átirányítást a Parlavox elutasította");
        QCOMPARE(refused->description, QStringLiteral("Claude API hiba (307): ") + refusal);
        QCOMPARE(elsewhere.requestCount(), 0);

        // The same host and port, another path: followed, with the request as it was.
        Reply along = Reply::text({}, 307);
        along.headers = {{"Location", m_backend.url(QStringLiteral("/api/claude-moved")).toString().toUtf8()}};
        m_backend.setReply(QStringLiteral("/api/claude"), along);
        m_backend.setReply(QStringLiteral("/api/claude-moved"), Reply::text(pvx::test::claudeReply("Rendben."), 200, "application/json"));
        const std::optional<Ending> followed = call(Client::claude);
        QVERIFY(followed);
        QCOMPARE(followed->kind, QStringLiteral("result"));
        const QList<FakeBackend::Request> moved = m_backend.requests(QStringLiteral("/api/claude-moved"));
        QCOMPARE(moved.size(), 1);
        QCOMPARE(moved.first().method, QByteArray("POST"));
        QCOMPARE(moved.first().header("X-Session-Token"), QByteArray("tok-9"));
        QVERIFY(moved.first().hasHeader("X-Device-Id"));
        QCOMPARE(moved.first().body, m_backend.requests(QStringLiteral("/api/claude")).last().body);

        // A redirect to another scheme or port of the same host is another address too.
        Reply otherPort = Reply::text({}, 308);
        otherPort.headers = {{"Location", elsewhere.url(QStringLiteral("/api/legal")).toString().toUtf8()}};
        m_backend.setReply(QStringLiteral("/api/legal"), otherPort);
        const std::optional<Ending> chat = call(Client::openAIChat);
        QVERIFY(chat);
        QCOMPARE(chat->kind, QStringLiteral("status"));
        QCOMPARE(chat->code, 308);
        QCOMPARE(chat->description, QStringLiteral("HTTP 308: ") + refusal);
        QCOMPARE(elsewhere.requestCount(), 0);
    }

    void everyFaultEndsTheCallInItsError_data()
    {
        QTest::addColumn<Client>("client");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("kind");    // how the call must end
        QTest::addColumn<QString>("detail");  // a text the description must hold ("" for none)
        QTest::addColumn<qint64>("limit");    // "too large": the limit named in the error
        QTest::addColumn<int>("code");        // "status": the status carried by the error

        constexpr qint64 shrunkLimit = 256 * 1024;
        const QList<Client> clients{Client::claude,        Client::openAIChat,  Client::speech,
                                    Client::transcription, Client::translation, Client::session};
        for (const Client client : clients) {
            const Route route = routeOf(client);
            // The session start swallows every failure: it must end without a token, and never hang.
            const bool silent = client == Client::session;
            const auto row = [&](const char *faultName, Fault fault, const QString &kind, const QString &detail = {},
                                 qint64 limit = 0, int code = 0) {
                QTest::addRow("%s, %s", qPrintable(route.name), faultName)
                    << client << fault << (silent ? QStringLiteral("no token") : kind) << (silent ? QString() : detail)
                    << limit << code;
            };

            // The translation repeats a request that timed out twice, then gives up with its own error.
            row("trickle", Fault::trickle,
                client == Client::translation ? QStringLiteral("gave up") : QStringLiteral("timeout"));
            row("endless body", Fault::endlessBody, "too large", "256 KB", shrunkLimit);
            row("oversized body", Fault::oversizedBody, "too large",
                QStringLiteral("than the %1 MB").arg(route.maxBodyBytes / (1024 * 1024)), route.maxBodyBytes);
            row("truncated body", Fault::truncatedBody, "connection lost", "The network connection was lost.");
            // Qt mostly hands over a chunked body that broke off between chunks as if it were whole
            // (and sometimes reports the lost connection); what arrived must then fail to decode:
            // half a JSON object, or MP3 that stops inside a frame.
            QString cutDetail;
            if (client == Client::speech)
                cutDetail = QStringLiteral("OpenAI decode error: The MP3 audio is cut short");
            else if (client == Client::transcription)
                cutDetail = QStringLiteral("OpenAI decode error: Missing 'text' field");
            row("chunked body cut off", Fault::cutChunkedBody, "decoding or connection lost", cutDetail);
            for (const int status : {400, 407, 418}) {
                const Fault fault = status == 400 ? Fault::status400
                    : status == 407               ? Fault::status407
                                                  : Fault::status418;
                row(qPrintable(QStringLiteral("status %1 with a body").arg(status)), fault, "status",
                    QString::fromUtf8(refusalBody(status)), 0, status);
            }
            row("dropped mid-reply", Fault::droppedMidReply, "connection lost", "The network connection was lost.");
            row("500 with a megabyte of body", Fault::hugeErrorBody, "status", "Váratlan szerverhiba. V…", 0, 500);
        }
    }

    void everyFaultEndsTheCallInItsError()
    {
        QFETCH(Client, client);
        QFETCH(Fault, fault);
        QFETCH(QString, kind);
        QFETCH(QString, detail);
        QFETCH(qint64, limit);
        QFETCH(int, code);

        const Route route = routeOf(client);
        m_backend.setReply(route.path, scripted(fault, route));
        // Short deadlines so a trickle ends in a second, but idle time-outs far longer than any pause
        // of the trickle: only the deadline can end it. The endless body meets a smaller size limit;
        // every other fault meets the route's own.
        pvx::test::LimitsRecorder limits;
        const bool trickle = fault == Fault::trickle;
        const std::optional<qint64> shrunk =
            fault == Fault::endlessBody ? std::optional<qint64>(256 * 1024) : std::nullopt;
        limits.install(60s, trickle ? 1s : 20s, shrunk);

        const std::optional<Ending> ending = call(client);
        QVERIFY2(ending, "the call never ended");
        const bool lostInstead =
            kind == QLatin1String("decoding or connection lost") && ending->kind == QLatin1String("connection lost");
        if (lostInstead) {
            QCOMPARE(ending->description, QStringLiteral("The network connection was lost."));
        } else {
            if (kind == QLatin1String("decoding or connection lost"))
                kind = QStringLiteral("decoding");
            QVERIFY2(ending->kind == kind, qPrintable(ending->kind + QStringLiteral(": ") + ending->description));
            QVERIFY2(ending->description.contains(detail), qPrintable(ending->description));
        }
        QVERIFY(m_backend.requestCount(route.path) >= 1);
        if (kind == QLatin1String("too large"))
            QCOMPARE(ending->limit, limit);
        if (kind == QLatin1String("status")) {
            QCOMPARE(ending->code, code);
            // An error carries at most the first few KB of a body, marked as cut where it was.
            QVERIFY2(ending->description.toUtf8().size() <= BackendRequest::errorBodyExcerptBytes + 64,
                     qPrintable(QString::number(ending->description.size())));
            QCOMPARE(ending->description.endsWith(QStringLiteral("…")), fault == Fault::hugeErrorBody);
        }
        if (client == Client::transcription) {
            // The copy of the recording never stays behind, whatever ended the upload.
            QCOMPARE(QDir(pvx::AppPaths::workDir()).entryList({"pvx-transcribe-*"}, QDir::Files).size(), 0);
        }
    }
};

PVX_GUILESS_TEST_MAIN(TestReplyFaults)

} // namespace tst_ReplyFaults

#include "tst_ReplyFaults.moc"
