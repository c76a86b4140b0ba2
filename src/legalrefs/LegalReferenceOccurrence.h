#pragma once

#include <QJsonObject>
#include <QUuid>

#include <optional>

namespace pvx {

// One place where a citation occurs: which detected reference, in which block, at which span.
struct LegalReferenceOccurrence
{
    QUuid id;                  // new for every occurrence built
    QUuid referenceID;         // the id of the LegalReference it was made from
    qint64 blockIndex = 0;     // position of the block's reference list in the input, from 0
    qint64 rangeLocation = 0;  // UTF-16 units within that block
    qint64 rangeLength = 0;

    bool operator==(const LegalReferenceOccurrence &other) const = default;

    // Keys are the field names; every key is required when decoding.
    QJsonObject toJson() const;
    static std::optional<LegalReferenceOccurrence> fromJson(const QJsonObject &object);
};

size_t qHash(const LegalReferenceOccurrence &occurrence, size_t seed = 0);

}  // namespace pvx

// Plain values of implicitly shared members: lists may move them with memmove.
Q_DECLARE_TYPEINFO(pvx::LegalReferenceOccurrence, Q_RELOCATABLE_TYPE);
