/*
 * Translates clicks, arrow keys and the search submit into changes of the shared view state and
 * the look-ups that follow from them. Section and hit rows, whether clicked or reached by key, end
 * in chooseSource, which sets the source, empties the targets and then starts the target search.
 */
#include "crossref/UCCCrossRefSelection.h"

#include "common/Text.h"
#include "crossref/UCCCrossRefSearch.h"
#include "crossref/UCCCrossRefSources.h"

#include <algorithm>

namespace pvx {

UCCCrossRefSelection::UCCCrossRefSelection(UCCCrossRefViewState &state, UCCCrossRefSources &sources,
                                           UCCCrossRefSearch &search, QObject *parent)
    : QObject(parent), m_state(state), m_sources(sources), m_search(search)
{}

void UCCCrossRefSelection::selectArticle(const std::optional<LegalCode> &article)
{
    // Picking the current article again keeps its sections, source and targets; going on would
    // clear the source and reload.
    if (article == m_state.selectedArticle())
        return;
    // Must come first, since startSectionsLoad reads the article from the state.
    m_state.setSelectedArticle(article);
    m_sources.startSectionsLoad();
}

void UCCCrossRefSelection::chooseSection(int row)
{
    const QList<LegalParagraph> &sections = m_state.uccSections();
    if (row < 0 || row >= sections.size())
        return;
    m_state.setFocusedSectionIndex(row);
    chooseSource(sections.at(row));
}

void UCCCrossRefSelection::chooseHit(int row)
{
    const QList<LegalParagraph> &hits = m_state.searchResults();
    if (row < 0 || row >= hits.size())
        return;
    m_state.setFocusedSearchIndex(row);
    chooseSource(hits.at(row));
}

void UCCCrossRefSelection::chooseSource(const LegalParagraph &paragraph)
{
    // A copy: the list the paragraph came from may change while the source is set.
    const LegalParagraph source = paragraph;
    m_state.setSelectedSource(source);
    // Emptied before the look-up because findTargets can return without touching the list, which
    // would leave the previous source's targets under the new source.
    m_state.setTargetResults({});
    m_search.findTargets(source);
}

int UCCCrossRefSelection::movedIndex(int index, int count, Move move)
{
    if (count == 0)
        return -1;
    switch (move) {
    case Move::up:
        index = std::max(index - 1, 0);
        break;
    case Move::down:
        index = std::min(index + 1, count - 1);
        break;
    case Move::left:
    case Move::right:
        return -1;
    }
    // Brings a stale position back into the list. With 5 rows and position 8, up gives 7 and then
    // 4 here, and down gives 4 directly. From -1, down gives row 0.
    return std::clamp(index, 0, count - 1);
}

void UCCCrossRefSelection::moveInSections(Move move)
{
    const int index = movedIndex(m_state.focusedSectionIndex(), int(m_state.uccSections().size()), move);
    if (index >= 0)
        chooseSection(index);
}

void UCCCrossRefSelection::moveInHits(Move move)
{
    const int index = movedIndex(m_state.focusedSearchIndex(), int(m_state.searchResults().size()), move);
    if (index >= 0)
        chooseHit(index);
}

void UCCCrossRefSelection::moveInTargets(Move move)
{
    const int count = int(m_state.targetResults().size());
    if (count == 0 || move == Move::left || move == Move::right)
        return;
    // Only the highlight moves; a position beyond a shorter list comes back to its last row on down.
    const int index = m_state.focusedTargetIndex();
    m_state.setFocusedTargetIndex(move == Move::up ? std::max(index - 1, 0) : std::min(index + 1, count - 1));
}

void UCCCrossRefSelection::submitSearch()
{
    if (text::trimmedSpacesAndTabs(m_state.searchQuery()).isEmpty())
        return;
    // The text is passed on untrimmed; startHungarianSearch trims it.
    m_search.startHungarianSearch(m_state.searchQuery());
}

}  // namespace pvx

#include "moc_UCCCrossRefSelection.cpp"
