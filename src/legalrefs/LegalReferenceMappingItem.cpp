/*
 * Gives mapping items their JSON form and hash, and their status its text form. One table pairs
 * each status with its text, and conversion, parsing, listing and hashing of the status all go
 * through it. Decoding is all or nothing: a required field that cannot be read, or an optional one
 * that is present but malformed, rejects the whole item.
 */
#include "legalrefs/LegalReferenceMappingItem.h"

#include "common/JsonFields.h"
#include "common/Uuid.h"

#include <QHashFunctions>

#include <array>

namespace pvx {

namespace {

using Status = LegalReferenceMappingItem::Status;

struct StatusRow
{
    Status value;
    QStringView raw;
};

// toJson writes these texts, so changing one changes the stored form. A new status needs a row
// here as well as its enumerator.
constexpr std::array<StatusRow, 4> statusTable{{
    {Status::proposedRule, u"proposedRule"},
    {Status::needsAI, u"needsAI"},
    {Status::resolved, u"resolved"},
    {Status::rejected, u"rejected"},
}};

// The view points into a string literal, so it stays valid after the call and hashing needs no
// temporary QString.
QStringView statusRaw(Status status)
{
    return rawenum::rowOf(statusTable, status).raw;
}

}  // namespace

QString toRaw(Status status)
{
    return statusRaw(status).toString();
}

template<>
std::optional<Status> fromRaw<Status>(QStringView raw)
{
    return rawenum::fromRaw(statusTable, raw);
}

// Built on the first call and shared afterwards; callers get a reference to the same list.
template<>
const QList<Status> &allCases<Status>()
{
    static const QList<Status> cases = rawenum::allCases(statusTable);
    return cases;
}

// Hashes the text, not the number, so reordering the enumerators leaves the hash alone. The call
// inside finds Qt's overload for QStringView by argument-dependent lookup.
size_t qHash(Status status, size_t seed)
{
    return qHash(statusRaw(status), seed);
}

QJsonObject LegalReferenceMappingItem::toJson() const
{
    QJsonObject object{
        {QStringLiteral("id"), uuidText(id)},
        {QStringLiteral("sourceNormalized"), sourceNormalized},
        {QStringLiteral("sourceKind"), toRaw(sourceKind)},
        {QStringLiteral("targetJurisdiction"), toRaw(targetJurisdiction)},
        {QStringLiteral("proposedEquivalentCitation"), proposedEquivalentCitation},
        {QStringLiteral("confidence"), confidence},
        {QStringLiteral("status"), toRaw(status)},
    };
    // Absent optionals get no key at all, while fromJson accepts both a missing key and an
    // explicit null.
    if (sourceJurisdiction)
        object.insert(QStringLiteral("sourceJurisdiction"), toRaw(*sourceJurisdiction));
    if (rationale)
        object.insert(QStringLiteral("rationale"), *rationale);
    return object;
}

std::optional<LegalReferenceMappingItem> LegalReferenceMappingItem::fromJson(const QJsonObject &object)
{
    const auto id = json::uuid(object, QLatin1StringView("id"));
    const auto sourceNormalized = json::string(object, QLatin1StringView("sourceNormalized"));
    const auto sourceKind = enumFromJson<LegalReferenceKind>(object.value(QLatin1StringView("sourceKind")));
    const auto targetJurisdiction =
        enumFromJson<LegalJurisdiction>(object.value(QLatin1StringView("targetJurisdiction")));
    const auto proposed = json::string(object, QLatin1StringView("proposedEquivalentCitation"));
    const auto confidence = json::number(object, QLatin1StringView("confidence"));
    const auto status = enumFromJson<Status>(object.value(QLatin1StringView("status")));
    // These test whether a value was decoded, not the value itself, so a confidence of 0 is
    // accepted.
    if (!id || !sourceNormalized || !sourceKind || !targetJurisdiction || !proposed || !confidence || !status)
        return std::nullopt;

    // Optional fields may be missing (or null); when present they must still be well-formed.
    std::optional<LegalJurisdiction> sourceJurisdiction;
    const QJsonValue sourceValue = object.value(QLatin1StringView("sourceJurisdiction"));
    if (!sourceValue.isUndefined() && !sourceValue.isNull()) {
        sourceJurisdiction = enumFromJson<LegalJurisdiction>(sourceValue);
        // An unreadable jurisdiction must not pass as "no source", which would silently change the
        // item's meaning.
        if (!sourceJurisdiction)
            return std::nullopt;
    }
    std::optional<QString> rationale;
    const QJsonValue rationaleValue = object.value(QLatin1StringView("rationale"));
    if (!rationaleValue.isUndefined() && !rationaleValue.isNull()) {
        // toString() returns an empty string for other types, so without this check a number would
        // turn into a present but empty rationale.
        if (!rationaleValue.isString())
            return std::nullopt;
        rationale = rationaleValue.toString();
    }
    return LegalReferenceMappingItem{
        *id,       *sourceNormalized, *sourceKind, sourceJurisdiction, *targetJurisdiction, *proposed,
        rationale, *confidence,       *status};
}

// Covers the same fields as the defaulted operator==, so equal items hash equally. A field left
// out of the comparison must be left out here too.
size_t qHash(const LegalReferenceMappingItem &item, size_t seed)
{
    // An absent optional hashes differently from every present value.
    const size_t source = item.sourceJurisdiction ? qHash(*item.sourceJurisdiction) : size_t(0x5a5a5a5a);
    // The optionals are hashed without the seed; qHashMulti mixes it in for the whole item.
    const size_t rationale = item.rationale ? qHash(*item.rationale) : size_t(0xa5a5a5a5);
    return qHashMulti(seed, item.id, item.sourceNormalized, item.sourceKind, source, item.targetJurisdiction,
                      item.proposedEquivalentCitation, rationale, item.confidence, item.status);
}

}  // namespace pvx
