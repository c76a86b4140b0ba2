#include "backend/BackendRequest.h"

#include "backend/BackendSession.h"
#include "backend/ConsentManager.h"
#include "backend/SessionManager.h"
#include "common/BuildSettings.h"
#include "common/DomainError.h"
#include "common/NetworkError.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkReply>
#include <QStringDecoder>
#include <QThread>
#include <QTimer>

#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTimer>

#include <algorithm>
#include <memory>

using namespace std::chrono_literals;

namespace pvx {

namespace {

QMutex timeoutMutex;
BackendRequest::TimeoutOverride timeoutOverride;

bool isLoopbackHost(const QString &host)
{
    QHostAddress address;
    return address.setAddress(host) && address.isLoopback();
}

// Network-layer, proxy and protocol failures: no usable HTTP answer came back. Content and server
// errors (4xx, 5xx) do carry one, and are returned with their status.
bool isTransportFailure(QNetworkReply::NetworkError error)
{
    const int code = int(error);
    return (code >= 1 && code < 200) || (code >= 300 && code < 400);
}

QByteArray nonNull(QByteArray value)
{
    // A null value would make Qt drop the header; an empty one is sent as an empty header.
    if (value.isNull())
        return QByteArray("", 0);
    return value;
}

}  // namespace

std::optional<QString> decodeUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

QUrl BackendRequest::checkedApiRoot(const QString &hostRoot)
{
    QString root = hostRoot.trimmed();
    while (root.endsWith(QLatin1Char('/')))
        root.chop(1);
    const QUrl url(root + QStringLiteral("/api"), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    const bool secure = scheme == QLatin1String("https");
    const bool local = scheme == QLatin1String("http") && isLoopbackHost(url.host());
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || (!secure && !local)) {
        // Only scheme and host are named: the address is configuration, but keep it short.
        throw DomainError(DomainError::appDomain, insecureRootCode,
                          QStringLiteral("The service backend address must be an https address (plain http only "
                                         "on a loopback address such as 127.0.0.1); refusing \"%1://%2\".")
                              .arg(url.scheme(), url.host()));
    }
    return url;
}

QUrl BackendRequest::backendBaseURL()
{
    return checkedApiRoot(BuildSettings::value(BuildSettings::Key::backendRoot));
}

QUrl BackendRequest::endpoint(const QString &path)
{
    QUrl url = backendBaseURL();
    url.setPath(url.path() + QLatin1Char('/') + path);
    return url;
}

QCoro::Task<QNetworkRequest> BackendRequest::build(QString path, SessionToken token)
{
    // Checked before anything else, so a refused address costs no keychain access either.
    QNetworkRequest request(endpoint(path));
    const QString deviceId = co_await ConsentManager::storedDeviceID();
    request.setRawHeader(QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json"));
    request.setRawHeader(QByteArrayLiteral("X-Device-Id"), nonNull(deviceId.toUtf8()));
    if (token == SessionToken::sendWhenHeld) {
        // Read now: a session that starts later applies to later requests only.
        if (const std::optional<QString> held = SessionManager::shared().sessionToken())
            request.setRawHeader(QByteArrayLiteral("X-Session-Token"), nonNull(held->toUtf8()));
    }
    co_return request;
}

void BackendRequest::setTimeoutOverride(TimeoutOverride override)
{
    QMutexLocker locker(&timeoutMutex);
    timeoutOverride = std::move(override);
}

std::chrono::milliseconds BackendRequest::effectiveTimeout(std::chrono::milliseconds requested)
{
    QMutexLocker locker(&timeoutMutex);
    return timeoutOverride ? timeoutOverride(requested) : requested;
}

namespace {

using StartReply = std::function<QNetworkReply *(QNetworkAccessManager *, const QNetworkRequest &)>;

// Waits while the network is known to be down, up to `remaining`; unknown reachability counts as up,
// and a loopback peer needs no network at all.
QCoro::Task<void> waitForConnectivity(const QUrl &url, QDeadlineTimer deadline)
{
    if (isLoopbackHost(url.host()) || QThread::currentThread() != qApp->thread())
        co_return;
    if (!QNetworkInformation::instance()
        && !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        co_return;
    QNetworkInformation *info = QNetworkInformation::instance();
    while (info->reachability() == QNetworkInformation::Reachability::Disconnected) {
        if (deadline.hasExpired())
            throw NetworkError::timedOut();
        const auto remaining = std::max(std::chrono::milliseconds(deadline.remainingTime()), 1ms);
        auto changed = qCoro(info, &QNetworkInformation::reachabilityChanged, remaining);
        if (!co_await std::move(changed))
            throw NetworkError::timedOut();
    }
}

QCoro::Task<BackendRequest::Reply> exchange(QNetworkRequest request, StartReply start,
                                            std::chrono::milliseconds timeout,
                                            std::optional<std::chrono::milliseconds> deadline,
                                            BackendRequest::UploadProgress onProgress)
{
    // The shared manager belongs to the main thread; a caller on another thread (with its own event
    // loop) gets a manager of its own for this one request.
    std::unique_ptr<QNetworkAccessManager> ownManager;
    QNetworkAccessManager *manager = BackendSession::shared().urlSession();
    if (manager->thread() != QThread::currentThread()) {
        ownManager = std::make_unique<QNetworkAccessManager>();
        manager = ownManager.get();
    }

    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    std::unique_ptr<QNetworkReply> reply(start(manager, request));

    // An inactivity limit, not a deadline: any data moving either way starts it afresh.
    bool timedOut = false;
    QTimer idle;
    idle.setSingleShot(true);
    idle.setInterval(BackendRequest::effectiveTimeout(timeout));
    QNetworkReply *raw = reply.get();
    const auto abortAsTimeout = [raw, &timedOut] {
        timedOut = true;
        raw->abort();
    };
    QObject::connect(&idle, &QTimer::timeout, raw, abortAsTimeout);
    const auto restart = [&idle] { idle.start(); };
    QObject::connect(raw, &QNetworkReply::uploadProgress, &idle, restart);
    QObject::connect(raw, &QNetworkReply::downloadProgress, &idle, restart);
    QObject::connect(raw, &QNetworkReply::metaDataChanged, &idle, restart);
    if (onProgress) {
        QObject::connect(raw, &QNetworkReply::uploadProgress, raw,
                         [&onProgress](qint64 sent, qint64 total) { onProgress(sent, total); });
    }
    QTimer whole;
    if (deadline) {
        whole.setSingleShot(true);
        whole.setInterval(*deadline);
        QObject::connect(&whole, &QTimer::timeout, raw, abortAsTimeout);
        whole.start();
    }
    idle.start();

    co_await raw;
    idle.stop();
    whole.stop();
    // Resumed from inside the reply's finished(), which must not delete it (nor a manager of our
    // own); one turn of the event loop makes both safe.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));

    if (timedOut)
        throw NetworkError::timedOut();
    const QVariant status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (raw->error() != QNetworkReply::NoError && (isTransportFailure(raw->error()) || !status.isValid()))
        throw NetworkError(raw->error(), raw->errorString());

    BackendRequest::Reply result;
    result.isHttp = status.isValid();
    result.status = status.toInt();
    result.body = raw->readAll();
    co_return result;
}

}  // namespace

QCoro::Task<BackendRequest::Reply> BackendRequest::send(QNetworkRequest request, QByteArray body,
                                                        std::chrono::milliseconds timeout,
                                                        std::optional<std::chrono::milliseconds> deadline)
{
    if (deadline)
        deadline = effectiveTimeout(*deadline);
    const StartReply start = [body](QNetworkAccessManager *manager, const QNetworkRequest &prepared) {
        return manager->post(prepared, body);
    };
    // The task is named: GCC 12 destroys temporaries of a co_await expression twice.
    QCoro::Task<Reply> exchanging = exchange(std::move(request), start, timeout, deadline, {});
    co_return co_await std::move(exchanging);
}

QCoro::Task<BackendRequest::Reply> BackendRequest::upload(QNetworkRequest request, QIODevice *body,
                                                          std::chrono::milliseconds timeout,
                                                          std::chrono::milliseconds deadline, UploadProgress onProgress)
{
    const std::chrono::milliseconds limit = effectiveTimeout(deadline);
    const QDeadlineTimer whole(limit);
    QCoro::Task<void> waiting = waitForConnectivity(request.url(), whole);
    co_await std::move(waiting);
    request.setHeader(QNetworkRequest::ContentLengthHeader, body->size() - body->pos());
    const StartReply start = [body](QNetworkAccessManager *manager, const QNetworkRequest &prepared) {
        return manager->post(prepared, body);
    };
    const auto left = std::max(std::chrono::milliseconds(whole.remainingTime()), std::chrono::milliseconds(1));
    QCoro::Task<Reply> exchanging = exchange(std::move(request), start, timeout, left, std::move(onProgress));
    co_return co_await std::move(exchanging);
}

}  // namespace pvx
