/*
 * Holds the proposal screen's state and keeps what depends on it in step. Property setters emit
 * change signals; the constructor connects these to the item models, and the setters of running
 * tasks call updateBusy to derive one busy flag. The engine choice takes another way: it is
 * written to the user defaults and comes back through their change signal. Preset actions go
 * through a short-lived ProposalSchemaStore and then reload the list from it.
 */
#include "proposal/ProposalState.h"

#include "common/Clock.h"
#include "common/Settings.h"
#include "common/Text.h"
#include "proposal/AnalysisCacheKey.h"
#include "proposal/ProposalSchemaStore.h"

#include <algorithm>
#include <array>

namespace pvx {

namespace {

// Entries stand in the order of the ProposalTab enumerators.
constexpr std::array<QStringView, 3> tabTable{{u"document", u"paragraphs", u"letter"}};

}  // namespace

QString toRaw(ProposalState::ProposalTab tab)
{
    return rawenum::toRaw(tabTable, tab);
}

template<>
std::optional<ProposalState::ProposalTab> fromRaw<ProposalState::ProposalTab>(QStringView raw)
{
    return rawenum::fromRaw<ProposalState::ProposalTab>(tabTable, raw);
}

template<>
const QList<ProposalState::ProposalTab> &allCases<ProposalState::ProposalTab>()
{
    static const QList<ProposalState::ProposalTab> cases = rawenum::allCases<ProposalState::ProposalTab>(tabTable);
    return cases;
}

ProposalState::ProposalState(UserDefaults &defaults, const QString &checkpointPath, QObject *parent)
    : QObject(parent), m_defaults(defaults), m_checkpointPath(checkpointPath)
{
    // Assigned to the member directly, as going through the setter would write the value back to
    // the defaults.
    m_useClaudeAI = Settings::value(m_defaults, Settings::useClaudeAI);
    connect(&m_defaults, &UserDefaults::changed, this, [this](const QString &key) {
        if (key != Settings::useClaudeAI.key)
            return;
        // The signal is emitted only if the cached value really changed, so storing the same
        // choice again stays silent.
        if (property::assign(m_useClaudeAI, Settings::value(m_defaults, Settings::useClaudeAI)))
            Q_EMIT useClaudeAIChanged();
    });
    m_resumeCheckpoint = LegalAnalysisCheckpoint::read(m_checkpointPath);

    // Every setter of these lists notifies only on a real change, so the models hear each change
    // once and compare row by row.
    connect(this, &ProposalState::extractedParagraphsChanged, this,
            [this] { m_paragraphModel.setItems(m_extractedParagraphs); });
    connect(this, &ProposalState::validityItemsChanged, this, [this] { m_validityModel.setItems(m_validityItems); });
    connect(this, &ProposalState::additionalDocsChanged, this,
            [this] { m_factsDocumentModel.setItems(m_additionalDocs); });
    connect(this, &ProposalState::savedSchemasChanged, this, [this] { m_schemaModel.setItems(m_savedSchemas); });
    // The suggestion rows depend on two properties, the list and the chosen reply, so a change of
    // either passes both to the model.
    const auto showSuggestions = [this] { m_suggestionModel.setSuggestions(m_suggestedResponses, m_selectedResponse); };
    connect(this, &ProposalState::suggestedResponsesChanged, this, showSuggestions);
    connect(this, &ProposalState::selectedResponseChanged, this, showSuggestions);
}

ProposalState::~ProposalState() = default;

const Clock &ProposalState::clock() const
{
    return m_clock ? *m_clock : Clock::system();
}

void ProposalState::setClock(const Clock *clock)
{
    // Only the pointer is kept: the clock must outlive its use here, and null returns to the
    // system clock.
    m_clock = clock;
}

void ProposalState::setUseClaudeAI(bool value)
{
    // The store's change signal updates the cached value and notifies.
    Settings::setValue(m_defaults, Settings::useClaudeAI, value);
}

// A new task flag must be added to this expression and declared with updateBusy as its change
// hook, otherwise busy misses it.
void ProposalState::updateBusy()
{
    const bool busy = m_isAnalyzing || m_isOCRRunning || m_isBackgroundOCRRunning || m_isGeneratingLetter
        || m_isCheckingValidity || m_isExtractingTenyallas || m_isMergingTenyallas || m_isSpellChecking
        || m_factsOCRDocuments > 0;
    // Tasks can overlap: if the analysis ends while a spell check runs, busy stays true and no
    // signal goes out.
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged(busy);
}

QString ProposalState::currentCacheKey() const
{
    // The text is trimmed so that blank space around it does not lead to a different key for the
    // same document.
    return analysisCacheKey(text::trimmed(m_documentText), m_selectedCaseType, m_positionMode, m_selectedJurisdictions);
}

void ProposalState::restoreFromCheckpoint(ProposalDocumentType docType, LegalJurisdiction jurisdiction,
                                          DocumentIratType kind, const LegalAnalysisCheckpoint &checkpoint)
{
    setDetectedDocType(docType);
    setDetectedJurisdiction(jurisdiction);
    setDetectedIratType(kind);
    // Works on a copy of the current letter, which keeps the sender's contact, body text and
    // jurisdiction and replaces the letter in a single setter call.
    ProposalLetterDocument letter = m_letterDocument;
    letter.senderName = checkpoint.senderName;
    letter.senderAddress = checkpoint.senderAddress;
    letter.recipientName = checkpoint.recipientName;
    letter.recipientAddress = checkpoint.recipientAddress;
    letter.referenceNumber = checkpoint.referenceNumber;
    letter.subject = checkpoint.subject;
    setLetterDocument(letter);
    // The reader refuses an index past the list; clamp anyway for checkpoints made in code.
    const qsizetype count = std::clamp<qsizetype>(checkpoint.fromIndex, 0, checkpoint.paragraphs.size());
    // With fromIndex 3 and five stored paragraphs, the first three are shown; the run goes on with
    // index 3.
    setExtractedParagraphs(checkpoint.paragraphs.first(count));
    // A restored run counts as unfinished, even if all its paragraphs are there.
    setAnalysisComplete(false);
}

bool ProposalState::saveSchemaFromInput()
{
    const QString name = text::trimmedSpacesAndTabs(m_schemaNameInput);
    if (name.isEmpty())
        return false;
    // Each new schema gets a fresh id, so saving under a name already in use adds a second preset
    // instead of replacing the first.
    ProposalSchema schema;
    schema.name = name;
    schema.caseType = m_selectedCaseType;
    schema.positionMode = m_positionMode;
    // A QSet has no dependable order; walking all cases instead stores the jurisdictions in a
    // fixed one.
    for (LegalJurisdiction jurisdiction : allCases<LegalJurisdiction>()) {
        if (m_selectedJurisdictions.contains(jurisdiction))
            schema.jurisdictions.append(jurisdiction);
    }
    schema.useClaudeAI = m_useClaudeAI;
    ProposalSchemaStore store(m_defaults);
    const bool saved = store.saveSchema(schema);
    // From here on the steps are the same whether or not the preset was stored; only the return
    // value tells the difference.
    setSavedSchemas(store.loadSchemas());
    setSchemaNameInput(QString());
    setShowSaveSchemaSheet(false);
    return saved;
}

void ProposalState::openSchemas()
{
    setSavedSchemas(ProposalSchemaStore(m_defaults).loadSchemas());
    setShowSchemaSheet(true);
}

void ProposalState::applySchema(const ProposalSchema &schema)
{
    setSelectedCaseType(schema.caseType);
    setPositionMode(schema.positionMode);
    // Building the set drops duplicates and the order of the preset's list.
    setSelectedJurisdictions(JurisdictionSet(schema.jurisdictions.cbegin(), schema.jurisdictions.cend()));
    // This changes the stored user default, so the choice outlasts this screen and reaches other
    // readers of the key.
    setUseClaudeAI(schema.useClaudeAI);
    setShowSchemaSheet(false);
}

void ProposalState::deleteSchema(const ProposalSchema &schema)
{
    ProposalSchemaStore store(m_defaults);
    store.deleteSchema(schema);
    // Read back from the store instead of removing the row here, so the list shows what is really
    // stored, even if the delete was refused.
    setSavedSchemas(store.loadSchemas());
}

}  // namespace pvx

#include "moc_ProposalState.cpp"
