#pragma once

#include <QByteArray>
#include <QNetworkRequest>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

class QIODevice;

#include <chrono>
#include <functional>
#include <optional>

namespace pvx {

// What every backend client shares: the API root, the common headers and one bounded POST. The
// clients (chat, speech, transcription, translation) only choose the path, the body, the limits and
// whether the session token goes along.
class BackendRequest
{
public:
    // Whether a request carries "X-Session-Token" when a session token is held.
    enum class SessionToken { sendWhenHeld, never };

    // Error of a backend address that would send the device identifier and session token in the
    // clear: the application's own domain with this code.
    static constexpr int insecureRootCode = -40;

    // The API root: the backend host root followed by "/api". Only https is accepted, or plain http
    // to a literal loopback address (127.0.0.0/8, ::1) for local testing; anything else throws
    // DomainError(appDomain, insecureRootCode, ...), so nothing is ever sent to such an address.
    static QUrl backendBaseURL();
    // The same check for a given host root, with the description of the refusal.
    static QUrl checkedApiRoot(const QString &hostRoot);
    // The API root with `path` appended ("claude" -> ".../api/claude").
    static QUrl endpoint(const QString &path);

    // The POST request of a backend client: "Content-Type: application/json", "X-Device-Id" with
    // the stored device identifier (empty when none is stored yet) and, per `token`, the session
    // token when one is held. Reads the identifier anew from the keychain; main thread.
    static QCoro::Task<QNetworkRequest> build(QString path, SessionToken token);

    // How long one exchange may take and how much it may bring back. Every request has all three,
    // so a call always ends: a server that trickles a byte now and then is stopped by the deadline,
    // an endless or oversized body by the size limit.
    struct Limits
    {
        std::chrono::milliseconds idleTimeout;  // the longest wait without any data moving either way
        std::chrono::milliseconds deadline;     // the longest the whole exchange may take, however lively
        qint64 maxBodyBytes;                    // the largest body of a 2xx reply

        bool operator==(const Limits &) const = default;
    };

    // Size limits by kind of reply: JSON and text (chat, translation, transcripts) and audio.
    static constexpr qint64 maxJSONReplyBytes = qint64(4) * 1024 * 1024;
    static constexpr qint64 maxAudioReplyBytes = qint64(64) * 1024 * 1024;
    // Of an error reply (a status outside 200 to 299) only this many bytes are read and kept: enough
    // for any message, and error descriptions never carry more.
    static constexpr qint64 errorBodyExcerptBytes = 4 * 1024;
    // The most a reply may hold that was received but not yet read. The network thread stops
    // reading from the connection while this much waits, so however fast a server sends, a reply
    // never costs more than its size limit and this; without it the network thread reads on at the
    // sender's pace, and a fast endless body grew to gigabytes before the size check ever ran.
    static constexpr qint64 readBufferBytes = 256 * 1024;

    struct Reply
    {
        bool isHttp = false;  // false: the answer was not an HTTP response at all
        int status = 0;       // HTTP status when isHttp
        QByteArray body;
        // The body is the first errorBodyExcerptBytes (cut at a character boundary) of a longer
        // error reply; the rest was not read.
        bool bodyCut = false;
        // The answer was a redirect to another address, not followed: status is the redirect's and
        // the body is empty.
        bool redirectRefused = false;
    };

    // Sends `body` as a POST and waits for the whole answer, within `limits`. Any answer that carries
    // an HTTP status is returned and judged by its status, whatever Qt makes of it (400, 407 and 418
    // included); an error reply comes with at most errorBodyExcerptBytes of its body.
    // Throws NetworkError: timedOut() when the idle time-out or the deadline passes; a
    // ReplyTooLargeError when a 2xx body announces or brings more than maxBodyBytes; a lost
    // connection (RemoteHostClosedError) when a 2xx reply ends short of its Content-Length or breaks
    // off; the transport's own error when no HTTP answer came at all (refused, TLS).
    // Runs on the calling thread's event loop without blocking it. A redirect is followed only to the
    // same scheme, host and port as the request's, so the device identifier and the session token
    // never go to another address; a redirect anywhere else is not followed and comes back as the
    // answer it is, judged by its status (a 307 is an error like any other non-2xx status).
    static QCoro::Task<Reply> send(QNetworkRequest request, QByteArray body, Limits limits);

    // A GET through the same shared session with the same limits and rules, for the few requests
    // that do not go to the backend (the prompt bundle).
    static QCoro::Task<Reply> get(QNetworkRequest request, Limits limits);

    // Upload progress: bytes sent so far and the body's total size.
    using UploadProgress = std::function<void(qint64 sent, qint64 total)>;

    // send() for a body streamed from `body` (open for reading; the caller keeps it alive until the
    // task ends), for bodies too large to hold twice in memory. A request started while the machine
    // has no network waits for one within the deadline instead of failing at once. `onProgress` (may
    // be empty) hears every upload step.
    static QCoro::Task<Reply> upload(QNetworkRequest request, QIODevice *body, Limits limits,
                                     UploadProgress onProgress);

    // The text of an error reply's body for an error description: the body as UTF-8 with "…" after
    // it when it was cut, or `notUtf8` when it is not valid UTF-8. A refused redirect, which has no
    // body, says that the server sent the request elsewhere and that it was not followed.
    static QString errorBodyText(const Reply &reply, const QString &notUtf8);

    // Tests shorten the clients' fixed limits: the function gets the limits a client asks for and
    // returns the ones to use. An empty function restores the real limits.
    using LimitsOverride = std::function<Limits(const Limits &)>;
    static void setLimitsOverride(LimitsOverride override);
    static Limits effectiveLimits(const Limits &requested);
};

// Strict UTF-8 decoding: nothing when the bytes are not valid UTF-8 (an empty array is valid).
std::optional<QString> decodeUtf8(const QByteArray &bytes);

}  // namespace pvx
