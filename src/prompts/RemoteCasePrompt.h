#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1StringView>
#include <QString>

#include <array>
#include <optional>

namespace pvx {

// The six prompts a bundle carries for one case type. Every text is optional: absent means the
// consumer keeps its built-in text; a present text is kept exactly as written, empty or not.
struct RemoteCasePrompt
{
    std::optional<QString> schema;
    std::optional<QString> letterSystemPromptHU;
    std::optional<QString> letterSystemPromptDE;
    std::optional<QString> letterSystemPromptPL;
    std::optional<QString> tenyallasSystemPrompt;
    std::optional<QString> caseTypeLayer;

    struct Field
    {
        QLatin1StringView key;  // JSON key = field name
        std::optional<QString> RemoteCasePrompt::*member;
    };
    // The six fields in declaration order.
    static const std::array<Field, 6> &fields();

    // Only the present texts are written; an all-absent prompt is an empty object.
    QJsonObject toJson() const;
    // Strict: value must be an object, each known key a text or null; unknown keys are ignored.
    // path names the value in error texts ("prompts.criminal").
    static std::optional<RemoteCasePrompt> fromJson(const QJsonValue &value, const QString &path = {},
                                                    QString *error = nullptr);

    bool operator==(const RemoteCasePrompt &) const = default;
};

}  // namespace pvx
