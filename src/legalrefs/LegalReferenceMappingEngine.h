#pragma once

#include "legalrefs/LegalJurisdiction.h"
#include "legalrefs/LegalReference.h"
#include "legalrefs/LegalReferenceAggregate.h"
#include "legalrefs/LegalReferenceMappingItem.h"

#include <QList>
#include <QString>

#include <optional>

namespace pvx {

// Groups the citations detected in a document's blocks by their normalised text and proposes, for
// each group and target jurisdiction, an equivalent citation. The proposals are deterministic and
// offline: a short decision list and one fixed table per code family (Ptk., BGB, UCC, GK RF).
// Where nothing safe can be said the item carries a placeholder or only a direction, with the
// status needsAI. The engine keeps no state; every call makes new ids.
class LegalReferenceMappingEngine
{
public:
    struct BuildResult
    {
        QList<LegalReferenceAggregate> aggregates;
        QList<LegalReferenceMappingItem> mapping;
    };

    LegalReferenceMappingEngine() = default;

    // blockReferences holds one list per text block, in block order (empty lists count too). The
    // aggregates come most frequent first, the items most confident first.
    BuildResult buildMapping(const QList<QList<LegalReference>> &blockReferences,
                             std::optional<LegalJurisdiction> source, const QList<LegalJurisdiction> &targets) const;

    // The given jurisdiction when there is one; otherwise guessed from code names in the text
    // ("ptk." → hungary, "bgb" → germany, " act " → uk, "ucc" → usa, "k.c." → poland, "gk rf" →
    // russia), or none.
    std::optional<LegalJurisdiction> inferSourceJurisdiction(const QString &normalized,
                                                             std::optional<LegalJurisdiction> given) const;

    // The proposal for one citation and one target, or none when nothing can be proposed.
    std::optional<LegalReferenceMappingItem> proposeEquivalent(const QString &normalized, LegalReferenceKind kind,
                                                               std::optional<LegalJurisdiction> source,
                                                               LegalJurisdiction target) const;
};

}  // namespace pvx
