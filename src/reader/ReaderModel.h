#pragma once

#include "backend/OpenAITTSService.h"
#include "backend/OpenAITranslationService.h"
#include "backend/TranscriptionService.h"
#include "backend/TranslationMode.h"
#include "common/Property.h"
#include "common/Settings.h"
#include "legalrefs/LegalJurisdiction.h"
#include "legalrefs/LegalReference.h"
#include "legalrefs/LegalReferenceAggregate.h"
#include "legalrefs/LegalReferenceEngine.h"
#include "legalrefs/LegalReferenceMappingEngine.h"
#include "legalrefs/LegalReferenceMappingItem.h"
#include "localization/AppLanguage.h"
#include "localization/UIStr.h"
#include "reader/TrackQueueModel.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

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
// Every stored value is a Qt property with a change signal, each declared in one line with its
// getter, setter and member (common/Property.h); setters notify only on a real change. Optional
// file URLs are empty QUrls when absent.
//
// The interface language follows the user default "kw_uiLanguage" both ways: it is read at
// construction (Hungarian when absent or unknown), a change of the default is taken over, and
// setting uiLanguage writes the default.
//
// The model holds state, not operations: each long run is a ReaderRun (reader/ReaderRun.h) that
// owns its task, cancel flag and texts and writes its results here. The model keeps what views
// observe of the runs: their busy flags, the stage and the two feedback lines.
class ReaderModel : public QObject
{
    Q_OBJECT

public:
    enum class WorkStage { idle, importingAudio, importingDocument, transcribing, translating, tts, dictating };
    Q_ENUM(WorkStage)

    // One piece of the canonical text. `id` is the block's position in canonicalBlocks.
    struct TextBlock
    {
        int id = 0;
        QString sourceText;
        std::optional<QString> translatedText;
        bool ttsDone = false;
        QList<LegalReference> legalReferences;
    };

    PVX_PROPERTY(WorkStage, stage, setStage, WorkStage::idle);
    PVX_PROPERTY(bool, autoPipelineEnabled, setAutoPipelineEnabled, false);
    PVX_PROPERTY(bool, pipelineDictaphoneAutoTranscribe, setPipelineDictaphoneAutoTranscribe, false);
    PVX_PROPERTY(bool, pipelineTranslateEnabled, setPipelineTranslateEnabled, true);
    PVX_PROPERTY(bool, pipelineTTSEnabled, setPipelineTTSEnabled, true);
    PVX_PROPERTY(bool, pipelineMediaImportAutoTranscribe, setPipelineMediaImportAutoTranscribe, false);
    PVX_PROPERTY(bool, pipelineScannerAutoTranslate, setPipelineScannerAutoTranslate, false);
    // The two legal hand-offs exclude each other.
    PVX_PROPERTY_OWN_SETTER(bool, pipelineTranscribeToLegalEnabled, setPipelineTranscribeToLegalEnabled, false);
    PVX_PROPERTY_OWN_SETTER(bool, pipelineWorkingToLegalEnabled, setPipelineWorkingToLegalEnabled, false);
    PVX_PROPERTY(QString, pendingLegalText, setPendingLegalText);
    PVX_PROPERTY(QString, pendingLegalTextSource, setPendingLegalTextSource);
    PVX_PROPERTY(bool, isTranscribing, setIsTranscribing, false);
    PVX_PROPERTY(bool, isTranslating, setIsTranslating, false);
    PVX_PROPERTY(bool, isTTSRunning, setIsTTSRunning, false);
    PVX_PROPERTY(double, dictaphoneRecordingTime, setDictaphoneRecordingTime, 0);
    PVX_PROPERTY(double, dictaphonePlaybackRemaining, setDictaphonePlaybackRemaining, 0);
    PVX_PROPERTY(bool, legalModeEnabled, setLegalModeEnabled, true);
    PVX_PROPERTY(QString, inputText, setInputText);
    PVX_PROPERTY(QString, outputText, setOutputText);
    PVX_PROPERTY(QString, transcribedText, setTranscribedText);
    PVX_PROPERTY(QString, workingText, setWorkingText);
    PVX_PROPERTY(QUrl, selectedAudioURL, setSelectedAudioURL);
    PVX_PROPERTY(QUrl, selectedDocumentURL, setSelectedDocumentURL);
    PVX_PROPERTY(QString, proposalOriginalText, setProposalOriginalText);
    // Writes the user default as well.
    PVX_PROPERTY_OWN_SETTER(pvx::AppLanguage, uiLanguage, setUiLanguage);
    PVX_PROPERTY(pvx::AppLanguage, transcribeLanguage, setTranscribeLanguage, AppLanguage::auto_);
    PVX_PROPERTY(pvx::AppLanguage, translateSourceLanguage, setTranslateSourceLanguage, AppLanguage::auto_);
    PVX_PROPERTY(pvx::AppLanguage, translateTargetLanguage, setTranslateTargetLanguage, AppLanguage::en);
    PVX_PROPERTY(pvx::TranslationMode, translationMode, setTranslationMode, TranslationMode::general);
    PVX_PROPERTY(QString, errorMessage, setErrorMessage);
    // The first status line is Hungarian whatever the interface language.
    PVX_PROPERTY(QString, statusLine, setStatusLine, UIStr::label(UIStr::LabelKey::readerReadyStatus, AppLanguage::hu));
    PVX_PROPERTY(double, transcribeChunkSeconds, setTranscribeChunkSeconds, 120.0);
    PVX_PROPERTY(QString, ttsVoice, setTtsVoice, QStringLiteral("alloy"));
    PVX_PROPERTY(double, ttsSpeed, setTtsSpeed, 1.0);
    PVX_PROPERTY(QUrl, lastTTSSessionFolder, setLastTTSSessionFolder);
    PVX_PROPERTY(QList<QUrl>, lastTTSMP3Parts, setLastTTSMP3Parts);
    PVX_PROPERTY(QList<QUrl>, lastTTSM4AParts, setLastTTSM4AParts);
    PVX_PROPERTY(QUrl, lastTTSCombinedM4A, setLastTTSCombinedM4A);
    PVX_PROPERTY(bool, isPlayerPlaying, setIsPlayerPlaying, false);
    // Up while an operation of the proposal screen runs; derived from their activities by the
    // application (one binder writes it), never by the screen itself.
    PVX_PROPERTY(bool, isProposalRunning, setIsProposalRunning, false);
    PVX_PROPERTY(bool, isDictaphonePlayingBack, setIsDictaphonePlayingBack, false);
    PVX_PROPERTY(bool, isScannerRunning, setIsScannerRunning, false);
    PVX_PROPERTY(double, playerCurrentTime, setPlayerCurrentTime, 0);
    PVX_PROPERTY(double, playerDuration, setPlayerDuration, 0);
    PVX_PROPERTY(int, playerQueueIndex, setPlayerQueueIndex, 0);
    PVX_PROPERTY(int, playerQueueCount, setPlayerQueueCount, 0);
    PVX_READONLY_PROPERTY(QList<pvx::ReaderModel::TextBlock>, canonicalBlocks, setCanonicalBlocks);
    PVX_PROPERTY(pvx::LegalJurisdiction, legalSourceJurisdiction, setLegalSourceJurisdiction,
                 LegalJurisdiction::hungary);
    PVX_PROPERTY(pvx::LegalJurisdiction, legalTargetJurisdiction, setLegalTargetJurisdiction, LegalJurisdiction::usa);
    PVX_READONLY_PROPERTY(QList<pvx::LegalReferenceAggregate>, legalReferenceAggregates, setLegalReferenceAggregates);
    PVX_READONLY_PROPERTY(QList<pvx::LegalReferenceMappingItem>, legalReferenceMapping, setLegalReferenceMapping);

public:
    // The raw value is the case name ("idle", "importingAudio", ...).
    static QString toRaw(WorkStage stage);
    static std::optional<WorkStage> workStageFromRaw(QStringView raw);

    // Block sizes of the canonical text, in user-perceived characters.
    static constexpr qsizetype legalBlockLength = 1400;
    static constexpr qsizetype legalBlockOverlap = 240;
    static constexpr qsizetype generalBlockLength = 1800;

    static inline const QString &uiLanguageKey = Settings::uiLanguage.key;

    // Reads the interface language from the shared user defaults.
    explicit ReaderModel(UserDefaults &defaults, QObject *parent = nullptr);
    ~ReaderModel() override;

    // The clients and engines the model owns for its whole life.
    const TranscriptionService &transcriptionService() const { return m_transcriptionService; }
    const OpenAITranslationService &translationService() const { return m_translationService; }
    const OpenAITTSService &ttsService() const { return m_ttsService; }
    const LegalReferenceEngine &legalReferenceEngine() const { return m_legalReferenceEngine; }
    const LegalReferenceMappingEngine &legalMappingEngine() const { return m_legalMappingEngine; }

    // The queue of the player (not observed; playerQueueCount mirrors its length). Written by the
    // queue player (reader/QueuePlayer.h), which plays it.
    const QList<QUrl> &playerQueueURLs() const { return m_playerQueueURLs; }
    // Sets the queue and playerQueueCount together.
    void setPlayerQueue(const QList<QUrl> &urls);
    // The queue as an item model, its current row following playerQueueIndex.
    TrackQueueModel &trackQueueModel() { return m_trackQueueModel; }
    // The published player values back to nothing loaded: not playing, position, duration and
    // index 0, the queue empty. Writes no status. The queue player calls it when it stops.
    void resetPlayerState();

    // --- Stopping ---------------------------------------------------------------------------

    // Asks every run and the queue player to stop (stopRequested), clears the published player
    // state, returns the stage to idle and writes the stopped text of the interface language. Busy
    // flags, texts and errorMessage stay: each run ends itself at its next check of its cancel flag.
    // A dictating stage stays too: the dictaphone is not stopped here and clears it when it stops.
    Q_INVOKABLE void stopAll();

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
    // Counts the replacements of the blocks: every rebuild and every clear adds one. A run that
    // awaited something compares it with the count it started with before it touches a block
    // again, so it never writes into blocks of another text.
    quint64 canonicalBlocksGeneration() const { return m_canonicalBlocksGeneration; }

    // Updates one block; out-of-range indexes are ignored (the list may have been rebuilt while a
    // request was out).
    void setBlockTranslation(qsizetype index, const QString &translation);
    void setBlockSpoken(qsizetype index, bool spoken = true);

Q_SIGNALS:
    // Sent first by stopAll: every run raises its cancel flag (ReaderRun listens) and the queue
    // player stops.
    void stopRequested();
    // Progress of the file a media link import is downloading: bytes so far and the announced
    // total (-1 when the server announces none). The media import card shows it.
    void mediaDownloadProgress(qint64 received, qint64 total);
    // A text handed to the legal assistant (a scanned page). Sent on every hand-over, also when the
    // text equals the last one, since the user may have replaced the assistant's document meanwhile.
    void proposalTextHandedOver(const QString &text);

private:
    void applyUiLanguage(AppLanguage language, bool writeDefault);

    UserDefaults &m_defaults;

    QList<QUrl> m_playerQueueURLs;
    TrackQueueModel m_trackQueueModel;
    QString m_canonicalBlocksSourceText;
    bool m_canonicalBlocksLegalMode = true;
    quint64 m_canonicalBlocksGeneration = 0;

    TranscriptionService m_transcriptionService;
    OpenAITranslationService m_translationService;
    OpenAITTSService m_ttsService;
    LegalReferenceEngine m_legalReferenceEngine;
    LegalReferenceMappingEngine m_legalMappingEngine;
};

}  // namespace pvx
