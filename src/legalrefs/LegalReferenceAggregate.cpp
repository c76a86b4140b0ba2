/*
 * Stores, restores and hashes a group of occurrences that share one normalised citation. Both JSON
 * directions handle the group's own fields here and leave each array entry to
 * LegalReferenceOccurrence, keeping the list order. A single entry that can't be decoded rejects
 * the whole aggregate, so a caller never receives a shortened list.
 */
#include "legalrefs/LegalReferenceAggregate.h"

#include "common/JsonFields.h"
#include "common/Uuid.h"

#include <QHashFunctions>
#include <QJsonArray>

namespace pvx {

QJsonObject LegalReferenceAggregate::toJson() const
{
    QJsonArray occurrenceArray;
    for (const LegalReferenceOccurrence &occurrence : occurrences)
        occurrenceArray.append(occurrence.toJson());
    return QJsonObject{
        {QStringLiteral("id"), uuidText(id)},
        {QStringLiteral("normalized"), normalized},
        {QStringLiteral("kind"), toRaw(kind)},
        {QStringLiteral("count"), count},
        {QStringLiteral("maxConfidence"), maxConfidence},
        {QStringLiteral("occurrences"), occurrenceArray},
    };
}

std::optional<LegalReferenceAggregate> LegalReferenceAggregate::fromJson(const QJsonObject &object)
{
    const auto id = json::uuid(object, QLatin1StringView("id"));
    const auto normalized = json::string(object, QLatin1StringView("normalized"));
    const auto kind = enumFromJson<LegalReferenceKind>(object.value(QLatin1StringView("kind")));
    const auto count = json::int64(object, QLatin1StringView("count"));
    const auto maxConfidence = json::number(object, QLatin1StringView("maxConfidence"));
    const QJsonValue occurrenceValue = object.value(QLatin1StringView("occurrences"));
    // The array test is needed because toArray() turns a missing or wrongly typed value into an
    // empty array, which would pass for an aggregate without occurrences. A real empty array is
    // accepted.
    if (!id || !normalized || !kind || !count || !maxConfidence || !occurrenceValue.isArray())
        return std::nullopt;

    QList<LegalReferenceOccurrence> occurrences;
    for (const QJsonValue &entry : occurrenceValue.toArray()) {
        // Entries that are not objects become nullopt without being decoded, so both kinds of
        // failure meet in the one test below.
        const auto occurrence = entry.isObject() ? LegalReferenceOccurrence::fromJson(entry.toObject()) : std::nullopt;
        if (!occurrence)
            return std::nullopt;
        occurrences.append(*occurrence);
    }
    return LegalReferenceAggregate{*id, *normalized, *kind, *count, *maxConfidence, occurrences};
}

size_t qHash(const LegalReferenceAggregate &aggregate, size_t seed)
{
    // The hash of the plain fields becomes the seed for the list, so the result depends on both.
    // The order of the occurrences counts too, as it does in operator==.
    seed =
        qHashMulti(seed, aggregate.id, aggregate.normalized, aggregate.kind, aggregate.count, aggregate.maxConfidence);
    return qHashRange(aggregate.occurrences.begin(), aggregate.occurrences.end(), seed);
}

}  // namespace pvx
