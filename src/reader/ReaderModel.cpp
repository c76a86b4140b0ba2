/*
 * Keeps the observable state consistent when one change must bring others with it: language and
 * stored default, queue and track model, blocks and citation lists. A text becomes blocks by
 * normalising, cutting and detecting citations per block; the citations of all blocks then feed
 * the aggregates and the mapping. The source text, the legal mode and a generation counter are
 * stored beside the blocks, so callers can tell whether the blocks still belong to their text.
 */
#include "reader/ReaderModel.h"

#include "common/RawEnum.h"
#include "common/Settings.h"
#include "common/Text.h"
#include "documents/BlockSplitter.h"
#include "localization/UIStr.h"

#include <array>

namespace pvx {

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

// Both conversions read workStageTable, so a new stage needs its name at the same position there:
// transcribing is the fourth case and the fourth entry.
QString ReaderModel::toRaw(WorkStage stage)
{
    return rawenum::toRaw(workStageTable, stage);
}

std::optional<ReaderModel::WorkStage> ReaderModel::workStageFromRaw(QStringView raw)
{
    return rawenum::fromRaw<WorkStage>(workStageTable, raw);
}

ReaderModel::ReaderModel(UserDefaults &defaults, QObject *parent) : QObject(parent), m_defaults(defaults)
{
    // Assigned directly rather than through applyUiLanguage, so construction neither writes the
    // default nor emits a signal.
    m_uiLanguage = AppLanguage::fromCodeOrHungarian(Settings::value(m_defaults, Settings::uiLanguage));
    // Other screens (settings, the pipeline card) write the default directly; follow them without
    // writing back, so an unknown stored code is left as it is.
    connect(&m_defaults, &UserDefaults::changed, this, [this](const QString &key) {
        if (key == Settings::uiLanguage.key)
            applyUiLanguage(AppLanguage::fromCodeOrHungarian(Settings::value(m_defaults, Settings::uiLanguage)), false);
    });
    connect(this, &ReaderModel::playerQueueIndexChanged, this,
            [this] { m_trackQueueModel.setCurrentRow(m_playerQueueIndex); });
}

ReaderModel::~ReaderModel() = default;

void ReaderModel::setUiLanguage(pvx::AppLanguage value)
{
    applyUiLanguage(value, true);
}

void ReaderModel::applyUiLanguage(AppLanguage language, bool writeDefault)
{
    // If this write is reported back through changed at once, the nested call assigns the language
    // and the assignment below finds nothing new, so uiLanguageChanged still goes out once.
    if (writeDefault && Settings::value(m_defaults, Settings::uiLanguage) != language.code())
        Settings::setValue(m_defaults, Settings::uiLanguage, language.code());
    if (property::assign(m_uiLanguage, language))
        Q_EMIT uiLanguageChanged();
}

// The two legal hand-offs exclude each other: switching one on switches the other off; switching
// one off leaves the other alone.
void ReaderModel::setPipelineTranscribeToLegalEnabled(bool value)
{
    if (property::assign(m_pipelineTranscribeToLegalEnabled, value))
        Q_EMIT pipelineTranscribeToLegalEnabledChanged();
    // The mutual calls end after one step: the other setter is called with false, so its own check
    // fails and it does not call back.
    if (m_pipelineTranscribeToLegalEnabled)
        setPipelineWorkingToLegalEnabled(false);
}

void ReaderModel::setPipelineWorkingToLegalEnabled(bool value)
{
    if (property::assign(m_pipelineWorkingToLegalEnabled, value))
        Q_EMIT pipelineWorkingToLegalEnabledChanged();
    if (m_pipelineWorkingToLegalEnabled)
        setPipelineTranscribeToLegalEnabled(false);
}

// --- Stopping ---------------------------------------------------------------------------------

void ReaderModel::stopAll()
{
    // The slots of a ReaderRun run inside this emit, so its cancel flag is already up when the
    // stage and the player state are reset.
    Q_EMIT stopRequested();
    resetPlayerState();
    // A dictation is the dictaphone's own: the recorder keeps running, so its stage stays until the
    // dictaphone stops and clears it.
    if (m_stage != WorkStage::dictating)
        setStage(WorkStage::idle);
    // Written last, so it replaces any status the slots wrote while stopping.
    setStatusLine(UIStr::stopped(m_uiLanguage));
}

void ReaderModel::setPlayerQueue(const QList<QUrl> &urls)
{
    m_playerQueueURLs = urls;
    m_trackQueueModel.setItems(urls);
    // The count goes last, so its slots already find the new list. Replacing three tracks by three
    // others sends no count signal; only the track model shows that change.
    setPlayerQueueCount(int(urls.size()));
}

void ReaderModel::resetPlayerState()
{
    setIsPlayerPlaying(false);
    setPlayerCurrentTime(0);
    setPlayerDuration(0);
    m_playerQueueURLs.clear();
    m_trackQueueModel.setItems({});
    setPlayerQueueIndex(0);
    setPlayerQueueCount(0);
}

// --- Canonical text blocks --------------------------------------------------------------------

void ReaderModel::rebuildCanonicalBlocks(const QString &text)
{
    QString normalized = text;
    // Pairs go before single carriage returns; otherwise "a\r\nb" would become "a\n\nb" and gain
    // an empty line.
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
    // The text is kept as passed in, not normalised, because canonicalBlocksMatch compares it with
    // the caller's text. A text with tabs would otherwise never match and would be rebuilt on
    // every ensureCanonicalBlocks.
    m_canonicalBlocksSourceText = text;
    m_canonicalBlocksLegalMode = m_legalModeEnabled;
    // Source, mode and generation are all updated before the blocks are published, so slots of
    // canonicalBlocksChanged see values that fit the new blocks.
    ++m_canonicalBlocksGeneration;
    setCanonicalBlocks(blocks);
    refreshLegalMapping();
}

void ReaderModel::refreshLegalMapping()
{
    QList<QList<LegalReference>> perBlock;
    perBlock.reserve(m_canonicalBlocks.size());
    // A block without citations adds an empty list, so positions here stay equal to block ids.
    for (const TextBlock &block : std::as_const(m_canonicalBlocks))
        perBlock.append(block.legalReferences);
    const LegalReferenceMappingEngine::BuildResult result =
        m_legalMappingEngine.buildMapping(perBlock, m_legalSourceJurisdiction, {m_legalTargetJurisdiction});
    setLegalReferenceAggregates(result.aggregates);
    setLegalReferenceMapping(result.mapping);
}

QStringList ReaderModel::blockTexts(const QString &text) const
{
    // A blank text yields no pieces, so a rebuild from it leaves no blocks and
    // canonicalBlocksMatch stays false even for that same text.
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
    // Switching the legal mode also forces a rebuild of an unchanged text, which drops the
    // translations and spoken marks of the old blocks.
    if (!canonicalBlocksMatch(text))
        rebuildCanonicalBlocks(text);
}

void ReaderModel::clearCanonicalBlocks()
{
    m_canonicalBlocksSourceText.clear();
    // Counted even when there were no blocks, so a run that started earlier still notices the
    // clear.
    ++m_canonicalBlocksGeneration;
    if (!m_canonicalBlocks.isEmpty())
        setCanonicalBlocks({});
    setLegalReferenceAggregates({});
    setLegalReferenceMapping({});
}

void ReaderModel::setBlockTranslation(qsizetype index, const QString &translation)
{
    // This guards the range only: after a rebuild, index 2 may be a block of another text, so
    // callers that waited compare canonicalBlocksGeneration first.
    if (index < 0 || index >= m_canonicalBlocks.size())
        return;
    m_canonicalBlocks[index].translatedText = translation;
    // The element is changed in place, past setCanonicalBlocks, so the signal has to be sent by
    // hand.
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

#include "moc_ReaderModel.cpp"
