#pragma once

#include "legalrefs/LegalReferenceKind.h"
#include "legalrefs/LegalReferenceOccurrence.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace pvx {

// Every occurrence of one normalised citation across the blocks of a document.
struct LegalReferenceAggregate
{
    QUuid id;                                               // new for every aggregate built
    QString normalized;                                     // unique within one mapping result
    LegalReferenceKind kind = LegalReferenceKind::unknown;  // of the first reference met with that text
    qint64 count = 0;                                       // equals the number of occurrences
    double maxConfidence = 0;
    QList<LegalReferenceOccurrence> occurrences;  // in the order met

    bool operator==(const LegalReferenceAggregate &other) const = default;

    // Keys are the field names; every key is required when decoding, and so is every occurrence.
    QJsonObject toJson() const;
    static std::optional<LegalReferenceAggregate> fromJson(const QJsonObject &object);
};

size_t qHash(const LegalReferenceAggregate &aggregate, size_t seed = 0);

}  // namespace pvx

// Plain values of implicitly shared members: lists may move them with memmove.
Q_DECLARE_TYPEINFO(pvx::LegalReferenceAggregate, Q_RELOCATABLE_TYPE);
