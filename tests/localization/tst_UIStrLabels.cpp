/*
 * Checks the texts UIStr::label returns: exact wording for chosen keys, the fallback from a
 * language to English and then to the key's case name, and that no key lacks a text. The slots
 * share only the constant key lists at the top, which name keys whose Russian may equal the
 * English. exactTexts_data feeds exactTexts row by row, fallbackOrder passes hand-built entries
 * straight to resolve, and everyKeyHasTextsOfItsOwn walks all keys against the union of the lists.
 * A new key that shows English in Russian must be covered by one of those lists, or that walk
 * fails.
 */
#include "localization/UIStr.h"
#include "localization/UIStrData.h"
#include "support/TestMain.h"

#include <QSet>
#include <QtTest>

#include <set>
#include <thread>
#include <vector>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_UIStrLabels {

using namespace pvx;
using UIStr::LabelKey;

namespace {

// Labels whose table entry has no Russian text; Russian shows their English text.
const QList<LabelKey> withoutRussian = {
    LabelKey::arrangeCardsTitle,
    LabelKey::arrangeCardsBtn,
    LabelKey::resetDefaultBtn,
    LabelKey::copyFullTenyallas,
    LabelKey::modifiedBadge,
    LabelKey::biometricLockTitle,
    LabelKey::biometricLockSubtitle,
    LabelKey::biometricUnlockBtn,
    LabelKey::biometricSettingLabel,
    LabelKey::biometricReasonText,
    LabelKey::biometricTouchIDPrompt,
    LabelKey::securitySectionLabel,
    LabelKey::usageTypeTitle,
    LabelKey::usageTypeSubtitle,
    LabelKey::personalUseBtn,
    LabelKey::personalUseDesc,
    LabelKey::professionalUseBtn,
    LabelKey::professionalUseDesc,
    LabelKey::termsTitle,
    LabelKey::iReadAndAccept,
    LabelKey::continueBtn,
    LabelKey::termsPersonalTitle,
    LabelKey::termsProfessionalTitle,
};

// The texts of the logic targets without a Russian text of their own (Russian reads English), and
// the ones that read the same in every language.
const QList<LabelKey> logicTextsWithoutRussian = {
    LabelKey::deadlineCategoryStudyExam,
    LabelKey::deadlineCategoryAssignment,
    LabelKey::deadlineCategoryClientConsultation,
    LabelKey::deadlineCategoryClientCallback,
    LabelKey::deadlineCategoryDocumentFromClient,
    LabelKey::deadlineCategoryDocumentProcurement,
    LabelKey::deadlineCategoryDraftingSubmission,
    LabelKey::deadlineCategorySubmissionDeadline,
    LabelKey::deadlineCategoryDeficiencyRemedy,
    LabelKey::deadlineCategoryHearing,
    LabelKey::deadlineCategoryAppeal,
    LabelKey::deadlineCategoryContract,
    LabelKey::deadlineCategoryEvidence,
    LabelKey::deadlineCategoryAdministrative,
    LabelKey::deadlineCategoryCourt,
    LabelKey::deadlineCategoryNotarial,
    LabelKey::deadlineCategoryLandRegistry,
    LabelKey::deadlineCategoryCompanyRegistry,
    LabelKey::deadlineCategoryFee,
    LabelKey::deadlineCategoryInvoicing,
    LabelKey::deadlineCategoryInternalAdmin,
    LabelKey::deadlineCategoryLegalResearch,
    LabelKey::deadlineCategoryCaseLaw,
    LabelKey::deadlineCategoryFileReview,
    LabelKey::deadlineCategoryArchiving,
    LabelKey::deadlineCategoryUrgentAction,
    LabelKey::deadlineCategoryNonRoutine,
    LabelKey::deadlineCategoryDailyRoutine,
    LabelKey::deadlineRecurrenceNone,
    LabelKey::deadlineRecurrenceWeekly,
    LabelKey::deadlineRecurrenceMonthly,
    LabelKey::deadlineRecurrenceYearly,
    LabelKey::deadlineStatusOpen,
    LabelKey::deadlineStatusAwaitingClient,
    LabelKey::deadlineStatusSubmitted,
    LabelKey::deadlineStatusClosed,
    LabelKey::deadlineExpiredBadge,
    LabelKey::deadlineTodayBadge,
    LabelKey::noActiveDeadlines,
    LabelKey::legalDBFileMissing,
    LabelKey::legalDBUnpacking,
    LabelKey::legalDBUnpackingFailed,
    LabelKey::legalDBNotificationTitle,
    LabelKey::legalDBNotificationBody,
    LabelKey::textToolCopy,
    LabelKey::textToolPaste,
    LabelKey::textToolCut,
    LabelKey::textToolUppercase,
    LabelKey::textToolLowercase,
    LabelKey::textToolSentenceCase,
    LabelKey::textToolRemoveEmptyLines,
    LabelKey::textToolRemoveExtraSpaces,
    LabelKey::textToolJoinLines,
    LabelKey::textToolSortLines,
    LabelKey::textToolClearAll,
    LabelKey::paragraphSourceLine,
    LabelKey::extraReferencePlaceholder,
    LabelKey::tenyallasExportTitle,
    LabelKey::tenyallasOverflow,
    LabelKey::aboutTitle,
    LabelKey::aboutVersionLabel,
    LabelKey::aboutLegalDatabaseLabel,
    LabelKey::aboutOriginBuiltIn,
    LabelKey::aboutOriginDownloaded,
    LabelKey::aboutDeveloperLabel,
    LabelKey::aboutWebsiteLabel,
    LabelKey::aboutContactLabel,
    LabelKey::aboutPrivacyLabel,
    LabelKey::aboutRightsReserved,
    LabelKey::onboardingStoreFailed,
    LabelKey::onboardingReadFailed,
    LabelKey::onboardingRetry,
    LabelKey::onboardingRunOnly,
    LabelKey::onboardingStoring,
    LabelKey::onboardingBack,
    LabelKey::activityTranscribing,
    LabelKey::activityTranslating,
    LabelKey::activityRecording,
    LabelKey::activityImporting,
    LabelKey::activityRunning,
    LabelKey::cardPipeline,
    LabelKey::cardMediaImport,
    LabelKey::cardMediokonverzio,
    LabelKey::cardPlayer,
    LabelKey::cardDictaphone,
    LabelKey::cardProposal,
    LabelKey::cardCorpusIuris,
    LabelKey::cardScanner,
    LabelKey::cardDeadlines,
    LabelKey::menuAppearance,
    LabelKey::menuAppearanceDark,
    LabelKey::menuAppearanceAutomatic,
    LabelKey::menuAppearanceLight,
    LabelKey::menuUILanguage,
    LabelKey::menuFile,
    LabelKey::menuImportAudio,
    LabelKey::menuImportDoc,
    LabelKey::menuExportWorking,
    LabelKey::menuExportTranslated,
    LabelKey::menuQuit,
    LabelKey::menuProcess,
    LabelKey::menuTranscribe,
    LabelKey::menuTranslate,
    LabelKey::menuTTS,
    LabelKey::menuStopAll,
    LabelKey::menuLegal,
    LabelKey::menuLegalOpen,
    LabelKey::menuTranscribeToLegal,
    LabelKey::menuWorkingToLegal,
    LabelKey::menuUCC,
    LabelKey::menuView,
    LabelKey::audioFileFilter,
    LabelKey::documentFileFilter,
    LabelKey::validityNotChecked,
    LabelKey::validityInForce,
    LabelKey::validityAmended,
    LabelKey::validityRepealed,
    LabelKey::validityNotInDatabase,
    LabelKey::validityManualCheck,
    LabelKey::validityCheckFailed,
    LabelKey::validityOpenOnHost,
    LabelKey::intakeDocxFailed,
    LabelKey::intakeDocxEmpty,
    LabelKey::intakeCopyFailed,
    LabelKey::intakeNoPageRecognised,
    LabelKey::intakePagesMissing,
    LabelKey::intakeFileUnreadable,
    LabelKey::intakeCaseHistoryUnreadable,
    LabelKey::intakeDocumentWithoutText,
    LabelKey::intakePictureUnreadable,
    LabelKey::intakeNotTextDocument,
    LabelKey::tenyallasClaimantCount,
    LabelKey::tenyallasDefendantCount,
    LabelKey::tenyallasReferenceCount,
    LabelKey::tenyallasUndisputedFacts,
    LabelKey::tenyallasClaimantPositions,
    LabelKey::tenyallasDefendantPositions,
    LabelKey::tenyallasEvidence,
    LabelKey::tenyallasReferences,
    LabelKey::tenyallasDisputedQuestions,
    LabelKey::tenyallasRequestLine,
    LabelKey::tenyallasOutcomeLine,
    LabelKey::tenyallasFilterAll,
    LabelKey::tenyallasFilterImages,
    LabelKey::tenyallasFilterText,
    LabelKey::fileOpenFailed,
    LabelKey::fileCreateFailed,
    LabelKey::fileWriteFailed,
    LabelKey::fileReadFailed,
    LabelKey::fileRenameFailed,
    LabelKey::gzipCorrupt,
    LabelKey::gzipInitFailed,
    LabelKey::ytDlpMissing,
    LabelKey::ffmpegMissing,
    LabelKey::invalidYouTubeURL,
    LabelKey::ytDlpNoAudioFile,
    LabelKey::extractingAudioStatus,
    LabelKey::promptScreenPreviewTitle,
    LabelKey::promptScreenBadgeErrors,
    LabelKey::promptScreenBadgeValidated,
    LabelKey::promptScreenValidationTitle,
    LabelKey::promptScreenInfoTitle,
    LabelKey::promptScreenCaptionVersion,
    LabelKey::promptScreenCaptionActiveVersion,
    LabelKey::promptScreenBuiltInVersion,
    LabelKey::promptScreenCaptionDate,
    LabelKey::promptScreenCaptionEngineVersion,
    LabelKey::promptScreenCaptionOutputFormat,
    LabelKey::promptScreenCaptionReleaseName,
    LabelKey::promptScreenNotSpecified,
    LabelKey::promptScreenSummaryTitle,
    LabelKey::promptScreenRejectButton,
    LabelKey::promptScreenInvalidNotice,
    LabelKey::promptScreenImportButton,
    LabelKey::promptScreenImportButtonBlocked,
    LabelKey::promptScreenChipNewModule,
    LabelKey::promptScreenChipUpdatedModule,
    LabelKey::promptScreenChipGlobalPrompt,
    LabelKey::promptScreenModuleListTitle,
    LabelKey::promptScreenNewBadge,
    LabelKey::promptScreenChangedBadge,
    LabelKey::promptScreenCharactersUnit,
    LabelKey::promptScreenPanelTitle,
    LabelKey::promptScreenHistoryHeading,
    LabelKey::promptScreenRestoreButton,
    LabelKey::promptScreenCheckButton,
    LabelKey::promptScreenCheckButtonFetching,
    LabelKey::promptScreenResumeButton,
    LabelKey::promptScreenRestoreRefused,
    LabelKey::promptFieldSchema,
    LabelKey::promptFieldLetterHU,
    LabelKey::promptFieldLetterDE,
    LabelKey::promptFieldLetterPL,
    LabelKey::promptFieldTenyallas,
    LabelKey::promptGlobalOcr,
    LabelKey::promptGlobalClassification,
    LabelKey::promptGlobalMetadata,
    LabelKey::promptGlobalMergeTenyallas,
    LabelKey::promptGlobalParagraphEval,
    LabelKey::promptGlobalRefValidation,
    LabelKey::promptGlobalSpellcheck,
    LabelKey::promptGlobalCorpusIuris,
    LabelKey::promptGlobalDeadline,
    LabelKey::promptModuleAdministrative,
    LabelKey::promptModuleMisdemeanor,
    LabelKey::promptModuleCivilLitigation,
    LabelKey::promptModuleInheritance,
    LabelKey::promptModuleCriminal,
    LabelKey::promptModuleLabor,
    LabelKey::promptModuleConsumerProtection,
    LabelKey::promptModuleDataProtection,
    LabelKey::promptModuleRealEstate,
    LabelKey::promptModuleEnforcement,
    LabelKey::promptModuleEducation,
    LabelKey::promptModuleCommercial,
    LabelKey::promptModuleVaccination,
    LabelKey::builtInPrompts,
    LabelKey::promptCheckBundleVersion,
    LabelKey::promptCheckUpdatedAtMissing,
    LabelKey::promptCheckUpdatedAtInvalid,
    LabelKey::promptCheckEngineVersion,
    LabelKey::promptCheckOutputFormat,
    LabelKey::promptCheckPromptsEmpty,
    LabelKey::promptCheckUnknownKeys,
    LabelKey::promptCheckEmptyText,
    LabelKey::promptCheckGlobalMissing,
    LabelKey::promptCheckGlobalEmpty,
    LabelKey::promptCheckTenyallasPlaceholder,
    LabelKey::promptCheckBizonyitekokPlaceholder,
    LabelKey::noImportedAudio,
    LabelKey::analysisSearchProgress,
    LabelKey::analysisResuming,
    LabelKey::analysisIdentifyingType,
    LabelKey::analysisExtractingData,
    LabelKey::analysisExtractingReferences,
    LabelKey::analysisContentSearch,
    LabelKey::analysisNoText,
    LabelKey::analysisNoJurisdiction,
    LabelKey::analysisNoParagraphs,
    LabelKey::analysisErrorPrefix,
    LabelKey::analysisFinished,
    LabelKey::factsEmptyReply,
    LabelKey::factsCutOffReply,
    LabelKey::letterErrorPrefix,
    LabelKey::letterEmptyReply,
    LabelKey::letterJobTitle,
    LabelKey::extraReferenceUnreadableReply,
    LabelKey::extraReferenceFailurePrefix,
    LabelKey::extraReferenceRelevant,
    LabelKey::extraReferenceNotRelevant,
    LabelKey::readerReadyStatus,
    LabelKey::playerOpenPanelTitle,
    LabelKey::backendInvalidReply,
    LabelKey::backendUnknownError,
    LabelKey::backendRedirectRefused,
    LabelKey::reminderMonthTitle,
    LabelKey::reminderWeekTitle,
    LabelKey::reminderThreeDaysTitle,
    LabelKey::reminderTomorrowTitle,
    LabelKey::reminderDueMorningTitle,
    LabelKey::reminderDueEveningTitle,
    LabelKey::reminderMonthBody,
    LabelKey::reminderWeekBody,
    LabelKey::reminderThreeDaysBody,
    LabelKey::reminderTomorrowBody,
    LabelKey::reminderDueMorningBody,
    LabelKey::reminderDueEveningBody,
    LabelKey::reminderActionComplete,
    LabelKey::reminderActionSnoozeOneDay,
    LabelKey::reminderActionSnoozeThreeDays,
    LabelKey::calendarNotesCaseType,
    LabelKey::calendarNotesClient,
    LabelKey::calendarNotesCaseID,
    LabelKey::calendarNotesNotes,
    LabelKey::scannerNoneSelected,
    LabelKey::scannerPageTooLarge,
    LabelKey::scannerNoPageImage,
    LabelKey::dictaphoneMicrophoneDenied,
    LabelKey::dictaphoneRecordingFailedPrefix,
    LabelKey::dictaphonePlaybackFailedPrefix,
    LabelKey::dictaphoneRecordingEmpty,
    LabelKey::dictaphoneRecordingNotCompleted,
    LabelKey::dictaphoneFolderNotWritable,
    LabelKey::dictaphoneDefaultNamePrefix,
    LabelKey::dictaphoneShareFailedPrefix,
    LabelKey::deadlineSheetAddTitle,
    LabelKey::deadlineSheetAddCancel,
    LabelKey::deadlineSheetCategoryLabel,
    LabelKey::deadlineSheetCaseTypeLabel,
    LabelKey::deadlineSheetPriorityLabel,
    LabelKey::deadlineSheetStatusLabel,
    LabelKey::deadlineSheetNameLabel,
    LabelKey::deadlineSheetAddNamePlaceholder,
    LabelKey::deadlineSheetClientLabel,
    LabelKey::deadlineSheetAddClientPlaceholder,
    LabelKey::deadlineSheetCaseIDLabel,
    LabelKey::deadlineSheetCaseIDPlaceholder,
    LabelKey::deadlineSheetDueDateLabel,
    LabelKey::deadlineSheetRecurrenceLabel,
    LabelKey::deadlineSheetNotesLabel,
    LabelKey::deadlineSheetAddNotesPlaceholder,
    LabelKey::deadlineSheetCaseTypeUnset,
    LabelKey::deadlineSheetCaseTypeUnsetEntry,
    LabelKey::deadlineSheetPriorityLow,
    LabelKey::deadlineSheetPriorityMedium,
    LabelKey::deadlineSheetPriorityHigh,
    LabelKey::deadlineSheetPreviewCaption,
    LabelKey::deadlineSheetAddPreviewName,
    LabelKey::deadlineSheetAddSave,
    LabelKey::deadlineSheetSeparator,
    LabelKey::deadlineSheetDueToday,
    LabelKey::deadlineSheetDueInDays,
    LabelKey::deadlineSheetEditTitle,
    LabelKey::deadlineSheetEditCancel,
    LabelKey::deadlineSheetEditNamePlaceholder,
    LabelKey::deadlineSheetEditClientPlaceholder,
    LabelKey::deadlineSheetEditNotesPlaceholder,
    LabelKey::deadlineSheetEditCaseTypeUnsetEntry,
    LabelKey::deadlineSheetEditPreviewName,
    LabelKey::deadlineSheetEditSave,
    LabelKey::deadlineCalendarEmptyMonth,
    LabelKey::deadlineCalendarAddForDay,
    LabelKey::deadlineCalendarMonday,
    LabelKey::deadlineCalendarTuesday,
    LabelKey::deadlineCalendarWednesday,
    LabelKey::deadlineCalendarThursday,
    LabelKey::deadlineCalendarFriday,
    LabelKey::deadlineCalendarSaturday,
    LabelKey::deadlineCalendarSunday,
    // The scanner card's own texts: English in every language but Hungarian, German and Polish.
    LabelKey::scanCardSubtitle,
    LabelKey::scanDropHint,
    LabelKey::scanNoScannerAlertTitle,
    LabelKey::scanNoScannerAlertMessage,
    LabelKey::scanNoScannerSearchBtn,
    LabelKey::scanNoScannerCancelBtn,
    LabelKey::scanCharsSuffix,
    LabelKey::scanUnnamedDevice,
    LabelKey::scanDestPDF,
    LabelKey::scanDestDOCX,
    LabelKey::scanSaveFailedPrefix,
    LabelKey::scanNoTextRecognised,
    LabelKey::scannerUnavailable,
    LabelKey::deadlinesCopyAll,
    LabelKey::deadlinesCopied,
    LabelKey::deadlinesAdd,
    LabelKey::deadlinesActive,
    LabelKey::deadlinesUrgent,
    LabelKey::deadlinesOverdue,
    LabelKey::deadlinesDone,
    LabelKey::deadlinesCompletedSection,
    LabelKey::deadlinesListTab,
    LabelKey::deadlinesCalendarTab,
    LabelKey::deadlinesDangerTitle,
    LabelKey::deadlinesDangerLine,
    LabelKey::deadlinesEmptyTitle,
    LabelKey::deadlinesEmptyHint,
    LabelKey::deadlineCardToday,
    LabelKey::deadlineCardDayUnit,
    LabelKey::deadlineCardEdit,
    LabelKey::deadlineCardCopy,
    LabelKey::deadlineCardComplete,
    LabelKey::deadlineCardSnooze,
    LabelKey::deadlineCardPlusOneDay,
    LabelKey::deadlineCardPlusThreeDays,
    LabelKey::deadlineCardPlusOneWeek,
    LabelKey::deadlineCardPlusOneMonth,
    LabelKey::deadlineCardDelete,
    LabelKey::deadlineCardCancel,
    LabelKey::deadlineCardDeleteQuestion,
    LabelKey::deadlineBannerTitle,
    LabelKey::deadlineBannerNameAndDate,
    LabelKey::deadlineBannerSkip,
    LabelKey::deadlineBannerAdd,
    LabelKey::deadlineBannerMultiTitle,
    LabelKey::deadlineBannerMultiSubtitle,
    LabelKey::deadlineBannerAddAll,
    LabelKey::deadlineBannerMultiSkip,
    LabelKey::dictaphoneCardSubtitle,
};

// The cross-reference window's texts: Russian reads English there, as every language but Hungarian,
// German and Polish does.
const QList<LabelKey> crossRefTexts = [] {
    // The lambda is called on the spot, so the list can be const although a loop fills it. It only
    // casts enum values and looks up no label, which matters because it runs before the first slot
    // and must not build the table ahead of the contention test.
    QList<LabelKey> keys;
    // The list is a range of the enum, both ends included, so it depends on the order in which
    // LabelKey declares its keys. A key declared between the two bounds joins the list without a
    // change here; one declared after crossRefSearchedTerms does not, unless the upper bound is
    // moved. The counter is an int because a scoped enum value has no increment.
    for (auto key = int(LabelKey::crossRefHeaderTitle); key <= int(LabelKey::crossRefSearchedTerms); ++key)
        keys.append(LabelKey(key));
    return keys;
}();

// The screens' own texts without a Russian text of their own, and the ones that read the same in
// every language.
const QList<LabelKey> screenTextsWithoutRussian = {
    LabelKey::mediaImportDropHint,
    LabelKey::mediaImportVideoLinkHint,
    LabelKey::playerDropHint,
    LabelKey::playerImportBtn,
    LabelKey::playerTrackListHeading,
    LabelKey::frameDeadlinesTitle,
    LabelKey::framePipelineSubtitle,
    LabelKey::frameMediaImportSubtitle,
    LabelKey::framePlayerSubtitle,
    LabelKey::frameProposalSubtitle,
    LabelKey::frameCorpusIurisSubtitle,
    LabelKey::frameDeadlinesSubtitle,
    LabelKey::settingsButtonTooltip,
    LabelKey::corpusIurisModeHeading,
    LabelKey::corpusIurisUccToGenfTile,
    LabelKey::pipelineLegalDatabaseHeader,
    LabelKey::translationModeGeneral,
    LabelKey::translationModeLegal,
    LabelKey::mediaConversionTitle,
    LabelKey::mediaConversionSubtitle,
    LabelKey::mediaConversionSpeakBtn,
    LabelKey::mediaConversionSourceHeading,
    LabelKey::mediaConversionSourcePicker,
    LabelKey::ttsSourceTranscribed,
    LabelKey::ttsSourceTranslated,
    LabelKey::ttsSourceInput,
    LabelKey::ttsSourceWorking,
    LabelKey::mediaConversionScopeHeading,
    LabelKey::mediaConversionScopePicker,
    LabelKey::ttsScopeAll,
    LabelKey::ttsScopeOneBlock,
    LabelKey::settingsSheetTitle,
    LabelKey::settingsAppearanceTitle,
    LabelKey::settingsAppearanceDark,
    LabelKey::settingsAppearanceAutomatic,
    LabelKey::settingsAppearanceLight,
    LabelKey::settingsActivityTitle,
    LabelKey::settingsStopActivityBtn,
    LabelKey::settingsNoActiveActivity,
    LabelKey::settingsPromptsTitle,
    LabelKey::selectedTypePrefix,
    LabelKey::interruptedAnalysisTitle,
    LabelKey::clickToContinue,
    LabelKey::jurisdictionChipUSA,
    LabelKey::jurisdictionChipHungary,
    LabelKey::jurisdictionChipGermany,
    LabelKey::jurisdictionChipUK,
    LabelKey::jurisdictionChipPoland,
    LabelKey::jurisdictionChipRussia,
    LabelKey::jurisdictionChipInternational,
    LabelKey::jurisdictionChipUCC,
    LabelKey::positionProLabel,
    LabelKey::positionContraLabel,
    LabelKey::caseHistoryEmptyMark,
    LabelKey::caseHistoryCharacters,
    LabelKey::responseChooserBackBtn,
    LabelKey::letterEmptyTitle,
    LabelKey::letterEmptySubtitle,
    LabelKey::letterSenderNameCaption,
    LabelKey::letterSenderAddressCaption,
    LabelKey::letterSenderContactCaption,
    LabelKey::letterRecipientNameCaption,
    LabelKey::letterRecipientAddressCaption,
    LabelKey::letterSenderNamePlaceholder,
    LabelKey::letterSenderAddressPlaceholder,
    LabelKey::letterSenderContactPlaceholder,
    LabelKey::letterRecipientNamePlaceholder,
    LabelKey::letterRecipientAddressPlaceholder,
    LabelKey::letterReferencePlaceholder,
    LabelKey::letterSubjectPlaceholder,
    LabelKey::letterSignaturePlaceholder,
    LabelKey::letterValidityBtn,
    LabelKey::legalDBCheckBtn,
    LabelKey::menuBarNowBadge,
    LabelKey::crossRefWindowTitle,
};
// The glossary browser's texts: the same rule as the rest of the cross-reference window.
const QList<LabelKey> glossaryTexts = [] {
    // Built like crossRefTexts and for the same reason: a const list filled by a loop, with no
    // label looked up while the program's static objects are set up.
    QList<LabelKey> keys;
    // The bounds have different prefixes: the range starts at glossaryTitle and runs on to
    // latinNotFound, so it takes in whatever is declared between them, however it is named. If the
    // enum were reordered so that latinNotFound came first, the loop would not run and the list
    // would be empty, and the check for Russian texts below would then fail at the first of these
    // keys that reads English.
    for (auto key = int(LabelKey::glossaryTitle); key <= int(LabelKey::latinNotFound); ++key)
        keys.append(LabelKey(key));
    return keys;
}();

}  // namespace

// Qt Test runs the private slots in the order of their declaration, so moving one changes what has
// been looked up before it. The object has no fields, and no slot needs the result of another.
// Because Q_OBJECT stands in a source file and not in a header, the generated moc code has to be
// included at the end of the file.
class TestUIStrLabels : public QObject
{
    Q_OBJECT

private slots:
    // First, so that these are the process's first lookups and the table is built under contention.
    void firstLookupsFromSeveralThreads();
    // Paired with exactTexts by name alone: Qt Test calls the function with the suffix _data first
    // and then runs exactTexts once for each row. If one of the two is renamed without the other,
    // the rows no longer reach the test.
    void exactTexts_data();
    void exactTexts();
    void fallbackOrder();
    void russianFallsBackToEnglishWhereItHasNoText();
    void everyKeyHasTextsOfItsOwn();
    void caseNames();
};

// Eight threads ask for the same label while the test's own thread starts and joins them. Each
// must get the finished text, so a table that is built on first use has to be complete before any
// caller can read it.
void TestUIStrLabels::firstLookupsFromSeveralThreads()
{
    // The vector gets its full size before a thread starts and is never resized. Each thread
    // writes only its own element, 0 to 7, so the writes need no lock and the elements stay where
    // they are.
    std::vector<QString> seen(8);
    std::vector<std::thread> threads;
    // The index is captured by value, since the loop goes on counting while the threads run; by
    // reference, several threads could write to the same element or read the counter after its
    // end. The vector is captured by reference and outlives the threads, because they are joined
    // in this function.
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = UIStr::label(LabelKey::stopAll, AppLanguage::de); });
    // All threads are joined before the first comparison. This makes their writes visible to this
    // thread, and it also matters for a failure: QCOMPARE leaves the function at once, and
    // destroying a std::thread that was not joined would end the whole program.
    for (std::thread &thread : threads)
        thread.join();
    // The comparisons run here and not in the threads, so a failure is reported from the test's
    // own thread. A lookup that met an unfinished table could show up as another text, for example
    // an empty one or the case name stopAll.
    for (const QString &text : seen)
        QCOMPARE(text, QStringLiteral("Alles stoppen"));
}

// The full blocks ask for one key in eight languages: hu, en, de, pl and ru, then auto_, fr and
// isl. The last three expect the English text in every block, which pins the fallback for
// languages without texts of their own. Rows are exact: a change of wording in the table needs the
// same change here.
void TestUIStrLabels::exactTexts_data()
{
    // The column names must match the variable names in the QFETCH lines of exactTexts, and the
    // types must match too. Qt Test checks both only while the test runs, so a mismatch compiles
    // and then aborts.
    QTest::addColumn<LabelKey>("key");
    QTest::addColumn<AppLanguage>("language");
    QTest::addColumn<QString>("expected");
    // Every row goes through this helper, so that the values are streamed in the order of the
    // columns: key, language, expected. Swapping two of them would not be a compile error, as the
    // row checks the types only at run time.
    const auto row = [](LabelKey key, AppLanguage language, const QString &expected) {
        // The row is named after the key's case name and the language code, so the names of the
        // first block begin with pipelineTitle and a slash. That name appears in a failure report
        // and can be given on the command line to run the row alone. It is unique as long as a
        // pair of key and language is listed once. The strings behind qPrintable live until the
        // end of the statement, by which time addRow has formatted them.
        QTest::addRow("%s/%s", qPrintable(UIStr::caseName(key)), qPrintable(language.code()))
            << key << language << expected;
    };
    // The capitals belong to the text itself in all eight rows; a table entry in mixed case would
    // fail, since the comparison tells capitals from small letters.
    row(LabelKey::pipelineTitle, AppLanguage::hu, QString::fromUtf8("FOLYAMAT"));
    row(LabelKey::pipelineTitle, AppLanguage::en, QString::fromUtf8("PIPELINE"));
    // German has the same word as English here. A row like this cannot tell a German text of its
    // own from the fallback, as both give PIPELINE.
    row(LabelKey::pipelineTitle, AppLanguage::de, QString::fromUtf8("PIPELINE"));
    row(LabelKey::pipelineTitle, AppLanguage::pl, QString::fromUtf8("RUROCIĄG"));
    row(LabelKey::pipelineTitle, AppLanguage::ru, QString::fromUtf8("КОНВЕЙЕР"));
    // From here on the block shows the fallback: auto_, fr and isl all give PIPELINE, the text of
    // the English row. auto_ is treated like a language without texts and is not replaced by the
    // language of the system.
    row(LabelKey::pipelineTitle, AppLanguage::auto_, QString::fromUtf8("PIPELINE"));
    row(LabelKey::pipelineTitle, AppLanguage::fr, QString::fromUtf8("PIPELINE"));
    row(LabelKey::pipelineTitle, AppLanguage::isl, QString::fromUtf8("PIPELINE"));
    row(LabelKey::importAudio, AppLanguage::hu, QString::fromUtf8("Hang importálás"));
    row(LabelKey::importAudio, AppLanguage::en, QString::fromUtf8("Import audio"));
    row(LabelKey::importAudio, AppLanguage::de, QString::fromUtf8("Audio importieren"));
    row(LabelKey::importAudio, AppLanguage::pl, QString::fromUtf8("Importuj audio"));
    row(LabelKey::importAudio, AppLanguage::ru, QString::fromUtf8("Импорт аудио"));
    row(LabelKey::importAudio, AppLanguage::auto_, QString::fromUtf8("Import audio"));
    row(LabelKey::importAudio, AppLanguage::fr, QString::fromUtf8("Import audio"));
    row(LabelKey::importAudio, AppLanguage::isl, QString::fromUtf8("Import audio"));
    row(LabelKey::transcribeBtn, AppLanguage::hu, QString::fromUtf8("Átírás"));
    row(LabelKey::transcribeBtn, AppLanguage::en, QString::fromUtf8("Transcribe"));
    row(LabelKey::transcribeBtn, AppLanguage::de, QString::fromUtf8("Transkribieren"));
    row(LabelKey::transcribeBtn, AppLanguage::pl, QString::fromUtf8("Transkrybuj"));
    row(LabelKey::transcribeBtn, AppLanguage::ru, QString::fromUtf8("Транскрибировать"));
    row(LabelKey::transcribeBtn, AppLanguage::auto_, QString::fromUtf8("Transcribe"));
    row(LabelKey::transcribeBtn, AppLanguage::fr, QString::fromUtf8("Transcribe"));
    row(LabelKey::transcribeBtn, AppLanguage::isl, QString::fromUtf8("Transcribe"));
    // The Russian text of this block is shortened with a full stop, and the same is true of
    // prevBtn below. The shortened form is what the table must hold; writing the word out in full
    // makes the row fail.
    row(LabelKey::saveCombined, AppLanguage::hu, QString::fromUtf8("Összesített mentése"));
    row(LabelKey::saveCombined, AppLanguage::en, QString::fromUtf8("Save combined"));
    row(LabelKey::saveCombined, AppLanguage::de, QString::fromUtf8("Kombiniert speichern"));
    row(LabelKey::saveCombined, AppLanguage::pl, QString::fromUtf8("Zapisz pełny"));
    row(LabelKey::saveCombined, AppLanguage::ru, QString::fromUtf8("Сохр. всё"));
    row(LabelKey::saveCombined, AppLanguage::auto_, QString::fromUtf8("Save combined"));
    row(LabelKey::saveCombined, AppLanguage::fr, QString::fromUtf8("Save combined"));
    row(LabelKey::saveCombined, AppLanguage::isl, QString::fromUtf8("Save combined"));
    row(LabelKey::prevBtn, AppLanguage::hu, QString::fromUtf8("Előző"));
    row(LabelKey::prevBtn, AppLanguage::en, QString::fromUtf8("Prev"));
    row(LabelKey::prevBtn, AppLanguage::de, QString::fromUtf8("Zurück"));
    row(LabelKey::prevBtn, AppLanguage::pl, QString::fromUtf8("Poprzedni"));
    row(LabelKey::prevBtn, AppLanguage::ru, QString::fromUtf8("Пред."));
    row(LabelKey::prevBtn, AppLanguage::auto_, QString::fromUtf8("Prev"));
    row(LabelKey::prevBtn, AppLanguage::fr, QString::fromUtf8("Prev"));
    row(LabelKey::prevBtn, AppLanguage::isl, QString::fromUtf8("Prev"));
    // Hungarian and Polish read the same as English here, while German has a double p. Equality
    // with English is therefore no proof that a language lacks a text, which is why
    // everyKeyHasTextsOfItsOwn counts the Hungarian texts that differ and does not demand a
    // difference for each key.
    row(LabelKey::stopBtn, AppLanguage::hu, QString::fromUtf8("Stop"));
    row(LabelKey::stopBtn, AppLanguage::en, QString::fromUtf8("Stop"));
    row(LabelKey::stopBtn, AppLanguage::de, QString::fromUtf8("Stopp"));
    row(LabelKey::stopBtn, AppLanguage::pl, QString::fromUtf8("Stop"));
    row(LabelKey::stopBtn, AppLanguage::ru, QString::fromUtf8("Стоп"));
    row(LabelKey::stopBtn, AppLanguage::auto_, QString::fromUtf8("Stop"));
    row(LabelKey::stopBtn, AppLanguage::fr, QString::fromUtf8("Stop"));
    row(LabelKey::stopBtn, AppLanguage::isl, QString::fromUtf8("Stop"));
    // Plain letters without accents, joined by underscores, in every language. The Russian one is
    // in Latin letters too; it still differs from response_letter and so passes the check for
    // Russian texts further down without being listed as an exception.
    row(LabelKey::responseLetter, AppLanguage::hu, QString::fromUtf8("valaszlevel"));
    row(LabelKey::responseLetter, AppLanguage::en, QString::fromUtf8("response_letter"));
    row(LabelKey::responseLetter, AppLanguage::de, QString::fromUtf8("antwortschreiben"));
    row(LabelKey::responseLetter, AppLanguage::pl, QString::fromUtf8("pismo_odpowiedzi"));
    row(LabelKey::responseLetter, AppLanguage::ru, QString::fromUtf8("otvet"));
    row(LabelKey::responseLetter, AppLanguage::auto_, QString::fromUtf8("response_letter"));
    row(LabelKey::responseLetter, AppLanguage::fr, QString::fromUtf8("response_letter"));
    row(LabelKey::responseLetter, AppLanguage::isl, QString::fromUtf8("response_letter"));
    // The form of the date belongs to the translation: year first in Hungarian, English and
    // German, day first with full stops in Polish and Russian. Nothing formats it at run time, so
    // both forms have to be kept as they are written.
    row(LabelKey::caseHistoryPlaceholder, AppLanguage::hu,
        QString::fromUtf8("Pl.: 2025-12-16-án joghatóság igazolását kértem, válasz azóta sem érkezett."));
    row(LabelKey::caseHistoryPlaceholder, AppLanguage::en,
        QString::fromUtf8("E.g.: On 2025-12-16 I requested jurisdiction confirmation, no reply received."));
    row(LabelKey::caseHistoryPlaceholder, AppLanguage::de,
        QString::fromUtf8("Z.B.: Am 2025-12-16 bat ich um Zuständigkeitsbestätigung, keine Antwort."));
    row(LabelKey::caseHistoryPlaceholder, AppLanguage::pl,
        QString::fromUtf8("Np.: 16.12.2025 złożyłem wniosek, brak odpowiedzi."));
    row(LabelKey::caseHistoryPlaceholder, AppLanguage::ru,
        QString::fromUtf8("Напр.: 16.12.2025 запросил подтверждение юрисдикции, ответа нет."));
    row(LabelKey::caseHistoryPlaceholder, AppLanguage::auto_,
        QString::fromUtf8("E.g.: On 2025-12-16 I requested jurisdiction confirmation, no reply received."));
    row(LabelKey::caseHistoryPlaceholder, AppLanguage::fr,
        QString::fromUtf8("E.g.: On 2025-12-16 I requested jurisdiction confirmation, no reply received."));
    row(LabelKey::caseHistoryPlaceholder, AppLanguage::isl,
        QString::fromUtf8("E.g.: On 2025-12-16 I requested jurisdiction confirmation, no reply received."));
    row(LabelKey::scanMergeTitle, AppLanguage::hu, QString::fromUtf8("Mit csináljunk a 'plikkel?"));
    row(LabelKey::scanMergeTitle, AppLanguage::en, QString::fromUtf8("What to do with the pages?"));
    row(LabelKey::scanMergeTitle, AppLanguage::de, QString::fromUtf8("Was mit den Seiten?"));
    row(LabelKey::scanMergeTitle, AppLanguage::pl, QString::fromUtf8("Co zrobić ze stronami?"));
    row(LabelKey::scanMergeTitle, AppLanguage::ru, QString::fromUtf8("Что делать со страницами?"));
    row(LabelKey::scanMergeTitle, AppLanguage::auto_, QString::fromUtf8("What to do with the pages?"));
    row(LabelKey::scanMergeTitle, AppLanguage::fr, QString::fromUtf8("What to do with the pages?"));
    row(LabelKey::scanMergeTitle, AppLanguage::isl, QString::fromUtf8("What to do with the pages?"));
    // Two spaces follow the arrow in every row of this block. The comparison counts them, so an
    // editor or formatter that folds them into one breaks all eight rows. The signs of the next
    // blocks are followed by a single space.
    row(LabelKey::refreshList, AppLanguage::hu, QString::fromUtf8("↺  Lista frissítése"));
    row(LabelKey::refreshList, AppLanguage::en, QString::fromUtf8("↺  Refresh list"));
    row(LabelKey::refreshList, AppLanguage::de, QString::fromUtf8("↺  Liste aktualisieren"));
    row(LabelKey::refreshList, AppLanguage::pl, QString::fromUtf8("↺  Odśwież listę"));
    row(LabelKey::refreshList, AppLanguage::ru, QString::fromUtf8("↺  Обновить список"));
    row(LabelKey::refreshList, AppLanguage::auto_, QString::fromUtf8("↺  Refresh list"));
    row(LabelKey::refreshList, AppLanguage::fr, QString::fromUtf8("↺  Refresh list"));
    row(LabelKey::refreshList, AppLanguage::isl, QString::fromUtf8("↺  Refresh list"));
    row(LabelKey::startTest, AppLanguage::hu, QString::fromUtf8("● Teszt indítása"));
    row(LabelKey::startTest, AppLanguage::en, QString::fromUtf8("● Start test"));
    row(LabelKey::startTest, AppLanguage::de, QString::fromUtf8("● Test starten"));
    row(LabelKey::startTest, AppLanguage::pl, QString::fromUtf8("● Uruchom test"));
    row(LabelKey::startTest, AppLanguage::ru, QString::fromUtf8("● Начать тест"));
    row(LabelKey::startTest, AppLanguage::auto_, QString::fromUtf8("● Start test"));
    row(LabelKey::startTest, AppLanguage::fr, QString::fromUtf8("● Start test"));
    row(LabelKey::startTest, AppLanguage::isl, QString::fromUtf8("● Start test"));
    // The globe lies outside the first 65536 code points, so a QString holds it as two UTF-16
    // units. Code that cuts or counts such a text by index has to allow for that; here fromUtf8
    // decodes it and the comparison takes in both units.
    row(LabelKey::internationalLawLabel, AppLanguage::hu, QString::fromUtf8("🌐 Nemzetközi jogi alap"));
    row(LabelKey::internationalLawLabel, AppLanguage::en, QString::fromUtf8("🌐 International legal basis"));
    row(LabelKey::internationalLawLabel, AppLanguage::de, QString::fromUtf8("🌐 Internationale Rechtsgrundlage"));
    row(LabelKey::internationalLawLabel, AppLanguage::pl, QString::fromUtf8("🌐 Podstawa prawa międzynarodowego"));
    row(LabelKey::internationalLawLabel, AppLanguage::ru, QString::fromUtf8("🌐 Международная правовая основа"));
    row(LabelKey::internationalLawLabel, AppLanguage::auto_, QString::fromUtf8("🌐 International legal basis"));
    row(LabelKey::internationalLawLabel, AppLanguage::fr, QString::fromUtf8("🌐 International legal basis"));
    row(LabelKey::internationalLawLabel, AppLanguage::isl, QString::fromUtf8("🌐 International legal basis"));
    // The warning sign consists of two code points, the sign and an invisible variation selector
    // that asks for the coloured form. Retyping the text without the selector gives a string that
    // looks almost the same and fails the comparison.
    row(LabelKey::validityRefWarning, AppLanguage::hu, QString::fromUtf8("⚠️ Érvényesség-ellenőrzés"));
    row(LabelKey::validityRefWarning, AppLanguage::en, QString::fromUtf8("⚠️ Validity check"));
    row(LabelKey::validityRefWarning, AppLanguage::de, QString::fromUtf8("⚠️ Gültigkeitsprüfung"));
    row(LabelKey::validityRefWarning, AppLanguage::pl, QString::fromUtf8("⚠️ Sprawdzenie ważności"));
    row(LabelKey::validityRefWarning, AppLanguage::ru,
        QString::fromUtf8("⚠️ Проверка действительности"));
    row(LabelKey::validityRefWarning, AppLanguage::auto_, QString::fromUtf8("⚠️ Validity check"));
    row(LabelKey::validityRefWarning, AppLanguage::fr, QString::fromUtf8("⚠️ Validity check"));
    row(LabelKey::validityRefWarning, AppLanguage::isl, QString::fromUtf8("⚠️ Validity check"));
    row(LabelKey::addDocBtn, AppLanguage::hu, QString::fromUtf8("+ Dokumentum hozzáadása"));
    row(LabelKey::addDocBtn, AppLanguage::en, QString::fromUtf8("+ Add Document"));
    row(LabelKey::addDocBtn, AppLanguage::de, QString::fromUtf8("+ Dokument hinzufügen"));
    row(LabelKey::addDocBtn, AppLanguage::pl, QString::fromUtf8("+ Dodaj dokument"));
    row(LabelKey::addDocBtn, AppLanguage::ru, QString::fromUtf8("+ Добавить документ"));
    row(LabelKey::addDocBtn, AppLanguage::auto_, QString::fromUtf8("+ Add Document"));
    row(LabelKey::addDocBtn, AppLanguage::fr, QString::fromUtf8("+ Add Document"));
    row(LabelKey::addDocBtn, AppLanguage::isl, QString::fromUtf8("+ Add Document"));
    // The literals are split for line length only, and the compiler joins them without adding
    // anything. In each row the space at the break therefore stands at the end of the first piece;
    // without it two words would run together. The Hungarian abbreviation of the cited act and its
    // section stay untranslated in every language.
    row(LabelKey::letterAiDisclaimer, AppLanguage::hu,
        QString::fromUtf8("Ez a levél AI által generált javaslat. Az általános jóhiszeműség elvét követve készült "
                          "(Ptk. 1:3. §). Szakemberrel való egyeztetés javasolt."));
    row(LabelKey::letterAiDisclaimer, AppLanguage::en,
        QString::fromUtf8("This letter is an AI-generated proposal, prepared in good faith (Ptk. 1:3. §). Consultation "
                          "with a legal professional is recommended."));
    row(LabelKey::letterAiDisclaimer, AppLanguage::de,
        QString::fromUtf8("Dieses Schreiben ist ein KI-generierter Vorschlag, erstellt nach Treu und Glauben (Ptk. "
                          "1:3. §). Beratung durch einen Fachmann empfohlen."));
    row(LabelKey::letterAiDisclaimer, AppLanguage::pl,
        QString::fromUtf8("Ten list jest propozycją wygenerowaną przez AI, sporządzoną w dobrej wierze (Ptk. 1:3. §). "
                          "Zalecana konsultacja z prawnikiem."));
    row(LabelKey::letterAiDisclaimer, AppLanguage::ru,
        QString::fromUtf8("Это письмо является предложением, сгенерированным ИИ, составленным добросовестно (Ptk. 1:3. "
                          "§). Рекомендуется консультация специалиста."));
    row(LabelKey::letterAiDisclaimer, AppLanguage::auto_,
        QString::fromUtf8("This letter is an AI-generated proposal, prepared in good faith (Ptk. 1:3. §). Consultation "
                          "with a legal professional is recommended."));
    row(LabelKey::letterAiDisclaimer, AppLanguage::fr,
        QString::fromUtf8("This letter is an AI-generated proposal, prepared in good faith (Ptk. 1:3. §). Consultation "
                          "with a legal professional is recommended."));
    row(LabelKey::letterAiDisclaimer, AppLanguage::isl,
        QString::fromUtf8("This letter is an AI-generated proposal, prepared in good faith (Ptk. 1:3. §). Consultation "
                          "with a legal professional is recommended."));
    // The German, Polish and Russian texts are shorter than the Hungarian and English ones: they
    // say that the text is sent automatically, but not that this happens when the pipeline
    // finishes. The rows pin the table's wording and are not word for word translations of each
    // other.
    row(LabelKey::pipelineLegalNote, AppLanguage::hu,
        QString::fromUtf8("Csak egy forrás aktív egyszerre. A szöveg automatikusan átkerül pipeline befejezésekor."));
    row(LabelKey::pipelineLegalNote, AppLanguage::en,
        QString::fromUtf8("Only one source active at a time. Text is sent automatically when pipeline finishes."));
    row(LabelKey::pipelineLegalNote, AppLanguage::de,
        QString::fromUtf8("Nur eine Quelle aktiv. Text wird automatisch gesendet."));
    row(LabelKey::pipelineLegalNote, AppLanguage::pl,
        QString::fromUtf8("Tylko jedno źródło aktywne. Tekst wysyłany automatycznie."));
    row(LabelKey::pipelineLegalNote, AppLanguage::ru,
        QString::fromUtf8("Только один источник. Текст отправляется автоматически."));
    row(LabelKey::pipelineLegalNote, AppLanguage::auto_,
        QString::fromUtf8("Only one source active at a time. Text is sent automatically when pipeline finishes."));
    row(LabelKey::pipelineLegalNote, AppLanguage::fr,
        QString::fromUtf8("Only one source active at a time. Text is sent automatically when pipeline finishes."));
    row(LabelKey::pipelineLegalNote, AppLanguage::isl,
        QString::fromUtf8("Only one source active at a time. Text is sent automatically when pipeline finishes."));
    row(LabelKey::micCalibration, AppLanguage::hu, QString::fromUtf8("MIKROFON KALIBRÁLÁS"));
    row(LabelKey::micCalibration, AppLanguage::en, QString::fromUtf8("MIC CALIBRATION"));
    row(LabelKey::micCalibration, AppLanguage::de, QString::fromUtf8("MIK-KALIBRIERUNG"));
    row(LabelKey::micCalibration, AppLanguage::pl, QString::fromUtf8("KALIBRACJA MIKROFONU"));
    row(LabelKey::micCalibration, AppLanguage::ru, QString::fromUtf8("КАЛИБРОВКА МИКРОФОНА"));
    row(LabelKey::micCalibration, AppLanguage::auto_, QString::fromUtf8("MIC CALIBRATION"));
    row(LabelKey::micCalibration, AppLanguage::fr, QString::fromUtf8("MIC CALIBRATION"));
    row(LabelKey::micCalibration, AppLanguage::isl, QString::fromUtf8("MIC CALIBRATION"));
    // Hungarian has the English words here, so this key adds nothing to the count of differing
    // Hungarian texts in everyKeyHasTextsOfItsOwn. Russian does have its own text, so the key
    // needs no place in the lists of exceptions.
    row(LabelKey::peakReset, AppLanguage::hu, QString::fromUtf8("Peak reset"));
    row(LabelKey::peakReset, AppLanguage::en, QString::fromUtf8("Peak reset"));
    row(LabelKey::peakReset, AppLanguage::de, QString::fromUtf8("Peak zurücksetzen"));
    row(LabelKey::peakReset, AppLanguage::pl, QString::fromUtf8("Resetuj szczyt"));
    row(LabelKey::peakReset, AppLanguage::ru, QString::fromUtf8("Сброс пика"));
    row(LabelKey::peakReset, AppLanguage::auto_, QString::fromUtf8("Peak reset"));
    row(LabelKey::peakReset, AppLanguage::fr, QString::fromUtf8("Peak reset"));
    row(LabelKey::peakReset, AppLanguage::isl, QString::fromUtf8("Peak reset"));
    // One text for all eight languages. Since the Russian equals the English and the key is in
    // none of the lists, everyKeyHasTextsOfItsOwn names this key as its single exception.
    row(LabelKey::ocrShort, AppLanguage::hu, QString::fromUtf8("OCR"));
    row(LabelKey::ocrShort, AppLanguage::en, QString::fromUtf8("OCR"));
    row(LabelKey::ocrShort, AppLanguage::de, QString::fromUtf8("OCR"));
    row(LabelKey::ocrShort, AppLanguage::pl, QString::fromUtf8("OCR"));
    row(LabelKey::ocrShort, AppLanguage::ru, QString::fromUtf8("OCR"));
    row(LabelKey::ocrShort, AppLanguage::auto_, QString::fromUtf8("OCR"));
    row(LabelKey::ocrShort, AppLanguage::fr, QString::fromUtf8("OCR"));
    row(LabelKey::ocrShort, AppLanguage::isl, QString::fromUtf8("OCR"));
    row(LabelKey::pipelineSendWorking, AppLanguage::hu, QString::fromUtf8("Munkaszöveg → Legal"));
    row(LabelKey::pipelineSendWorking, AppLanguage::en, QString::fromUtf8("Working text → Legal"));
    row(LabelKey::pipelineSendWorking, AppLanguage::de, QString::fromUtf8("Arbeitstext → Recht"));
    row(LabelKey::pipelineSendWorking, AppLanguage::pl, QString::fromUtf8("Tekst roboczy → Prawny"));
    row(LabelKey::pipelineSendWorking, AppLanguage::ru, QString::fromUtf8("Рабочий текст → Правовой"));
    row(LabelKey::pipelineSendWorking, AppLanguage::auto_, QString::fromUtf8("Working text → Legal"));
    row(LabelKey::pipelineSendWorking, AppLanguage::fr, QString::fromUtf8("Working text → Legal"));
    row(LabelKey::pipelineSendWorking, AppLanguage::isl, QString::fromUtf8("Working text → Legal"));
    row(LabelKey::supportingMatches, AppLanguage::hu, QString::fromUtf8("Támogató megfelelők:"));
    row(LabelKey::supportingMatches, AppLanguage::en, QString::fromUtf8("Supporting matches:"));
    row(LabelKey::supportingMatches, AppLanguage::de, QString::fromUtf8("Unterstützende Treffer:"));
    row(LabelKey::supportingMatches, AppLanguage::pl, QString::fromUtf8("Pasujące przepisy:"));
    row(LabelKey::supportingMatches, AppLanguage::ru, QString::fromUtf8("Поддерживающие совпадения:"));
    row(LabelKey::supportingMatches, AppLanguage::auto_, QString::fromUtf8("Supporting matches:"));
    row(LabelKey::supportingMatches, AppLanguage::fr, QString::fromUtf8("Supporting matches:"));
    row(LabelKey::supportingMatches, AppLanguage::isl, QString::fromUtf8("Supporting matches:"));
    row(LabelKey::scanToProposal, AppLanguage::hu, QString::fromUtf8("Jogi Asszisztensbe"));
    row(LabelKey::scanToProposal, AppLanguage::en, QString::fromUtf8("Legal Assistant"));
    row(LabelKey::scanToProposal, AppLanguage::de, QString::fromUtf8("Rechtsassistent"));
    row(LabelKey::scanToProposal, AppLanguage::pl, QString::fromUtf8("Asystent prawny"));
    row(LabelKey::scanToProposal, AppLanguage::ru, QString::fromUtf8("Правовой ассистент"));
    row(LabelKey::scanToProposal, AppLanguage::auto_, QString::fromUtf8("Legal Assistant"));
    row(LabelKey::scanToProposal, AppLanguage::fr, QString::fromUtf8("Legal Assistant"));
    row(LabelKey::scanToProposal, AppLanguage::isl, QString::fromUtf8("Legal Assistant"));
    row(LabelKey::sendToTranscribeBtn, AppLanguage::hu, QString::fromUtf8("Küldés átírásra"));
    row(LabelKey::sendToTranscribeBtn, AppLanguage::en, QString::fromUtf8("Send to Transcribe"));
    row(LabelKey::sendToTranscribeBtn, AppLanguage::de, QString::fromUtf8("An Transkription"));
    row(LabelKey::sendToTranscribeBtn, AppLanguage::pl, QString::fromUtf8("Wyślij do transkrypcji"));
    row(LabelKey::sendToTranscribeBtn, AppLanguage::ru, QString::fromUtf8("В транскрипцию"));
    row(LabelKey::sendToTranscribeBtn, AppLanguage::auto_, QString::fromUtf8("Send to Transcribe"));
    row(LabelKey::sendToTranscribeBtn, AppLanguage::fr, QString::fromUtf8("Send to Transcribe"));
    row(LabelKey::sendToTranscribeBtn, AppLanguage::isl, QString::fromUtf8("Send to Transcribe"));
    // From here to iReadAndAccept the keys come from the list withoutRussian, so their Russian row
    // expects the English text, just as the rows for auto_, fr and isl do. Giving one of them a
    // Russian text means changing its row here and taking it out of that list.
    row(LabelKey::biometricLockTitle, AppLanguage::hu, QString::fromUtf8("Parlavox zárolva"));
    row(LabelKey::biometricLockTitle, AppLanguage::en, QString::fromUtf8("Parlavox Locked"));
    row(LabelKey::biometricLockTitle, AppLanguage::de, QString::fromUtf8("Parlavox gesperrt"));
    row(LabelKey::biometricLockTitle, AppLanguage::pl, QString::fromUtf8("Parlavox zablokowany"));
    row(LabelKey::biometricLockTitle, AppLanguage::ru, QString::fromUtf8("Parlavox Locked"));
    row(LabelKey::biometricLockTitle, AppLanguage::auto_, QString::fromUtf8("Parlavox Locked"));
    row(LabelKey::biometricLockTitle, AppLanguage::fr, QString::fromUtf8("Parlavox Locked"));
    row(LabelKey::biometricLockTitle, AppLanguage::isl, QString::fromUtf8("Parlavox Locked"));
    // The abbreviation of the data protection regulation is translated as well: GDPR in Hungarian
    // and English, DSGVO in German and RODO in Polish. The ampersand is single in the stored text;
    // a Qt button or menu would take it as the mark of a shortcut key unless the caller doubles
    // it.
    row(LabelKey::termsProfessionalTitle, AppLanguage::hu, QString::fromUtf8("Szakmai titoktartás és GDPR"));
    row(LabelKey::termsProfessionalTitle, AppLanguage::en, QString::fromUtf8("Professional confidentiality & GDPR"));
    row(LabelKey::termsProfessionalTitle, AppLanguage::de, QString::fromUtf8("Berufsgeheimnis & DSGVO"));
    row(LabelKey::termsProfessionalTitle, AppLanguage::pl, QString::fromUtf8("Tajemnica zawodowa i RODO"));
    row(LabelKey::termsProfessionalTitle, AppLanguage::ru, QString::fromUtf8("Professional confidentiality & GDPR"));
    row(LabelKey::termsProfessionalTitle, AppLanguage::auto_, QString::fromUtf8("Professional confidentiality & GDPR"));
    row(LabelKey::termsProfessionalTitle, AppLanguage::fr, QString::fromUtf8("Professional confidentiality & GDPR"));
    row(LabelKey::termsProfessionalTitle, AppLanguage::isl, QString::fromUtf8("Professional confidentiality & GDPR"));
    row(LabelKey::copyFullTenyallas, AppLanguage::hu, QString::fromUtf8("Tényállás Mentése"));
    row(LabelKey::copyFullTenyallas, AppLanguage::en, QString::fromUtf8("Save Facts"));
    row(LabelKey::copyFullTenyallas, AppLanguage::de, QString::fromUtf8("Fakten speichern"));
    row(LabelKey::copyFullTenyallas, AppLanguage::pl, QString::fromUtf8("Zapisz fakty"));
    row(LabelKey::copyFullTenyallas, AppLanguage::ru, QString::fromUtf8("Save Facts"));
    row(LabelKey::copyFullTenyallas, AppLanguage::auto_, QString::fromUtf8("Save Facts"));
    row(LabelKey::copyFullTenyallas, AppLanguage::fr, QString::fromUtf8("Save Facts"));
    row(LabelKey::copyFullTenyallas, AppLanguage::isl, QString::fromUtf8("Save Facts"));
    row(LabelKey::iReadAndAccept, AppLanguage::hu, QString::fromUtf8("Elolvastam és elfogadom a feltételeket."));
    row(LabelKey::iReadAndAccept, AppLanguage::en, QString::fromUtf8("I have read and accept the terms."));
    row(LabelKey::iReadAndAccept, AppLanguage::de,
        QString::fromUtf8("Ich habe die Bedingungen gelesen und akzeptiert."));
    row(LabelKey::iReadAndAccept, AppLanguage::pl, QString::fromUtf8("Przeczytałem/am i akceptuję warunki."));
    row(LabelKey::iReadAndAccept, AppLanguage::ru, QString::fromUtf8("I have read and accept the terms."));
    row(LabelKey::iReadAndAccept, AppLanguage::auto_, QString::fromUtf8("I have read and accept the terms."));
    row(LabelKey::iReadAndAccept, AppLanguage::fr, QString::fromUtf8("I have read and accept the terms."));
    row(LabelKey::iReadAndAccept, AppLanguage::isl, QString::fromUtf8("I have read and accept the terms."));
    // Texts given only in part: the rest of these rows are our own wording around them.
    row(LabelKey::idleStatus, AppLanguage::ru, QString::fromUtf8("Ожидание"));
    // A single row, so just the Hungarian text of this key is pinned. The other languages of such
    // a key are still covered by the walk over all keys, which asks that they are neither blank
    // nor the case name.
    row(LabelKey::uccCrossRefBtn, AppLanguage::hu, QString::fromUtf8("Megnyitás"));
}

// Runs once per row and goes through the public lookup, so it covers the table's contents and the
// fallback together. fallbackOrder tests the fallback alone, independent of what the table holds.
void TestUIStrLabels::exactTexts()
{
    // QFETCH declares a local variable and fills it from the column of the same name in the
    // current row. It fails at run time if exactTexts_data has no such column or gave it another
    // type.
    QFETCH(LabelKey, key);
    QFETCH(AppLanguage, language);
    QFETCH(QString, expected);
    // The actual value comes first and the expected one second, as the failure report labels them
    // in that order. The strings are compared unit by unit, so case, spaces and accents all count.
    QCOMPARE(UIStr::label(key, language), expected);
}

// Calls resolve with entries made here, which lets the test reach cases that a complete table need
// not contain, such as an entry without English. The order it pins is the language's own text,
// then the English one, then the key's case name.
void TestUIStrLabels::fallbackOrder()
{
    using UIStr::detail::LabelEntry;
    // This entry has texts for Hungarian and English alone. German and Polish are not assigned, so
    // they stand for languages that have a place in the entry but no text in it.
    LabelEntry full;
    full[UIStr::detail::hungarian] = QStringLiteral("magyar");
    full[UIStr::detail::english] = QStringLiteral("english");
    full[UIStr::detail::russian] = QString();  // no Russian text
    // A copy, so the English text is still there to fall back on. Only the Hungarian text is
    // replaced, by an empty string that is not null. The difference between null and empty decides
    // the fallback: null means that there is no text, empty is a text of length zero.
    LabelEntry emptyHungarian = full;
    emptyHungarian[UIStr::detail::hungarian] = QLatin1String("");  // present but empty: still a text
    // German is the one text in this entry. With no English, the entry shows what happens at the
    // end of the order, when the usual fallback is missing too.
    LabelEntry noEnglish;
    noEnglish[UIStr::detail::german] = QStringLiteral("deutsch");

    using UIStr::detail::resolve;
    // The key is passed along for its case name, which serves as the last resort. The texts come
    // from the entry, so saveBtn can be used with entries that have nothing to do with that label.
    QCOMPARE(resolve(&full, LabelKey::saveBtn, AppLanguage::hu), QStringLiteral("magyar"));
    // The Russian text was set to a null string, so resolve goes on to English. German in the next
    // line gives the same result without having been assigned at all.
    QCOMPARE(resolve(&full, LabelKey::saveBtn, AppLanguage::ru), QStringLiteral("english"));
    QCOMPARE(resolve(&full, LabelKey::saveBtn, AppLanguage::de), QStringLiteral("english"));
    // auto_ and, in the next line, ja have no text in the entry. Both get the English text, not
    // the Hungarian one that stands first in it.
    QCOMPARE(resolve(&full, LabelKey::saveBtn, AppLanguage::auto_), QStringLiteral("english"));
    QCOMPARE(resolve(&full, LabelKey::saveBtn, AppLanguage::ja), QStringLiteral("english"));
    // The result has to be empty, not english: an empty text ends the search. QString compares a
    // null and an empty string as equal, so this line shows that no fallback took place but does
    // not tell which of the two came back.
    QCOMPARE(resolve(&emptyHungarian, LabelKey::saveBtn, AppLanguage::hu), QString());
    // The language's own text is taken first, so the missing English text does not matter here.
    QCOMPARE(resolve(&noEnglish, LabelKey::saveBtn, AppLanguage::de), QStringLiteral("deutsch"));
    // Neither Hungarian nor English has a text, so the case name saveBtn comes back. The German
    // text is not used in its place: English is the sole language that stands in for another.
    QCOMPARE(resolve(&noEnglish, LabelKey::saveBtn, AppLanguage::hu), QStringLiteral("saveBtn"));
    // A null pointer stands for a key without an entry. It must not be dereferenced and leads
    // straight to the case name, even when English itself is asked for.
    QCOMPARE(resolve(nullptr, LabelKey::menuBarQuit, AppLanguage::en), QStringLiteral("menuBarQuit"));
}

// Holds the keys of withoutRussian to their promise: the Russian lookup has to give exactly the
// English text. If one of them gets a Russian text, the loop fails, and the key has to leave the
// list. The other lists are not checked in this way; they merely permit equality.
void TestUIStrLabels::russianFallsBackToEnglishWhereItHasNoText()
{
    // Pins the length of the list, so that a key cannot be added or dropped without a change here
    // as well. The number is cast to qsizetype, the type that QList::size returns, so that both
    // sides of the comparison have the same type.
    QCOMPARE(withoutRussian.size(), qsizetype(23));
    // QCOMPARE leaves the function at the first mismatch, so later keys are not looked at in that
    // run. The report shows the two texts but not the key.
    for (LabelKey key : withoutRussian)
        QCOMPARE(UIStr::label(key, AppLanguage::ru), UIStr::label(key, AppLanguage::en));
    // The loop would also pass if both lookups gave the same wrong text, for instance the case
    // name arrangeCardsTitle. This line with a fixed text rules that out for one key.
    QCOMPARE(UIStr::label(LabelKey::arrangeCardsTitle, AppLanguage::ru), QStringLiteral("Arrange Cards"));
}

// Walks every key and fails at the first that has a blank text, shows its case name, or has a
// Russian text equal to the English without being listed for it. For a new key this means: write
// its texts, and if Russian is to read English, add it to a list or declare it inside one of the
// two enum ranges.
void TestUIStrLabels::everyKeyHasTextsOfItsOwn()
{
    // No label on screen may show a key's case name, and the four languages besides English
    // have texts for every key (Russian for all but the 23 above).
    std::set<LabelKey> noRussian(withoutRussian.begin(), withoutRussian.end());
    // The lists are merged into one set, which makes each membership test cheap and drops a key
    // that is listed twice. Being in the set only excuses a key from the Russian check in the
    // loop; it does not demand that its Russian equals its English, so a key that gets a Russian
    // text later still passes.
    noRussian.insert(logicTextsWithoutRussian.begin(), logicTextsWithoutRussian.end());
    noRussian.insert(crossRefTexts.begin(), crossRefTexts.end());
    noRussian.insert(screenTextsWithoutRussian.begin(), screenTextsWithoutRussian.end());
    noRussian.insert(glossaryTexts.begin(), glossaryTexts.end());
    // Counts the keys whose Hungarian differs from English. A missing Hungarian text would come
    // back as English and pass the checks for blank texts and case names, so a large loss of
    // Hungarian texts shows up in this number alone.
    int differsFromEnglish = 0;
    // One test function covers all keys, so the checks in the loop pass the case name as their
    // message. Without it a failure would not say which key it was about.
    for (LabelKey key : UIStr::allLabelKeys()) {
        // English is fetched once per key and serves twice: it is checked itself, and the
        // Hungarian and Russian texts are compared with it afterwards.
        const QString english = UIStr::label(key, AppLanguage::en);
        // The text is trimmed first, so a label made of spaces alone counts as blank. resolve lets
        // an empty text through without falling back, so such an entry would reach the screen as
        // nothing at all.
        QVERIFY2(!english.trimmed().isEmpty(), qPrintable(UIStr::caseName(key)));
        // The case name is what the lookup gives when neither the language nor English has a text.
        // Since English is asked for here, equality means that the key has no English text, or
        // that the text was written just like the case name.
        QVERIFY2(english != UIStr::caseName(key), qPrintable(UIStr::caseName(key)));
        // The four languages with texts of their own besides English. The checks inside reject
        // blank texts and case names but accept the English fallback, which is legitimate for
        // Russian; whether a fallback is allowed there is decided after this loop.
        for (AppLanguage language : {AppLanguage::hu, AppLanguage::de, AppLanguage::pl, AppLanguage::ru}) {
            const QString text = UIStr::label(key, language);
            QVERIFY2(!text.trimmed().isEmpty(), qPrintable(UIStr::caseName(key)));
            QVERIFY2(text != UIStr::caseName(key), qPrintable(UIStr::caseName(key)));
        }
        // For example, pipelineTitle counts, with FOLYAMAT against PIPELINE, while stopBtn,
        // peakReset and ocrShort read the same in both languages and do not.
        if (UIStr::label(key, AppLanguage::hu) != english)
            ++differsFromEnglish;
        // A Russian text of its own is written in Cyrillic (or is the same sign in every language).
        if (!noRussian.count(key) && UIStr::label(key, AppLanguage::ru) == english)
            QVERIFY2(key == LabelKey::ocrShort, qPrintable(UIStr::caseName(key)));
    }
    // At least 191 keys must differ. It is a lower bound and not an exact number, so new keys do
    // not force a change here, and the few words that Hungarian shares with English do no harm.
    QVERIFY(differsFromEnglish > 190);
}

// Checks that the key table and the names belonging to it are in step: as many keys as
// labelKeyCount says, the right name at both ends and at some places between, and no name twice. A
// name list shifted by one entry would be caught by the fixed names.
void TestUIStrLabels::caseNames()
{
    const auto &keys = UIStr::allLabelKeys();
    // Comes before the calls of front and back, which need a table that is not empty. If the count
    // is wrong, the function ends here with a clear report.
    QCOMPARE(keys.size(), UIStr::labelKeyCount);
    // The first and the last key are named in full, so a key put before pipelineTitle or after
    // playbackFailureOther needs a change here. Keys added in between do not.
    QCOMPARE(UIStr::caseName(keys.front()), QStringLiteral("pipelineTitle"));
    QCOMPARE(UIStr::caseName(LabelKey::termsProfessionalTitle), QStringLiteral("termsProfessionalTitle"));
    QCOMPARE(UIStr::caseName(LabelKey::deadlineCalendarSunday), QStringLiteral("deadlineCalendarSunday"));
    QCOMPARE(UIStr::caseName(keys.back()), QStringLiteral("playbackFailureOther"));
    QCOMPARE(UIStr::caseName(LabelKey::working), QStringLiteral("working"));
    // A set keeps equal names once, so its size at the end is the number of different names. Two
    // keys sharing a name would leave it one short of labelKeyCount, and so would two keys whose
    // names were both empty.
    QSet<QString> names;
    for (LabelKey key : keys)
        names.insert(UIStr::caseName(key));
    // QSet::size returns a signed qsizetype, while the count of the table in the first check is
    // unsigned. The cast gives both sides of the comparison the same type.
    QCOMPARE(std::size_t(names.size()), UIStr::labelKeyCount);
}

// Nothing here makes a widget or opens a window, so the test has no need of the widgets variant of
// this macro. The class is named without its namespace, so the line has to stay inside the
// namespace.
PVX_GUILESS_TEST_MAIN(TestUIStrLabels)

} // namespace tst_UIStrLabels

#include "tst_UIStrLabels.moc"
