/*
 * Sends one JSON body and hands back the raw reply, turning an answer that isn't HTTP or has a
 * status other than 200 into a BackendStatusError. Transport errors are not caught, so they reach
 * the caller as thrown.
 */
#include "backend/PostBackendJSON.h"

#include "backend/BackendRequest.h"
#include "localization/UIStr.h"

namespace pvx {

QCoro::Task<QByteArray> postBackendJSON(QString path, QByteArray body, std::chrono::milliseconds timeout)
{
    QNetworkRequest request = co_await BackendRequest::build(path, BackendRequest::SessionToken::sendWhenHeld);
    const BackendRequest::Limits limits{timeout, postBackendJSONDeadlineFactor * timeout,
                                        BackendRequest::maxJSONReplyBytes};
    QCoro::Task<BackendRequest::Reply> sending = BackendRequest::send(request, body, limits);
    const BackendRequest::Reply reply = co_await std::move(sending);
    if (!reply.isHttp)
        throw BackendStatusError(500, UIStr::label(UIStr::LabelKey::backendInvalidReply, AppLanguage::hu));
    // Stricter than a test for the whole 2xx range: a 201 or 204 also throws. A refused redirect
    // with status 302 gets a text beginning "HTTP 302: ".
    if (reply.status != 200) {
        QString text =
            BackendRequest::errorBodyText(reply, UIStr::label(UIStr::LabelKey::backendUnknownError, AppLanguage::hu));
        // The error's text is the server's body; a refused redirect has none, so its text names the
        // status itself.
        if (reply.redirectRefused)
            text = QStringLiteral("HTTP %1: ").arg(reply.status) + text;
        throw BackendStatusError(reply.status, text);
    }
    co_return reply.body;
}

}  // namespace pvx
