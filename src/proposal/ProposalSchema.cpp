/*
 * Converts a preset to a JSON object and back. Reading collects and checks every field before a
 * ProposalSchema is built, so a caller gets either a complete preset or nothing. Both directions
 * must use the same keys and raw texts.
 */
#include "proposal/ProposalSchema.h"

#include "common/JsonFields.h"
#include "common/Uuid.h"

namespace pvx {

using namespace Qt::StringLiterals;

QJsonObject ProposalSchema::toJson() const
{
    QJsonArray list;
    for (LegalJurisdiction jurisdiction : jurisdictions)
        list.append(toRaw(jurisdiction));
    return QJsonObject{
        {u"id"_s, uuidText(id)},
        {u"name"_s, name},
        {u"caseType"_s, caseType.toJson()},
        {u"positionMode"_s, toRaw(positionMode)},
        {u"jurisdictions"_s, list},
        {u"useClaudeAI"_s, useClaudeAI},
    };
}

std::optional<ProposalSchema> ProposalSchema::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const auto id = json::uuid(object, "id"_L1);
    const auto name = json::string(object, "name"_L1);
    const auto caseType = LegalCaseType::fromJson(object.value("caseType"_L1));
    const auto positionMode = json::enumeration<LegalPositionMode>(object, "positionMode"_L1);
    const auto useClaudeAI = json::boolean(object, "useClaudeAI"_L1);
    const QJsonValue list = object.value("jurisdictions"_L1);
    // A missing "jurisdictions" key gives an undefined value, which is no array and is refused
    // here too; an empty array is accepted.
    if (!id || !name || !caseType || !positionMode || !useClaudeAI || !list.isArray())
        return std::nullopt;
    QList<LegalJurisdiction> jurisdictions;
    for (const QJsonValue item : list.toArray()) {
        const auto jurisdiction = enumFromJson<LegalJurisdiction>(item);
        // One unknown jurisdiction rejects the whole preset; skipping it would silently change
        // what the preset selects.
        if (!jurisdiction)
            return std::nullopt;
        jurisdictions.append(*jurisdiction);
    }
    ProposalSchema schema;
    // Replaces the random id the default constructor made, so a preset keeps its identity across
    // saving and loading.
    schema.id = *id;
    schema.name = *name;
    schema.caseType = *caseType;
    schema.positionMode = *positionMode;
    schema.jurisdictions = std::move(jurisdictions);
    schema.useClaudeAI = *useClaudeAI;
    return schema;
}

}  // namespace pvx
