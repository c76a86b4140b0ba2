#pragma once

#include "legalrefs/LegalJurisdiction.h"
#include "legalrefs/LegalCaseType.h"
#include "proposal/LegalPositionMode.h"

#include <QSet>
#include <QString>

namespace pvx {

// The key under which an analysis result is cached and its checkpoint is matched: the stable hash
// of the trimmed document text, the case type's raw value, "PRO" or "CONTRA", and the raw values
// of the selected jurisdictions sorted and joined, separated by "|". The same input gives the same
// key in every run of the program.
//
// The jurisdictions go in by raw value, not by database code: `usa` and `ucc` share the code "US",
// and keying on codes would hand one selection the other's cached matches.
QString analysisCacheKey(const QString &trimmedText, LegalCaseType caseType, LegalPositionMode position,
                         const QSet<LegalJurisdiction> &jurisdictions);

}  // namespace pvx
