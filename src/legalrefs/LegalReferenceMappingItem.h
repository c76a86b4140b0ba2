#pragma once

#include "legalrefs/LegalJurisdiction.h"
#include "legalrefs/LegalReferenceKind.h"

#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <optional>

namespace pvx {

// One proposed equivalent of a citation in a target jurisdiction.
struct LegalReferenceMappingItem
{
    // proposedRule: a deterministic proposal (GDPR, or the citation's own jurisdiction); needsAI:
    // only a direction or a placeholder. resolved and rejected are never produced here.
    enum class Status {
        proposedRule,
        needsAI,
        resolved,
        rejected,
    };

    QUuid id;  // new for every item built
    QString sourceNormalized;
    LegalReferenceKind sourceKind = LegalReferenceKind::unknown;
    std::optional<LegalJurisdiction> sourceJurisdiction;
    LegalJurisdiction targetJurisdiction = LegalJurisdiction::usa;
    QString proposedEquivalentCitation;  // the proposal, or a placeholder saying what is missing
    std::optional<QString> rationale;
    double confidence = 0;
    Status status = Status::needsAI;

    bool operator==(const LegalReferenceMappingItem &other) const = default;

    // Keys are the field names; the optional fields are left out when absent and may be missing
    // when decoding, every other key is required.
    QJsonObject toJson() const;
    static std::optional<LegalReferenceMappingItem> fromJson(const QJsonObject &object);
};

QString toRaw(LegalReferenceMappingItem::Status status);

template<>
std::optional<LegalReferenceMappingItem::Status> fromRaw<LegalReferenceMappingItem::Status>(QStringView raw);

template<>
const QList<LegalReferenceMappingItem::Status> &allCases<LegalReferenceMappingItem::Status>();

size_t qHash(LegalReferenceMappingItem::Status status, size_t seed = 0);
size_t qHash(const LegalReferenceMappingItem &item, size_t seed = 0);

}  // namespace pvx

// Plain values of implicitly shared members: lists may move them with memmove.
Q_DECLARE_TYPEINFO(pvx::LegalReferenceMappingItem, Q_RELOCATABLE_TYPE);
