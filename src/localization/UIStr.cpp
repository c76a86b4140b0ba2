#include "localization/UIStr.h"

#include "localization/UIStrData.h"

namespace pvx::UIStr {

namespace {

constexpr std::array<const char *, labelKeyCount> kCaseNames = {
    "pipelineTitle",
    "transcribeTitle",
    "translateTitle",
    "workingTextTitle",
    "ttsTitle",
    "playerTitle",
    "proposalTitle",
    "autoPipeline",
    "legalMode",
    "stageLabel",
    "stopAll",
    "clearError",
    "importAudio",
    "transcribeBtn",
    "cancelBtn",
    "languageLabel",
    "fromLabel",
    "toLabel",
    "modeLabel",
    "translateBtn",
    "saveBtn",
    "saveOriginal",
    "saveTranslated",
    "uiLanguageLabel",
    "voiceLabel",
    "scopeLabel",
    "textLabel",
    "speakBtn",
    "saveCombined",
    "saveParts",
    "playBtn",
    "loadAudio",
    "partLabel",
    "working",
    "idleStatus",
    "prevBtn",
    "pauseBtn",
    "nextBtn",
    "stopBtn",
    "analyzeDoc",
    "analyzingDoc",
    "generateLetter",
    "generatingLetter",
    "printBtn",
    "responseLetter",
    "uploadDoc",
    "caseTypeLabel",
    "searchJurisdictions",
    "responseTypeLabel",
    "senderLabel",
    "recipientLabel",
    "letterBodyLabel",
    "referencedLaws",
    "noResults",
    "noParasFound",
    "tabDocument",
    "tabParagraphs",
    "tabLetter",
    "detectedDocLabel",
    "suggestedResponse",
    "acceptBtn",
    "modifyBtn",
    "clickToReplace",
    "uploadPdfLabel",
    "uploadDocHint",
    "pasteDocHint",
    "positionSectionLabel",
    "caseHistoryLabel",
    "caseHistoryPlaceholder",
    "analyzeFirstTitle",
    "analyzeFirstSubtitle",
    "paraCountLabel",
    "selectedCountLabel",
    "extraRefs",
    "letterJurisdiction",
    "supportingMatches",
    "contradictingMatches",
    "uccCrossRefTitle",
    "uccCrossRefBtn",
    "importTextTitle",
    "importDocBtn",
    "deleteBtn",
    "closeBtn",
    "orSeparator",
    "dropHint",
    "ocrInProgress",
    "ocrShort",
    "noJurisdiction",
    "aiMotorLabel",
    "courtFilings",
    "administrativeFilings",
    "validityRefWarning",
    "letterAiDisclaimer",
    "validitySheetTitle",
    "validitySheetHint",
    "validityChecking",
    "validityDisclaimer",
    "noRefsFound",
    "internationalLawLabel",
    "tenyallasTitle",
    "tenyallasBtn",
    "tenyallasRunning",
    "tenyallasMergeBtn",
    "tenyallasMerging",
    "tenyallasEditBtn",
    "tenyallasEditDone",
    "addDocBtn",
    "mergedTenyallasLabel",
    "tenyallasInLetter",
    "dictaphoneTitle",
    "recordBtn",
    "stopRecordBtn",
    "pauseRecordBtn",
    "resumeRecordBtn",
    "sendToTranscribeBtn",
    "dictaphoneRecordingsLabel",
    "renameRecordingBtn",
    "shareRecordingBtn",
    "pipelineStepsHeader",
    "pipelineLegalHeader",
    "pipelineFlowTitle",
    "pipelineTranscribeToLegal",
    "pipelineWorkingToLegal",
    "pipelineLegalNote",
    "doneBtn",
    "selectedType",
    "micCalibration",
    "refreshList",
    "sensitivity",
    "startTest",
    "stopTest",
    "systemDefault",
    "peakReset",
    "editBtn",
    "saveSchemaBtn",
    "loadSchemaBtn",
    "savedSchemas",
    "noSavedSchemas",
    "caseContextTitle",
    "caseContextHint",
    "caseContextBody",
    "caseContextPlaceholder",
    "optionalLabel",
    "clearBtn",
    "spellcheckBtn",
    "spellcheckRunning",
    "wtSaveBtn",
    "wtImportBtn",
    "wtCopyBtn",
    "wtEditBtn",
    "wtSpellBtn",
    "schemaNamePrompt",
    "schemaNamePlaceholder",
    "pipelineStepsLabel",
    "pipelineSettingsTitle",
    "pipelineSendToLegalLabel",
    "pipelineSendTranscribed",
    "pipelineSendWorking",
    "menuBarIdle",
    "menuBarWaiting",
    "menuBarOpen",
    "menuBarQuit",
    "mediaImportTitle",
    "importVideoBtn",
    "mediaURLPlaceholder",
    "mediaURLDownloadBtn",
    "scannerTitle",
    "scanBtn",
    "scanOCRRunning",
    "scanPageLabel",
    "scanFromScanner",
    "scanNoDevice",
    "scanRunning",
    "scanMergeTitle",
    "scanMergeBtn",
    "scanSeparateBtn",
    "scanSendPageBtn",
    "scanDestTitle",
    "scanToWorking",
    "scanToTranslate",
    "scanToProposal",
    "scanPreviewTitle",
    "scanProcessBtn",
    "scanRescanBtn",
    "schemaSectionLabel",
    "loadSchemaActionBtn",
    "pipelineAutoTriggersSection",
    "pipelineMediaImportTriggerLabel",
    "pipelineScannerTriggerLabel",
    "arrangeCardsTitle",
    "arrangeCardsBtn",
    "resetDefaultBtn",
    "copyFullTenyallas",
    "modifiedBadge",
    "biometricLockTitle",
    "biometricLockSubtitle",
    "biometricUnlockBtn",
    "biometricSettingLabel",
    "biometricReasonText",
    "biometricTouchIDPrompt",
    "securitySectionLabel",
    "usageTypeTitle",
    "usageTypeSubtitle",
    "personalUseBtn",
    "personalUseDesc",
    "professionalUseBtn",
    "professionalUseDesc",
    "termsTitle",
    "iReadAndAccept",
    "continueBtn",
    "termsPersonalTitle",
    "termsProfessionalTitle",
    // Texts of the logic targets
    "deadlineCategoryStudyExam",
    "deadlineCategoryAssignment",
    "deadlineCategoryClientConsultation",
    "deadlineCategoryClientCallback",
    "deadlineCategoryDocumentFromClient",
    "deadlineCategoryDocumentProcurement",
    "deadlineCategoryDraftingSubmission",
    "deadlineCategorySubmissionDeadline",
    "deadlineCategoryDeficiencyRemedy",
    "deadlineCategoryHearing",
    "deadlineCategoryAppeal",
    "deadlineCategoryContract",
    "deadlineCategoryEvidence",
    "deadlineCategoryAdministrative",
    "deadlineCategoryCourt",
    "deadlineCategoryNotarial",
    "deadlineCategoryLandRegistry",
    "deadlineCategoryCompanyRegistry",
    "deadlineCategoryFee",
    "deadlineCategoryInvoicing",
    "deadlineCategoryInternalAdmin",
    "deadlineCategoryLegalResearch",
    "deadlineCategoryCaseLaw",
    "deadlineCategoryFileReview",
    "deadlineCategoryArchiving",
    "deadlineCategoryUrgentAction",
    "deadlineCategoryNonRoutine",
    "deadlineCategoryDailyRoutine",
    "deadlineRecurrenceNone",
    "deadlineRecurrenceWeekly",
    "deadlineRecurrenceMonthly",
    "deadlineRecurrenceYearly",
    "deadlineStatusOpen",
    "deadlineStatusAwaitingClient",
    "deadlineStatusSubmitted",
    "deadlineStatusClosed",
    "deadlineExpiredBadge",
    "deadlineTodayBadge",
    "noActiveDeadlines",
    "legalDBActivityTitle",
    "legalDBUpToDateMark",
    "legalDBVerifiedMark",
    "legalDBMoreParagraphs",
    "legalDBConnectionFailure",
    "legalDBServerStatusError",
    "legalDBStatusUpToDate",
    "legalDBLogUpToDate",
    "legalDBStatusUpdateAvailable",
    "legalDBLogUpdateAvailable",
    "legalDBFileMissing",
    "legalDBDownloadProgress",
    "legalDBFailure",
    "legalDBUnpacking",
    "legalDBUnpackingFailed",
    "legalDBInstalled",
    "legalDBNotificationTitle",
    "legalDBNotificationBody",
    "playerTrackNone",
    "playerTrackPosition",
    "mediaSavedFile",
    "textToolCopy",
    "textToolPaste",
    "textToolCut",
    "textToolUppercase",
    "textToolLowercase",
    "textToolSentenceCase",
    "textToolRemoveEmptyLines",
    "textToolRemoveExtraSpaces",
    "textToolJoinLines",
    "textToolSortLines",
    "textToolClearAll",
    "paragraphSourceLine",
    "paragraphResultsSource",
    "extraReferencePlaceholder",
    "tenyallasExportTitle",
    "tenyallasSaveFailed",
    "tenyallasOverflow",
    "letterSaveFailedTitle",
    "letterSaveFailedText",
    "mediaDownloading",
    "mediaDownloadFailed",
    "playerPlaying",
    "playerPaused",
    "playerPlayingTitle",
    "audioImported",
    "aboutTitle",
    "aboutVersionLabel",
    "aboutLegalDatabaseLabel",
    "aboutOriginBuiltIn",
    "aboutOriginDownloaded",
    "aboutDeveloperLabel",
    "aboutWebsiteLabel",
    "aboutContactLabel",
    "aboutPrivacyLabel",
    "aboutRightsReserved",
    "onboardingStoreFailed",
    "onboardingReadFailed",
    "onboardingRetry",
    "onboardingRunOnly",
    "onboardingStoring",
    "onboardingBack",
    "activityTranscribing",
    "activityTranslating",
    "activityRecording",
    "activityImporting",
    "activityRunning",
    "cardPipeline",
    "cardMediaImport",
    "cardMediokonverzio",
    "cardPlayer",
    "cardDictaphone",
    "cardProposal",
    "cardCorpusIuris",
    "cardScanner",
    "cardDeadlines",
    "menuAppearance",
    "menuAppearanceDark",
    "menuAppearanceAutomatic",
    "menuAppearanceLight",
    "menuUILanguage",
    "menuFile",
    "menuImportAudio",
    "menuImportDoc",
    "menuExportWorking",
    "menuExportTranslated",
    "menuQuit",
    "menuProcess",
    "menuTranscribe",
    "menuTranslate",
    "menuTTS",
    "menuStopAll",
    "menuLegal",
    "menuLegalOpen",
    "menuTranscribeToLegal",
    "menuWorkingToLegal",
    "menuUCC",
    "menuView",
    "audioFileFilter",
    "documentFileFilter",
    "validityNotChecked",
    "validityInForce",
    "validityAmended",
    "validityRepealed",
    "validityNotInDatabase",
    "validityManualCheck",
    "validityCheckFailed",
    "validityOpenOnHost",
    "intakeDocxFailed",
    "intakeDocxEmpty",
    "intakeCopyFailed",
    "intakeNoPageRecognised",
    "intakePagesMissing",
    "intakeFileUnreadable",
    "intakeCaseHistoryUnreadable",
    "intakeDocumentWithoutText",
    "intakePictureUnreadable",
    "intakeNotTextDocument",
    "tenyallasClaimantCount",
    "tenyallasDefendantCount",
    "tenyallasReferenceCount",
    "tenyallasUndisputedFacts",
    "tenyallasClaimantPositions",
    "tenyallasDefendantPositions",
    "tenyallasEvidence",
    "tenyallasReferences",
    "tenyallasDisputedQuestions",
    "tenyallasRequestLine",
    "tenyallasOutcomeLine",
    "tenyallasFilterAll",
    "tenyallasFilterImages",
    "tenyallasFilterText",
    "fileOpenFailed",
    "fileCreateFailed",
    "fileWriteFailed",
    "fileReadFailed",
    "fileRenameFailed",
    "gzipCorrupt",
    "gzipInitFailed",
    "ytDlpMissing",
    "ffmpegMissing",
    "invalidYouTubeURL",
    "ytDlpNoAudioFile",
    "extractingAudioStatus",
    "promptScreenPreviewTitle",
    "promptScreenBadgeErrors",
    "promptScreenBadgeValidated",
    "promptScreenValidationTitle",
    "promptScreenInfoTitle",
    "promptScreenCaptionVersion",
    "promptScreenCaptionActiveVersion",
    "promptScreenBuiltInVersion",
    "promptScreenCaptionDate",
    "promptScreenCaptionEngineVersion",
    "promptScreenCaptionOutputFormat",
    "promptScreenCaptionReleaseName",
    "promptScreenNotSpecified",
    "promptScreenSummaryTitle",
    "promptScreenRejectButton",
    "promptScreenInvalidNotice",
    "promptScreenImportButton",
    "promptScreenImportButtonBlocked",
    "promptScreenChipNewModule",
    "promptScreenChipUpdatedModule",
    "promptScreenChipGlobalPrompt",
    "promptScreenModuleListTitle",
    "promptScreenNewBadge",
    "promptScreenChangedBadge",
    "promptScreenCharactersUnit",
    "promptScreenPanelTitle",
    "promptScreenHistoryHeading",
    "promptScreenRestoreButton",
    "promptScreenCheckButton",
    "promptScreenCheckButtonFetching",
    "promptScreenResumeButton",
    "promptScreenRestoreRefused",
    "promptFieldSchema",
    "promptFieldLetterHU",
    "promptFieldLetterDE",
    "promptFieldLetterPL",
    "promptFieldTenyallas",
    "promptGlobalOcr",
    "promptGlobalClassification",
    "promptGlobalMetadata",
    "promptGlobalMergeTenyallas",
    "promptGlobalParagraphEval",
    "promptGlobalRefValidation",
    "promptGlobalSpellcheck",
    "promptGlobalCorpusIuris",
    "promptGlobalDeadline",
    "promptModuleAdministrative",
    "promptModuleMisdemeanor",
    "promptModuleCivilLitigation",
    "promptModuleInheritance",
    "promptModuleCriminal",
    "promptModuleLabor",
    "promptModuleConsumerProtection",
    "promptModuleDataProtection",
    "promptModuleRealEstate",
    "promptModuleEnforcement",
    "promptModuleEducation",
    "promptModuleCommercial",
    "promptModuleVaccination",
    "builtInPrompts",
    "promptCheckBundleVersion",
    "promptCheckUpdatedAtMissing",
    "promptCheckUpdatedAtInvalid",
    "promptCheckEngineVersion",
    "promptCheckOutputFormat",
    "promptCheckPromptsEmpty",
    "promptCheckUnknownKeys",
    "promptCheckEmptyText",
    "promptCheckGlobalMissing",
    "promptCheckGlobalEmpty",
    "promptCheckTenyallasPlaceholder",
    "promptCheckBizonyitekokPlaceholder",
    "noImportedAudio",
    "analysisSearchProgress",
    "analysisResuming",
    "analysisIdentifyingType",
    "analysisExtractingData",
    "analysisExtractingReferences",
    "analysisContentSearch",
    "analysisNoText",
    "analysisNoJurisdiction",
    "analysisNoParagraphs",
    "analysisErrorPrefix",
    "analysisFinished",
    "factsEmptyReply",
    "factsCutOffReply",
    "letterErrorPrefix",
    "letterEmptyReply",
    "letterJobTitle",
    "extraReferenceUnreadableReply",
    "extraReferenceFailurePrefix",
    "extraReferenceRelevant",
    "extraReferenceNotRelevant",
    "readerReadyStatus",
    "playerOpenPanelTitle",
    "backendInvalidReply",
    "backendUnknownError",
    "reminderMonthTitle",
    "reminderWeekTitle",
    "reminderThreeDaysTitle",
    "reminderTomorrowTitle",
    "reminderDueMorningTitle",
    "reminderDueEveningTitle",
    "reminderMonthBody",
    "reminderWeekBody",
    "reminderThreeDaysBody",
    "reminderTomorrowBody",
    "reminderDueMorningBody",
    "reminderDueEveningBody",
    "reminderActionComplete",
    "reminderActionSnoozeOneDay",
    "reminderActionSnoozeThreeDays",
    "calendarNotesCaseType",
    "calendarNotesClient",
    "calendarNotesCaseID",
    "calendarNotesNotes",
    "scannerNoneSelected",
    "scannerPageTooLarge",
    "scannerNoPageImage",
    "dictaphoneMicrophoneDenied",
    "dictaphoneRecordingFailedPrefix",
    "dictaphonePlaybackFailedPrefix",
    "dictaphoneRecordingEmpty",
    "dictaphoneRecordingNotCompleted",
    "dictaphoneNoWorkFolder",
    "dictaphoneDefaultNamePrefix",
};
// A name left out would leave the last entries empty without any other complaint.
static_assert(kCaseNames.back() != nullptr);

// The table, built from the constant rows on first use; function-local statics are initialised
// once even when several threads ask at the same time.
const std::array<detail::LabelEntry, labelKeyCount> &table()
{
    static const std::array<detail::LabelEntry, labelKeyCount> built = [] {
        std::array<detail::LabelEntry, labelKeyCount> entries;
        for (std::size_t key = 0; key < labelKeyCount; ++key) {
            for (std::size_t slot = 0; slot < detail::slotCount; ++slot) {
                if (const char16_t *text = detail::labelRows[key].texts[slot])
                    entries[key][slot] = QString::fromUtf16(text);
            }
        }
        return entries;
    }();
    return built;
}

struct StageRow
{
    const char *rawValue;
    const char16_t *hu, *en, *de, *pl, *ru;
};

constexpr std::array<StageRow, 7> kStages = {{
    {"idle", u"Kész", u"Idle", u"Bereit", u"Bezczynny", u"Ожидание"},
    {"importingAudio", u"Hang importálás", u"Importing audio", u"Audio importieren", u"Importowanie audio",
     u"Импорт аудио"},
    {"importingDocument", u"Dok. importálás", u"Importing document", u"Dok. importieren", u"Importowanie dok.",
     u"Импорт документа"},
    {"transcribing", u"Átírás", u"Transcribing", u"Transkribieren", u"Transkrybowanie", u"Транскрибирование"},
    {"translating", u"Fordítás", u"Translating", u"Übersetzen", u"Tłumaczenie", u"Перевод"},
    {"dictating", u"Diktálás", u"Dictating", u"Diktieren", u"Dyktowanie", u"Диктовка"},
    {"tts", u"Hangszintézis", u"TTS", u"Sprachsynthese", u"Synteza mowy", u"Синтез речи"},
}};

}  // namespace

namespace detail {

std::optional<Slot> slotOf(AppLanguage language)
{
    switch (language) {
    case AppLanguage::hu:
        return hungarian;
    case AppLanguage::en:
        return english;
    case AppLanguage::de:
        return german;
    case AppLanguage::pl:
        return polish;
    case AppLanguage::ru:
        return russian;
    default:
        return std::nullopt;
    }
}

QString resolve(const LabelEntry *entry, LabelKey key, AppLanguage language)
{
    if (entry) {
        if (const std::optional<Slot> slot = slotOf(language); slot && !(*entry)[*slot].isNull())
            return (*entry)[*slot];
        if (!(*entry)[english].isNull())
            return (*entry)[english];
    }
    return caseName(key);
}

QString pick(AppLanguage language, const char16_t *hu, const char16_t *en, const char16_t *de, const char16_t *pl,
             const char16_t *ru)
{
    switch (language) {
    case AppLanguage::hu:
        return QString::fromUtf16(hu);
    case AppLanguage::de:
        return QString::fromUtf16(de);
    case AppLanguage::pl:
        return QString::fromUtf16(pl);
    case AppLanguage::ru:
        return QString::fromUtf16(ru);
    default:
        return QString::fromUtf16(en);
    }
}

}  // namespace detail

QString pickText(AppLanguage language, const char16_t *hu, const char16_t *en, const char16_t *de, const char16_t *pl,
                 const char16_t *ru)
{
    return detail::pick(language, hu, en, de, pl, ru);
}

const std::array<LabelKey, labelKeyCount> &allLabelKeys()
{
    static const std::array<LabelKey, labelKeyCount> keys = [] {
        std::array<LabelKey, labelKeyCount> all;
        for (std::size_t i = 0; i < labelKeyCount; ++i)
            all[i] = static_cast<LabelKey>(i);
        return all;
    }();
    return keys;
}

QString caseName(LabelKey key)
{
    const auto index = static_cast<std::size_t>(key);
    if (index >= labelKeyCount)
        return QStringLiteral("LabelKey(%1)").arg(index);
    return QString::fromLatin1(kCaseNames[index]);
}

QString label(LabelKey key, AppLanguage language)
{
    const auto index = static_cast<std::size_t>(key);
    const auto &entries = table();
    return detail::resolve(index < entries.size() ? &entries[index] : nullptr, key, language);
}

QString stageName(QStringView stageRawValue, AppLanguage language)
{
    for (const StageRow &row : kStages) {
        if (stageRawValue == QLatin1StringView(row.rawValue))
            return detail::pick(language, row.hu, row.en, row.de, row.pl, row.ru);
    }
    return stageRawValue.toString();
}

}  // namespace pvx::UIStr
