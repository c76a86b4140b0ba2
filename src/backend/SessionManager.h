#pragma once

#include <QMutex>
#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>

namespace pvx {

// Holds the backend session token for the run. The start-up task writes it at most once; the
// backend clients read it on whatever thread builds their request, and always see either no token
// or the whole of it. The token is never stored, logged or shown.
class SessionManager
{
public:
    static SessionManager &shared();

    std::optional<QString> sessionToken() const;

    // POSTs {"device_id", "platform"} to the session start address (API root + "/session/start")
    // with only "Content-Type" and 10 s for the whole exchange, and keeps "token" (else
    // "session_token") of a status-200 reply that is a JSON object of strings only. Every failure
    // leaves the token as it was, silently; nothing is retried. Never throws.
    QCoro::Task<void> startSession(QString deviceId, QString platform);

    // The time-out of the session start, before any test override: it bounds the whole exchange,
    // not only a wait without data. The reply is a small JSON object; a larger one is refused.
    static constexpr std::chrono::seconds startTimeout{10};
    static constexpr qint64 maxReplyBytes = 64 * 1024;

    // Forgets the token, so a test can start from a run without a session.
    void resetForTesting();

private:
    SessionManager() = default;

    void setSessionToken(const QString &token);

    mutable QMutex m_mutex;
    std::optional<QString> m_sessionToken;
};

}  // namespace pvx
