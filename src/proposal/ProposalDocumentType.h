#pragma once

#include "common/RawEnum.h"

#include <QHashFunctions>
#include <QString>

namespace pvx {

// The category the classification gives a document. The raw value is the Hungarian display name;
// the checkpoint stores that text itself, so a raw value must never change.
enum class ProposalDocumentType {
    fine,
    contract,
    courtOrder,
    administrativeDecision,
    notice,
    unknown,
};

QString toRaw(ProposalDocumentType type);

template<>
std::optional<ProposalDocumentType> fromRaw<ProposalDocumentType>(QStringView raw);

template<>
const QList<ProposalDocumentType> &allCases<ProposalDocumentType>();

size_t qHash(ProposalDocumentType type, size_t seed = 0);

}  // namespace pvx
