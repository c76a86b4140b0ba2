#include "reader/ReaderModel.h"

#include "common/DomainError.h"
#include "common/RawEnum.h"
#include "common/Text.h"
#include "common/UserDefaults.h"
#include "documents/BlockSplitter.h"

#include <array>
#include <memory>

namespace pvx {

namespace {

template<typename T>
bool differs(const T &a, const T &b)
{
    if constexpr (requires { a == b; })
        return !(a == b);
    else
        return true;
}

}  // namespace

template<typename T, typename Signal>
void ReaderModel::assign(T &member, const T &value, Signal signal)
{
    if (!differs(member, value))
        return;
    member = value;
    Q_EMIT(this->*signal)();
}

namespace {

// Declaration order of WorkStage.
constexpr std::array<QStringView, 7> workStageTable{{
    u"idle",
    u"importingAudio",
    u"importingDocument",
    u"transcribing",
    u"translating",
    u"tts",
    u"dictating",
}};

}  // namespace

QString ReaderModel::toRaw(WorkStage stage)
{
    return rawenum::toRaw(workStageTable, stage);
}

std::optional<ReaderModel::WorkStage> ReaderModel::workStageFromRaw(QStringView raw)
{
    return rawenum::fromRaw<WorkStage>(workStageTable, raw);
}

ReaderModel::ReaderModel(QObject *parent) : ReaderModel(UserDefaults::shared(), parent) {}

ReaderModel::ReaderModel(UserDefaults &defaults, QObject *parent) : QObject(parent), m_defaults(defaults)
{
    m_uiLanguage = AppLanguage::fromCodeOrHungarian(m_defaults.string(uiLanguageKey, QStringLiteral("hu")));
    // Other screens (settings, the pipeline card) write the default directly; follow them without
    // writing back, so an unknown stored code is left as it is.
    connect(&m_defaults, &UserDefaults::changed, this, [this](const QString &key) {
        if (key == uiLanguageKey)
            applyUiLanguage(AppLanguage::fromCodeOrHungarian(m_defaults.string(uiLanguageKey, QStringLiteral("hu"))),
                            false);
    });
}

ReaderModel::~ReaderModel() = default;

void ReaderModel::setUiLanguage(pvx::AppLanguage value)
{
    applyUiLanguage(value, true);
}

void ReaderModel::applyUiLanguage(AppLanguage language, bool writeDefault)
{
    if (writeDefault && m_defaults.string(uiLanguageKey) != language.code())
        m_defaults.setValue(uiLanguageKey, language.code());
    assign(m_uiLanguage, language, &ReaderModel::uiLanguageChanged);
}

// The two legal hand-offs exclude each other: switching one on switches the other off; switching
// one off leaves the other alone.
void ReaderModel::setPipelineTranscribeToLegalEnabled(bool value)
{
    assign(m_pipelineTranscribeToLegalEnabled, value, &ReaderModel::pipelineTranscribeToLegalEnabledChanged);
    if (m_pipelineTranscribeToLegalEnabled)
        setPipelineWorkingToLegalEnabled(false);
}

void ReaderModel::setPipelineWorkingToLegalEnabled(bool value)
{
    assign(m_pipelineWorkingToLegalEnabled, value, &ReaderModel::pipelineWorkingToLegalEnabledChanged);
    if (m_pipelineWorkingToLegalEnabled)
        setPipelineTranscribeToLegalEnabled(false);
}

void ReaderModel::setStage(WorkStage value)
{
    assign(m_stage, value, &ReaderModel::stageChanged);
}

void ReaderModel::setAutoPipelineEnabled(bool value)
{
    assign(m_autoPipelineEnabled, value, &ReaderModel::autoPipelineEnabledChanged);
}

void ReaderModel::setPipelineDictaphoneAutoTranscribe(bool value)
{
    assign(m_pipelineDictaphoneAutoTranscribe, value, &ReaderModel::pipelineDictaphoneAutoTranscribeChanged);
}

void ReaderModel::setPipelineTranslateEnabled(bool value)
{
    assign(m_pipelineTranslateEnabled, value, &ReaderModel::pipelineTranslateEnabledChanged);
}

void ReaderModel::setPipelineTTSEnabled(bool value)
{
    assign(m_pipelineTTSEnabled, value, &ReaderModel::pipelineTTSEnabledChanged);
}

void ReaderModel::setPipelineMediaImportAutoTranscribe(bool value)
{
    assign(m_pipelineMediaImportAutoTranscribe, value, &ReaderModel::pipelineMediaImportAutoTranscribeChanged);
}

void ReaderModel::setPipelineScannerAutoTranslate(bool value)
{
    assign(m_pipelineScannerAutoTranslate, value, &ReaderModel::pipelineScannerAutoTranslateChanged);
}

void ReaderModel::setPendingLegalText(const QString &value)
{
    assign(m_pendingLegalText, value, &ReaderModel::pendingLegalTextChanged);
}

void ReaderModel::setPendingLegalTextSource(const QString &value)
{
    assign(m_pendingLegalTextSource, value, &ReaderModel::pendingLegalTextSourceChanged);
}

void ReaderModel::setIsTranscribing(bool value)
{
    assign(m_isTranscribing, value, &ReaderModel::isTranscribingChanged);
}

void ReaderModel::setIsTranslating(bool value)
{
    assign(m_isTranslating, value, &ReaderModel::isTranslatingChanged);
}

void ReaderModel::setIsTTSRunning(bool value)
{
    assign(m_isTTSRunning, value, &ReaderModel::isTTSRunningChanged);
}

void ReaderModel::setDictaphoneRecordingTime(double value)
{
    assign(m_dictaphoneRecordingTime, value, &ReaderModel::dictaphoneRecordingTimeChanged);
}

void ReaderModel::setDictaphonePlaybackRemaining(double value)
{
    assign(m_dictaphonePlaybackRemaining, value, &ReaderModel::dictaphonePlaybackRemainingChanged);
}

void ReaderModel::setLegalModeEnabled(bool value)
{
    assign(m_legalModeEnabled, value, &ReaderModel::legalModeEnabledChanged);
}

void ReaderModel::setInputText(const QString &value)
{
    assign(m_inputText, value, &ReaderModel::inputTextChanged);
}

void ReaderModel::setOutputText(const QString &value)
{
    assign(m_outputText, value, &ReaderModel::outputTextChanged);
}

void ReaderModel::setTranscribedText(const QString &value)
{
    assign(m_transcribedText, value, &ReaderModel::transcribedTextChanged);
}

void ReaderModel::setWorkingText(const QString &value)
{
    assign(m_workingText, value, &ReaderModel::workingTextChanged);
}

void ReaderModel::setSelectedAudioURL(const QUrl &value)
{
    assign(m_selectedAudioURL, value, &ReaderModel::selectedAudioURLChanged);
}

void ReaderModel::setSelectedDocumentURL(const QUrl &value)
{
    assign(m_selectedDocumentURL, value, &ReaderModel::selectedDocumentURLChanged);
}

void ReaderModel::setProposalOriginalText(const QString &value)
{
    assign(m_proposalOriginalText, value, &ReaderModel::proposalOriginalTextChanged);
}

void ReaderModel::setTranscribeLanguage(pvx::AppLanguage value)
{
    assign(m_transcribeLanguage, value, &ReaderModel::transcribeLanguageChanged);
}

void ReaderModel::setTranslateSourceLanguage(pvx::AppLanguage value)
{
    assign(m_translateSourceLanguage, value, &ReaderModel::translateSourceLanguageChanged);
}

void ReaderModel::setTranslateTargetLanguage(pvx::AppLanguage value)
{
    assign(m_translateTargetLanguage, value, &ReaderModel::translateTargetLanguageChanged);
}

void ReaderModel::setTranslationMode(pvx::TranslationMode value)
{
    assign(m_translationMode, value, &ReaderModel::translationModeChanged);
}

void ReaderModel::setErrorMessage(const QString &value)
{
    assign(m_errorMessage, value, &ReaderModel::errorMessageChanged);
}

void ReaderModel::setStatusLine(const QString &value)
{
    assign(m_statusLine, value, &ReaderModel::statusLineChanged);
}

void ReaderModel::setTranscribeChunkSeconds(double value)
{
    assign(m_transcribeChunkSeconds, value, &ReaderModel::transcribeChunkSecondsChanged);
}

void ReaderModel::setTtsVoice(const QString &value)
{
    assign(m_ttsVoice, value, &ReaderModel::ttsVoiceChanged);
}

void ReaderModel::setTtsSpeed(double value)
{
    assign(m_ttsSpeed, value, &ReaderModel::ttsSpeedChanged);
}

void ReaderModel::setLastTTSSessionFolder(const QUrl &value)
{
    assign(m_lastTTSSessionFolder, value, &ReaderModel::lastTTSSessionFolderChanged);
}

void ReaderModel::setLastTTSMP3Parts(const QList<QUrl> &value)
{
    assign(m_lastTTSMP3Parts, value, &ReaderModel::lastTTSMP3PartsChanged);
}

void ReaderModel::setLastTTSM4AParts(const QList<QUrl> &value)
{
    assign(m_lastTTSM4AParts, value, &ReaderModel::lastTTSM4APartsChanged);
}

void ReaderModel::setLastTTSCombinedM4A(const QUrl &value)
{
    assign(m_lastTTSCombinedM4A, value, &ReaderModel::lastTTSCombinedM4AChanged);
}

void ReaderModel::setIsPlayerPlaying(bool value)
{
    assign(m_isPlayerPlaying, value, &ReaderModel::isPlayerPlayingChanged);
}

void ReaderModel::setIsProposalRunning(bool value)
{
    assign(m_isProposalRunning, value, &ReaderModel::isProposalRunningChanged);
}

void ReaderModel::setIsDictaphonePlayingBack(bool value)
{
    assign(m_isDictaphonePlayingBack, value, &ReaderModel::isDictaphonePlayingBackChanged);
}

void ReaderModel::setIsScannerRunning(bool value)
{
    assign(m_isScannerRunning, value, &ReaderModel::isScannerRunningChanged);
}

void ReaderModel::setPlayerCurrentTime(double value)
{
    assign(m_playerCurrentTime, value, &ReaderModel::playerCurrentTimeChanged);
}

void ReaderModel::setPlayerDuration(double value)
{
    assign(m_playerDuration, value, &ReaderModel::playerDurationChanged);
}

void ReaderModel::setPlayerQueueIndex(int value)
{
    assign(m_playerQueueIndex, value, &ReaderModel::playerQueueIndexChanged);
}

void ReaderModel::setPlayerQueueCount(int value)
{
    assign(m_playerQueueCount, value, &ReaderModel::playerQueueCountChanged);
}

void ReaderModel::setLegalSourceJurisdiction(pvx::LegalJurisdiction value)
{
    assign(m_legalSourceJurisdiction, value, &ReaderModel::legalSourceJurisdictionChanged);
}

void ReaderModel::setLegalTargetJurisdiction(pvx::LegalJurisdiction value)
{
    assign(m_legalTargetJurisdiction, value, &ReaderModel::legalTargetJurisdictionChanged);
}

// --- Stopping ---------------------------------------------------------------------------------

void ReaderModel::stopAll()
{
    m_transcribeCancelFlag = true;
    m_translateCancelFlag = true;
    m_ttsCancelFlag = true;
    stopPlayback();
    setStage(WorkStage::idle);
    setStatusLine(readertext::stopped(m_uiLanguage));
}

void ReaderModel::stopPlayback()
{
    setIsPlayerPlaying(false);
    setPlayerCurrentTime(0);
    setPlayerDuration(0);
    m_playerQueueURLs.clear();
    setPlayerQueueIndex(0);
    setPlayerQueueCount(0);
}

bool ReaderModel::isCancelRequested(PipelineRun run) const
{
    switch (run) {
    case PipelineRun::transcription:
        return m_transcribeCancelFlag;
    case PipelineRun::translation:
        return m_translateCancelFlag;
    case PipelineRun::tts:
        return m_ttsCancelFlag;
    }
    return false;
}

void ReaderModel::setCancelRequested(PipelineRun run, bool requested)
{
    switch (run) {
    case PipelineRun::transcription:
        m_transcribeCancelFlag = requested;
        break;
    case PipelineRun::translation:
        m_translateCancelFlag = requested;
        break;
    case PipelineRun::tts:
        m_ttsCancelFlag = requested;
        break;
    }
}

// --- Conventions of the runs ------------------------------------------------------------------

ReaderModel::WorkStage ReaderModel::stageOf(PipelineRun run)
{
    switch (run) {
    case PipelineRun::transcription:
        return WorkStage::transcribing;
    case PipelineRun::translation:
        return WorkStage::translating;
    case PipelineRun::tts:
        return WorkStage::tts;
    }
    return WorkStage::idle;
}

bool ReaderModel::isRunActive(PipelineRun run) const
{
    switch (run) {
    case PipelineRun::transcription:
        return m_isTranscribing;
    case PipelineRun::translation:
        return m_isTranslating;
    case PipelineRun::tts:
        return m_isTTSRunning;
    }
    return false;
}

void ReaderModel::setBusy(PipelineRun run, bool busy)
{
    switch (run) {
    case PipelineRun::transcription:
        setIsTranscribing(busy);
        break;
    case PipelineRun::translation:
        setIsTranslating(busy);
        break;
    case PipelineRun::tts:
        setIsTTSRunning(busy);
        break;
    }
}

void ReaderModel::refuseStart(const QString &message)
{
    setErrorMessage(message);
}

bool ReaderModel::beginRun(PipelineRun run, const QString &firstStatus, const std::function<void()> &resetOutput)
{
    if (isRunActive(run)) {
        setStatusLine(readertext::runAlreadyActive(run, m_uiLanguage));
        return false;
    }
    setErrorMessage(QString());
    setCancelRequested(run, false);
    setStage(stageOf(run));
    setBusy(run, true);
    if (resetOutput)
        resetOutput();
    setStatusLine(firstStatus);
    return true;
}

void ReaderModel::throwIfCancelled(PipelineRun run) const
{
    if (isCancelRequested(run))
        throw DomainError(DomainError::appDomain, -999, readertext::cancelledDescription(run));
}

void ReaderModel::failRun(PipelineRun run, const std::exception_ptr &error, const QString &failedStatus)
{
    if (run != PipelineRun::tts)
        setStage(WorkStage::idle);
    setErrorMessage(readertext::errorPrefix(run) + readertext::describe(error));
    setStatusLine(failedStatus);
    endRun(run);
}

void ReaderModel::endRun(PipelineRun run)
{
    if (m_stage == stageOf(run))
        setStage(WorkStage::idle);
    setBusy(run, false);
}

void ReaderModel::runWhenIdle(PipelineRun run, std::function<void()> action)
{
    if (!action)
        return;
    if (!isRunActive(run)) {
        action();
        return;
    }
    // One-shot: the connection removes itself on the first drop of the busy flag.
    auto connection = std::make_shared<QMetaObject::Connection>();
    auto handler = [this, run, connection, action = std::move(action)] {
        if (isRunActive(run))
            return;
        QObject::disconnect(*connection);
        action();
    };
    switch (run) {
    case PipelineRun::transcription:
        *connection = connect(this, &ReaderModel::isTranscribingChanged, this, handler);
        break;
    case PipelineRun::translation:
        *connection = connect(this, &ReaderModel::isTranslatingChanged, this, handler);
        break;
    case PipelineRun::tts:
        *connection = connect(this, &ReaderModel::isTTSRunningChanged, this, handler);
        break;
    }
}

// --- Canonical text blocks --------------------------------------------------------------------

void ReaderModel::rebuildCanonicalBlocks(const QString &text)
{
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    normalized.replace(QLatin1Char('\t'), QLatin1Char(' '));

    const QStringList pieces = blockTexts(normalized);
    QList<TextBlock> blocks;
    blocks.reserve(pieces.size());
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        TextBlock block;
        block.id = int(i);
        block.sourceText = pieces.at(i);
        block.legalReferences = m_legalReferenceEngine.detectReferences(block.sourceText);
        blocks.append(std::move(block));
    }
    m_canonicalBlocksSourceText = text;
    m_canonicalBlocksLegalMode = m_legalModeEnabled;
    setCanonicalBlocks(std::move(blocks));
    refreshLegalMapping();
}

void ReaderModel::refreshLegalMapping()
{
    QList<QList<LegalReference>> perBlock;
    perBlock.reserve(m_canonicalBlocks.size());
    for (const TextBlock &block : std::as_const(m_canonicalBlocks))
        perBlock.append(block.legalReferences);
    const LegalReferenceMappingEngine::BuildResult result =
        m_legalMappingEngine.buildMapping(perBlock, m_legalSourceJurisdiction, {m_legalTargetJurisdiction});
    assign(m_legalReferenceAggregates, result.aggregates, &ReaderModel::legalReferenceAggregatesChanged);
    assign(m_legalReferenceMapping, result.mapping, &ReaderModel::legalReferenceMappingChanged);
}

QStringList ReaderModel::blockTexts(const QString &text) const
{
    const QString trimmed = text::trimmed(text);
    if (trimmed.isEmpty())
        return {};
    if (m_legalModeEnabled)
        return splitIntoBlocks(trimmed, legalBlockLength, legalBlockOverlap);
    return splitIntoBlocks(trimmed, generalBlockLength, 0);
}

bool ReaderModel::canonicalBlocksMatch(const QString &text) const
{
    // Legal mode cuts other blocks, so blocks of the other mode do not match either.
    return !m_canonicalBlocks.isEmpty() && m_canonicalBlocksSourceText == text
        && m_canonicalBlocksLegalMode == m_legalModeEnabled;
}

void ReaderModel::ensureCanonicalBlocks(const QString &text)
{
    if (!canonicalBlocksMatch(text))
        rebuildCanonicalBlocks(text);
}

void ReaderModel::clearCanonicalBlocks()
{
    m_canonicalBlocksSourceText.clear();
    if (!m_canonicalBlocks.isEmpty())
        setCanonicalBlocks({});
    assign(m_legalReferenceAggregates, QList<LegalReferenceAggregate>(), &ReaderModel::legalReferenceAggregatesChanged);
    assign(m_legalReferenceMapping, QList<LegalReferenceMappingItem>(), &ReaderModel::legalReferenceMappingChanged);
}

void ReaderModel::setCanonicalBlocks(QList<TextBlock> blocks)
{
    m_canonicalBlocks = std::move(blocks);
    Q_EMIT canonicalBlocksChanged();
}

void ReaderModel::setBlockTranslation(qsizetype index, const QString &translation)
{
    if (index < 0 || index >= m_canonicalBlocks.size())
        return;
    m_canonicalBlocks[index].translatedText = translation;
    Q_EMIT canonicalBlocksChanged();
}

void ReaderModel::setBlockSpoken(qsizetype index, bool spoken)
{
    if (index < 0 || index >= m_canonicalBlocks.size() || m_canonicalBlocks.at(index).ttsDone == spoken)
        return;
    m_canonicalBlocks[index].ttsDone = spoken;
    Q_EMIT canonicalBlocksChanged();
}

}  // namespace pvx
