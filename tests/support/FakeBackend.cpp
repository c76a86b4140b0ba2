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

void writeReply(QHttpServerResponder &responder, QTcpSocket *socket, const QByteArray &method,
                const FakeBackend::Reply &reply)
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
    if (reply.omitLength)
        responder.writeHeader("Connection", "close");
    else if (lengthAllowed && !findHeader(reply.headers, "Content-Length"))
        responder.writeHeader("Content-Length", QByteArray::number(reply.body.size()));
    // writeBody() also ends the header block, so it is called even when no body goes out.
    responder.writeBody(noBody ? QByteArray() : reply.body);
    // Closes once everything written so far has gone out.
    if (reply.omitLength || reply.closeAfterBody)
        socket->disconnectFromHost();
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
            writeReply(responder, socket, recorded.method, reply);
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
                                   writeReply(*responder, guardedSocket, method, reply);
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

FakeBackend::Reply FakeBackend::Reply::withoutLength(const QByteArray &body, QByteArray contentType)
{
    Reply reply = text(body, 200, std::move(contentType));
    reply.omitLength = true;
    return reply;
}

FakeBackend::Reply FakeBackend::Reply::cutOff(const QByteArray &body, qint64 announcedLength, QByteArray contentType)
{
    Reply reply = text(body, 200, std::move(contentType));
    reply.headers.append({"Content-Length", QByteArray::number(announcedLength)});
    reply.closeAfterBody = true;
    return reply;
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
