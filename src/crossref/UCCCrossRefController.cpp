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
    if (Settings::isStored(m_defaults, Settings::uccLaunchDirection)) {
        const std::optional<Direction> direction =
            fromRaw<Direction>(Settings::value(m_defaults, Settings::uccLaunchDirection));
        // Set directly: a hand-over is not a tab press and resets nothing.
        if (direction) {
            m_state.setDirection(*direction);
            Settings::remove(m_defaults, Settings::uccLaunchDirection);
        }
    }
    m_sources.startArticlesLoad();
    m_sources.startGenevaLoad();
    m_glossary.startCategoriesLoad();
    if (m_state.direction() == Direction::glossary)
        startGlossaryListRefresh();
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
