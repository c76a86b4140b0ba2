#pragma once

#include "common/RawEnum.h"

#include <QHashFunctions>
#include <QString>

namespace pvx {

// What kind of citation a detection rule found. `caseLaw` is part of the vocabulary but no rule
// produces it; `unknown` is the fallback kind of an aggregate. The raw value is the case name.
enum class LegalReferenceKind {
    sectionSymbol,  // a bare "§ 12" without a code name
    article,        // "Art. 5", "Article 5"
    codeOrAct,      // tied to a named code or act: BGB, UCC, an English act with its year, k.c., GK/GPK/APK
    regulation,     // a GDPR article
    caseLaw,
    genericSection,  // Hungarian Civil Code "Ptk. 6:519"
    unknown,
};

QString toRaw(LegalReferenceKind kind);

template<>
std::optional<LegalReferenceKind> fromRaw<LegalReferenceKind>(QStringView raw);

template<>
const QList<LegalReferenceKind> &allCases<LegalReferenceKind>();

size_t qHash(LegalReferenceKind kind, size_t seed = 0);

}  // namespace pvx
