/*
 * Sends one chat prompt to the backend and returns the text of the answer, for two reply formats.
 * Each call builds a compact JSON body, awaits the exchange through the shared request code,
 * decodes the reply into a small struct and returns trimmed text from it. Decoding goes through
 * shared helpers that throw the same DomainError for every mismatch of shape, so a malformed reply
 * stays distinct from one with no items, which gives an empty string. A separate function cuts a
 * JSON object out of text that may sit inside a code fence. No state is kept between calls.
 */
#include "backend/ChatClients.h"

#include "backend/BackendRequest.h"
#include "backend/PostBackendJSON.h"
#include "common/DomainError.h"
#include "common/NetworkError.h"
#include "common/Text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

namespace pvx {

namespace {

Q_LOGGING_CATEGORY(lcChat, "pvx.chat")

// Callers show the decoder's usual sentence; which member was wrong goes to the debug log only (it
// names keys, never reply content).
[[noreturn]] void decodingFailed(const QString &what)
{
    qCDebug(lcChat) << "reply not decodable:" << what;
    throw DomainError(replyDecodingDomain, replyDecodingCode,
                      QStringLiteral("The data couldn’t be read because it isn’t in the correct format."));
}

QJsonObject parseObject(const QByteArray &json)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        decodingFailed(QStringLiteral("not JSON: ") + error.errorString());
    // Valid JSON can still be an array at the top level: "[]" gets past the parser and is refused
    // here.
    if (!document.isObject())
        decodingFailed(QStringLiteral("the reply is not an object"));
    return document.object();
}

// A JSON null counts as missing, so {"content": null} fails just as {} does, before any type check
// runs.
QJsonValue required(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        decodingFailed(QStringLiteral("missing \"%1\"").arg(QLatin1String(key)));
    return value;
}

QString requiredString(const QJsonObject &object, const char *key)
{
    const QJsonValue value = required(object, key);
    if (!value.isString())
        decodingFailed(QStringLiteral("\"%1\" is not a string").arg(QLatin1String(key)));
    return value.toString();
}

QJsonArray requiredArray(const QJsonObject &object, const char *key)
{
    const QJsonValue value = required(object, key);
    if (!value.isArray())
        decodingFailed(QStringLiteral("\"%1\" is not an array").arg(QLatin1String(key)));
    return value.toArray();
}

// Takes a value instead of a key because array elements have no key; `what` only names the element
// in the log.
QJsonObject requiredObject(const QJsonValue &value, const char *what)
{
    if (!value.isObject())
        decodingFailed(QStringLiteral("%1 is not an object").arg(QLatin1String(what)));
    return value.toObject();
}

// A line feed of its own: in CR LF text the pair is one line end that is not a line feed.
bool isLoneLineFeed(const QString &text, qsizetype i)
{
    // In "a\nb" index 1 qualifies; in "a\r\nb" no index does.
    return text.at(i) == QLatin1Char('\n') && (i == 0 || text.at(i - 1) != QLatin1Char('\r'));
}

qsizetype firstLoneLineFeed(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isLoneLineFeed(text, i))
            return i;
    }
    return -1;
}

qsizetype lastLoneLineFeed(const QString &text)
{
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        if (isLoneLineFeed(text, i))
            return i;
    }
    return -1;
}

}  // namespace

// One bad item fails the whole reply: an item of any type must carry both strings, even though
// callClaude later uses only the first "text" item.
ClaudeResponse ClaudeResponse::decode(const QByteArray &json)
{
    const QJsonObject root = parseObject(json);
    ClaudeResponse response;
    for (const QJsonValue &item : requiredArray(root, "content")) {
        const QJsonObject object = requiredObject(item, "a content item");
        response.content.append(Content{requiredString(object, "type"), requiredString(object, "text")});
    }
    // Optional, unlike the content: absent or null leaves the field at its default, while any
    // other non-string value is a decoding error.
    const QJsonValue stop = root.value(QLatin1String("stop_reason"));
    if (stop.isString())
        response.stop_reason = stop.toString();
    else if (!stop.isUndefined() && !stop.isNull())
        decodingFailed(QStringLiteral("\"stop_reason\" is not a string"));
    return response;
}

OAIResponse OAIResponse::decode(const QByteArray &json)
{
    const QJsonObject root = parseObject(json);
    OAIResponse response;
    for (const QJsonValue &item : requiredArray(root, "choices")) {
        const QJsonObject choice = requiredObject(item, "a choice");
        const QJsonObject message = requiredObject(required(choice, "message"), "\"message\"");
        response.choices.append(Choice{Choice::Message{requiredString(message, "content")}});
    }
    return response;
}

QCoro::Task<QString> callClaude(QString system, QString user, int maxTokens)
{
    const QJsonObject request{
        {QStringLiteral("model"), claudeModel},
        {QStringLiteral("max_tokens"), maxTokens},
        {QStringLiteral("system"), system},
        {QStringLiteral("messages"),
         QJsonArray{QJsonObject{{QStringLiteral("role"), QStringLiteral("user")}, {QStringLiteral("content"), user}}}},
    };
    const QByteArray body = QJsonDocument(request).toJson(QJsonDocument::Compact);

    QNetworkRequest networkRequest =
        co_await BackendRequest::build(QStringLiteral("claude"), BackendRequest::SessionToken::sendWhenHeld);
    const BackendRequest::Limits limits{claudeTimeout, claudeDeadline, BackendRequest::maxJSONReplyBytes};
    QCoro::Task<BackendRequest::Reply> sending = BackendRequest::send(networkRequest, body, limits);
    const BackendRequest::Reply reply = co_await std::move(sending);
    // send() returns normally when the answer had no HTTP status, so this comes before the status
    // check, which would otherwise report a status of 0.
    if (!reply.isHttp)
        throw NetworkError(QNetworkReply::ProtocolFailure, QStringLiteral("The server returned a bad response."));
    // Stricter than send(), which treats all of 200 to 299 as success: a 204 ends here too. The
    // status becomes the error's code, so a 429 reaches the caller as code 429.
    if (reply.status != 200) {
        const QString text = BackendRequest::errorBodyText(reply, QStringLiteral("Ismeretlen hiba"));
        throw DomainError(claudeAPIDomain, reply.status,
                          QStringLiteral("Claude API hiba (") + QString::number(reply.status) + QStringLiteral("): ")
                              + text);
    }

    const ClaudeResponse response = ClaudeResponse::decode(reply.body);
    // The first "text" item wins and later ones are ignored; with none at all the result is an
    // empty string, not an error.
    for (const ClaudeResponse::Content &item : response.content) {
        if (item.type == QLatin1String("text"))
            co_return text::trimmed(item.text);
    }
    co_return QString();
}

QCoro::Task<QString> callOpenAI(QString system, QString user, int maxTokens, QString model)
{
    const QJsonObject request{
        {QStringLiteral("model"), model},
        {QStringLiteral("max_tokens"), maxTokens},
        {QStringLiteral("temperature"), 0.0},
        {QStringLiteral("messages"),
         QJsonArray{
             QJsonObject{{QStringLiteral("role"), QStringLiteral("system")}, {QStringLiteral("content"), system}},
             QJsonObject{{QStringLiteral("role"), QStringLiteral("user")}, {QStringLiteral("content"), user}},
         }},
    };
    const QByteArray reply = co_await postBackendJSON(
        QStringLiteral("legal"), QJsonDocument(request).toJson(QJsonDocument::Compact), openAIChatTimeout);
    const OAIResponse response = OAIResponse::decode(reply);
    // An empty "choices" array decodes without error, and first() must not be called on an empty
    // list.
    if (response.choices.isEmpty())
        co_return QString();
    co_return text::trimmed(response.choices.first().message.content);
}

// Peels off the fence lines, then keeps everything from the first "{" to the last "}". The result
// is not parsed, so the caller still has to handle invalid JSON.
QString extractJSONObject(const QString &input)
{
    QString text = text::trimmed(input);
    const QString fence = QStringLiteral("```");
    // The whole opening line goes, including a language tag such as "```json". Without a lone line
    // feed, as in CR LF text or a one-line fence, the fence stays and the brace search below steps
    // past it.
    if (text.startsWith(fence)) {
        const qsizetype lineFeed = firstLoneLineFeed(text);
        if (lineFeed >= 0)
            text = text.mid(lineFeed + 1);
    }
    if (text.endsWith(fence)) {
        const qsizetype lineFeed = lastLoneLineFeed(text);
        if (lineFeed >= 0)
            text = text.left(lineFeed);
    }
    text = text::trimmed(text);

    const qsizetype open = text.indexOf(QLatin1Char('{'));
    // Searching from the end keeps nested objects whole: in x {"a":{}} y the braces are at 2 and
    // 9, so 8 characters are taken. For "} {" the close comes before the open, and the trimmed
    // text is returned unchanged.
    const qsizetype close = text.lastIndexOf(QLatin1Char('}'));
    if (open >= 0 && close >= 0 && close >= open)
        return text.mid(open, close - open + 1);
    return text;
}

}  // namespace pvx
