#pragma once

#include "localization/AppLanguage.h"

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>

// The interface texts: one constant table of labels looked up by key and language, and the
// message functions for status lines, error lines, panel texts and the consent texts.
//
// Hungarian, English, German, Polish and Russian have texts of their own; every other language,
// auto_ included, reads the English text.
namespace pvx::UIStr {

// The label keys (listed in UIStrKeys.inc). Never stored or sent anywhere; the case name is the
// lookup's last fallback.
enum class LabelKey {
#define PVX_LABEL_KEY(name) name,
#include "localization/UIStrKeys.inc"
#undef PVX_LABEL_KEY
};

// How many keys there are, counted from the same list.
inline constexpr std::size_t labelKeyCount = 0
#define PVX_LABEL_KEY(name) +1
#include "localization/UIStrKeys.inc"
#undef PVX_LABEL_KEY
    ;

// Every key in declaration order.
const std::array<LabelKey, labelKeyCount> &allLabelKeys();

// The key's case name, e.g. "pipelineTitle".
QString caseName(LabelKey key);

// The key's text in the language, else its English text, else its case name. Never fails; the
// table is built once, on the first call, and is read-only (and safe from any thread) after.
QString label(LabelKey key, AppLanguage language);

// The media conversion card's title: English, German and Polish have their own; every other
// language, Russian and auto included, reads the Hungarian title.
QString mediaConversionTitle(AppLanguage language);

// Display name of a pipeline stage, given the stage's raw value ("idle", "transcribing", ...).
// A raw value the table does not know comes back unchanged.
QString stageName(QStringView stageRawValue, AppLanguage language);

// Status and error messages. Each picks the Hungarian, German, Polish or Russian text for those
// four languages and the English text for every other one.
QString playFailed(AppLanguage language);
QString playbackFailed(AppLanguage language);
QString playbackFinished(AppLanguage language);
QString downloadingYouTube(AppLanguage language);
QString downloadingSocialMedia(AppLanguage language);
QString extractingAudio(AppLanguage language);
QString saveAudioTitle(AppLanguage language);
QString saveAudioMessage(AppLanguage language);
QString importingAudio(AppLanguage language);
QString importFailed(AppLanguage language);
QString importingDocument(AppLanguage language);
QString documentImportedEmpty(AppLanguage language);
QString documentImportFailed(AppLanguage language);
QString transcribePreparing(AppLanguage language);
QString transcribeReadingDuration(AppLanguage language);
QString transcribeFailed(AppLanguage language);
QString translateFailed(AppLanguage language);
QString ttsBuildingCombined(AppLanguage language);
QString noBlocksAvailable(AppLanguage language);
QString selectedPartEmpty(AppLanguage language);
QString noTTSFileToSave(AppLanguage language);
QString legalDBChecking(AppLanguage language);
QString legalDBRestoreOriginal(AppLanguage language);
QString internationalLaw(AppLanguage language);
QString legalDBAnalyzingInstalled(AppLanguage language);
QString legalDBQueryingServer(AppLanguage language);
QString legalDBCheckingJurisdictions(AppLanguage language);
QString legalDBEmpty(AppLanguage language);
QString legalDBInvalidServerURL(AppLanguage language);
QString legalDBInvalidServerResponse(AppLanguage language);
QString connectionError(AppLanguage language);
QString legalDBStartingDownload(AppLanguage language);
QString legalDBRestored(AppLanguage language);

// Why the keyring could not read or store the acceptance of the terms, in the user's words: no
// keyring service runs on the desktop, the keyring or the user refused, or any other failure.
QString keyringUnavailable(AppLanguage language);
QString keyringDenied(AppLanguage language);
QString keyringFailed(AppLanguage language);

// Words that follow a number, in the form the number asks for (one, few, many by each language's
// rule; Hungarian keeps the singular after every number).
// The caption of the count of found paragraphs: "Paragraph" for 1, "Paragraphs" for 3, ...
QString paragraphCountCaption(AppLanguage language, qint64 count);
// The unit after a number of fields of a case prompt: "field", "fields", "mező", ...
QString fieldCountUnit(AppLanguage language, qint64 count);
// The unit after a number of prompts: "prompt", "prompts", "prompty", ...
QString promptCountUnit(AppLanguage language, qint64 count);
// "<n> characters" with the noun as the number asks.
QString characterCount(AppLanguage language, qint64 count);

// The reading pipeline's status lines: what the stop-all command leaves, and a start refused
// because a run of the same kind is still going.
QString stopped(AppLanguage language);
QString transcriptionAlreadyRunning(AppLanguage language);
QString translationAlreadyRunning(AppLanguage language);
QString ttsAlreadyRunning(AppLanguage language);

// Progress of the translation run over n blocks: block is 1-based, percent already worked out.
QString translateStarting(AppLanguage language, qint64 blocks);
QString translateBlockInProgress(AppLanguage language, qint64 block, qint64 blocks, qint64 percent);
QString translateBlockDone(AppLanguage language, qint64 block, qint64 blocks, qint64 percent);
QString translateDone(AppLanguage language, qint64 blocks);

// Progress of the transcription run: the audio's minutes and expected chunks, the split, chunk k of
// n (1-based, percent already worked out), and the end with the characters of the transcript.
QString transcribeDurationKnown(AppLanguage language, qint64 minutes, qint64 expectedChunks);
QString transcribeSplitProgress(AppLanguage language, qint64 done, qint64 expectedChunks);
QString transcribeSplitDone(AppLanguage language, qint64 chunks);
QString transcribeChunkInProgress(AppLanguage language, qint64 chunk, qint64 chunks, qint64 percent);
QString transcribeChunkDone(AppLanguage language, qint64 chunk, qint64 chunks, qint64 percent);
QString transcribeDone(AppLanguage language, qint64 chunks, qint64 characters);

// Progress of the speech run over n parts: part is 1-based, percent already worked out.
QString ttsStarting(AppLanguage language, qint64 parts);
QString ttsPartInProgress(AppLanguage language, qint64 part, qint64 parts, qint64 percent);
QString ttsPartConverting(AppLanguage language, qint64 part, qint64 parts);
QString ttsPartDone(AppLanguage language, qint64 part, qint64 parts, qint64 percent);
QString ttsDone(AppLanguage language, qint64 parts);
QString ttsFailed(AppLanguage language);

// "Document imported: <fileName> (<characterCount> chars)" in the language. The file name is
// inserted as it is: a "%" inside it is never read as a placeholder.
QString documentImported(AppLanguage language, const QString &fileName, qint64 characterCount);

// "Scanner: <characterCount> chars imported (<name>)." in the language.
QString scannerCharsImported(AppLanguage language, qint64 characterCount, const QString &name);

// The terms the user accepts in the onboarding, for personal or professional use: paragraphs
// separated by one empty line. Hungarian, German and Polish have their own texts; every other
// language, Russian included, gets the English one, so no one is asked to accept blank terms.
QString termsTextPersonal(AppLanguage language);
QString termsTextProfessional(AppLanguage language);

// The text of the language among the five with texts of their own, English for every other one.
// For the message texts a subsystem keeps beside the code that shows them, so that every text
// chooses its language by the same rule.
QString pickText(AppLanguage language, const char16_t *hu, const char16_t *en, const char16_t *de, const char16_t *pl,
                 const char16_t *ru);

}  // namespace pvx::UIStr
