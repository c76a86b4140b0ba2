/*
 * Maps the general prompt texts to their JSON keys and passes the record to the shared bundlejson
 * templates for both directions of the conversion.
 */
#include "prompts/RemoteGlobalPrompts.h"

#include "prompts/BundleJson.h"

namespace pvx {

// The table is built at the first call and lives until the program ends, so callers may keep
// references to its rows. validateBundle looks texts up here by key, and a key renamed in one
// place only would leave that lookup without a match. The two base prompts have rows like the
// others, although the blank check passes over them.
const std::array<RemoteGlobalPrompts::Field, 13> &RemoteGlobalPrompts::fields()
{
    using G = RemoteGlobalPrompts;
    static const std::array<Field, 13> table = {{
        {QLatin1StringView("ocrUserPrompt"), &G::ocrUserPrompt},
        {QLatin1StringView("classificationSystemPrompt"), &G::classificationSystemPrompt},
        {QLatin1StringView("metadataSystemPrompt"), &G::metadataSystemPrompt},
        {QLatin1StringView("mergeTenyallasSystemPrompt"), &G::mergeTenyallasSystemPrompt},
        {QLatin1StringView("paragraphEvalSystemPrompt"), &G::paragraphEvalSystemPrompt},
        {QLatin1StringView("refValidationSystemPrompt"), &G::refValidationSystemPrompt},
        {QLatin1StringView("spellcheckSystemPrompt"), &G::spellcheckSystemPrompt},
        {QLatin1StringView("corpusIurisSystemPrompt"), &G::corpusIurisSystemPrompt},
        {QLatin1StringView("deadlineSystemPrompt"), &G::deadlineSystemPrompt},
        {QLatin1StringView("tenyallasBaseSystem"), &G::tenyallasBaseSystem},
        {QLatin1StringView("letterBaseSystem"), &G::letterBaseSystem},
        {QLatin1StringView("tenyallasUserTemplate"), &G::tenyallasUserTemplate},
        {QLatin1StringView("bizonyitekokUserTemplate"), &G::bizonyitekokUserTemplate},
    }};
    return table;
}

QJsonObject RemoteGlobalPrompts::toJson() const
{
    return bundlejson::textRecordToJson(*this);
}

std::optional<RemoteGlobalPrompts> RemoteGlobalPrompts::fromJson(const QJsonValue &value, const QString &path,
                                                                 QString *error)
{
    return bundlejson::textRecordFromJson<RemoteGlobalPrompts>(value, path, error);
}

}  // namespace pvx
