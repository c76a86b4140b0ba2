/*
 * Sorts the selected jurisdictions into a list and moves the letter to the first of them when its
 * own is not selected.
 */
#include "proposal/letter/LetterJurisdiction.h"

#include "proposal/JurisdictionTexts.h"
#include "proposal/ProposalState.h"

namespace pvx {

QList<LegalJurisdiction> letterJurisdictionItems(const QSet<LegalJurisdiction> &selected)
{
    // A QSet has no stable order; without the sort the fallback below could differ from one start
    // to the next.
    QList<LegalJurisdiction> items(selected.cbegin(), selected.cend());
    sortJurisdictions(items);
    return items;
}

void syncLetterJurisdiction(ProposalState &state, const QSet<LegalJurisdiction> &selected)
{
    ProposalLetterDocument letter = state.letterDocument();
    if (selected.contains(letter.jurisdiction))
        return;
    const QList<LegalJurisdiction> items = letterJurisdictionItems(selected);
    if (items.isEmpty())
        return;
    letter.jurisdiction = items.first();
    state.setLetterDocument(letter);
}

}  // namespace pvx
