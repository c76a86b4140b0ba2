#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QPair>
#include <QQueue>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

namespace pvx::test {

class FakeBackendServer;

// A loopback HTTP server that stands in for every remote service in tests: it records each request
// and answers from a script. Built on Qt HttpServer, so what reaches the code under test is what a
// real server would send over a real socket (status line, headers, Content-Length, keep-alive).
//
// Things worth knowing when scripting it:
// - QNetworkAccessManager silently resends a request once when the connection closes before any
//   byte of an answer arrived. A dropped connection is therefore usually recorded twice, and a
//   one-shot dropped() followed by a good reply looks like a success to the client. To make a client
//   see the drop, script it with setReply() (or enqueue it twice).
// - Qt HttpServer 6.4 knows the methods GET, PUT, DELETE, POST, HEAD, OPTIONS, PATCH and CONNECT;
//   any other method is recorded as "UNKNOWN".
// - requestReceived() is emitted before the answer is chosen, so a slot connected to it may still
//   script the answer to that very request.
// - A shaped answer (trickled, streamed, endless, chunked, cut short) is written straight to the
//   socket piece by piece, never held whole: a 100 MB or endless body costs the server no memory.
//   It stops when the client closes the connection. Note that the manager may take a chunked body
//   whose connection closed between chunks as complete: what a client makes of a cut-off chunked
//   body depends on what it checks in the content, not on the transport.
class FakeBackend : public QObject
{
    Q_OBJECT

public:
    struct Reply
    {
        int status = 200;
        QByteArray body;
        // Left out of the answer when empty. A Content-Type in `headers` takes its place.
        QByteArray contentType = "application/json";
        int delayMs = 0;              // answer after this many milliseconds
        bool dropConnection = false;  // close the connection without any answer (after delayMs)
        // Sent after Content-Type. A Content-Length here replaces the one worked out from the body.
        QList<QPair<QByteArray, QByteArray>> headers;

        // Shaping of the body (any of these makes it a shaped answer; see the class comment).
        enum class Ending {
            complete,  // the whole body goes out and the connection stays open for the next request
            close,     // after the bytes that are sent, the server closes the connection
            reset,     // after the bytes that are sent, the server aborts the connection
        };
        qint64 repeatTo = -1;         // the body is `body` repeated (and cut) to this many bytes
        bool endless = false;         // `body` repeated for ever (chunked), until the client gives up
        bool chunked = false;         // Transfer-Encoding: chunked instead of Content-Length
        qint64 announcedLength = -1;  // Content-Length to announce instead of the true one
        qint64 sendOnly = -1;         // send only this many body bytes, then end as `ending` says
        int trickleMs = 0;            // body bytes one at a time, this many milliseconds apart
        bool omitLength = false;      // neither Content-Length nor chunking: the body ends with the connection
        Ending ending = Ending::complete;

        bool isShaped() const;
        qint64 bodyLength() const;  // the bytes the body would have in full; -1 when endless

        static Reply json(const QJsonValue &value, int status = 200);  // body = compact JSON
        static Reply text(const QByteArray &body, int status = 200, QByteArray contentType = "text/plain");
        static Reply dropped();
        // Headers at once, then one body byte every `intervalMs`: a server that is never idle for
        // long yet never finishes.
        static Reply trickled(const QByteArray &body, int intervalMs, int status = 200);
        // A chunked body of `piece` repeated for ever.
        static Reply endlessBody(const QByteArray &piece = QByteArray(4096, ' '), int status = 200);
        // A body of `size` bytes (`filler` repeated) with its Content-Length, generated as it is read.
        static Reply oversized(qint64 size, const QByteArray &filler = QByteArray(4096, ' '), int status = 200);
        // The whole body in chunked encoding, without a Content-Length (no total size known ahead).
        static Reply chunkedBody(const QByteArray &body, int status = 200);
        // Announces all of `body` but sends only its first `sentBytes`, then closes the connection:
        // a reply cut short. With `chunked`, the body is chunked and the final empty chunk never comes.
        static Reply cutOff(const QByteArray &body, qint64 sentBytes, bool chunked = false, int status = 200);
        // No Content-Length and no chunking: the body ends when the server closes the connection, so
        // the client knows no total size until the end.
        static Reply withoutLength(const QByteArray &body, QByteArray contentType = "application/octet-stream");
        // As cutOff(), but the connection is aborted mid-reply rather than closed.
        static Reply droppedMidReply(const QByteArray &body, qint64 sentBytes, int status = 200);
    };

    struct Request
    {
        QByteArray method;  // "POST"
        QString path;       // "/api/claude", percent-decoded, without the query
        QUrlQuery query;
        QList<QPair<QByteArray, QByteArray>> headers;  // as received: order, spelling and repeats kept
        QByteArray body;

        QByteArray header(const QByteArray &name) const;  // case-insensitive, first match, empty if absent
        bool hasHeader(const QByteArray &name) const;
        QJsonObject json() const;  // body parsed as an object (empty if it is not one)
    };

    explicit FakeBackend(QObject *parent = nullptr);
    ~FakeBackend() override;

    bool start();  // listens on 127.0.0.1, port 0 (any free port); true once listening
    quint16 port() const;
    QString root() const;                 // "http://127.0.0.1:<port>"
    QUrl url(const QString &path) const;  // root + path ("/api/tts"); a "?query" part is allowed

    void setReply(const QString &path, const Reply &reply);      // every request to path gets this
    void enqueueReply(const QString &path, const Reply &reply);  // one-shot replies used first, in order
    void setDefaultReply(const Reply &reply);  // for unscripted paths; initially 404 with an empty body

    QList<Request> requests() const;  // all, in arrival order
    QList<Request> requests(const QString &path) const;
    Request lastRequest() const;                       // an empty Request when nothing arrived yet
    int requestCount(const QString &path = {}) const;  // empty path: all requests
    // Spins the event loop until `count` requests arrived in total; false on timeout.
    bool waitForRequests(int count, int timeoutMs = 5000);
    void clear();  // forget recorded requests and scripts; the default reply is 404 again

Q_SIGNALS:
    void requestReceived(const pvx::test::FakeBackend::Request &request);

private:
    friend class FakeBackendServer;

    void record(const Request &request);
    Reply replyFor(const QString &path);

    FakeBackendServer *m_server = nullptr;  // owned; deleted first in the destructor
    quint16 m_port = 0;
    QList<Request> m_requests;
    QHash<QString, Reply> m_replies;
    QHash<QString, QQueue<Reply>> m_queued;
    Reply m_defaultReply;
};

}  // namespace pvx::test
