#pragma once

#include "reader/ReaderRun.h"

#include <QPointer>
#include <QString>

#include <QCoro/QCoroTask>

namespace pvx {

class TranslationRun;

// The transcription of the selected audio file. While it works the stage is transcribing and
// isTranscribing is up; its errors read "Transcribe error: " and the description.
//
// The run measures the audio, cuts it into chunks of transcribeChunkSeconds in the shared chunk
// folder, and sends the chunks strictly one after another. Every chunk after the first carries the
// last five words of the latest chunk that returned text as its prompt; words the service repeats
// at the start of a chunk are removed (stitchTranscript). transcribedText and inputText hold the
// transcript so far after every chunk; a failure keeps what the finished chunks gave.
//
// Under the automatic pipeline with translation on it starts a translation of the transcript so
// far half-way (without hand-offs, and not when the half point is the last chunk), and once done
// the translation of the whole transcript, which waits for a translation that is still going.
// A second start while a transcription runs is refused: its split would empty the chunk folder
// under the first run.
class TranscriptionRun : public ReaderRun
{
    Q_OBJECT

public:
    static const Descriptor kind;

    // The words of the previous chunk compared at a seam, and the words sent as prompt.
    static constexpr int seamWindow = 30;
    static constexpr int promptWords = 5;

    // Without a translation run the translation starts are left out.
    explicit TranscriptionRun(ReaderModel &model, QObject *parent = nullptr);
    TranscriptionRun(ReaderModel &model, TranslationRun &translation, QObject *parent = nullptr);

    // Checks the selected audio and starts the run. Refused while a transcription is active.
    void startTranscription();

    // The run over the audio file at `audioPath`. Never throws: every failure ends in errorMessage.
    // Started only by startTranscription.
    QCoro::Task<void> runTranscription(QString audioPath);

    // The end step: the stage returns to idle unless a translation took it over, and
    // isTranscribing drops.
    void endTranscriptionRun();

    // One status update of the split: `done` of `expected` chunks exported. Ignored once the run
    // has moved past its split.
    void showSplitProgress(qint64 done, qint64 expected);

    // The chunk after which the half-way translation starts, or 0 when there is none (one chunk:
    // the half point would be the last chunk, whose translation the final start makes).
    static qint64 halfPoint(qint64 chunks);

private:
    QCoro::Task<void> transcribeChunks(QString audioPath);
    void complete(qint64 chunks);

    QPointer<TranslationRun> m_translation;
    bool m_splitting = false;
};

}  // namespace pvx
