#include "backend/OpenAITTSService.h"

#include "backend/BackendRequest.h"
#include "backend/OpenAIReply.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace pvx {

QCoro::Task<QByteArray> OpenAITTSService::synthesize(QString text, QString voice, double speed) const
{
    const QJsonObject request{
        {QStringLiteral("model"), model}, {QStringLiteral("input"), text},
        {QStringLiteral("voice"), voice}, {QStringLiteral("format"), QStringLiteral("mp3")},
        {QStringLiteral("speed"), speed},
    };
    const QByteArray body = QJsonDocument(request).toJson(QJsonDocument::Compact);

    const QNetworkRequest networkRequest =
        co_await BackendRequest::build(QStringLiteral("tts"), BackendRequest::SessionToken::sendWhenHeld);
    const BackendRequest::Reply reply = co_await BackendRequest::send(networkRequest, body, timeout);
    requireOpenAISuccess(reply);
    co_return reply.body;
}

}  // namespace pvx
