// What the AI services send back: the two chat envelopes, a transcript body and the JSON object cut
// out of a model's answer. Every body must decode or fail with the decoder's own error, and what
// decodes must be what the body says.
#include "backend/ChatClients.h"
#include "backend/TranscriptionService.h"
#include "common/DomainError.h"
#include "common/OpenAIError.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <cstdint>
#include <cstdlib>

namespace {

bool isDecodingError(const pvx::DomainError &error)
{
    return error.domain() == pvx::replyDecodingDomain && error.code() == pvx::replyDecodingCode;
}

// A decoded envelope written out again must give the same values back.
void claude(const QByteArray &bytes)
{
    pvx::ClaudeResponse response;
    try {
        response = pvx::ClaudeResponse::decode(bytes);
    } catch (const pvx::DomainError &error) {
        if (!isDecodingError(error))
            std::abort();
        return;
    }
    QJsonArray content;
    for (const pvx::ClaudeResponse::Content &item : response.content)
        content.append(QJsonObject{{QStringLiteral("type"), item.type}, {QStringLiteral("text"), item.text}});
    QJsonObject root{{QStringLiteral("content"), content}};
    if (response.stop_reason)
        root.insert(QStringLiteral("stop_reason"), *response.stop_reason);
    const pvx::ClaudeResponse again = pvx::ClaudeResponse::decode(QJsonDocument(root).toJson());
    if (again.stop_reason != response.stop_reason || again.content.size() != response.content.size())
        std::abort();
    for (qsizetype i = 0; i < again.content.size(); ++i) {
        if (again.content[i].type != response.content[i].type || again.content[i].text != response.content[i].text)
            std::abort();
    }
}

void openAI(const QByteArray &bytes)
{
    pvx::OAIResponse response;
    try {
        response = pvx::OAIResponse::decode(bytes);
    } catch (const pvx::DomainError &error) {
        if (!isDecodingError(error))
            std::abort();
        return;
    }
    QJsonArray choices;
    for (const pvx::OAIResponse::Choice &choice : response.choices)
        choices.append(
            QJsonObject{{QStringLiteral("message"), QJsonObject{{QStringLiteral("content"), choice.message.content}}}});
    const pvx::OAIResponse again =
        pvx::OAIResponse::decode(QJsonDocument(QJsonObject{{QStringLiteral("choices"), choices}}).toJson());
    if (again.choices.size() != response.choices.size())
        std::abort();
    for (qsizetype i = 0; i < again.choices.size(); ++i) {
        if (again.choices[i].message.content != response.choices[i].message.content)
            std::abort();
    }
}

// A transcript is either the "text" member of a JSON object or, for a body that is not JSON, the
// whole body as UTF-8 (without a byte-order mark); anything else is the decoding error.
void transcript(const QByteArray &bytes)
{
    QString text;
    try {
        text = pvx::TranscriptionService::decodeTranscript(bytes);
    } catch (const pvx::OpenAIError &error) {
        if (error.kind() != pvx::OpenAIError::Kind::decoding)
            std::abort();
        return;
    }
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error == QJsonParseError::NoError) {
        const QJsonValue member = document.object().value(QLatin1String("text"));
        if (!document.isObject() || !member.isString() || member.toString() != text)
            std::abort();
        return;
    }
    QByteArray plain = bytes;
    if (plain.startsWith("\xEF\xBB\xBF"))
        plain.remove(0, 3);
    if (text.isEmpty() || text.toUtf8() != plain)
        std::abort();
}

// Any text: the result is a piece of it. A compact JSON object (which holds no line feed) between
// prose without braces or back quotes, or in a code fence, comes back exactly.
void extractObject(const QByteArray &bytes)
{
    const QString input = QString::fromUtf8(bytes);
    const QString out = pvx::extractJSONObject(input);
    if (!input.contains(out))
        std::abort();

    const qsizetype third = input.size() / 3;
    QString before = input.first(third);
    QString after = input.sliced(2 * third);
    for (QString *prose : {&before, &after}) {
        prose->remove(QLatin1Char('{'));
        prose->remove(QLatin1Char('}'));
        prose->remove(QLatin1Char('`'));
    }
    const QByteArray object = QJsonDocument(QJsonObject{{QStringLiteral("value"), input.sliced(third, third)}})
                                  .toJson(QJsonDocument::Compact);
    const QString expected = QString::fromUtf8(object);
    if (pvx::extractJSONObject(before + expected + after) != expected)
        std::abort();
    if (pvx::extractJSONObject(QStringLiteral("```json\n") + expected + QStringLiteral("\n```")) != expected)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    claude(bytes);
    openAI(bytes);
    transcript(bytes);
    extractObject(bytes);
    return 0;
}
