#include "proposal/ProposalState.h"

#include "common/Clock.h"
#include "common/Text.h"
#include "common/UserDefaults.h"
#include "proposal/AnalysisCacheKey.h"
#include "proposal/ProposalSchemaStore.h"

#include <algorithm>
#include <array>

namespace pvx {

namespace {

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
    m_useClaudeAI = m_defaults.boolean(engineKey, false);
    connect(&m_defaults, &UserDefaults::changed, this, [this](const QString &key) {
        if (key != engineKey)
            return;
        const bool value = m_defaults.boolean(engineKey, false);
        if (value == m_useClaudeAI)
            return;
        m_useClaudeAI = value;
        Q_EMIT useClaudeAIChanged();
    });
    m_resumeCheckpoint = LegalAnalysisCheckpoint::read(m_checkpointPath);
}

ProposalState::ProposalState(QObject *parent)
    : ProposalState(UserDefaults::shared(), LegalAnalysisCheckpoint::filePath(), parent)
{}

ProposalState::~ProposalState() = default;

const Clock &ProposalState::clock() const
{
    return m_clock ? *m_clock : Clock::system();
}

void ProposalState::setClock(const Clock *clock)
{
    m_clock = clock;
}

void ProposalState::setUseClaudeAI(bool value)
{
    // The store's change signal updates the cached value and notifies.
    m_defaults.setValue(engineKey, value);
}

void ProposalState::updateBusy()
{
    const bool busy = m_isAnalyzing || m_isOCRRunning || m_isBackgroundOCRRunning || m_isGeneratingLetter
        || m_isCheckingValidity || m_isExtractingTenyallas || m_isMergingTenyallas || m_isSpellChecking;
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged(busy);
}

void ProposalState::setActiveTab(ProposalTab value)
{
    if (m_activeTab == value)
        return;
    m_activeTab = value;
    Q_EMIT activeTabChanged();
}

void ProposalState::setUploadedFileURL(const QUrl &value)
{
    if (m_uploadedFileURL == value)
        return;
    m_uploadedFileURL = value;
    Q_EMIT uploadedFileURLChanged();
}

void ProposalState::setDocumentText(const QString &value)
{
    if (m_documentText == value)
        return;
    m_documentText = value;
    Q_EMIT documentTextChanged();
}

void ProposalState::setIsAnalyzing(bool value)
{
    if (m_isAnalyzing == value)
        return;
    m_isAnalyzing = value;
    Q_EMIT isAnalyzingChanged();
    updateBusy();
}

void ProposalState::setIsOCRRunning(bool value)
{
    if (m_isOCRRunning == value)
        return;
    m_isOCRRunning = value;
    Q_EMIT isOCRRunningChanged();
    updateBusy();
}

void ProposalState::setSelectedCaseType(LegalCaseType value)
{
    if (m_selectedCaseType == value)
        return;
    m_selectedCaseType = value;
    Q_EMIT selectedCaseTypeChanged();
}

void ProposalState::setAnalysisProgress(double value)
{
    if (m_analysisProgress == value)
        return;
    m_analysisProgress = value;
    Q_EMIT analysisProgressChanged();
}

void ProposalState::setAnalysisStatus(const QString &value)
{
    if (m_analysisStatus == value)
        return;
    m_analysisStatus = value;
    Q_EMIT analysisStatusChanged();
}

void ProposalState::setAnalysisComplete(bool value)
{
    if (m_analysisComplete == value)
        return;
    m_analysisComplete = value;
    Q_EMIT analysisCompleteChanged();
}

void ProposalState::setDetectedDocType(ProposalDocumentType value)
{
    if (m_detectedDocType == value)
        return;
    m_detectedDocType = value;
    Q_EMIT detectedDocTypeChanged();
}

void ProposalState::setDetectedJurisdiction(LegalJurisdiction value)
{
    if (m_detectedJurisdiction == value)
        return;
    m_detectedJurisdiction = value;
    Q_EMIT detectedJurisdictionChanged();
}

void ProposalState::setPositionMode(LegalPositionMode value)
{
    if (m_positionMode == value)
        return;
    m_positionMode = value;
    Q_EMIT positionModeChanged();
}

void ProposalState::setDetectedIratType(DocumentIratType value)
{
    if (m_detectedIratType == value)
        return;
    m_detectedIratType = value;
    Q_EMIT detectedIratTypeChanged();
}

void ProposalState::setSuggestedResponses(const ResponseTypeList &value)
{
    if (m_suggestedResponses == value)
        return;
    m_suggestedResponses = value;
    Q_EMIT suggestedResponsesChanged();
}

void ProposalState::setSelectedResponse(DocumentResponseType value)
{
    if (m_selectedResponse == value)
        return;
    m_selectedResponse = value;
    Q_EMIT selectedResponseChanged();
}

void ProposalState::setShowResponseTypePopover(bool value)
{
    if (m_showResponseTypePopover == value)
        return;
    m_showResponseTypePopover = value;
    Q_EMIT showResponseTypePopoverChanged();
}

void ProposalState::setShowSuggestionBanner(bool value)
{
    if (m_showSuggestionBanner == value)
        return;
    m_showSuggestionBanner = value;
    Q_EMIT showSuggestionBannerChanged();
}

void ProposalState::setShowSuggestionSheet(bool value)
{
    if (m_showSuggestionSheet == value)
        return;
    m_showSuggestionSheet = value;
    Q_EMIT showSuggestionSheetChanged();
}

void ProposalState::setShowModifyOptions(bool value)
{
    if (m_showModifyOptions == value)
        return;
    m_showModifyOptions = value;
    Q_EMIT showModifyOptionsChanged();
}

void ProposalState::setSuggestionConfirmed(bool value)
{
    if (m_suggestionConfirmed == value)
        return;
    m_suggestionConfirmed = value;
    Q_EMIT suggestionConfirmedChanged();
}

void ProposalState::setIsDragTargeted(bool value)
{
    if (m_isDragTargeted == value)
        return;
    m_isDragTargeted = value;
    Q_EMIT isDragTargetedChanged();
}

void ProposalState::setCaseBackgroundDragTargeted(bool value)
{
    if (m_caseBackgroundDragTargeted == value)
        return;
    m_caseBackgroundDragTargeted = value;
    Q_EMIT caseBackgroundDragTargetedChanged();
}

void ProposalState::setUserExtraReferences(const QStringList &value)
{
    if (m_userExtraReferences == value)
        return;
    m_userExtraReferences = value;
    Q_EMIT userExtraReferencesChanged();
}

void ProposalState::setExtraRefValidationMessages(const QStringList &value)
{
    if (m_extraRefValidationMessages == value)
        return;
    m_extraRefValidationMessages = value;
    Q_EMIT extraRefValidationMessagesChanged();
}

void ProposalState::setCaseBackground(const QString &value)
{
    if (m_caseBackground == value)
        return;
    m_caseBackground = value;
    Q_EMIT caseBackgroundChanged();
}

void ProposalState::setIsBackgroundOCRRunning(bool value)
{
    if (m_isBackgroundOCRRunning == value)
        return;
    m_isBackgroundOCRRunning = value;
    Q_EMIT isBackgroundOCRRunningChanged();
    updateBusy();
}

void ProposalState::setCaseBackgroundFilename(const QString &value)
{
    if (m_caseBackgroundFilename == value)
        return;
    m_caseBackgroundFilename = value;
    Q_EMIT caseBackgroundFilenameChanged();
}

void ProposalState::setSelectedJurisdictions(const JurisdictionSet &value)
{
    if (m_selectedJurisdictions == value)
        return;
    m_selectedJurisdictions = value;
    Q_EMIT selectedJurisdictionsChanged();
}

void ProposalState::setExtractedParagraphs(const ParagraphList &value)
{
    m_extractedParagraphs = value;
    Q_EMIT extractedParagraphsChanged();
}

void ProposalState::setAnalysisCache(const AnalysisCache &value)
{
    m_analysisCache = value;
    Q_EMIT analysisCacheChanged();
}

void ProposalState::setLetterDocument(const ProposalLetterDocument &value)
{
    m_letterDocument = value;
    Q_EMIT letterDocumentChanged();
}

void ProposalState::setIsGeneratingLetter(bool value)
{
    if (m_isGeneratingLetter == value)
        return;
    m_isGeneratingLetter = value;
    Q_EMIT isGeneratingLetterChanged();
    updateBusy();
}

void ProposalState::setShowValiditySheet(bool value)
{
    if (m_showValiditySheet == value)
        return;
    m_showValiditySheet = value;
    Q_EMIT showValiditySheetChanged();
}

void ProposalState::setValidityItems(const ValidityList &value)
{
    if (m_validityItems == value)
        return;
    m_validityItems = value;
    Q_EMIT validityItemsChanged();
}

void ProposalState::setIsCheckingValidity(bool value)
{
    if (m_isCheckingValidity == value)
        return;
    m_isCheckingValidity = value;
    Q_EMIT isCheckingValidityChanged();
    updateBusy();
}

void ProposalState::setErrorMessage(const OptionalText &value)
{
    if (m_errorMessage == value)
        return;
    m_errorMessage = value;
    Q_EMIT errorMessageChanged();
}

void ProposalState::setResumeCheckpoint(const OptionalCheckpoint &value)
{
    m_resumeCheckpoint = value;
    Q_EMIT resumeCheckpointChanged();
}

void ProposalState::setTenyallasResult(const OptionalTenyallas &value)
{
    if (m_tenyallasResult == value)
        return;
    m_tenyallasResult = value;
    Q_EMIT tenyallasResultChanged();
}

void ProposalState::setIsExtractingTenyallas(bool value)
{
    if (m_isExtractingTenyallas == value)
        return;
    m_isExtractingTenyallas = value;
    Q_EMIT isExtractingTenyallasChanged();
    updateBusy();
}

void ProposalState::setAdditionalDocs(const UploadedDocList &value)
{
    if (m_additionalDocs == value)
        return;
    m_additionalDocs = value;
    Q_EMIT additionalDocsChanged();
}

void ProposalState::setMergedTenyallas(const QString &value)
{
    if (m_mergedTenyallas == value)
        return;
    m_mergedTenyallas = value;
    Q_EMIT mergedTenyallasChanged();
}

void ProposalState::setIsMergingTenyallas(bool value)
{
    if (m_isMergingTenyallas == value)
        return;
    m_isMergingTenyallas = value;
    Q_EMIT isMergingTenyallasChanged();
    updateBusy();
}

void ProposalState::setIsTenyallasEditMode(bool value)
{
    if (m_isTenyallasEditMode == value)
        return;
    m_isTenyallasEditMode = value;
    Q_EMIT isTenyallasEditModeChanged();
}

void ProposalState::setIsMainTenyallasEditMode(bool value)
{
    if (m_isMainTenyallasEditMode == value)
        return;
    m_isMainTenyallasEditMode = value;
    Q_EMIT isMainTenyallasEditModeChanged();
}

void ProposalState::setMainTenyallasEditText(const QString &value)
{
    if (m_mainTenyallasEditText == value)
        return;
    m_mainTenyallasEditText = value;
    Q_EMIT mainTenyallasEditTextChanged();
}

void ProposalState::setUserCaseContext(const QString &value)
{
    if (m_userCaseContext == value)
        return;
    m_userCaseContext = value;
    Q_EMIT userCaseContextChanged();
}

void ProposalState::setShowCaseContextSheet(bool value)
{
    if (m_showCaseContextSheet == value)
        return;
    m_showCaseContextSheet = value;
    Q_EMIT showCaseContextSheetChanged();
}

void ProposalState::setShowSchemaSheet(bool value)
{
    if (m_showSchemaSheet == value)
        return;
    m_showSchemaSheet = value;
    Q_EMIT showSchemaSheetChanged();
}

void ProposalState::setShowSaveSchemaSheet(bool value)
{
    if (m_showSaveSchemaSheet == value)
        return;
    m_showSaveSchemaSheet = value;
    Q_EMIT showSaveSchemaSheetChanged();
}

void ProposalState::setSchemaNameInput(const QString &value)
{
    if (m_schemaNameInput == value)
        return;
    m_schemaNameInput = value;
    Q_EMIT schemaNameInputChanged();
}

void ProposalState::setIsSpellChecking(bool value)
{
    if (m_isSpellChecking == value)
        return;
    m_isSpellChecking = value;
    Q_EMIT isSpellCheckingChanged();
    updateBusy();
}

void ProposalState::setSavedSchemas(const SchemaList &value)
{
    m_savedSchemas = value;
    Q_EMIT savedSchemasChanged();
}
QString ProposalState::currentCacheKey() const
{
    return analysisCacheKey(text::trimmed(m_documentText), m_selectedCaseType, m_positionMode, m_selectedJurisdictions);
}

void ProposalState::restoreFromCheckpoint(ProposalDocumentType docType, LegalJurisdiction jurisdiction,
                                          DocumentIratType kind, const LegalAnalysisCheckpoint &checkpoint)
{
    setDetectedDocType(docType);
    setDetectedJurisdiction(jurisdiction);
    setDetectedIratType(kind);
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
    setExtractedParagraphs(checkpoint.paragraphs.first(count));
    setAnalysisComplete(false);
}

bool ProposalState::saveSchemaFromInput()
{
    const QString name = text::trimmedSpacesAndTabs(m_schemaNameInput);
    if (name.isEmpty())
        return false;
    ProposalSchema schema;
    schema.name = name;
    schema.caseType = m_selectedCaseType;
    schema.positionMode = m_positionMode;
    for (LegalJurisdiction jurisdiction : allCases<LegalJurisdiction>()) {
        if (m_selectedJurisdictions.contains(jurisdiction))
            schema.jurisdictions.append(jurisdiction);
    }
    schema.useClaudeAI = m_useClaudeAI;
    ProposalSchemaStore store(m_defaults);
    const bool saved = store.saveSchema(schema);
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
    setSelectedJurisdictions(JurisdictionSet(schema.jurisdictions.cbegin(), schema.jurisdictions.cend()));
    setUseClaudeAI(schema.useClaudeAI);
    setShowSchemaSheet(false);
}

void ProposalState::deleteSchema(const ProposalSchema &schema)
{
    ProposalSchemaStore store(m_defaults);
    store.deleteSchema(schema);
    setSavedSchemas(store.loadSchemas());
}

}  // namespace pvx
