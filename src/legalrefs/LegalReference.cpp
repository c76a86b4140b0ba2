/*
 * Orders, stores, restores and hashes single citation records. toJson and fromJson mirror each
 * other key by key, with the id and kind held as text, so a key renamed in one must be renamed in
 * the other. Decoding is all or nothing: a record is built only after each field has been read
 * successfully.
 */
#include "legalrefs/LegalReference.h"

#include "common/JsonFields.h"
#include "common/Uuid.h"

#include <QHashFunctions>

namespace pvx {

bool LegalReference::precedes(const LegalReference &a, const LegalReference &b)
{
    if (a.rangeLocation != b.rangeLocation)
        return a.rangeLocation < b.rangeLocation;
    // Reversed on purpose, so that an enclosing citation precedes one nested at its start: at
    // location 10, length 12 comes before length 4. Equal lengths give false both ways, as a
    // strict ordering for sorting requires.
    return a.rangeLength > b.rangeLength;
}

QJsonObject LegalReference::toJson() const
{
    return QJsonObject{
        {QStringLiteral("id"), uuidText(id)},
        {QStringLiteral("kind"), toRaw(kind)},
        {QStringLiteral("raw"), raw},
        {QStringLiteral("normalized"), normalized},
        {QStringLiteral("rangeLocation"), rangeLocation},
        {QStringLiteral("rangeLength"), rangeLength},
        {QStringLiteral("confidence"), confidence},
        {QStringLiteral("detectedByRule"), detectedByRule},
    };
}

std::optional<LegalReference> LegalReference::fromJson(const QJsonObject &object)
{
    const auto id = json::uuid(object, QLatin1StringView("id"));
    // A missing key yields an undefined JSON value here, not a string.
    const auto kind = enumFromJson<LegalReferenceKind>(object.value(QLatin1StringView("kind")));
    const auto raw = json::string(object, QLatin1StringView("raw"));
    const auto normalized = json::string(object, QLatin1StringView("normalized"));
    const auto rangeLocation = json::int64(object, QLatin1StringView("rangeLocation"));
    const auto rangeLength = json::int64(object, QLatin1StringView("rangeLength"));
    const auto confidence = json::number(object, QLatin1StringView("confidence"));
    const auto detectedByRule = json::string(object, QLatin1StringView("detectedByRule"));
    if (!id || !kind || !raw || !normalized || !rangeLocation || !rangeLength || !confidence || !detectedByRule)
        return std::nullopt;
    // The values are matched to fields by position, so this list must follow the declaration order
    // in the struct.
    return LegalReference{*id, *kind, *raw, *normalized, *rangeLocation, *rangeLength, *confidence, *detectedByRule};
}

size_t qHash(const LegalReference &reference, size_t seed)
{
    // Covers the same fields as operator==, so equal records hash alike for the same seed.
    return qHashMulti(seed, reference.id, reference.kind, reference.raw, reference.normalized, reference.rangeLocation,
                      reference.rangeLength, reference.confidence, reference.detectedByRule);
}

}  // namespace pvx
