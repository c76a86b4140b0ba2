/*
 * Converts one match to JSON and back with the same key texts on both sides.
 * ExtractedLegalParagraph calls both methods for its nested lists, so a match refused here also
 * makes the paragraph around it fail to load.
 */
#include "proposal/JurisdictionMatch.h"

#include "common/JsonFields.h"
#include "common/Uuid.h"

namespace pvx {

using namespace Qt::StringLiterals;

QJsonObject JurisdictionMatch::toJson() const
{
    QJsonObject object{
        {u"id"_s, uuidText(id)}, {u"jurisdiction"_s, toRaw(jurisdiction)}, {u"code"_s, code}, {u"title"_s, title},
        {u"content"_s, content}, {u"matchType"_s, toRaw(matchType)},
    };
    if (dbParagraphId)
        object.insert(u"dbParagraphId"_s, *dbParagraphId);
    return object;
}

std::optional<JurisdictionMatch> JurisdictionMatch::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const auto id = json::uuid(object, "id"_L1);
    const auto jurisdiction = json::enumeration<LegalJurisdiction>(object, "jurisdiction"_L1);
    const auto code = json::string(object, "code"_L1);
    const auto title = json::string(object, "title"_L1);
    const auto content = json::string(object, "content"_L1);
    // The outer optional reports whether the field could be read, the inner one whether there is
    // an id; a match without an id passes the check below.
    const auto dbParagraphId = json::optionalInt64(object, "dbParagraphId"_L1);
    const auto matchType = json::enumeration<LegalPositionMode>(object, "matchType"_L1);
    if (!id || !jurisdiction || !code || !title || !content || !dbParagraphId || !matchType)
        return std::nullopt;
    // Built only after every field has passed, so no half-filled match gets out.
    JurisdictionMatch match;
    match.id = *id;
    match.jurisdiction = *jurisdiction;
    match.code = *code;
    match.title = *title;
    match.content = *content;
    match.dbParagraphId = *dbParagraphId;
    match.matchType = *matchType;
    return match;
}

}  // namespace pvx
