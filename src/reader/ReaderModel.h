#pragma once

#include "backend/OpenAITTSService.h"
#include "backend/OpenAITranslationService.h"
#include "backend/TranscriptionService.h"
#include "backend/TranslationMode.h"
#include "legalrefs/LegalJurisdiction.h"
#include "legalrefs/LegalReference.h"
#include "legalrefs/LegalReferenceAggregate.h"
#include "legalrefs/LegalReferenceEngine.h"
#include "legalrefs/LegalReferenceMappingEngine.h"
#include "legalrefs/LegalReferenceMappingItem.h"
#include "localization/AppLanguage.h"
#include "reader/ReaderTexts.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <exception>
#include <functional>
#include <optional>

namespace pvx {

class UserDefaults;

// The one observable model of the reading half: the work stage, the switches of the automatic
// pipeline, the texts flowing from transcription to translation to speech, the languages, the
// speech settings, the queue player's published state, the canonical text blocks with their legal
// citations, and the two feedback lines every screen shows (statusLine and errorMessage). The run
// owns exactly one; every window, card and the menu-bar extra get it by reference. Main thread
// only.
//
// Every stored value is a Qt property with a change signal; setters notify only on a real change.
// Optional file URLs are empty QUrls when absent.
//
// The interface language follows the user default "kw_uiLanguage" both ways: it is read at
// construction (Hungarian when absent or unknown), a change of the default is taken over, and
// setting uiLanguage writes the default.
//
// A second start of a run while the same run is active is refused (beginRun): the status line says
// the run is already going, nothing else changes. Two runs of one kind would otherwise write the
// same texts, blocks, chunk folder and cancel flag at once. A follow-up start that must not be lost
// waits for the active run instead (runWhenIdle).
class ReaderModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(WorkStage stage READ stage WRITE setStage NOTIFY stageChanged)
    Q_PROPERTY(bool autoPipelineEnabled READ autoPipelineEnabled WRITE setAutoPipelineEnabled NOTIFY
                   autoPipelineEnabledChanged)
    Q_PROPERTY(bool pipelineDictaphoneAutoTranscribe READ pipelineDictaphoneAutoTranscribe WRITE
                   setPipelineDictaphoneAutoTranscribe NOTIFY pipelineDictaphoneAutoTranscribeChanged)
    Q_PROPERTY(bool pipelineTranslateEnabled READ pipelineTranslateEnabled WRITE setPipelineTranslateEnabled NOTIFY
                   pipelineTranslateEnabledChanged)
    Q_PROPERTY(
        bool pipelineTTSEnabled READ pipelineTTSEnabled WRITE setPipelineTTSEnabled NOTIFY pipelineTTSEnabledChanged)
    Q_PROPERTY(bool pipelineMediaImportAutoTranscribe READ pipelineMediaImportAutoTranscribe WRITE
                   setPipelineMediaImportAutoTranscribe NOTIFY pipelineMediaImportAutoTranscribeChanged)
    Q_PROPERTY(bool pipelineScannerAutoTranslate READ pipelineScannerAutoTranslate WRITE setPipelineScannerAutoTranslate
                   NOTIFY pipelineScannerAutoTranslateChanged)
    Q_PROPERTY(bool pipelineTranscribeToLegalEnabled READ pipelineTranscribeToLegalEnabled WRITE
                   setPipelineTranscribeToLegalEnabled NOTIFY pipelineTranscribeToLegalEnabledChanged)
    Q_PROPERTY(bool pipelineWorkingToLegalEnabled READ pipelineWorkingToLegalEnabled WRITE
                   setPipelineWorkingToLegalEnabled NOTIFY pipelineWorkingToLegalEnabledChanged)
    Q_PROPERTY(QString pendingLegalText READ pendingLegalText WRITE setPendingLegalText NOTIFY pendingLegalTextChanged)
    Q_PROPERTY(QString pendingLegalTextSource READ pendingLegalTextSource WRITE setPendingLegalTextSource NOTIFY
                   pendingLegalTextSourceChanged)
    Q_PROPERTY(bool isTranscribing READ isTranscribing WRITE setIsTranscribing NOTIFY isTranscribingChanged)
    Q_PROPERTY(bool isTranslating READ isTranslating WRITE setIsTranslating NOTIFY isTranslatingChanged)
    Q_PROPERTY(bool isTTSRunning READ isTTSRunning WRITE setIsTTSRunning NOTIFY isTTSRunningChanged)
    Q_PROPERTY(double dictaphoneRecordingTime READ dictaphoneRecordingTime WRITE setDictaphoneRecordingTime NOTIFY
                   dictaphoneRecordingTimeChanged)
    Q_PROPERTY(double dictaphonePlaybackRemaining READ dictaphonePlaybackRemaining WRITE setDictaphonePlaybackRemaining
                   NOTIFY dictaphonePlaybackRemainingChanged)
    Q_PROPERTY(bool legalModeEnabled READ legalModeEnabled WRITE setLegalModeEnabled NOTIFY legalModeEnabledChanged)
    Q_PROPERTY(QString inputText READ inputText WRITE setInputText NOTIFY inputTextChanged)
    Q_PROPERTY(QString outputText READ outputText WRITE setOutputText NOTIFY outputTextChanged)
    Q_PROPERTY(QString transcribedText READ transcribedText WRITE setTranscribedText NOTIFY transcribedTextChanged)
    Q_PROPERTY(QString workingText READ workingText WRITE setWorkingText NOTIFY workingTextChanged)
    Q_PROPERTY(QUrl selectedAudioURL READ selectedAudioURL WRITE setSelectedAudioURL NOTIFY selectedAudioURLChanged)
    Q_PROPERTY(QUrl selectedDocumentURL READ selectedDocumentURL WRITE setSelectedDocumentURL NOTIFY
                   selectedDocumentURLChanged)
    Q_PROPERTY(QString proposalOriginalText READ proposalOriginalText WRITE setProposalOriginalText NOTIFY
                   proposalOriginalTextChanged)
    Q_PROPERTY(pvx::AppLanguage uiLanguage READ uiLanguage WRITE setUiLanguage NOTIFY uiLanguageChanged)
    Q_PROPERTY(pvx::AppLanguage transcribeLanguage READ transcribeLanguage WRITE setTranscribeLanguage NOTIFY
                   transcribeLanguageChanged)
    Q_PROPERTY(pvx::AppLanguage translateSourceLanguage READ translateSourceLanguage WRITE setTranslateSourceLanguage
                   NOTIFY translateSourceLanguageChanged)
    Q_PROPERTY(pvx::AppLanguage translateTargetLanguage READ translateTargetLanguage WRITE setTranslateTargetLanguage
                   NOTIFY translateTargetLanguageChanged)
    Q_PROPERTY(pvx::TranslationMode translationMode READ translationMode WRITE setTranslationMode NOTIFY
                   translationModeChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage WRITE setErrorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(QString statusLine READ statusLine WRITE setStatusLine NOTIFY statusLineChanged)
    Q_PROPERTY(double transcribeChunkSeconds READ transcribeChunkSeconds WRITE setTranscribeChunkSeconds NOTIFY
                   transcribeChunkSecondsChanged)
    Q_PROPERTY(QString ttsVoice READ ttsVoice WRITE setTtsVoice NOTIFY ttsVoiceChanged)
    Q_PROPERTY(double ttsSpeed READ ttsSpeed WRITE setTtsSpeed NOTIFY ttsSpeedChanged)
    Q_PROPERTY(QUrl lastTTSSessionFolder READ lastTTSSessionFolder WRITE setLastTTSSessionFolder NOTIFY
                   lastTTSSessionFolderChanged)
    Q_PROPERTY(QList<QUrl> lastTTSMP3Parts READ lastTTSMP3Parts WRITE setLastTTSMP3Parts NOTIFY lastTTSMP3PartsChanged)
    Q_PROPERTY(QList<QUrl> lastTTSM4AParts READ lastTTSM4AParts WRITE setLastTTSM4AParts NOTIFY lastTTSM4APartsChanged)
    Q_PROPERTY(
        QUrl lastTTSCombinedM4A READ lastTTSCombinedM4A WRITE setLastTTSCombinedM4A NOTIFY lastTTSCombinedM4AChanged)
    Q_PROPERTY(bool isPlayerPlaying READ isPlayerPlaying WRITE setIsPlayerPlaying NOTIFY isPlayerPlayingChanged)
    Q_PROPERTY(bool isProposalRunning READ isProposalRunning WRITE setIsProposalRunning NOTIFY isProposalRunningChanged)
    Q_PROPERTY(bool isDictaphonePlayingBack READ isDictaphonePlayingBack WRITE setIsDictaphonePlayingBack NOTIFY
                   isDictaphonePlayingBackChanged)
    Q_PROPERTY(bool isScannerRunning READ isScannerRunning WRITE setIsScannerRunning NOTIFY isScannerRunningChanged)
    Q_PROPERTY(
        double playerCurrentTime READ playerCurrentTime WRITE setPlayerCurrentTime NOTIFY playerCurrentTimeChanged)
    Q_PROPERTY(double playerDuration READ playerDuration WRITE setPlayerDuration NOTIFY playerDurationChanged)
    Q_PROPERTY(int playerQueueIndex READ playerQueueIndex WRITE setPlayerQueueIndex NOTIFY playerQueueIndexChanged)
    Q_PROPERTY(int playerQueueCount READ playerQueueCount WRITE setPlayerQueueCount NOTIFY playerQueueCountChanged)
    Q_PROPERTY(QList<pvx::ReaderModel::TextBlock> canonicalBlocks READ canonicalBlocks NOTIFY canonicalBlocksChanged)
    Q_PROPERTY(pvx::LegalJurisdiction legalSourceJurisdiction READ legalSourceJurisdiction WRITE
                   setLegalSourceJurisdiction NOTIFY legalSourceJurisdictionChanged)
    Q_PROPERTY(pvx::LegalJurisdiction legalTargetJurisdiction READ legalTargetJurisdiction WRITE
                   setLegalTargetJurisdiction NOTIFY legalTargetJurisdictionChanged)
    Q_PROPERTY(QList<pvx::LegalReferenceAggregate> legalReferenceAggregates READ legalReferenceAggregates NOTIFY
                   legalReferenceAggregatesChanged)
    Q_PROPERTY(QList<pvx::LegalReferenceMappingItem> legalReferenceMapping READ legalReferenceMapping NOTIFY
                   legalReferenceMappingChanged)

public:
    enum class WorkStage { idle, importingAudio, importingDocument, transcribing, translating, tts, dictating };
    Q_ENUM(WorkStage)

    // The raw value is the case name ("idle", "importingAudio", ...).
    static QString toRaw(WorkStage stage);
    static std::optional<WorkStage> workStageFromRaw(QStringView raw);

    // One piece of the canonical text. `id` is the block's position in canonicalBlocks.
    struct TextBlock
    {
        int id = 0;
        QString sourceText;
        std::optional<QString> translatedText;
        bool ttsDone = false;
        QList<LegalReference> legalReferences;
    };

    // Block sizes of the canonical text, in user-perceived characters.
    static constexpr qsizetype legalBlockLength = 1400;
    static constexpr qsizetype legalBlockOverlap = 240;
    static constexpr qsizetype generalBlockLength = 1800;

    static inline const QString uiLanguageKey = QStringLiteral("kw_uiLanguage");

    // Reads the interface language from the shared user defaults.
    explicit ReaderModel(QObject *parent = nullptr);
    explicit ReaderModel(UserDefaults &defaults, QObject *parent = nullptr);
    ~ReaderModel() override;

    WorkStage stage() const { return m_stage; }
    bool autoPipelineEnabled() const { return m_autoPipelineEnabled; }
    bool pipelineDictaphoneAutoTranscribe() const { return m_pipelineDictaphoneAutoTranscribe; }
    bool pipelineTranslateEnabled() const { return m_pipelineTranslateEnabled; }
    bool pipelineTTSEnabled() const { return m_pipelineTTSEnabled; }
    bool pipelineMediaImportAutoTranscribe() const { return m_pipelineMediaImportAutoTranscribe; }
    bool pipelineScannerAutoTranslate() const { return m_pipelineScannerAutoTranslate; }
    bool pipelineTranscribeToLegalEnabled() const { return m_pipelineTranscribeToLegalEnabled; }
    bool pipelineWorkingToLegalEnabled() const { return m_pipelineWorkingToLegalEnabled; }
    const QString &pendingLegalText() const { return m_pendingLegalText; }
    const QString &pendingLegalTextSource() const { return m_pendingLegalTextSource; }
    bool isTranscribing() const { return m_isTranscribing; }
    bool isTranslating() const { return m_isTranslating; }
    bool isTTSRunning() const { return m_isTTSRunning; }
    double dictaphoneRecordingTime() const { return m_dictaphoneRecordingTime; }
    double dictaphonePlaybackRemaining() const { return m_dictaphonePlaybackRemaining; }
    bool legalModeEnabled() const { return m_legalModeEnabled; }
    const QString &inputText() const { return m_inputText; }
    const QString &outputText() const { return m_outputText; }
    const QString &transcribedText() const { return m_transcribedText; }
    const QString &workingText() const { return m_workingText; }
    const QUrl &selectedAudioURL() const { return m_selectedAudioURL; }
    const QUrl &selectedDocumentURL() const { return m_selectedDocumentURL; }
    const QString &proposalOriginalText() const { return m_proposalOriginalText; }
    pvx::AppLanguage uiLanguage() const { return m_uiLanguage; }
    pvx::AppLanguage transcribeLanguage() const { return m_transcribeLanguage; }
    pvx::AppLanguage translateSourceLanguage() const { return m_translateSourceLanguage; }
    pvx::AppLanguage translateTargetLanguage() const { return m_translateTargetLanguage; }
    pvx::TranslationMode translationMode() const { return m_translationMode; }
    const QString &errorMessage() const { return m_errorMessage; }
    const QString &statusLine() const { return m_statusLine; }
    double transcribeChunkSeconds() const { return m_transcribeChunkSeconds; }
    const QString &ttsVoice() const { return m_ttsVoice; }
    double ttsSpeed() const { return m_ttsSpeed; }
    const QUrl &lastTTSSessionFolder() const { return m_lastTTSSessionFolder; }
    const QList<QUrl> &lastTTSMP3Parts() const { return m_lastTTSMP3Parts; }
    const QList<QUrl> &lastTTSM4AParts() const { return m_lastTTSM4AParts; }
    const QUrl &lastTTSCombinedM4A() const { return m_lastTTSCombinedM4A; }
    bool isPlayerPlaying() const { return m_isPlayerPlaying; }
    bool isProposalRunning() const { return m_isProposalRunning; }
    bool isDictaphonePlayingBack() const { return m_isDictaphonePlayingBack; }
    bool isScannerRunning() const { return m_isScannerRunning; }
    double playerCurrentTime() const { return m_playerCurrentTime; }
    double playerDuration() const { return m_playerDuration; }
    int playerQueueIndex() const { return m_playerQueueIndex; }
    int playerQueueCount() const { return m_playerQueueCount; }
    const QList<pvx::ReaderModel::TextBlock> &canonicalBlocks() const { return m_canonicalBlocks; }
    pvx::LegalJurisdiction legalSourceJurisdiction() const { return m_legalSourceJurisdiction; }
    pvx::LegalJurisdiction legalTargetJurisdiction() const { return m_legalTargetJurisdiction; }
    const QList<pvx::LegalReferenceAggregate> &legalReferenceAggregates() const { return m_legalReferenceAggregates; }
    const QList<pvx::LegalReferenceMappingItem> &legalReferenceMapping() const { return m_legalReferenceMapping; }

    void setStage(WorkStage value);
    void setAutoPipelineEnabled(bool value);
    void setPipelineDictaphoneAutoTranscribe(bool value);
    void setPipelineTranslateEnabled(bool value);
    void setPipelineTTSEnabled(bool value);
    void setPipelineMediaImportAutoTranscribe(bool value);
    void setPipelineScannerAutoTranslate(bool value);
    void setPipelineTranscribeToLegalEnabled(bool value);
    void setPipelineWorkingToLegalEnabled(bool value);
    void setPendingLegalText(const QString &value);
    void setPendingLegalTextSource(const QString &value);
    void setIsTranscribing(bool value);
    void setIsTranslating(bool value);
    void setIsTTSRunning(bool value);
    void setDictaphoneRecordingTime(double value);
    void setDictaphonePlaybackRemaining(double value);
    void setLegalModeEnabled(bool value);
    void setInputText(const QString &value);
    void setOutputText(const QString &value);
    void setTranscribedText(const QString &value);
    void setWorkingText(const QString &value);
    void setSelectedAudioURL(const QUrl &value);
    void setSelectedDocumentURL(const QUrl &value);
    void setProposalOriginalText(const QString &value);
    void setUiLanguage(pvx::AppLanguage value);
    void setTranscribeLanguage(pvx::AppLanguage value);
    void setTranslateSourceLanguage(pvx::AppLanguage value);
    void setTranslateTargetLanguage(pvx::AppLanguage value);
    void setTranslationMode(pvx::TranslationMode value);
    void setErrorMessage(const QString &value);
    void setStatusLine(const QString &value);
    void setTranscribeChunkSeconds(double value);
    void setTtsVoice(const QString &value);
    void setTtsSpeed(double value);
    void setLastTTSSessionFolder(const QUrl &value);
    void setLastTTSMP3Parts(const QList<QUrl> &value);
    void setLastTTSM4AParts(const QList<QUrl> &value);
    void setLastTTSCombinedM4A(const QUrl &value);
    void setIsPlayerPlaying(bool value);
    void setIsProposalRunning(bool value);
    void setIsDictaphonePlayingBack(bool value);
    void setIsScannerRunning(bool value);
    void setPlayerCurrentTime(double value);
    void setPlayerDuration(double value);
    void setPlayerQueueIndex(int value);
    void setPlayerQueueCount(int value);
    void setLegalSourceJurisdiction(pvx::LegalJurisdiction value);
    void setLegalTargetJurisdiction(pvx::LegalJurisdiction value);

    // The clients and engines the model owns for its whole life.
    const TranscriptionService &transcriptionService() const { return m_transcriptionService; }
    const OpenAITranslationService &translationService() const { return m_translationService; }
    const OpenAITTSService &ttsService() const { return m_ttsService; }
    const LegalReferenceEngine &legalReferenceEngine() const { return m_legalReferenceEngine; }
    const LegalReferenceMappingEngine &legalMappingEngine() const { return m_legalMappingEngine; }

    // The queue of the player (not observed; playerQueueCount mirrors its length).
    const QList<QUrl> &playerQueueURLs() const { return m_playerQueueURLs; }

    // --- Stopping ---------------------------------------------------------------------------

    // Sets the three cancel flags, stops the player, returns the stage to idle and writes the
    // stopped text of the interface language. Busy flags, texts and errorMessage stay: each run
    // ends itself at its next check of its flag.
    Q_INVOKABLE void stopAll();
    // Forgets the player's queue and published state. Writes no status.
    Q_INVOKABLE void stopPlayback();

    // The plain cancel flags; the media conversion card sets a single one directly.
    bool isCancelRequested(PipelineRun run) const;
    void setCancelRequested(PipelineRun run, bool requested);

    // --- Conventions of the runs --------------------------------------------------------------

    static WorkStage stageOf(PipelineRun run);
    bool isRunActive(PipelineRun run) const;

    // Step 1 of a start: the run's input is missing. Only errorMessage changes.
    void refuseStart(const QString &message);

    // Steps 2 to 7 of a start: clears errorMessage and the run's cancel flag, sets the run's stage
    // and busy flag, lets `resetOutput` clear what the run rebuilds, and writes `firstStatus`.
    // While the same run is active it changes nothing but the status line, which tells the user
    // the run is already going, and answers false; the caller then starts no task.
    bool beginRun(PipelineRun run, const QString &firstStatus, const std::function<void()> &resetOutput = {});

    // Throws the run's cancellation error (domain "Parlavox", code -999) when its flag is set. The
    // runs call it before each chunk, block or part.
    void throwIfCancelled(PipelineRun run) const;

    // The failure path: errorMessage = the run's prefix + the error's description, statusLine =
    // `failedStatus`, then the end step. The transcription and translation runs return to idle
    // whatever the stage shows; the speech run leaves a stage that another operation set.
    void failRun(PipelineRun run, const std::exception_ptr &error, const QString &failedStatus);

    // The end step of every run: the stage returns to idle only while it still shows the run's
    // own stage, then the busy flag is cleared.
    void endRun(PipelineRun run);

    // Calls `action` now when the run is not active, else once its busy flag drops. For follow-up
    // starts that must happen (the final translation of a finished transcript).
    void runWhenIdle(PipelineRun run, std::function<void()> action);

    // --- Canonical text blocks ----------------------------------------------------------------

    // Replaces the blocks with new ones cut from `text` (line ends and tabs normalised, citations
    // detected per block) and refreshes the legal mapping. Remembers `text` as the blocks' source.
    Q_INVOKABLE void rebuildCanonicalBlocks(const QString &text);
    // Recomputes the aggregates and the mapping from the blocks' citations.
    Q_INVOKABLE void refreshLegalMapping();
    // The cutting step of the rebuild: trimmed, then split by the sizes of the current mode.
    QStringList blockTexts(const QString &text) const;

    // The text the current blocks were built from; empty when there are none.
    const QString &canonicalBlocksSourceText() const { return m_canonicalBlocksSourceText; }
    // True when blocks exist and were built from exactly this text.
    bool canonicalBlocksMatch(const QString &text) const;
    // Rebuilds unless the blocks already belong to `text`, so a translation never works on blocks
    // of an earlier text, while a resumed translation keeps the blocks it already translated.
    void ensureCanonicalBlocks(const QString &text);
    // Empties the blocks, their derived lists and their remembered source (a new transcription).
    void clearCanonicalBlocks();

    // Updates one block; out-of-range indexes are ignored (the list may have been rebuilt while a
    // request was out).
    void setBlockTranslation(qsizetype index, const QString &translation);
    void setBlockSpoken(qsizetype index, bool spoken = true);

Q_SIGNALS:
    void stageChanged();
    void autoPipelineEnabledChanged();
    void pipelineDictaphoneAutoTranscribeChanged();
    void pipelineTranslateEnabledChanged();
    void pipelineTTSEnabledChanged();
    void pipelineMediaImportAutoTranscribeChanged();
    void pipelineScannerAutoTranslateChanged();
    void pipelineTranscribeToLegalEnabledChanged();
    void pipelineWorkingToLegalEnabledChanged();
    void pendingLegalTextChanged();
    void pendingLegalTextSourceChanged();
    void isTranscribingChanged();
    void isTranslatingChanged();
    void isTTSRunningChanged();
    void dictaphoneRecordingTimeChanged();
    void dictaphonePlaybackRemainingChanged();
    void legalModeEnabledChanged();
    void inputTextChanged();
    void outputTextChanged();
    void transcribedTextChanged();
    void workingTextChanged();
    void selectedAudioURLChanged();
    void selectedDocumentURLChanged();
    void proposalOriginalTextChanged();
    void uiLanguageChanged();
    void transcribeLanguageChanged();
    void translateSourceLanguageChanged();
    void translateTargetLanguageChanged();
    void translationModeChanged();
    void errorMessageChanged();
    void statusLineChanged();
    void transcribeChunkSecondsChanged();
    void ttsVoiceChanged();
    void ttsSpeedChanged();
    void lastTTSSessionFolderChanged();
    void lastTTSMP3PartsChanged();
    void lastTTSM4APartsChanged();
    void lastTTSCombinedM4AChanged();
    void isPlayerPlayingChanged();
    void isProposalRunningChanged();
    void isDictaphonePlayingBackChanged();
    void isScannerRunningChanged();
    void playerCurrentTimeChanged();
    void playerDurationChanged();
    void playerQueueIndexChanged();
    void playerQueueCountChanged();
    void canonicalBlocksChanged();
    void legalSourceJurisdictionChanged();
    void legalTargetJurisdictionChanged();
    void legalReferenceAggregatesChanged();
    void legalReferenceMappingChanged();

private:
    template<typename T, typename Signal>
    void assign(T &member, const T &value, Signal signal);
    void applyUiLanguage(AppLanguage language, bool writeDefault);
    void setBusy(PipelineRun run, bool busy);
    void setCanonicalBlocks(QList<TextBlock> blocks);

    UserDefaults &m_defaults;

    WorkStage m_stage = WorkStage::idle;
    bool m_autoPipelineEnabled = false;
    bool m_pipelineDictaphoneAutoTranscribe = false;
    bool m_pipelineTranslateEnabled = true;
    bool m_pipelineTTSEnabled = true;
    bool m_pipelineMediaImportAutoTranscribe = false;
    bool m_pipelineScannerAutoTranslate = false;
    bool m_pipelineTranscribeToLegalEnabled = false;
    bool m_pipelineWorkingToLegalEnabled = false;
    QString m_pendingLegalText;
    QString m_pendingLegalTextSource;
    bool m_isTranscribing = false;
    bool m_isTranslating = false;
    bool m_isTTSRunning = false;
    double m_dictaphoneRecordingTime = 0;
    double m_dictaphonePlaybackRemaining = 0;
    bool m_legalModeEnabled = true;
    QString m_inputText;
    QString m_outputText;
    QString m_transcribedText;
    QString m_workingText;
    QUrl m_selectedAudioURL;
    QUrl m_selectedDocumentURL;
    QString m_proposalOriginalText;
    pvx::AppLanguage m_uiLanguage;
    pvx::AppLanguage m_transcribeLanguage = AppLanguage::auto_;
    pvx::AppLanguage m_translateSourceLanguage = AppLanguage::auto_;
    pvx::AppLanguage m_translateTargetLanguage = AppLanguage::en;
    pvx::TranslationMode m_translationMode = TranslationMode::general;
    QString m_errorMessage;
    QString m_statusLine = QStringLiteral("Kész.");
    double m_transcribeChunkSeconds = 120.0;
    QString m_ttsVoice = QStringLiteral("alloy");
    double m_ttsSpeed = 1.0;
    QUrl m_lastTTSSessionFolder;
    QList<QUrl> m_lastTTSMP3Parts;
    QList<QUrl> m_lastTTSM4AParts;
    QUrl m_lastTTSCombinedM4A;
    bool m_isPlayerPlaying = false;
    bool m_isProposalRunning = false;
    bool m_isDictaphonePlayingBack = false;
    bool m_isScannerRunning = false;
    double m_playerCurrentTime = 0;
    double m_playerDuration = 0;
    int m_playerQueueIndex = 0;
    int m_playerQueueCount = 0;
    QList<pvx::ReaderModel::TextBlock> m_canonicalBlocks;
    pvx::LegalJurisdiction m_legalSourceJurisdiction = LegalJurisdiction::hungary;
    pvx::LegalJurisdiction m_legalTargetJurisdiction = LegalJurisdiction::usa;
    QList<pvx::LegalReferenceAggregate> m_legalReferenceAggregates;
    QList<pvx::LegalReferenceMappingItem> m_legalReferenceMapping;

    QList<QUrl> m_playerQueueURLs;
    bool m_transcribeCancelFlag = false;
    bool m_translateCancelFlag = false;
    bool m_ttsCancelFlag = false;
    QString m_canonicalBlocksSourceText;
    bool m_canonicalBlocksLegalMode = true;

    TranscriptionService m_transcriptionService;
    OpenAITranslationService m_translationService;
    OpenAITTSService m_ttsService;
    LegalReferenceEngine m_legalReferenceEngine;
    LegalReferenceMappingEngine m_legalMappingEngine;
};

}  // namespace pvx
