/*
 * Turns a paragraph and its nested matches into JSON and back. Both directions go down to
 * JurisdictionMatch for the matches, and both use the same key texts, so a renamed key must change
 * in both. Reading collects every field first and builds the result only when all have passed, so
 * a caller gets a whole paragraph or nothing.
 */
#include "proposal/ExtractedLegalParagraph.h"

#include "common/JsonFields.h"
#include "common/Uuid.h"

namespace pvx {

using namespace Qt::StringLiterals;

QJsonObject ExtractedLegalParagraph::toJson() const
{
    // Becomes an object of arrays, one array per jurisdiction code; a code with an empty list is
    // written as an empty array and so survives a round trip.
    QJsonObject matches;
    for (auto it = matchesByJurisdiction.cbegin(); it != matchesByJurisdiction.cend(); ++it) {
        QJsonArray list;
        for (const JurisdictionMatch &match : it.value())
            list.append(match.toJson());
        matches.insert(it.key(), list);
    }
    QJsonObject object{
        {u"id"_s, uuidText(id)},
        {u"code"_s, code},
        {u"title"_s, title},
        {u"content"_s, content},
        {u"jurisdiction"_s, toRaw(jurisdiction)},
        {u"isSelected"_s, isSelected},
        {u"mode"_s, toRaw(mode)},
        {u"searchKeywords"_s, QJsonArray::fromStringList(searchKeywords)},
        {u"matchesByJurisdiction"_s, matches},
    };
    if (dbParagraphId)
        object.insert(u"dbParagraphId"_s, *dbParagraphId);
    return object;
}

std::optional<ExtractedLegalParagraph> ExtractedLegalParagraph::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const auto id = json::uuid(object, "id"_L1);
    const auto code = json::string(object, "code"_L1);
    const auto title = json::string(object, "title"_L1);
    const auto content = json::string(object, "content"_L1);
    const auto jurisdiction = json::enumeration<LegalJurisdiction>(object, "jurisdiction"_L1);
    const auto isSelected = json::boolean(object, "isSelected"_L1);
    const auto mode = json::enumeration<LegalPositionMode>(object, "mode"_L1);
    // Two levels of optional: the outer one is empty when the field is unusable and fails the
    // check below, the inner one is empty when the paragraph simply has no id.
    const auto dbParagraphId = json::optionalInt64(object, "dbParagraphId"_L1);
    const auto searchKeywords = json::stringList(object, "searchKeywords"_L1);
    // A missing key gives an Undefined value, which isObject() rejects like a wrong type.
    const QJsonValue matchesValue = object.value("matchesByJurisdiction"_L1);
    if (!id || !code || !title || !content || !jurisdiction || !isSelected || !mode || !dbParagraphId || !searchKeywords
        || !matchesValue.isObject())
        return std::nullopt;

    QMap<QString, QList<JurisdictionMatch>> matches;
    const QJsonObject matchesObject = matchesValue.toObject();
    for (auto it = matchesObject.constBegin(); it != matchesObject.constEnd(); ++it) {
        if (!it.value().isArray())
            return std::nullopt;
        QList<JurisdictionMatch> list;
        for (const QJsonValue item : it.value().toArray()) {
            // One bad match rejects the whole paragraph instead of being dropped from the list.
            std::optional<JurisdictionMatch> match = JurisdictionMatch::fromJson(item);
            if (!match)
                return std::nullopt;
            list.append(std::move(*match));
        }
        matches.insert(it.key(), list);
    }

    // The default member values, a fresh random id among them, are all overwritten below.
    ExtractedLegalParagraph paragraph;
    paragraph.id = *id;
    paragraph.code = *code;
    paragraph.title = *title;
    paragraph.content = *content;
    paragraph.jurisdiction = *jurisdiction;
    paragraph.isSelected = *isSelected;
    paragraph.mode = *mode;
    paragraph.dbParagraphId = *dbParagraphId;
    paragraph.searchKeywords = *searchKeywords;
    paragraph.matchesByJurisdiction = std::move(matches);
    return paragraph;
}

}  // namespace pvx
