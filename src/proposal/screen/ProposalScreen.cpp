/*
 * Turns the clicks, drops and hand-overs of the screen into setter calls on the shared
 * ProposalState, and passes file loading and analysis on to two helper objects it owns. Widgets
 * then follow the outcome through the state's change signals. The constructor ties the document
 * text to the analysis cache, so that a changed trimmed text drops results stored under another
 * hash. Choosing a response is a short sequence of flags: opening the chooser withdraws the
 * confirmation, picking changes the selection, and confirming sets the flag again and moves to the
 * paragraphs tab.
 */
#include "proposal/screen/ProposalScreen.h"

#include "common/Dialogs.h"
#include "common/Text.h"
#include "legaldb/LegalDatabaseService.h"
#include "prompts/PromptManager.h"
#include "proposal/AnalysisCacheKey.h"
#include "proposal/ProposalSchemaStore.h"
#include "proposal/ProposalState.h"
#include "proposal/analysis/AnalysisRun.h"
#include "proposal/intake/ProposalIntake.h"
#include "proposal/letter/LetterJurisdictionKeeper.h"
#include "reader/ReaderModel.h"

namespace pvx {

namespace {

// The first part of the cache keys of a text: its stable hash.
QString textHash(const QString &trimmedText)
{
    // The case type, position and empty set are arbitrary: they fill the later parts of the key,
    // and the cut at the first '|' discards them. Going through analysisCacheKey keeps this value
    // comparable with the stored keys that pruneCache splits the same way.
    return analysisCacheKey(trimmedText, LegalCaseType::administrative, LegalPositionMode::pro, {})
        .section(QLatin1Char('|'), 0, 0);
}

}  // namespace

// The starting hash comes from the text the state already holds, so a first change signal that
// leaves the trimmed text as it was prunes nothing.
ProposalScreen::ProposalScreen(ReaderModel &model, ProposalState &state, PromptManager &prompts,
                               const LegalDatabaseService &database, QObject *parent)
    : QObject(parent), m_prompts(prompts), m_database(database), m_model(&model), m_state(&state), m_intake(std::make_unique<ProposalIntake>(state, prompts)),
      m_analysis(std::make_unique<AnalysisRun>(state, prompts, database)),
      m_letterJurisdiction(std::make_unique<LetterJurisdictionKeeper>(state)),
      m_cachedTextHash(textHash(text::trimmed(state.documentText())))
{
    connect(&state, &ProposalState::documentTextChanged, this, &ProposalScreen::pruneCache);
    // Text that the reading side hands to the legal assistant (a scanned page) becomes the
    // document's text, as if it had been pasted. Every hand-over counts, not only a changed text:
    // the same scan sent again replaces what the user put into the document since.
    connect(&model, &ReaderModel::proposalTextHandedOver, this, [this](const QString &text) {
        if (!m_state)
            return;
        // Blank text is ignored, so a scan that yielded no words cannot wipe the document.
        if (!text::trimmed(text).isEmpty())
            m_state->setDocumentText(text);
    });
    // These two announcements happen before anyone can connect to activityAdded; a listener has to
    // read activities() once as well to learn of them.
    addActivity(m_intake->activity());
    addActivity(m_analysis->activity());
}

// Defined here because the unique_ptr members need the complete helper types, which the header
// only forward-declares.
ProposalScreen::~ProposalScreen() = default;

QList<Activity *> ProposalScreen::activities() const
{
    QList<Activity *> alive;
    // A destroyed activity leaves a null QPointer in the list; it is skipped here, and the order
    // of the others stays.
    for (const QPointer<Activity> &activity : m_activities) {
        if (activity)
            alive.append(activity);
    }
    return alive;
}

void ProposalScreen::addActivity(Activity &activity)
{
    // The check runs over living activities, so a new one that happens to reuse a dead one's
    // address is still added.
    if (activities().contains(&activity))
        return;
    m_activities.append(&activity);
    // Emitted after the append, so a slot that calls activities() already finds the new entry.
    Q_EMIT activityAdded(&activity);
}

void ProposalScreen::pruneCache()
{
    if (!m_state)
        return;
    const QString hash = textHash(text::trimmed(m_state->documentText()));
    // Edits that touch just the surrounding white space give the same hash and keep the cache.
    if (hash == m_cachedTextHash)
        return;
    m_cachedTextHash = hash;
    ProposalState::AnalysisCache cache = m_state->analysisCache();
    bool dropped = false;
    for (auto it = cache.begin(); it != cache.end();) {
        // With the new hash "h2", a key "h1|..." goes and a key "h2|..." stays, whatever case
        // type, position or jurisdictions follow the first '|'.
        if (it.key().section(QLatin1Char('|'), 0, 0) != hash) {
            // erase returns the following entry, which is why the iterator advances by itself in
            // the other branch alone.
            it = cache.erase(it);
            dropped = true;
        } else {
            ++it;
        }
    }
    // The loop worked on a copy; it is written back only when an entry went, so an unaffected
    // cache is not set again.
    if (dropped)
        m_state->setAnalysisCache(cache);
}

// --- Document tab -----------------------------------------------------------------------------

void ProposalScreen::startAnalysis()
{
    m_analysis->startAnalysis();
}

bool ProposalScreen::handleDocumentDrop(const QMimeData *drop)
{
    return m_intake->handleDocumentDrop(drop);
}

// --- Case input form --------------------------------------------------------------------------

QStringList ProposalScreen::documentNameFilters()
{
    // One list entry is one choice in the panel: Qt shows the text and takes the patterns from the
    // parentheses, separated by spaces.
    return {QStringLiteral("PDF, PNG, JPEG, DOCX, DOC (*.pdf *.png *.jpg *.jpeg *.docx *.doc)")};
}

QCoro::Task<void> ProposalScreen::openDocumentPanel()
{
    Dialogs::OpenRequest request;
    request.nameFilters = documentNameFilters();
    request.parent = parent();
    const QStringList chosen = Dialogs::instance().openFiles(request);
    // The state is checked after the panel has returned, since it may have gone while the panel
    // was open. Of several chosen files the first is loaded.
    if (chosen.isEmpty() || chosen.first().isEmpty() || !m_state)
        co_return;
    // An earlier error is cleared once a file is chosen, so cancelling the panel leaves the
    // message standing.
    m_state->setErrorMessage(std::nullopt);
    // The intake belongs to this screen; a screen destroyed meanwhile takes the load with it.
    QCoro::Task<void> loading = m_intake->loadDocument(chosen.first());
    co_await std::move(loading);
}

void ProposalScreen::selectPosition(LegalPositionMode position)
{
    if (m_state)
        m_state->setPositionMode(position);
}

void ProposalScreen::toggleJurisdiction(LegalJurisdiction jurisdiction)
{
    if (!m_state)
        return;
    ProposalState::JurisdictionSet selected = m_state->selectedJurisdictions();
    // remove tells whether the entry was there, which makes this a toggle: {A, B} with B gives
    // {A}, and B again gives {A, B}. Removing the last one hands the state an empty set.
    if (!selected.remove(jurisdiction))
        selected.insert(jurisdiction);
    m_state->setSelectedJurisdictions(selected);
}

bool ProposalScreen::handleCaseBackgroundDrop(const QMimeData *drop)
{
    return m_intake->handleCaseBackgroundDrop(drop);
}

// --- Detected-document card and chooser ---------------------------------------------------------

void ProposalScreen::closeSuggestionCard()
{
    m_state->setShowSuggestionBanner(false);
    m_state->setShowSuggestionSheet(false);
}

void ProposalScreen::pickRecommendedResponse(DocumentResponseType type)
{
    // A new pick withdraws any earlier confirmation; it takes acceptSuggestion or
    // confirmResponseChooser to set it again.
    m_state->setSelectedResponse(type);
    m_state->setSuggestionConfirmed(false);
}

void ProposalScreen::acceptSuggestion()
{
    m_state->setSuggestionConfirmed(true);
    m_state->setShowSuggestionSheet(false);
    m_state->setActiveTab(ProposalState::ProposalTab::paragraphs);
}

void ProposalScreen::openResponseChooser()
{
    // The confirmation is withdrawn on opening, not on picking, so leaving through
    // closeResponseChooser keeps the response unconfirmed. The list is unfolded before the sheet
    // is shown.
    m_state->setSuggestionConfirmed(false);
    m_state->setShowModifyOptions(true);
    m_state->setShowSuggestionSheet(true);
}

void ProposalScreen::closeResponseChooser()
{
    m_state->setShowSuggestionSheet(false);
    m_state->setShowModifyOptions(false);
}

void ProposalScreen::pickResponseInChooser(DocumentResponseType type)
{
    // The confirmation needs no reset here, because openResponseChooser has already withdrawn it.
    m_state->setSelectedResponse(type);
}

void ProposalScreen::toggleChooserList()
{
    m_state->setShowModifyOptions(!m_state->showModifyOptions());
}

void ProposalScreen::confirmResponseChooser()
{
    m_state->setSuggestionConfirmed(true);
    m_state->setShowSuggestionSheet(false);
    m_state->setShowModifyOptions(false);
    m_state->setActiveTab(ProposalState::ProposalTab::paragraphs);
}

// --- Case notes and presets ---------------------------------------------------------------------

void ProposalScreen::openCaseContext()
{
    m_state->setShowCaseContextSheet(true);
}

void ProposalScreen::clearCaseContext()
{
    m_state->setUserCaseContext(QString());
}

void ProposalScreen::finishCaseContext()
{
    m_state->setShowCaseContextSheet(false);
}

void ProposalScreen::openSchemas()
{
    m_state->openSchemas();
}

void ProposalScreen::openSaveSchema()
{
    // The name is emptied before the sheet appears, so a name left from an earlier save does not
    // come up again.
    m_state->setSchemaNameInput(QString());
    m_state->setShowSaveSchemaSheet(true);
}

void ProposalScreen::saveSchema()
{
    m_state->saveSchemaFromInput();
}

void ProposalScreen::cancelSaveSchema()
{
    m_state->setShowSaveSchemaSheet(false);
    m_state->setSchemaNameInput(QString());
}

void ProposalScreen::applySchema(const ProposalSchema &schema)
{
    m_state->applySchema(schema);
}

void ProposalScreen::deleteSchema(const ProposalSchema &schema)
{
    m_state->deleteSchema(schema);
}

void ProposalScreen::closeSchemas()
{
    m_state->setShowSchemaSheet(false);
}

int ProposalScreen::shownSchemaCount() const
{
    if (!m_state || m_state->savedSchemas().isEmpty())
        return 0;
    // Counted from the store on every call, not from the state's list: with one entry in the state
    // and three stored, the result is 3.
    return int(ProposalSchemaStore(m_state->defaults()).loadSchemas().size());
}

}  // namespace pvx

#include "moc_ProposalScreen.cpp"
