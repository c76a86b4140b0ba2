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

// What every backend client shares: the API root, the common headers and one POST with an
// inactivity time-out. The clients (chat, speech, transcription, translation) only choose the path,
// the body, the time-out and whether the session token goes along.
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

    struct Reply
    {
        bool isHttp = false;  // false: the answer was not an HTTP response at all
        int status = 0;       // HTTP status when isHttp
        QByteArray body;
    };

    // Sends `body` as a POST and waits for the whole answer. `timeout` is the longest the request
    // may go without any data moving; it then fails with NetworkError::timedOut(). Transport
    // failures (refused, dropped, TLS) throw NetworkError; an HTTP answer of any status is returned.
    // Runs on the calling thread's event loop without blocking it; redirects stay on https.
    // `deadline`, when given, also bounds the whole exchange (NetworkError::timedOut() after it).
    static QCoro::Task<Reply> send(QNetworkRequest request, QByteArray body, std::chrono::milliseconds timeout,
                                   std::optional<std::chrono::milliseconds> deadline = std::nullopt);

    // Upload progress: bytes sent so far and the body's total size.
    using UploadProgress = std::function<void(qint64 sent, qint64 total)>;

    // send() for a body streamed from `body` (open for reading; the caller keeps it alive until the
    // task ends), for bodies too large to hold twice in memory. Besides the inactivity `timeout`,
    // the whole exchange may take at most `deadline` (NetworkError::timedOut() after it), and a
    // request started while the machine has no network waits for one within that deadline instead
    // of failing at once. `onProgress` (may be empty) hears every upload step.
    static QCoro::Task<Reply> upload(QNetworkRequest request, QIODevice *body, std::chrono::milliseconds timeout,
                                     std::chrono::milliseconds deadline, UploadProgress onProgress);

    // Tests shorten the clients' fixed time-outs: the function gets the time-out a client asks for
    // and returns the one to use. An empty function restores the real time-outs.
    using TimeoutOverride = std::function<std::chrono::milliseconds(std::chrono::milliseconds)>;
    static void setTimeoutOverride(TimeoutOverride override);
    static std::chrono::milliseconds effectiveTimeout(std::chrono::milliseconds requested);
};

// Strict UTF-8 decoding: nothing when the bytes are not valid UTF-8 (an empty array is valid).
std::optional<QString> decodeUtf8(const QByteArray &bytes);

}  // namespace pvx
