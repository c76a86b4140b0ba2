/*
 * Runs one spell check of a bound text against the backend and swaps in the corrected version.
 * startSpellCheck takes a snapshot of the text, raises the running flag and hands over to a task;
 * that task builds the JSON request, waits for the reply, reduces it to one corrected string and
 * writes it back. The caller sees the outcome only through the two bindings, the text and the
 * running flag. Decoding is kept apart from the network call, so a malformed reply and a failed
 * request both end with the text unchanged.
 */
#include "mainwindow/SpellCheck.h"

#include "backend/PostBackendJSON.h"
#include "common/Error.h"
#include "common/StartTask.h"
#include "common/Text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QLoggingCategory>

namespace pvx {

namespace {

Q_LOGGING_CATEGORY(lcSpellCheck, "pvx.spellcheck")

}  // namespace

const QString SpellCheck::systemPrompt = QStringLiteral(
    u"Te egy precíz helyesírás-ellenőrző vagy. Javítsd a helyesírási hibákat. NE változtass a tartalmon, "
    u"szakszavakon, idézeteken, jogszabályi hivatkozásokon. Csak a szöveg SZÓ SZERINTI TARTALMÁT add vissza — "
    u"semmi mást.");

const QString SpellCheck::userPrefix = QStringLiteral(u"Ellenőrizd és javítsd a helyesírást:\n\n");

// Decodes all or nothing: one choice with a wrong shape rejects the whole reply, even when the
// others are good. An empty "choices" array still decodes, to an empty list, so callers have to
// check for that before taking the first choice.
std::optional<SpellCheck::Resp> SpellCheck::Resp::decode(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonValue choices = document.object().value(QLatin1String("choices"));
    if (!choices.isArray())
        return std::nullopt;
    Resp response;
    for (const QJsonValue &item : choices.toArray()) {
        // toObject() on a value that is not an object gives an empty object, so these lookups can
        // be chained first and checked together below.
        const QJsonValue message = item.toObject().value(QLatin1String("message"));
        const QJsonValue content = message.toObject().value(QLatin1String("content"));
        if (!item.isObject() || !message.isObject() || !content.isString())
            return std::nullopt;
        response.choices.append(Choice{Choice::Msg{content.toString()}});
    }
    return response;
}

QByteArray SpellCheck::requestBody(const QString &text)
{
    const QJsonObject request{
        {QStringLiteral("model"), model},
        {QStringLiteral("messages"),
         QJsonArray{
             QJsonObject{{QStringLiteral("role"), QStringLiteral("system")}, {QStringLiteral("content"), systemPrompt}},
             QJsonObject{{QStringLiteral("role"), QStringLiteral("user")},
                         {QStringLiteral("content"), userPrefix + text}},
         }},
        {QStringLiteral("temperature"), 0.0},
        {QStringLiteral("max_tokens"), maxTokens},
    };
    return QJsonDocument(request).toJson(QJsonDocument::Compact);
}

std::optional<QString> SpellCheck::correctedText(const QByteArray &reply)
{
    const std::optional<Resp> response = Resp::decode(reply);
    if (!response || response->choices.isEmpty())
        return std::nullopt;
    QString corrected = text::trimmed(response->choices.first().message.content);
    if (corrected.isEmpty())
        return std::nullopt;
    return corrected;
}

void SpellCheck::startSpellCheck(const Binding<QString> &text, const Binding<bool> &running)
{
    const QString atStart = text.get();
    QString trimmed = text::trimmed(atStart);
    if (trimmed.isEmpty())
        return;
    // Raised before the task is started, so the flag is already set when this call returns.
    running.set(true);
    // Two forms of the text travel along: the trimmed one is sent, the untouched one is compared
    // later. For " alma " the backend gets "alma", while the binding still holds " alma ";
    // comparing with the trimmed form would drop the answer.
    startTask([trimmed = std::move(trimmed), text, running, atStart]() -> QCoro::Task<void> {
        auto checking = spellCheck(trimmed, text, running, atStart);
        co_await std::move(checking);
    });
}

// The parameters are taken by value because the coroutine outlives the statement that calls it and
// still needs them after the wait.
QCoro::Task<void> SpellCheck::spellCheck(QString text, Binding<QString> textBinding, Binding<bool> running,
                                         QString textAtStart)
{
    try {
        auto posting = postBackendJSON(path, requestBody(text), timeout);
        const QByteArray reply = co_await std::move(posting);
        if (const std::optional<QString> corrected = correctedText(reply)) {
            // The user may have edited the text while the check ran; their edits win.
            if (textBinding.get() == textAtStart)
                textBinding.set(*corrected);
        }
    } catch (...) {
        // The check reports nothing; the text stays as it is.
        qCDebug(lcSpellCheck) << "spell check failed:" << errorDescription(std::current_exception());
    }
    // Placed after the try block so that success, a useless reply and an exception all reach it,
    // and after the write, so whoever sees the flag fall finds the final text.
    running.set(false);
}

}  // namespace pvx
