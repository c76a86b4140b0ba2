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
        // No Content-Length: the body ends when the connection closes, so the client knows no total.
        bool omitLength = false;
        // Close the connection once the body is out (implied by omitLength). With a larger
        // Content-Length in `headers`, the client sees the body cut off.
        bool closeAfterBody = false;

        static Reply json(const QJsonValue &value, int status = 200);  // body = compact JSON
        static Reply text(const QByteArray &body, int status = 200, QByteArray contentType = "text/plain");
        static Reply dropped();
        static Reply withoutLength(const QByteArray &body, QByteArray contentType = "application/octet-stream");
        // Announces announcedLength bytes, sends body (shorter) and closes the connection.
        static Reply cutOff(const QByteArray &body, qint64 announcedLength,
                            QByteArray contentType = "application/octet-stream");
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
