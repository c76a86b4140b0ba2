#include "backend/SessionManager.h"

#include "backend/BackendRequest.h"
#include "common/Error.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

namespace pvx {

namespace {

Q_LOGGING_CATEGORY(lcSession, "pvx.session")

// The token of a session reply: the body must be a JSON object whose members are all strings.
std::optional<QString> tokenOf(const QByteArray &body)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().isString())
            return std::nullopt;
    }
    if (object.contains(QLatin1String("token")))
        return object.value(QLatin1String("token")).toString();
    if (object.contains(QLatin1String("session_token")))
        return object.value(QLatin1String("session_token")).toString();
    return std::nullopt;
}

}  // namespace

SessionManager &SessionManager::shared()
{
    static SessionManager *instance = new SessionManager();
    return *instance;
}

std::optional<QString> SessionManager::sessionToken() const
{
    QMutexLocker locker(&m_mutex);
    return m_sessionToken;
}

void SessionManager::setSessionToken(const QString &token)
{
    QMutexLocker locker(&m_mutex);
    m_sessionToken = token;
}

void SessionManager::resetForTesting()
{
    QMutexLocker locker(&m_mutex);
    m_sessionToken.reset();
}

QCoro::Task<void> SessionManager::startSession(QString deviceId, QString platform)
{
    QUrl url;
    try {
        url = BackendRequest::endpoint(QStringLiteral("session/start"));
    } catch (const Error &e) {
        // A misconfigured address is worth one line; it names scheme and host only.
        qCWarning(lcSession) << "backend session not started:" << e.description();
        co_return;
    }

    QNetworkRequest request(url);
    request.setRawHeader(QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json"));
    const QJsonObject body{{QStringLiteral("device_id"), deviceId}, {QStringLiteral("platform"), platform}};

    BackendRequest::Reply reply;
    try {
        // Ten seconds for the whole start, not only without data: it must never hold up the run.
        QCoro::Task<BackendRequest::Reply> sending = BackendRequest::send(
            request, QJsonDocument(body).toJson(QJsonDocument::Compact), {startTimeout, startTimeout, maxReplyBytes});
        reply = co_await std::move(sending);
    } catch (const Error &) {
        // No connection, time-out: the run goes on without a session, as it would offline.
        co_return;
    }
    if (!reply.isHttp || reply.status != 200)
        co_return;
    if (const std::optional<QString> token = tokenOf(reply.body))
        setSessionToken(*token);
}

}  // namespace pvx
