/*
 * Converts one citation occurrence to and from a flat JSON object and hashes it; decoding yields
 * either a complete occurrence or none.
 */
#include "legalrefs/LegalReferenceOccurrence.h"

#include "common/JsonFields.h"
#include "common/Uuid.h"

#include <QHashFunctions>

namespace pvx {

QJsonObject LegalReferenceOccurrence::toJson() const
{
    return QJsonObject{
        {QStringLiteral("id"), uuidText(id)},         {QStringLiteral("referenceID"), uuidText(referenceID)},
        {QStringLiteral("blockIndex"), blockIndex},   {QStringLiteral("rangeLocation"), rangeLocation},
        {QStringLiteral("rangeLength"), rangeLength},
    };
}

std::optional<LegalReferenceOccurrence> LegalReferenceOccurrence::fromJson(const QJsonObject &object)
{
    const auto id = json::uuid(object, QLatin1StringView("id"));
    const auto referenceID = json::uuid(object, QLatin1StringView("referenceID"));
    const auto blockIndex = json::int64(object, QLatin1StringView("blockIndex"));
    const auto rangeLocation = json::int64(object, QLatin1StringView("rangeLocation"));
    const auto rangeLength = json::int64(object, QLatin1StringView("rangeLength"));
    // Tests for presence only: block 0 and location 0 are ordinary values and pass.
    if (!id || !referenceID || !blockIndex || !rangeLocation || !rangeLength)
        return std::nullopt;
    // Positional, and the last three fields share a type, so a wrong order would compile
    // unnoticed.
    return LegalReferenceOccurrence{*id, *referenceID, *blockIndex, *rangeLocation, *rangeLength};
}

// Uses every field that operator== compares. The id is among them, so two occurrences built from
// the same span still count as different.
size_t qHash(const LegalReferenceOccurrence &occurrence, size_t seed)
{
    return qHashMulti(seed, occurrence.id, occurrence.referenceID, occurrence.blockIndex, occurrence.rangeLocation,
                      occurrence.rangeLength);
}

}  // namespace pvx
