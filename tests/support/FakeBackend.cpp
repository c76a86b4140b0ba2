#include "support/FakeBackend.h"

#include <QAbstractHttpServer>
#include <QEventLoop>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace pvx::test {

namespace {

QByteArray methodName(QHttpServerRequest::Method method)
{
    using Method = QHttpServerRequest::Method;
    switch (method) {
    case Method::Get:
        return "GET";
    case Method::Put:
        return "PUT";
    case Method::Delete:
        return "DELETE";
    case Method::Post:
        return "POST";
    case Method::Head:
        return "HEAD";
    case Method::Options:
        return "OPTIONS";
    case Method::Patch:
        return "PATCH";
    case Method::Connect:
        return "CONNECT";
    case Method::Trace:
        return "TRACE";
    default:
        return "UNKNOWN";
    }
}

bool sameName(const QByteArray &a, const QByteArray &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

const QPair<QByteArray, QByteArray> *findHeader(const QList<QPair<QByteArray, QByteArray>> &headers,
                                                const QByteArray &name)
{
    for (const auto &header : headers) {
        if (sameName(header.first, name))
            return &header;
    }
    return nullptr;
}

// The client never reads a body after these, so bytes sent anyway would be taken as the start of
// the next answer on the kept-alive connection.
bool answerHasNoBody(const QByteArray &method, int status)
{
    return method == "HEAD" || status == 204 || status == 304 || (status >= 100 && status < 200);
}

void writeReply(QHttpServerResponder &responder, const QByteArray &method, const FakeBackend::Reply &reply)
{
    // Qt HttpServer puts any number in the status line and leaves the reason phrase empty for codes
    // it has no name for, so unusual ones such as 529 go out as scripted.
    responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(reply.status));
    const bool noBody = answerHasNoBody(method, reply.status);
    if (!reply.contentType.isEmpty() && !findHeader(reply.headers, "Content-Type"))
        responder.writeHeader("Content-Type", reply.contentType);
    for (const auto &header : reply.headers)
        responder.writeHeader(header.first, header.second);
    // HEAD still announces the length of the body it would get; 204, 304 and 1xx carry none.
    const bool lengthAllowed = method == "HEAD" || !noBody;
    if (lengthAllowed && !findHeader(reply.headers, "Content-Length"))
        responder.writeHeader("Content-Length", QByteArray::number(reply.body.size()));
    // writeBody() also ends the header block, so it is called even when no body goes out.
    responder.writeBody(noBody ? QByteArray() : reply.body);
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 407:
        return "Proxy Authentication Required";
    case 418:
        return "I'm a teapot";
    case 500:
        return "Internal Server Error";
    default:
        return "Scripted";
    }
}

// Writes a shaped answer straight to the socket: the head at once, then the body in pieces as the
// socket drains (or one byte per tick when trickled), then ends as scripted. A child of the socket,
// so it goes when the client closes the connection and the server deletes the socket.
class ShapedAnswer : public QObject
{
public:
    ShapedAnswer(QTcpSocket *socket, const QByteArray &method, const FakeBackend::Reply &reply)
        : QObject(socket), m_socket(socket), m_reply(reply), m_noBody(answerHasNoBody(method, reply.status))
    {
        m_filler = reply.body.isEmpty() ? QByteArray("x") : reply.body;
        m_total = m_noBody ? 0 : reply.bodyLength();
        m_limit = reply.sendOnly >= 0 ? reply.sendOnly : m_total;
        if (m_total >= 0 && m_limit > m_total)
            m_limit = m_total;
        m_chunked = reply.chunked || reply.endless;
    }

    void start()
    {
        writeHead();
        if (m_reply.trickleMs > 0) {
            auto *tick = new QTimer(this);
            connect(tick, &QTimer::timeout, this, [this] { writeBody(1); });
            tick->start(m_reply.trickleMs);
        } else {
            connect(m_socket, &QTcpSocket::bytesWritten, this, [this] { pump(); });
            pump();
        }
    }

private:
    static constexpr qint64 pieceBytes = 64 * 1024;
    static constexpr qint64 bufferedBytes = 256 * 1024;

    void writeHead()
    {
        QByteArray head =
            "HTTP/1.1 " + QByteArray::number(m_reply.status) + ' ' + reasonPhrase(m_reply.status) + "\r\n";
        if (!m_reply.contentType.isEmpty() && !findHeader(m_reply.headers, "Content-Type"))
            head += "Content-Type: " + m_reply.contentType + "\r\n";
        for (const auto &header : m_reply.headers)
            head += header.first + ": " + header.second + "\r\n";
        if (!m_noBody && !m_reply.omitLength && !findHeader(m_reply.headers, "Content-Length")) {
            if (m_chunked)
                head += "Transfer-Encoding: chunked\r\n";
            else
                head += "Content-Length: "
                    + QByteArray::number(m_reply.announcedLength >= 0 ? m_reply.announcedLength : m_total) + "\r\n";
        }
        m_socket->write(head + "\r\n");
    }

    bool bodyDone() const { return m_limit >= 0 && m_sent >= m_limit; }

    void pump()
    {
        if (m_ended)
            return;
        while (!bodyDone() && m_socket->bytesToWrite() < bufferedBytes)
            writeBody(pieceBytes);
        if (bodyDone())
            end();
    }

    void writeBody(qint64 wanted)
    {
        if (m_ended)
            return;
        if (bodyDone()) {
            end();
            return;
        }
        const qint64 count = m_limit >= 0 ? std::min(wanted, m_limit - m_sent) : wanted;
        QByteArray piece;
        piece.reserve(count);
        while (piece.size() < count) {
            const qint64 offset = (m_sent + piece.size()) % m_filler.size();
            piece += m_filler.mid(offset, count - piece.size());
        }
        m_sent += count;
        if (m_chunked)
            piece = QByteArray::number(count, 16) + "\r\n" + piece + "\r\n";
        m_socket->write(piece);
        if (bodyDone() && m_reply.trickleMs > 0)
            end();
    }

    void end()
    {
        if (m_ended)
            return;
        m_ended = true;
        if (m_reply.ending == FakeBackend::Reply::Ending::complete) {
            if (m_chunked && !m_noBody)
                m_socket->write("0\r\n\r\n");
            return;
        }
        // What was written goes out first, so the client sees the bytes and then the end.
        if (m_reply.ending == FakeBackend::Reply::Ending::close) {
            m_socket->disconnectFromHost();
            return;
        }
        QPointer<QTcpSocket> socket(m_socket);
        const auto abortWhenFlushed = [socket] {
            if (socket && socket->bytesToWrite() == 0)
                socket->abort();
        };
        connect(m_socket, &QTcpSocket::bytesWritten, m_socket, abortWhenFlushed);
        m_socket->flush();
        abortWhenFlushed();
    }

    QTcpSocket *m_socket;
    FakeBackend::Reply m_reply;
    bool m_noBody;
    QByteArray m_filler;
    qint64 m_total = 0;  // -1: endless
    qint64 m_limit = 0;  // bytes to send; -1: endless
    qint64 m_sent = 0;
    bool m_chunked = false;
    bool m_ended = false;
};

void answer(QHttpServerResponder &responder, QTcpSocket *socket, const QByteArray &method,
            const FakeBackend::Reply &reply)
{
    if (reply.isShaped())
        (new ShapedAnswer(socket, method, reply))->start();
    else
        writeReply(responder, method, reply);
}

}  // namespace

// The HTTP side of FakeBackend. QAbstractHttpServer parses requests (the whole body is in hand when
// handleRequest() runs) and owns the sockets; it deletes a socket once its peer disconnects, so a
// delayed answer holds the socket in a QPointer and gives up when it is gone.
class FakeBackendServer : public QAbstractHttpServer
{
public:
    explicit FakeBackendServer(FakeBackend *backend) : QAbstractHttpServer(backend), m_backend(backend) {}

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        FakeBackend::Request recorded;
        recorded.method = methodName(request.method());
        recorded.path = request.url().path();
        recorded.query = QUrlQuery(request.url().query(QUrl::FullyEncoded));
        recorded.headers = request.headers();
        recorded.body = request.body();
        // Recorded before anything is answered: a client that times out still left its trace.
        m_backend->record(recorded);

        const FakeBackend::Reply reply = m_backend->replyFor(recorded.path);
        if (reply.delayMs <= 0) {
            if (reply.dropConnection) {
                socket->abort();
                return true;
            }
            QHttpServerResponder responder = makeResponder(request, socket);
            answer(responder, socket, recorded.method, reply);
            return true;
        }

        // The responder is kept for later; it only touches the socket when it writes. A shared_ptr
        // because QTimer wants a copyable callable and the responder can only be moved.
        auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
        QPointer<QTcpSocket> guardedSocket(socket);
        // Precise, so an answer never comes early: tests pair delays with client timeouts.
        QTimer::singleShot(reply.delayMs, Qt::PreciseTimer, this,
                           [responder, guardedSocket, reply, method = recorded.method] {
                               if (!guardedSocket || guardedSocket->state() != QAbstractSocket::ConnectedState)
                                   return;  // the client gave up meanwhile
                               if (reply.dropConnection)
                                   guardedSocket->abort();
                               else
                                   answer(*responder, guardedSocket, method, reply);
                           });
        return true;
    }

    // Never called: handleRequest() answers everything.
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        QHttpServerResponder responder = makeResponder(request, socket);
        responder.write(QHttpServerResponder::StatusCode::NotFound);
    }

private:
    FakeBackend *m_backend;
};

FakeBackend::Reply FakeBackend::Reply::json(const QJsonValue &value, int status)
{
    // QJsonDocument only holds objects and arrays; a one-element array gives any value its compact
    // text, which is then cut out of the brackets.
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    Reply reply;
    reply.status = status;
    reply.body = wrapped.mid(1, wrapped.size() - 2);
    return reply;
}

FakeBackend::Reply FakeBackend::Reply::text(const QByteArray &body, int status, QByteArray contentType)
{
    Reply reply;
    reply.status = status;
    reply.body = body;
    reply.contentType = std::move(contentType);
    return reply;
}

FakeBackend::Reply FakeBackend::Reply::dropped()
{
    Reply reply;
    reply.dropConnection = true;
    return reply;
}

FakeBackend::Reply FakeBackend::Reply::trickled(const QByteArray &body, int intervalMs, int status)
{
    Reply reply = text(body, status, "application/json");
    reply.trickleMs = std::max(1, intervalMs);
    return reply;
}

FakeBackend::Reply FakeBackend::Reply::endlessBody(const QByteArray &piece, int status)
{
    Reply reply = text(piece, status, "application/json");
    reply.endless = true;
    return reply;
}

FakeBackend::Reply FakeBackend::Reply::oversized(qint64 size, const QByteArray &filler, int status)
{
    Reply reply = text(filler, status, "application/json");
    reply.repeatTo = size;
    return reply;
}

FakeBackend::Reply FakeBackend::Reply::chunkedBody(const QByteArray &body, int status)
{
    Reply reply = text(body, status, "application/json");
    reply.chunked = true;
    return reply;
}

FakeBackend::Reply FakeBackend::Reply::cutOff(const QByteArray &body, qint64 sentBytes, bool chunked, int status)
{
    Reply reply = text(body, status, "application/json");
    reply.chunked = chunked;
    reply.sendOnly = sentBytes;
    reply.ending = Ending::close;
    return reply;
}

FakeBackend::Reply FakeBackend::Reply::withoutLength(const QByteArray &body, QByteArray contentType)
{
    Reply reply = text(body, 200, std::move(contentType));
    reply.omitLength = true;
    reply.ending = Ending::close;
    return reply;
}

FakeBackend::Reply FakeBackend::Reply::droppedMidReply(const QByteArray &body, qint64 sentBytes, int status)
{
    Reply reply = cutOff(body, sentBytes, false, status);
    reply.ending = Ending::reset;
    return reply;
}

bool FakeBackend::Reply::isShaped() const
{
    return repeatTo >= 0 || endless || chunked || announcedLength >= 0 || sendOnly >= 0 || trickleMs > 0
        || omitLength || ending != Ending::complete;
}

qint64 FakeBackend::Reply::bodyLength() const
{
    if (endless)
        return -1;
    return repeatTo >= 0 ? repeatTo : body.size();
}

QByteArray FakeBackend::Request::header(const QByteArray &name) const
{
    const auto *found = findHeader(headers, name);
    return found ? found->second : QByteArray();
}

bool FakeBackend::Request::hasHeader(const QByteArray &name) const
{
    return findHeader(headers, name) != nullptr;
}

QJsonObject FakeBackend::Request::json() const
{
    return QJsonDocument::fromJson(body).object();
}

FakeBackend::FakeBackend(QObject *parent)
    : QObject(parent), m_server(new FakeBackendServer(this)), m_defaultReply(Reply::text({}, 404))
{}

FakeBackend::~FakeBackend()
{
    // Sockets and pending answers go first, while the script and the record are still there.
    delete m_server;
}

bool FakeBackend::start()
{
    if (m_port == 0)
        m_port = m_server->listen(QHostAddress::LocalHost, 0);
    return m_port != 0;
}

quint16 FakeBackend::port() const
{
    return m_port;
}

QString FakeBackend::root() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

QUrl FakeBackend::url(const QString &path) const
{
    return QUrl(root() + path);
}

void FakeBackend::setReply(const QString &path, const Reply &reply)
{
    m_replies.insert(path, reply);
}

void FakeBackend::enqueueReply(const QString &path, const Reply &reply)
{
    m_queued[path].enqueue(reply);
}

void FakeBackend::setDefaultReply(const Reply &reply)
{
    m_defaultReply = reply;
}

QList<FakeBackend::Request> FakeBackend::requests() const
{
    return m_requests;
}

QList<FakeBackend::Request> FakeBackend::requests(const QString &path) const
{
    QList<Request> matching;
    for (const auto &request : m_requests) {
        if (request.path == path)
            matching.append(request);
    }
    return matching;
}

FakeBackend::Request FakeBackend::lastRequest() const
{
    return m_requests.isEmpty() ? Request() : m_requests.last();
}

int FakeBackend::requestCount(const QString &path) const
{
    if (path.isEmpty())
        return int(m_requests.size());
    return int(requests(path).size());
}

bool FakeBackend::waitForRequests(int count, int timeoutMs)
{
    // A local event loop rather than QTest::qWaitFor: that one sleeps 10 ms between rounds, which
    // slows a multi-megabyte upload over loopback from milliseconds to seconds.
    if (m_requests.size() >= count)
        return true;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(this, &FakeBackend::requestReceived, &loop, [&] {
        if (m_requests.size() >= count)
            loop.quit();
    });
    deadline.start(timeoutMs);
    loop.exec();
    return m_requests.size() >= count;
}

void FakeBackend::clear()
{
    m_requests.clear();
    m_replies.clear();
    m_queued.clear();
    m_defaultReply = Reply::text({}, 404);
}

void FakeBackend::record(const Request &request)
{
    m_requests.append(request);
    Q_EMIT requestReceived(request);
}

FakeBackend::Reply FakeBackend::replyFor(const QString &path)
{
    auto queued = m_queued.find(path);
    if (queued != m_queued.end() && !queued->isEmpty())
        return queued->dequeue();
    auto scripted = m_replies.constFind(path);
    if (scripted != m_replies.constEnd())
        return *scripted;
    return m_defaultReply;
}

}  // namespace pvx::test
