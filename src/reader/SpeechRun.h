#pragma once

#include "reader/ReaderRun.h"

#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

namespace pvx {

class Clock;

// The text-to-speech run over the canonical blocks. While it works the stage is tts and
// isTTSRunning is up; its errors read "TTS error: " and the description. A failure leaves a
// stage that another operation set meanwhile.
//
// It speaks every block's translation, or its source text where it has none (when no block is
// translated the blocks are first rebuilt from workingText). Each run writes into a folder of its
// own, ParlavoxTTS/tts-<local yyyyMMdd-HHmmss>-<UUID> in the private work folder: the client's
// answers as tts_part_%03d.mp3 (numbered from 0), their M4A conversions as tts_part_%03d.m4a and
// all M4A parts joined into tts_combined.m4a (a copy when there is one part). The lastTTS
// properties of the model describe the latest run that got as far as creating its folder; the
// combined file is published only when the run succeeded. Nothing is played and nothing is
// removed.
class SpeechRun : public ReaderRun
{
    Q_OBJECT

public:
    static const Descriptor kind;

    // One piece of speech: the position of its block in canonicalBlocks (not the block's id), or
    // of its piece of a given text, and the trimmed text to speak.
    struct Part
    {
        qsizetype position = 0;
        QString text;
    };

    // The folder in the work folder that holds one folder per run.
    static inline const QString parentFolderName = QStringLiteral("ParlavoxTTS");
    static inline const QString combinedFileName = QStringLiteral("tts_combined.m4a");

    // `clock` gives the local time of the run folders' names.
    explicit SpeechRun(ReaderModel &model, QObject *parent = nullptr);
    SpeechRun(ReaderModel &model, const Clock &clock, QObject *parent = nullptr);

    // Chooses the texts to speak and starts the run. Refused while a speech run is active.
    void startTTS();

    // Speaks exactly `text`, cut into parts as the canonical blocks would cut it (blockTexts), into
    // the same files and with the same texts as startTTS. The canonical blocks and their spoken
    // marks stay as they are, so a choice of text never replaces the document or its
    // translations. Refused while a speech run is active, and when the text has nothing to speak.
    void startTTSOfText(const QString &text);

    // The run over the n parts. Parts found in block generation `generation` mark their blocks as
    // spoken while the blocks are still that generation; parts of a given text (no generation)
    // mark nothing. Started only by startTTS and startTTSOfText.
    QCoro::Task<void> runTTS(qsizetype n, QList<Part> parts, std::optional<quint64> generation);

    // Closes every run, successful or not: the stage returns to idle only while it still shows
    // tts, and the busy flag drops.
    void endTTSRun();

    // The local time of `clock` as "yyyyMMdd-HHmmss", with C-locale digits.
    static QString ttsSessionTimestamp(const Clock &clock);

    // The parts of the current blocks: per block in order its trimmed translation when it has
    // one, else its trimmed source text; blank ones are left out.
    static QList<Part> partsOf(const QList<ReaderModel::TextBlock> &blocks);

private:
    const Clock &m_clock;
};

}  // namespace pvx
