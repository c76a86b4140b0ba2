#pragma once

#include "common/Property.h"
#include "common/Settings.h"
#include "legaldb/LegalCodeValidity.h"
#include "legalrefs/LegalCaseType.h"
#include "legalrefs/LegalJurisdiction.h"
#include "proposal/DocumentIratType.h"
#include "proposal/DocumentResponseType.h"
#include "proposal/ExtractedLegalParagraph.h"
#include "proposal/FactsDocumentListModel.h"
#include "proposal/LegalAnalysisCheckpoint.h"
#include "proposal/LegalPositionMode.h"
#include "proposal/ParagraphCardModel.h"
#include "proposal/ProposalDocumentType.h"
#include "proposal/ProposalLetterDocument.h"
#include "proposal/ProposalSchema.h"
#include "proposal/ProposalSchemaListModel.h"
#include "proposal/ResponseSuggestionListModel.h"
#include "proposal/TenyallasResult.h"
#include "proposal/UploadedDoc.h"
#include "proposal/ValidityReportModel.h"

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

    static inline const QString &engineKey = Settings::useClaudeAI.key;

    // Engine of the facts, evidence, merge, letter and spell-check requests: true = Claude. Kept in
    // the user defaults, so every reader of the key sees a change at once and it survives restarts.
    PVX_PROPERTY_OWN_SETTER(bool, useClaudeAI, setUseClaudeAI, false);

    // The tab shown below the tab bar.
    PVX_PROPERTY(ProposalTab, activeTab, setActiveTab, ProposalTab::document);

    // File of the main document; empty when none.
    PVX_PROPERTY(QUrl, uploadedFileURL, setUploadedFileURL);

    // Text of the main document (loaded, recognised or typed).
    PVX_PROPERTY(QString, documentText, setDocumentText);

    // An analysis run is going on.
    PVX_PROPERTY_ON_CHANGE(bool, isAnalyzing, setIsAnalyzing, updateBusy, false);

    // Page recognition of the main document is going on.
    PVX_PROPERTY_ON_CHANGE(bool, isOCRRunning, setIsOCRRunning, updateBusy, false);

    // The case type chosen for the case.
    PVX_PROPERTY(LegalCaseType, selectedCaseType, setSelectedCaseType, LegalCaseType::administrative);

    // Progress of the analysis run, 0 to 1.
    PVX_PROPERTY(double, analysisProgress, setAnalysisProgress, 0);

    // Status line of the analysis run.
    PVX_PROPERTY(QString, analysisStatus, setAnalysisStatus);

    // The results of an analysis are present.
    PVX_PROPERTY(bool, analysisComplete, setAnalysisComplete, false);

    // Category found by the classification.
    PVX_PROPERTY(ProposalDocumentType, detectedDocType, setDetectedDocType, ProposalDocumentType::unknown);

    // Jurisdiction found by the classification.
    PVX_PROPERTY(LegalJurisdiction, detectedJurisdiction, setDetectedJurisdiction, LegalJurisdiction::hungary);

    // The user's stance.
    PVX_PROPERTY(LegalPositionMode, positionMode, setPositionMode, LegalPositionMode::pro);

    // Kind of document found by the classification.
    PVX_PROPERTY(DocumentIratType, detectedIratType, setDetectedIratType, DocumentIratType::egyeb);

    // Reply types suggested for the document.
    PVX_PROPERTY(ResponseTypeList, suggestedResponses, setSuggestedResponses);

    // The reply type of the letter.
    PVX_PROPERTY(DocumentResponseType, selectedResponse, setSelectedResponse, DocumentResponseType::eszrevetel);

    // The reply-type chooser of the paragraphs tab is open.
    PVX_PROPERTY(bool, showResponseTypePopover, setShowResponseTypePopover, false);

    // The detected-document card is shown.
    PVX_PROPERTY(bool, showSuggestionBanner, setShowSuggestionBanner, false);

    // The reply-type chooser panel is laid over the screen.
    PVX_PROPERTY(bool, showSuggestionSheet, setShowSuggestionSheet, false);

    // The chooser panel shows all reply types.
    PVX_PROPERTY(bool, showModifyOptions, setShowModifyOptions, false);

    // The user has accepted or confirmed a reply type.
    PVX_PROPERTY(bool, suggestionConfirmed, setSuggestionConfirmed, false);

    // A drag is over the document drop area.
    PVX_PROPERTY(bool, isDragTargeted, setIsDragTargeted, false);

    // A drag is over the case-history drop area.
    PVX_PROPERTY(bool, caseBackgroundDragTargeted, setCaseBackgroundDragTargeted, false);

    // References the user adds for the letter, one per row; starts with one empty row.
    PVX_PROPERTY(QStringList, userExtraReferences, setUserExtraReferences, QString());

    // One verdict text per extra reference.
    PVX_PROPERTY(QStringList, extraRefValidationMessages, setExtraRefValidationMessages);

    // Text of the case history (earlier documents of the case).
    PVX_PROPERTY(QString, caseBackground, setCaseBackground);

    // The case history is being read or recognised.
    PVX_PROPERTY_ON_CHANGE(bool, isBackgroundOCRRunning, setIsBackgroundOCRRunning, updateBusy, false);

    // File name of the case-history document.
    PVX_PROPERTY(QString, caseBackgroundFilename, setCaseBackgroundFilename);

    // Jurisdictions in which equivalents are sought.
    PVX_PROPERTY(JurisdictionSet, selectedJurisdictions, setSelectedJurisdictions, LegalJurisdiction::usa);

    // The paragraphs found for the case, with their matches and selection.
    PVX_PROPERTY(ParagraphList, extractedParagraphs, setExtractedParagraphs);

    // Results of earlier runs of this screen by cache key; never stored.
    PVX_PROPERTY(AnalysisCache, analysisCache, setAnalysisCache);

    // The reply letter.
    PVX_PROPERTY(ProposalLetterDocument, letterDocument, setLetterDocument);

    // The letter is being generated.
    PVX_PROPERTY_ON_CHANGE(bool, isGeneratingLetter, setIsGeneratingLetter, updateBusy, false);

    // The validity report sheet is open.
    PVX_PROPERTY(bool, showValiditySheet, setShowValiditySheet, false);

    // Rows of the validity report.
    PVX_PROPERTY(ValidityList, validityItems, setValidityItems);

    // The validity check is going on.
    PVX_PROPERTY_ON_CHANGE(bool, isCheckingValidity, setIsCheckingValidity, updateBusy, false);

    // The screen's error text; none when there is no error.
    PVX_PROPERTY(OptionalText, errorMessage, setErrorMessage);

    // The resumable state of an interrupted analysis.
    PVX_PROPERTY(OptionalCheckpoint, resumeCheckpoint, setResumeCheckpoint);

    // The reconstructed facts of the main document.
    PVX_PROPERTY(OptionalTenyallas, tenyallasResult, setTenyallasResult);

    // The facts extraction of the main document is going on.
    PVX_PROPERTY_ON_CHANGE(bool, isExtractingTenyallas, setIsExtractingTenyallas, updateBusy, false);

    // The further documents of the facts feature.
    PVX_PROPERTY(UploadedDocList, additionalDocs, setAdditionalDocs);

    // Further documents whose pages the page recognition is reading (scanned PDFs and pictures,
    // which can take minutes a page): how many documents, and over all of them how many pages are
    // done out of how many. All three are 0 while none is being read.
    PVX_PROPERTY_ON_CHANGE(int, factsOCRDocuments, setFactsOCRDocuments, updateBusy, 0);
    PVX_PROPERTY(int, factsOCRPagesDone, setFactsOCRPagesDone, 0);
    PVX_PROPERTY(int, factsOCRPagesTotal, setFactsOCRPagesTotal, 0);

    // The merged facts of all documents, as text.
    PVX_PROPERTY(QString, mergedTenyallas, setMergedTenyallas);

    // The merge is going on.
    PVX_PROPERTY_ON_CHANGE(bool, isMergingTenyallas, setIsMergingTenyallas, updateBusy, false);

    // The merged facts are being edited.
    PVX_PROPERTY(bool, isTenyallasEditMode, setIsTenyallasEditMode, false);

    // The facts of the main document are being edited.
    PVX_PROPERTY(bool, isMainTenyallasEditMode, setIsMainTenyallasEditMode, false);

    // The text in the facts editor.
    PVX_PROPERTY(QString, mainTenyallasEditText, setMainTenyallasEditText);

    // The user's own notes on the case.
    PVX_PROPERTY(QString, userCaseContext, setUserCaseContext);

    // The case-notes editor sheet is open.
    PVX_PROPERTY(bool, showCaseContextSheet, setShowCaseContextSheet, false);

    // The saved-presets sheet is open.
    PVX_PROPERTY(bool, showSchemaSheet, setShowSchemaSheet, false);

    // The save-preset sheet is open.
    PVX_PROPERTY(bool, showSaveSchemaSheet, setShowSaveSchemaSheet, false);

    // The name typed for a new preset.
    PVX_PROPERTY(QString, schemaNameInput, setSchemaNameInput);

    // The letter spell check is going on.
    PVX_PROPERTY_ON_CHANGE(bool, isSpellChecking, setIsSpellChecking, updateBusy, false);

    // The saved presets as last loaded.
    PVX_PROPERTY(SchemaList, savedSchemas, setSavedSchemas);

    // True while any task of the screen runs (analysis, page, case-history or facts-document
    // recognition, letter, validity check, facts extraction, merge, spell check).
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)

public:
    // Reads the engine choice from the defaults and the checkpoint file at checkpointPath (none
    // when it is missing or unreadable; the file is left in place either way).
    explicit ProposalState(UserDefaults &defaults, const QString &checkpointPath = LegalAnalysisCheckpoint::filePath(),
                           QObject *parent = nullptr);
    ~ProposalState() override;

    UserDefaults &defaults() const { return m_defaults; }
    // Where the analysis run writes, reads and deletes its checkpoint.
    QString checkpointPath() const { return m_checkpointPath; }
    // The clock the letter's date line and other dated texts read; the system clock unless set.
    const Clock &clock() const;
    void setClock(const Clock *clock);

    bool isBusy() const { return m_busy; }

    // The lists above as item models for the views: each follows its property (which stays the
    // list's value) and announces only the rows a change touched.
    ParagraphCardModel &paragraphModel() { return m_paragraphModel; }
    ValidityReportModel &validityModel() { return m_validityModel; }
    FactsDocumentListModel &factsDocumentModel() { return m_factsDocumentModel; }
    ProposalSchemaListModel &schemaModel() { return m_schemaModel; }
    // The suggested responses with the chosen one marked.
    ResponseSuggestionListModel &suggestionModel() { return m_suggestionModel; }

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
    void busyChanged(bool busy);

private:
    void updateBusy();

    UserDefaults &m_defaults;
    QString m_checkpointPath;
    const Clock *m_clock = nullptr;
    bool m_busy = false;
    ParagraphCardModel m_paragraphModel;
    ValidityReportModel m_validityModel;
    FactsDocumentListModel m_factsDocumentModel;
    ProposalSchemaListModel m_schemaModel;
    ResponseSuggestionListModel m_suggestionModel;
};

QString toRaw(ProposalState::ProposalTab tab);

template<>
std::optional<ProposalState::ProposalTab> fromRaw<ProposalState::ProposalTab>(QStringView raw);

template<>
const QList<ProposalState::ProposalTab> &allCases<ProposalState::ProposalTab>();

}  // namespace pvx
