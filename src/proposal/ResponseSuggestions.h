#pragma once

#include "proposal/DocumentIratType.h"
#include "proposal/DocumentResponseType.h"
#include "legalrefs/LegalCaseType.h"
#include "proposal/LegalPositionMode.h"

#include <QList>

namespace pvx {

// The reply types suggested for a case, the preselected one first; never empty. The case type
// decides first, then the position, and under `contra` the kind of the document answered.
QList<DocumentResponseType> suggestedResponses(DocumentIratType kind, LegalCaseType caseType,
                                               LegalPositionMode position);

// Whether the list holds the reply type.
bool containsResponseType(DocumentResponseType type, const QList<DocumentResponseType> &list);

}  // namespace pvx
