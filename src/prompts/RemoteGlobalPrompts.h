#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1StringView>
#include <QString>

#include <array>
#include <optional>

namespace pvx {

// The general prompts of a bundle, shared by every case type. Every text is optional: absent means
// the consumer keeps its built-in text; a present text is kept exactly as written.
struct RemoteGlobalPrompts
{
    std::optional<QString> ocrUserPrompt;
    std::optional<QString> classificationSystemPrompt;
    std::optional<QString> metadataSystemPrompt;
    std::optional<QString> mergeTenyallasSystemPrompt;
    std::optional<QString> paragraphEvalSystemPrompt;
    std::optional<QString> refValidationSystemPrompt;
    std::optional<QString> spellcheckSystemPrompt;
    std::optional<QString> corpusIurisSystemPrompt;
    std::optional<QString> deadlineSystemPrompt;  // carried and checked; nothing reads it
    std::optional<QString> tenyallasBaseSystem;
    std::optional<QString> letterBaseSystem;
    std::optional<QString> tenyallasUserTemplate;     // "{{SOURCE_NAME}}", "{{DOCUMENT}}"
    std::optional<QString> bizonyitekokUserTemplate;  // the same two placeholders

    struct Field
    {
        QLatin1StringView key;  // JSON key = field name
        std::optional<QString> RemoteGlobalPrompts::*member;
    };
    // The thirteen fields in declaration order.
    static const std::array<Field, 13> &fields();

    // Only the present texts are written; an all-absent section is an empty object.
    QJsonObject toJson() const;
    // Strict: value must be an object, each known key a text or null; unknown keys are ignored.
    static std::optional<RemoteGlobalPrompts> fromJson(const QJsonValue &value, const QString &path = {},
                                                       QString *error = nullptr);

    bool operator==(const RemoteGlobalPrompts &) const = default;
};

}  // namespace pvx
