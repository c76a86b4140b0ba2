#include "crossref/UCCCrossRefController.h"

#include "common/Settings.h"
#include "common/Text.h"
#include "crossref/GlossaryQueries.h"
#include "crossref/UCCCrossRefSources.h"

namespace pvx {

using Request = UCCCrossRefViewState::Request;

UCCCrossRefController::UCCCrossRefController(UCCCrossRefViewState &state, UserDefaults &defaults,
                                             UCCCrossRefSources &sources, GlossaryQueries &glossary, QObject *parent)
    : QObject(parent), m_state(state), m_defaults(defaults), m_sources(sources), m_glossary(glossary)
{}

void UCCCrossRefController::applyLaunchDirection()
{
    bool switched = false;
    if (Settings::isStored(m_defaults, Settings::uccLaunchDirection)) {
        const std::optional<Direction> direction =
            fromRaw<Direction>(Settings::value(m_defaults, Settings::uccLaunchDirection));
        if (direction) {
            Settings::remove(m_defaults, Settings::uccLaunchDirection);
            // A hand-over to a fresh window sets the mode directly. A main-window tile pressed while
            // the window is open and holds a selection switches as a tab does: otherwise the old
            // mode's source would stay under the new mode's labels and its reads would still fill
            // the new mode's lists.
            if (*direction != m_state.direction() && holdsSelection()) {
                selectDirection(*direction);
                switched = true;
            } else {
                m_state.setDirection(*direction);
            }
        }
    }
    m_sources.startArticlesLoad();
    m_sources.startGenevaLoad();
    m_glossary.startCategoriesLoad();
    // The switch has already asked for the glossary list.
    if (m_state.direction() == Direction::glossary && !switched)
        startGlossaryListRefresh();
}

bool UCCCrossRefController::holdsSelection() const
{
    return m_state.selectedSource() || m_state.selectedArticle() || !m_state.uccSections().isEmpty()
        || !m_state.searchQuery().isEmpty() || !m_state.searchResults().isEmpty() || !m_state.targetResults().isEmpty()
        || !m_state.analysisInput().isEmpty() || !m_state.analysisResults().isEmpty()
        || !m_state.analysisRawTerms().isEmpty() || m_state.analysisError();
}

void UCCCrossRefController::selectDirection(Direction direction)
{
    if (direction == m_state.direction())
        return;
    m_state.setDirection(direction);
    resetSelectionState();
    switch (direction) {
    case Direction::glossary:
        startGlossaryListRefresh();
        return;
    case Direction::huToUCC:
        return;
    case Direction::uccToHU:
    case Direction::uccToGenf:
        if (m_state.uccArticles().isEmpty()) {
            m_sources.startArticlesLoad();
            return;
        }
        m_state.setSelectedArticle(m_state.uccArticles().first());
        m_sources.startSectionsLoad();
        return;
    }
}

void UCCCrossRefController::resetSelectionState()
{
    // What the left mode's reads were still fetching belongs to it, not to the new mode.
    m_state.dropRequests(Request::targets);
    m_state.dropRequests(Request::hits);
    m_state.dropRequests(Request::sections);
    m_state.dropRequests(Request::analysis);
    m_state.setSelectedSource(std::nullopt);
    m_state.setTargetResults({});
    m_state.setTargetSearchTerms({});
    m_state.setSearchResults({});
    m_state.setSearchQuery(QString());
    m_state.setUccSections({});
    m_state.setSelectedArticle(std::nullopt);
    m_state.setAnalysisResults({});
    m_state.setAnalysisRawTerms({});
    m_state.setAnalysisInput(QString());
    m_state.setAnalysisError(std::nullopt);
}

void UCCCrossRefController::startGlossaryListRefresh()
{
    m_glossary.startListRefresh(text::trimmedSpacesAndTabs(m_state.glossaryQuery()), m_state.glossaryCategory());
}

}  // namespace pvx

#include "moc_UCCCrossRefController.cpp"
