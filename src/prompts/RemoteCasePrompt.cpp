#include "prompts/RemoteCasePrompt.h"

#include "prompts/BundleJson.h"

namespace pvx {

const std::array<RemoteCasePrompt::Field, 6> &RemoteCasePrompt::fields()
{
    static const std::array<Field, 6> table = {{
        {QLatin1StringView("schema"), &RemoteCasePrompt::schema},
        {QLatin1StringView("letterSystemPromptHU"), &RemoteCasePrompt::letterSystemPromptHU},
        {QLatin1StringView("letterSystemPromptDE"), &RemoteCasePrompt::letterSystemPromptDE},
        {QLatin1StringView("letterSystemPromptPL"), &RemoteCasePrompt::letterSystemPromptPL},
        {QLatin1StringView("tenyallasSystemPrompt"), &RemoteCasePrompt::tenyallasSystemPrompt},
        {QLatin1StringView("caseTypeLayer"), &RemoteCasePrompt::caseTypeLayer},
    }};
    return table;
}

QJsonObject RemoteCasePrompt::toJson() const
{
    QJsonObject object;
    for (const Field &field : fields()) {
        if (const std::optional<QString> &text = this->*field.member)
            object.insert(field.key, *text);
    }
    return object;
}

std::optional<RemoteCasePrompt> RemoteCasePrompt::fromJson(const QJsonValue &value, const QString &path, QString *error)
{
    if (!value.isObject()) {
        bundlejson::fail(error, path, QStringLiteral("expected an object, found ") + bundlejson::describeType(value));
        return std::nullopt;
    }
    const QJsonObject object = value.toObject();
    RemoteCasePrompt prompt;
    for (const Field &field : fields()) {
        if (!bundlejson::readOptionalText(object, field.key, path, prompt.*field.member, error))
            return std::nullopt;
    }
    return prompt;
}

}  // namespace pvx
