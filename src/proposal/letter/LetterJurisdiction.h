#pragma once

#include "legalrefs/LegalJurisdiction.h"

#include <QList>
#include <QSet>

namespace pvx {

class ProposalState;

// The letter's jurisdiction follows the case's selected jurisdictions: the picker offers only the
// selected ones, and when the letter's jurisdiction leaves the selection it moves to the first one.

// The picker's items: the selected jurisdictions sorted ascending by raw value.
QList<LegalJurisdiction> letterJurisdictionItems(const QSet<LegalJurisdiction> &selected);

// Keeps the letter's jurisdiction among `selected`: nothing happens when it is already a member or
// when the set is empty; otherwise it becomes the first member by raw value and the letter's other
// fields stay. Run when the picker first shows and after every change of the selection, never when
// the letter's jurisdiction itself changes (a choice in the picker stays).
void syncLetterJurisdiction(ProposalState &state, const QSet<LegalJurisdiction> &selected);

}  // namespace pvx
