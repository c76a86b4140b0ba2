#include "backend/PostBackendJSON.h"

#include "backend/BackendRequest.h"

namespace pvx {

QCoro::Task<QByteArray> postBackendJSON(QString path, QByteArray body, std::chrono::milliseconds timeout)
{
    QNetworkRequest request = co_await BackendRequest::build(path, BackendRequest::SessionToken::sendWhenHeld);
    const BackendRequest::Reply reply = co_await BackendRequest::send(request, body, timeout);
    if (!reply.isHttp)
        throw BackendStatusError(500, QStringLiteral("Érvénytelen szerver válasz"));
    if (reply.status != 200) {
        throw BackendStatusError(reply.status, decodeUtf8(reply.body).value_or(QStringLiteral("Ismeretlen hiba")));
    }
    co_return reply.body;
}

}  // namespace pvx
