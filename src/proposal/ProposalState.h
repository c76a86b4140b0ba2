#pragma once

#include "legaldb/LegalCodeValidity.h"
#include "legalrefs/LegalJurisdiction.h"
#include "proposal/DocumentIratType.h"
#include "proposal/DocumentResponseType.h"
#include "proposal/ExtractedLegalParagraph.h"
#include "proposal/LegalAnalysisCheckpoint.h"
#include "proposal/LegalCaseType.h"
#include "proposal/LegalPositionMode.h"
#include "proposal/ProposalDocumentType.h"
#include "proposal/ProposalLetterDocument.h"
#include "proposal/ProposalSchema.h"
#include "proposal/TenyallasResult.h"
#include "proposal/UploadedDoc.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace pvx {

class Clock;
class UserDefaults;

// The whole state of the legal workflow behind the proposal screen: the document, the case
// settings, the analysis progress and results, the reply suggestions, the extra references, the
// case history, the letter, the validity report, the facts and the presets. The analysis, letter,
// document and facts operations work on this one object; the screen's widgets observe it.
//
// Main thread only. Everything but the engine choice (the user default "proposalAIMotor") and the
// checkpoint file lives as long as the object. Every setter emits its change signal; setters of
// values that can be compared emit only on a real change.
class ProposalState : public QObject
{
    Q_OBJECT

public:
    // The screen's tabs in tab-bar order; raw values equal the names.
    enum class ProposalTab { document, paragraphs, letter };
    Q_ENUM(ProposalTab)

    using ResponseTypeList = QList<DocumentResponseType>;
    using JurisdictionSet = QSet<LegalJurisdiction>;
    using ParagraphList = QList<ExtractedLegalParagraph>;
    using AnalysisCache = QHash<QString, QList<ExtractedLegalParagraph>>;
    using ValidityList = QList<LegalCodeValidity>;
    using OptionalText = std::optional<QString>;
    using OptionalCheckpoint = std::optional<LegalAnalysisCheckpoint>;
    using OptionalTenyallas = std::optional<TenyallasResult>;
    using UploadedDocList = QList<UploadedDoc>;
    using SchemaList = QList<ProposalSchema>;

    static constexpr QLatin1StringView engineKey{"proposalAIMotor"};

    Q_PROPERTY(bool useClaudeAI READ useClaudeAI WRITE setUseClaudeAI NOTIFY useClaudeAIChanged)
    Q_PROPERTY(ProposalTab activeTab READ activeTab WRITE setActiveTab NOTIFY activeTabChanged)
    Q_PROPERTY(QUrl uploadedFileURL READ uploadedFileURL WRITE setUploadedFileURL NOTIFY uploadedFileURLChanged)
    Q_PROPERTY(QString documentText READ documentText WRITE setDocumentText NOTIFY documentTextChanged)
    Q_PROPERTY(bool isAnalyzing READ isAnalyzing WRITE setIsAnalyzing NOTIFY isAnalyzingChanged)
    Q_PROPERTY(bool isOCRRunning READ isOCRRunning WRITE setIsOCRRunning NOTIFY isOCRRunningChanged)
    Q_PROPERTY(
        LegalCaseType selectedCaseType READ selectedCaseType WRITE setSelectedCaseType NOTIFY selectedCaseTypeChanged)
    Q_PROPERTY(double analysisProgress READ analysisProgress WRITE setAnalysisProgress NOTIFY analysisProgressChanged)
    Q_PROPERTY(QString analysisStatus READ analysisStatus WRITE setAnalysisStatus NOTIFY analysisStatusChanged)
    Q_PROPERTY(bool analysisComplete READ analysisComplete WRITE setAnalysisComplete NOTIFY analysisCompleteChanged)
    Q_PROPERTY(ProposalDocumentType detectedDocType READ detectedDocType WRITE setDetectedDocType NOTIFY
                   detectedDocTypeChanged)
    Q_PROPERTY(LegalJurisdiction detectedJurisdiction READ detectedJurisdiction WRITE setDetectedJurisdiction NOTIFY
                   detectedJurisdictionChanged)
    Q_PROPERTY(LegalPositionMode positionMode READ positionMode WRITE setPositionMode NOTIFY positionModeChanged)
    Q_PROPERTY(DocumentIratType detectedIratType READ detectedIratType WRITE setDetectedIratType NOTIFY
                   detectedIratTypeChanged)
    Q_PROPERTY(ResponseTypeList suggestedResponses READ suggestedResponses WRITE setSuggestedResponses NOTIFY
                   suggestedResponsesChanged)
    Q_PROPERTY(DocumentResponseType selectedResponse READ selectedResponse WRITE setSelectedResponse NOTIFY
                   selectedResponseChanged)
    Q_PROPERTY(bool showResponseTypePopover READ showResponseTypePopover WRITE setShowResponseTypePopover NOTIFY
                   showResponseTypePopoverChanged)
    Q_PROPERTY(bool showSuggestionBanner READ showSuggestionBanner WRITE setShowSuggestionBanner NOTIFY
                   showSuggestionBannerChanged)
    Q_PROPERTY(bool showSuggestionSheet READ showSuggestionSheet WRITE setShowSuggestionSheet NOTIFY
                   showSuggestionSheetChanged)
    Q_PROPERTY(bool showModifyOptions READ showModifyOptions WRITE setShowModifyOptions NOTIFY showModifyOptionsChanged)
    Q_PROPERTY(bool suggestionConfirmed READ suggestionConfirmed WRITE setSuggestionConfirmed NOTIFY
                   suggestionConfirmedChanged)
    Q_PROPERTY(bool isDragTargeted READ isDragTargeted WRITE setIsDragTargeted NOTIFY isDragTargetedChanged)
    Q_PROPERTY(bool caseBackgroundDragTargeted READ caseBackgroundDragTargeted WRITE setCaseBackgroundDragTargeted
                   NOTIFY caseBackgroundDragTargetedChanged)
    Q_PROPERTY(QStringList userExtraReferences READ userExtraReferences WRITE setUserExtraReferences NOTIFY
                   userExtraReferencesChanged)
    Q_PROPERTY(QStringList extraRefValidationMessages READ extraRefValidationMessages WRITE
                   setExtraRefValidationMessages NOTIFY extraRefValidationMessagesChanged)
    Q_PROPERTY(QString caseBackground READ caseBackground WRITE setCaseBackground NOTIFY caseBackgroundChanged)
    Q_PROPERTY(bool isBackgroundOCRRunning READ isBackgroundOCRRunning WRITE setIsBackgroundOCRRunning NOTIFY
                   isBackgroundOCRRunningChanged)
    Q_PROPERTY(QString caseBackgroundFilename READ caseBackgroundFilename WRITE setCaseBackgroundFilename NOTIFY
                   caseBackgroundFilenameChanged)
    Q_PROPERTY(JurisdictionSet selectedJurisdictions READ selectedJurisdictions WRITE setSelectedJurisdictions NOTIFY
                   selectedJurisdictionsChanged)
    Q_PROPERTY(ParagraphList extractedParagraphs READ extractedParagraphs WRITE setExtractedParagraphs NOTIFY
                   extractedParagraphsChanged)
    Q_PROPERTY(AnalysisCache analysisCache READ analysisCache WRITE setAnalysisCache NOTIFY analysisCacheChanged)
    Q_PROPERTY(
        ProposalLetterDocument letterDocument READ letterDocument WRITE setLetterDocument NOTIFY letterDocumentChanged)
    Q_PROPERTY(
        bool isGeneratingLetter READ isGeneratingLetter WRITE setIsGeneratingLetter NOTIFY isGeneratingLetterChanged)
    Q_PROPERTY(bool showValiditySheet READ showValiditySheet WRITE setShowValiditySheet NOTIFY showValiditySheetChanged)
    Q_PROPERTY(ValidityList validityItems READ validityItems WRITE setValidityItems NOTIFY validityItemsChanged)
    Q_PROPERTY(
        bool isCheckingValidity READ isCheckingValidity WRITE setIsCheckingValidity NOTIFY isCheckingValidityChanged)
    Q_PROPERTY(OptionalText errorMessage READ errorMessage WRITE setErrorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(OptionalCheckpoint resumeCheckpoint READ resumeCheckpoint WRITE setResumeCheckpoint NOTIFY
                   resumeCheckpointChanged)
    Q_PROPERTY(
        OptionalTenyallas tenyallasResult READ tenyallasResult WRITE setTenyallasResult NOTIFY tenyallasResultChanged)
    Q_PROPERTY(bool isExtractingTenyallas READ isExtractingTenyallas WRITE setIsExtractingTenyallas NOTIFY
                   isExtractingTenyallasChanged)
    Q_PROPERTY(UploadedDocList additionalDocs READ additionalDocs WRITE setAdditionalDocs NOTIFY additionalDocsChanged)
    Q_PROPERTY(QString mergedTenyallas READ mergedTenyallas WRITE setMergedTenyallas NOTIFY mergedTenyallasChanged)
    Q_PROPERTY(
        bool isMergingTenyallas READ isMergingTenyallas WRITE setIsMergingTenyallas NOTIFY isMergingTenyallasChanged)
    Q_PROPERTY(bool isTenyallasEditMode READ isTenyallasEditMode WRITE setIsTenyallasEditMode NOTIFY
                   isTenyallasEditModeChanged)
    Q_PROPERTY(bool isMainTenyallasEditMode READ isMainTenyallasEditMode WRITE setIsMainTenyallasEditMode NOTIFY
                   isMainTenyallasEditModeChanged)
    Q_PROPERTY(QString mainTenyallasEditText READ mainTenyallasEditText WRITE setMainTenyallasEditText NOTIFY
                   mainTenyallasEditTextChanged)
    Q_PROPERTY(QString userCaseContext READ userCaseContext WRITE setUserCaseContext NOTIFY userCaseContextChanged)
    Q_PROPERTY(bool showCaseContextSheet READ showCaseContextSheet WRITE setShowCaseContextSheet NOTIFY
                   showCaseContextSheetChanged)
    Q_PROPERTY(bool showSchemaSheet READ showSchemaSheet WRITE setShowSchemaSheet NOTIFY showSchemaSheetChanged)
    Q_PROPERTY(bool showSaveSchemaSheet READ showSaveSchemaSheet WRITE setShowSaveSchemaSheet NOTIFY
                   showSaveSchemaSheetChanged)
    Q_PROPERTY(QString schemaNameInput READ schemaNameInput WRITE setSchemaNameInput NOTIFY schemaNameInputChanged)
    Q_PROPERTY(bool isSpellChecking READ isSpellChecking WRITE setIsSpellChecking NOTIFY isSpellCheckingChanged)
    Q_PROPERTY(SchemaList savedSchemas READ savedSchemas WRITE setSavedSchemas NOTIFY savedSchemasChanged)
    // True while any task of the screen runs (analysis, page or case-history recognition, letter,
    // validity check, facts extraction, merge, spell check).
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)

    // Reads the engine choice from the defaults and the checkpoint file at checkpointPath (none
    // when it is missing or unreadable; the file is left in place either way).
    explicit ProposalState(UserDefaults &defaults, const QString &checkpointPath = LegalAnalysisCheckpoint::filePath(),
                           QObject *parent = nullptr);
    // The application's defaults store.
    explicit ProposalState(QObject *parent = nullptr);
    ~ProposalState() override;

    UserDefaults &defaults() const { return m_defaults; }
    // Where the analysis run writes, reads and deletes its checkpoint.
    QString checkpointPath() const { return m_checkpointPath; }
    // The clock the letter's date line and other dated texts read; the system clock unless set.
    const Clock &clock() const;
    void setClock(const Clock *clock);

    // Engine of the facts, evidence, merge, letter and spell-check requests: true = Claude. Kept in
    // the user defaults, so every reader of the key sees a change at once and it survives restarts.
    bool useClaudeAI() const { return m_useClaudeAI; }
    void setUseClaudeAI(bool value);

    bool isBusy() const { return m_busy; }

    // The tab shown below the tab bar.
    ProposalTab activeTab() const { return m_activeTab; }
    void setActiveTab(ProposalTab value);

    // File of the main document; empty when none.
    const QUrl &uploadedFileURL() const { return m_uploadedFileURL; }
    void setUploadedFileURL(const QUrl &value);

    // Text of the main document (loaded, recognised or typed).
    const QString &documentText() const { return m_documentText; }
    void setDocumentText(const QString &value);

    // An analysis run is going on.
    bool isAnalyzing() const { return m_isAnalyzing; }
    void setIsAnalyzing(bool value);

    // Page recognition of the main document is going on.
    bool isOCRRunning() const { return m_isOCRRunning; }
    void setIsOCRRunning(bool value);

    // The case type chosen for the case.
    LegalCaseType selectedCaseType() const { return m_selectedCaseType; }
    void setSelectedCaseType(LegalCaseType value);

    // Progress of the analysis run, 0 to 1.
    double analysisProgress() const { return m_analysisProgress; }
    void setAnalysisProgress(double value);

    // Status line of the analysis run.
    const QString &analysisStatus() const { return m_analysisStatus; }
    void setAnalysisStatus(const QString &value);

    // The results of an analysis are present.
    bool analysisComplete() const { return m_analysisComplete; }
    void setAnalysisComplete(bool value);

    // Category found by the classification.
    ProposalDocumentType detectedDocType() const { return m_detectedDocType; }
    void setDetectedDocType(ProposalDocumentType value);

    // Jurisdiction found by the classification.
    LegalJurisdiction detectedJurisdiction() const { return m_detectedJurisdiction; }
    void setDetectedJurisdiction(LegalJurisdiction value);

    // The user's stance.
    LegalPositionMode positionMode() const { return m_positionMode; }
    void setPositionMode(LegalPositionMode value);

    // Kind of document found by the classification.
    DocumentIratType detectedIratType() const { return m_detectedIratType; }
    void setDetectedIratType(DocumentIratType value);

    // Reply types suggested for the document.
    const ResponseTypeList &suggestedResponses() const { return m_suggestedResponses; }
    void setSuggestedResponses(const ResponseTypeList &value);

    // The reply type of the letter.
    DocumentResponseType selectedResponse() const { return m_selectedResponse; }
    void setSelectedResponse(DocumentResponseType value);

    // The reply-type chooser of the paragraphs tab is open.
    bool showResponseTypePopover() const { return m_showResponseTypePopover; }
    void setShowResponseTypePopover(bool value);

    // The detected-document card is shown.
    bool showSuggestionBanner() const { return m_showSuggestionBanner; }
    void setShowSuggestionBanner(bool value);

    // The reply-type chooser panel is laid over the screen.
    bool showSuggestionSheet() const { return m_showSuggestionSheet; }
    void setShowSuggestionSheet(bool value);

    // The chooser panel shows all reply types.
    bool showModifyOptions() const { return m_showModifyOptions; }
    void setShowModifyOptions(bool value);

    // The user has accepted or confirmed a reply type.
    bool suggestionConfirmed() const { return m_suggestionConfirmed; }
    void setSuggestionConfirmed(bool value);

    // A drag is over the document drop area.
    bool isDragTargeted() const { return m_isDragTargeted; }
    void setIsDragTargeted(bool value);

    // A drag is over the case-history drop area.
    bool caseBackgroundDragTargeted() const { return m_caseBackgroundDragTargeted; }
    void setCaseBackgroundDragTargeted(bool value);

    // References the user adds for the letter, one per row; starts with one empty row.
    const QStringList &userExtraReferences() const { return m_userExtraReferences; }
    void setUserExtraReferences(const QStringList &value);

    // One verdict text per extra reference.
    const QStringList &extraRefValidationMessages() const { return m_extraRefValidationMessages; }
    void setExtraRefValidationMessages(const QStringList &value);

    // Text of the case history (earlier documents of the case).
    const QString &caseBackground() const { return m_caseBackground; }
    void setCaseBackground(const QString &value);

    // The case history is being read or recognised.
    bool isBackgroundOCRRunning() const { return m_isBackgroundOCRRunning; }
    void setIsBackgroundOCRRunning(bool value);

    // File name of the case-history document.
    const QString &caseBackgroundFilename() const { return m_caseBackgroundFilename; }
    void setCaseBackgroundFilename(const QString &value);

    // Jurisdictions in which equivalents are sought.
    const JurisdictionSet &selectedJurisdictions() const { return m_selectedJurisdictions; }
    void setSelectedJurisdictions(const JurisdictionSet &value);

    // The paragraphs found for the case, with their matches and selection.
    const ParagraphList &extractedParagraphs() const { return m_extractedParagraphs; }
    void setExtractedParagraphs(const ParagraphList &value);

    // Results of earlier runs of this screen by cache key; never stored.
    const AnalysisCache &analysisCache() const { return m_analysisCache; }
    void setAnalysisCache(const AnalysisCache &value);

    // The reply letter.
    const ProposalLetterDocument &letterDocument() const { return m_letterDocument; }
    void setLetterDocument(const ProposalLetterDocument &value);

    // The letter is being generated.
    bool isGeneratingLetter() const { return m_isGeneratingLetter; }
    void setIsGeneratingLetter(bool value);

    // The validity report sheet is open.
    bool showValiditySheet() const { return m_showValiditySheet; }
    void setShowValiditySheet(bool value);

    // Rows of the validity report.
    const ValidityList &validityItems() const { return m_validityItems; }
    void setValidityItems(const ValidityList &value);

    // The validity check is going on.
    bool isCheckingValidity() const { return m_isCheckingValidity; }
    void setIsCheckingValidity(bool value);

    // The screen's error text; none when there is no error.
    const OptionalText &errorMessage() const { return m_errorMessage; }
    void setErrorMessage(const OptionalText &value);

    // The resumable state of an interrupted analysis.
    const OptionalCheckpoint &resumeCheckpoint() const { return m_resumeCheckpoint; }
    void setResumeCheckpoint(const OptionalCheckpoint &value);

    // The reconstructed facts of the main document.
    const OptionalTenyallas &tenyallasResult() const { return m_tenyallasResult; }
    void setTenyallasResult(const OptionalTenyallas &value);

    // The facts extraction of the main document is going on.
    bool isExtractingTenyallas() const { return m_isExtractingTenyallas; }
    void setIsExtractingTenyallas(bool value);

    // The further documents of the facts feature.
    const UploadedDocList &additionalDocs() const { return m_additionalDocs; }
    void setAdditionalDocs(const UploadedDocList &value);

    // The merged facts of all documents, as text.
    const QString &mergedTenyallas() const { return m_mergedTenyallas; }
    void setMergedTenyallas(const QString &value);

    // The merge is going on.
    bool isMergingTenyallas() const { return m_isMergingTenyallas; }
    void setIsMergingTenyallas(bool value);

    // The merged facts are being edited.
    bool isTenyallasEditMode() const { return m_isTenyallasEditMode; }
    void setIsTenyallasEditMode(bool value);

    // The facts of the main document are being edited.
    bool isMainTenyallasEditMode() const { return m_isMainTenyallasEditMode; }
    void setIsMainTenyallasEditMode(bool value);

    // The text in the facts editor.
    const QString &mainTenyallasEditText() const { return m_mainTenyallasEditText; }
    void setMainTenyallasEditText(const QString &value);

    // The user's own notes on the case.
    const QString &userCaseContext() const { return m_userCaseContext; }
    void setUserCaseContext(const QString &value);

    // The case-notes editor sheet is open.
    bool showCaseContextSheet() const { return m_showCaseContextSheet; }
    void setShowCaseContextSheet(bool value);

    // The saved-presets sheet is open.
    bool showSchemaSheet() const { return m_showSchemaSheet; }
    void setShowSchemaSheet(bool value);

    // The save-preset sheet is open.
    bool showSaveSchemaSheet() const { return m_showSaveSchemaSheet; }
    void setShowSaveSchemaSheet(bool value);

    // The name typed for a new preset.
    const QString &schemaNameInput() const { return m_schemaNameInput; }
    void setSchemaNameInput(const QString &value);

    // The letter spell check is going on.
    bool isSpellChecking() const { return m_isSpellChecking; }
    void setIsSpellChecking(bool value);

    // The saved presets as last loaded.
    const SchemaList &savedSchemas() const { return m_savedSchemas; }
    void setSavedSchemas(const SchemaList &value);

    // The analysis cache key of the current input (trimmed document text, case type, position,
    // selected jurisdictions).
    QString currentCacheKey() const;

    // Puts a checkpoint back on the screen: the detected values, the letter's six party fields and
    // the first fromIndex paragraphs; the letter's other fields stay as they are.
    void restoreFromCheckpoint(ProposalDocumentType docType, LegalJurisdiction jurisdiction, DocumentIratType kind,
                               const LegalAnalysisCheckpoint &checkpoint);

    // Preset actions. Saving uses the name typed (trimmed of spaces and tabs; nothing happens when
    // it is empty) and the current selection; it reloads the list, empties the name and closes
    // the save sheet. False when nothing was saved.
    bool saveSchemaFromInput();
    void openSchemas();
    void applySchema(const ProposalSchema &schema);
    void deleteSchema(const ProposalSchema &schema);

Q_SIGNALS:
    void useClaudeAIChanged();
    void busyChanged(bool busy);
    void activeTabChanged();
    void uploadedFileURLChanged();
    void documentTextChanged();
    void isAnalyzingChanged();
    void isOCRRunningChanged();
    void selectedCaseTypeChanged();
    void analysisProgressChanged();
    void analysisStatusChanged();
    void analysisCompleteChanged();
    void detectedDocTypeChanged();
    void detectedJurisdictionChanged();
    void positionModeChanged();
    void detectedIratTypeChanged();
    void suggestedResponsesChanged();
    void selectedResponseChanged();
    void showResponseTypePopoverChanged();
    void showSuggestionBannerChanged();
    void showSuggestionSheetChanged();
    void showModifyOptionsChanged();
    void suggestionConfirmedChanged();
    void isDragTargetedChanged();
    void caseBackgroundDragTargetedChanged();
    void userExtraReferencesChanged();
    void extraRefValidationMessagesChanged();
    void caseBackgroundChanged();
    void isBackgroundOCRRunningChanged();
    void caseBackgroundFilenameChanged();
    void selectedJurisdictionsChanged();
    void extractedParagraphsChanged();
    void analysisCacheChanged();
    void letterDocumentChanged();
    void isGeneratingLetterChanged();
    void showValiditySheetChanged();
    void validityItemsChanged();
    void isCheckingValidityChanged();
    void errorMessageChanged();
    void resumeCheckpointChanged();
    void tenyallasResultChanged();
    void isExtractingTenyallasChanged();
    void additionalDocsChanged();
    void mergedTenyallasChanged();
    void isMergingTenyallasChanged();
    void isTenyallasEditModeChanged();
    void isMainTenyallasEditModeChanged();
    void mainTenyallasEditTextChanged();
    void userCaseContextChanged();
    void showCaseContextSheetChanged();
    void showSchemaSheetChanged();
    void showSaveSchemaSheetChanged();
    void schemaNameInputChanged();
    void isSpellCheckingChanged();
    void savedSchemasChanged();

private:
    void updateBusy();

    UserDefaults &m_defaults;
    QString m_checkpointPath;
    const Clock *m_clock = nullptr;
    bool m_useClaudeAI = false;
    bool m_busy = false;

    ProposalTab m_activeTab = ProposalTab::document;
    QUrl m_uploadedFileURL;
    QString m_documentText;
    bool m_isAnalyzing = false;
    bool m_isOCRRunning = false;
    LegalCaseType m_selectedCaseType = LegalCaseType::administrative;
    double m_analysisProgress = 0;
    QString m_analysisStatus;
    bool m_analysisComplete = false;
    ProposalDocumentType m_detectedDocType = ProposalDocumentType::unknown;
    LegalJurisdiction m_detectedJurisdiction = LegalJurisdiction::hungary;
    LegalPositionMode m_positionMode = LegalPositionMode::pro;
    DocumentIratType m_detectedIratType = DocumentIratType::egyeb;
    ResponseTypeList m_suggestedResponses;
    DocumentResponseType m_selectedResponse = DocumentResponseType::eszrevetel;
    bool m_showResponseTypePopover = false;
    bool m_showSuggestionBanner = false;
    bool m_showSuggestionSheet = false;
    bool m_showModifyOptions = false;
    bool m_suggestionConfirmed = false;
    bool m_isDragTargeted = false;
    bool m_caseBackgroundDragTargeted = false;
    QStringList m_userExtraReferences{QString()};
    QStringList m_extraRefValidationMessages;
    QString m_caseBackground;
    bool m_isBackgroundOCRRunning = false;
    QString m_caseBackgroundFilename;
    JurisdictionSet m_selectedJurisdictions{LegalJurisdiction::usa};
    ParagraphList m_extractedParagraphs;
    AnalysisCache m_analysisCache;
    ProposalLetterDocument m_letterDocument;
    bool m_isGeneratingLetter = false;
    bool m_showValiditySheet = false;
    ValidityList m_validityItems;
    bool m_isCheckingValidity = false;
    OptionalText m_errorMessage;
    OptionalCheckpoint m_resumeCheckpoint;
    OptionalTenyallas m_tenyallasResult;
    bool m_isExtractingTenyallas = false;
    UploadedDocList m_additionalDocs;
    QString m_mergedTenyallas;
    bool m_isMergingTenyallas = false;
    bool m_isTenyallasEditMode = false;
    bool m_isMainTenyallasEditMode = false;
    QString m_mainTenyallasEditText;
    QString m_userCaseContext;
    bool m_showCaseContextSheet = false;
    bool m_showSchemaSheet = false;
    bool m_showSaveSchemaSheet = false;
    QString m_schemaNameInput;
    bool m_isSpellChecking = false;
    SchemaList m_savedSchemas;
};

QString toRaw(ProposalState::ProposalTab tab);

template<>
std::optional<ProposalState::ProposalTab> fromRaw<ProposalState::ProposalTab>(QStringView raw);

template<>
const QList<ProposalState::ProposalTab> &allCases<ProposalState::ProposalTab>();

}  // namespace pvx
