#pragma once

#include "common/RawEnum.h"

#include <QHashFunctions>
#include <QString>

namespace pvx {

// The jurisdictions the program knows. `ucc` is the US Uniform Commercial Code as a jurisdiction of
// its own, beside `usa`. The raw value (also the identity and the JSON form) is the case name.
enum class LegalJurisdiction {
    usa,
    hungary,
    germany,
    uk,
    poland,
    russia,
    international,
    ucc,
};

QString toRaw(LegalJurisdiction jurisdiction);

template<>
std::optional<LegalJurisdiction> fromRaw<LegalJurisdiction>(QStringView raw);

template<>
const QList<LegalJurisdiction> &allCases<LegalJurisdiction>();

// The English label, also written into the mapping engine's placeholder citations.
QString displayName(LegalJurisdiction jurisdiction);

size_t qHash(LegalJurisdiction jurisdiction, size_t seed = 0);

}  // namespace pvx
