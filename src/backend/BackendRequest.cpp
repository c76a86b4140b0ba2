#include "backend/BackendRequest.h"

#include "backend/BackendSession.h"
#include "backend/ConsentManager.h"
#include "backend/ReplyTooLargeError.h"
#include "backend/SessionManager.h"
#include "common/BuildSettings.h"
#include "common/DomainError.h"
#include "common/NetworkError.h"
#include "localization/UIStr.h"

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

QMutex limitsMutex;
BackendRequest::LimitsOverride limitsOverride;

bool isLoopbackHost(const QString &host)
{
    QHostAddress address;
    return address.setAddress(host) && address.isLoopback();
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

void BackendRequest::setLimitsOverride(LimitsOverride override)
{
    QMutexLocker locker(&limitsMutex);
    limitsOverride = std::move(override);
}

BackendRequest::Limits BackendRequest::effectiveLimits(const Limits &requested)
{
    QMutexLocker locker(&limitsMutex);
    return limitsOverride ? limitsOverride(requested) : requested;
}

QString BackendRequest::errorBodyText(const Reply &reply, const QString &notUtf8)
{
    if (reply.redirectRefused && reply.body.isEmpty())
        return UIStr::label(UIStr::LabelKey::backendRedirectRefused, AppLanguage::hu);
    const std::optional<QString> text = decodeUtf8(reply.body);
    if (!text)
        return notUtf8;
    return reply.bodyCut ? *text + QStringLiteral("…") : *text;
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

bool isSuccess(int status)
{
    return status >= 200 && status <= 299;
}

// The length of `bytes` cut to at most `limit` without splitting a UTF-8 sequence: continuation
// bytes at the cut are given back to the part that is dropped.
qsizetype characterBoundary(const QByteArray &bytes, qsizetype limit)
{
    qsizetype end = std::min(limit, bytes.size());
    if (end == bytes.size())
        return end;
    qsizetype back = 0;
    while (end > 0 && back < 3 && (uchar(bytes.at(end)) & 0xC0) == 0x80) {
        --end;
        ++back;
    }
    return end;
}

// What the exchange knows about the reply as it arrives.
struct Reading
{
    enum class Stop { none, timedOut, tooLarge, excerptComplete, redirectRefused };

    QNetworkReply *reply = nullptr;
    QUrl origin;                        // where the request was sent
    std::optional<int> refusedRedirect;  // the status of a redirect elsewhere, not followed
    qint64 maxBodyBytes = 0;
    QByteArray body;
    bool bodyCut = false;
    Stop stop = Stop::none;

    // Ends the exchange early. Queued, so the reply is never aborted from inside its own signal.
    void stopWith(Stop why)
    {
        if (stop != Stop::none)
            return;
        stop = why;
        QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
    }

    std::optional<int> status() const
    {
        if (refusedRedirect)
            return refusedRedirect;
        const QVariant value = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!value.isValid())
            return std::nullopt;
        return value.toInt();
    }

    // A redirect is followed only where the request itself was going.
    void redirected(const QUrl &target)
    {
        if (stop != Stop::none)
            return;
        if (sameOrigin(origin, target)) {
            body.clear();  // a followed redirect starts the answer afresh
            Q_EMIT reply->redirectAllowed();
            return;
        }
        const QVariant code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        refusedRedirect = code.isValid() && code.toInt() >= 300 && code.toInt() <= 399 ? code.toInt() : 307;
        body.clear();
        stopWith(Stop::redirectRefused);
    }

    static bool sameOrigin(const QUrl &a, const QUrl &b)
    {
        const QString scheme = a.scheme().toLower();
        const int defaultPort = scheme == QLatin1String("https") ? 443 : 80;
        return scheme == b.scheme().toLower() && a.host().toLower() == b.host().toLower()
            && a.port(defaultPort) == b.port(defaultPort) && b.userInfo().isEmpty();
    }

    // The body length the reply announces, when the bytes read can be held against it: with a
    // Content-Encoding, Qt hands over the decoded body, which has another length.
    std::optional<qint64> announcedLength() const
    {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (!length.isValid() || !reply->rawHeader("Content-Encoding").isEmpty())
            return std::nullopt;
        return length.toLongLong();
    }

    void headersArrived()
    {
        const std::optional<int> code = status();
        if (code && isSuccess(*code)) {
            if (const std::optional<qint64> length = announcedLength(); length && *length > maxBodyBytes)
                stopWith(Stop::tooLarge);
        }
    }

    void bytesArrived()
    {
        if (stop != Stop::none)
            return;
        body += reply->readAll();
        const std::optional<int> code = status();
        if (code && !isSuccess(*code)) {
            if (body.size() > BackendRequest::errorBodyExcerptBytes) {
                body.truncate(characterBoundary(body, BackendRequest::errorBodyExcerptBytes));
                bodyCut = true;
                stopWith(Stop::excerptComplete);
            }
        } else if (body.size() > maxBodyBytes) {
            body.clear();
            stopWith(Stop::tooLarge);
        }
    }
};

// The reply lost its connection: either Qt said so, or it ended a 2xx body short of its length.
NetworkError connectionLost()
{
    return NetworkError(QNetworkReply::RemoteHostClosedError);
}

QCoro::Task<BackendRequest::Reply> exchange(QNetworkRequest request, StartReply start, BackendRequest::Limits limits,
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

    // Every redirect is put to Reading::redirected, which follows only those to the same origin.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    std::unique_ptr<QNetworkReply> reply(start(manager, request));
    QNetworkReply *raw = reply.get();
    // The network thread must know the bound before the first byte of the answer can arrive: told
    // later, it has read on unbounded meanwhile (at loopback speed, a hundred megabytes before the
    // headers reached this thread). It learns of it only once the reply has handed the request to
    // it, which happens in a queued call for a request with a body (in post() itself for one
    // without); a call queued behind that one comes right after it, before any answer.
    raw->setReadBufferSize(BackendRequest::readBufferBytes);
    QMetaObject::invokeMethod(
        raw, [raw] { raw->setReadBufferSize(BackendRequest::readBufferBytes); }, Qt::QueuedConnection);

    Reading reading;
    reading.reply = raw;
    reading.origin = request.url();
    reading.maxBodyBytes = limits.maxBodyBytes;
    QObject::connect(raw, &QNetworkReply::metaDataChanged, raw, [&reading] {
        // Once more with the headers, in case the request was handed over later than that (an
        // upload body read in turns first).
        reading.reply->setReadBufferSize(BackendRequest::readBufferBytes);
        reading.headersArrived();
    });
    QObject::connect(raw, &QNetworkReply::readyRead, raw, [&reading] { reading.bytesArrived(); });
    QObject::connect(raw, &QNetworkReply::redirected, raw, [&reading](const QUrl &target) { reading.redirected(target); });

    // The idle limit: any data moving either way starts it afresh.
    QTimer idle;
    idle.setSingleShot(true);
    idle.setInterval(limits.idleTimeout);
    const auto stopAsTimeout = [&reading] { reading.stopWith(Reading::Stop::timedOut); };
    QObject::connect(&idle, &QTimer::timeout, raw, stopAsTimeout);
    const auto restart = [&idle] { idle.start(); };
    QObject::connect(raw, &QNetworkReply::uploadProgress, &idle, restart);
    QObject::connect(raw, &QNetworkReply::downloadProgress, &idle, restart);
    // Progress signals are spaced out by Qt; every arrival of body bytes counts as data moving too.
    QObject::connect(raw, &QNetworkReply::readyRead, &idle, restart);
    QObject::connect(raw, &QNetworkReply::metaDataChanged, &idle, restart);
    if (onProgress) {
        QObject::connect(raw, &QNetworkReply::uploadProgress, raw,
                         [&onProgress](qint64 sent, qint64 total) { onProgress(sent, total); });
    }
    // The deadline: nothing resets it.
    QTimer whole;
    whole.setSingleShot(true);
    whole.setInterval(limits.deadline);
    QObject::connect(&whole, &QTimer::timeout, raw, stopAsTimeout);
    whole.start();
    idle.start();

    co_await raw;
    idle.stop();
    whole.stop();
    reading.bytesArrived();  // whatever came with the end
    // Resumed from inside the reply's finished(), which must not delete it (nor a manager of our
    // own); one turn of the event loop makes both safe. A queued abort() of a reply that finished
    // anyway runs in that turn too, harmlessly.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));

    switch (reading.stop) {
    case Reading::Stop::timedOut:
        throw NetworkError::timedOut();
    case Reading::Stop::tooLarge:
        throw ReplyTooLargeError(limits.maxBodyBytes);
    case Reading::Stop::none:
    case Reading::Stop::excerptComplete:
    case Reading::Stop::redirectRefused:
        break;
    }

    const std::optional<int> status = reading.status();
    const QNetworkReply::NetworkError error = raw->error();
    BackendRequest::Reply result;
    if (!status) {
        // No HTTP answer at all: the transport's own failure, or (without one) not HTTP.
        if (error != QNetworkReply::NoError)
            throw NetworkError(error, raw->errorString());
        result.body = std::move(reading.body);
        co_return result;
    }

    result.isHttp = true;
    result.status = *status;
    result.body = std::move(reading.body);
    result.bodyCut = reading.bodyCut;
    result.redirectRefused = reading.refusedRedirect.has_value();
    // Qt turns some statuses (400, 407, 418 ...) into error codes; an error reply is judged by its
    // status alone, with as much of its body as arrived.
    if (!isSuccess(*status))
        co_return result;

    // A 2xx reply must be whole: broken off, or shorter than it said it would be (Qt may report such
    // a reply as finished), it is a lost connection, never a result.
    if (error == QNetworkReply::RemoteHostClosedError)
        throw connectionLost();
    if (error != QNetworkReply::NoError)
        throw NetworkError(error, raw->errorString());
    if (const std::optional<qint64> length = reading.announcedLength(); length && result.body.size() != *length)
        throw connectionLost();
    co_return result;
}

}  // namespace

QCoro::Task<BackendRequest::Reply> BackendRequest::send(QNetworkRequest request, QByteArray body, Limits limits)
{
    const StartReply start = [body](QNetworkAccessManager *manager, const QNetworkRequest &prepared) {
        return manager->post(prepared, body);
    };
    // The task is named: GCC 12 destroys temporaries of a co_await expression twice.
    QCoro::Task<Reply> exchanging = exchange(std::move(request), start, effectiveLimits(limits), {});
    co_return co_await std::move(exchanging);
}

QCoro::Task<BackendRequest::Reply> BackendRequest::get(QNetworkRequest request, Limits limits)
{
    const StartReply start = [](QNetworkAccessManager *manager, const QNetworkRequest &prepared) {
        return manager->get(prepared);
    };
    QCoro::Task<Reply> exchanging = exchange(std::move(request), start, effectiveLimits(limits), {});
    co_return co_await std::move(exchanging);
}

QCoro::Task<BackendRequest::Reply> BackendRequest::upload(QNetworkRequest request, QIODevice *body, Limits limits,
                                                          UploadProgress onProgress)
{
    Limits effective = effectiveLimits(limits);
    const QDeadlineTimer whole(effective.deadline);
    QCoro::Task<void> waiting = waitForConnectivity(request.url(), whole);
    co_await std::move(waiting);
    request.setHeader(QNetworkRequest::ContentLengthHeader, body->size() - body->pos());
    const StartReply start = [body](QNetworkAccessManager *manager, const QNetworkRequest &prepared) {
        return manager->post(prepared, body);
    };
    // The wait for the network counts against the deadline.
    effective.deadline = std::max(std::chrono::milliseconds(whole.remainingTime()), std::chrono::milliseconds(1));
    QCoro::Task<Reply> exchanging = exchange(std::move(request), start, effective, std::move(onProgress));
    co_return co_await std::move(exchanging);
}

}  // namespace pvx
