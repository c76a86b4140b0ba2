/*
 * Holds the table that ties each case prompt text to its JSON key, and hands reading and writing
 * to the shared bundlejson templates.
 */
#include "prompts/RemoteCasePrompt.h"

#include "prompts/BundleJson.h"

namespace pvx {

const std::array<RemoteCasePrompt::Field, 6> &RemoteCasePrompt::fields()
{
    // The size is written out: a missing row would still compile and leave an empty key with a
    // null member pointer, so the number and the rows change together.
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
    return bundlejson::textRecordToJson(*this);
}

std::optional<RemoteCasePrompt> RemoteCasePrompt::fromJson(const QJsonValue &value, const QString &path, QString *error)
{
    return bundlejson::textRecordFromJson<RemoteCasePrompt>(value, path, error);
}

}  // namespace pvx
