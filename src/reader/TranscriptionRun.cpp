#include "reader/TranscriptionRun.h"

#include "common/StartTask.h"
#include "common/Text.h"
#include "localization/UIStr.h"
#include "reader/KWAudioSegmenter.h"
#include "reader/TranscriptStitching.h"
#include "reader/TranslationRun.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <coroutine>
#include <optional>

namespace pvx {

namespace {

// Resumes the awaiting coroutine in a later turn of the main thread's event loop, after the tasks
// posted before it (the split's progress updates).
struct NextMainThreadTurn
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const
    {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
    }
    void await_resume() const noexcept {}
};

// A whole number for a status text; a length from a broken header never overflows the conversion.
qint64 roundedUp(double value)
{
    const double up = std::ceil(value);
    return up < 9.0e18 ? qint64(up) : qint64(9.0e18);
}

}  // namespace

const ReaderRun::Descriptor TranscriptionRun::kind{
    .stage = ReaderModel::WorkStage::transcribing,
    .isBusy = &ReaderModel::isTranscribing,
    .setBusy = &ReaderModel::setIsTranscribing,
    .busyChanged = &ReaderModel::isTranscribingChanged,
    .alreadyRunningText = &UIStr::transcriptionAlreadyRunning,
    .errorPrefix = u"Transcribe error: ",
    .cancelledDescription = u"Transcribe cancelled.",
    .failureReturnsToIdle = true,
    .process = WatchedProcess::transcribe,
};

TranscriptionRun::TranscriptionRun(ReaderModel &model, QObject *parent) : ReaderRun(model, kind, parent) {}

TranscriptionRun::TranscriptionRun(ReaderModel &model, TranslationRun &translation, QObject *parent)
    : ReaderRun(model, kind, parent), m_translation(&translation)
{}

qint64 TranscriptionRun::halfPoint(qint64 chunks)
{
    const qint64 half = chunks / 2;
    return half >= 1 && half < chunks ? half : 0;
}

void TranscriptionRun::startTranscription()
{
    // Before the audio check: a refused start changes nothing but the status line.
    if (refuseWhileActive())
        return;
    ReaderModel &m = model();
    const QUrl url = m.selectedAudioURL();
    if (url.isEmpty()) {
        refuseStart(QStringLiteral("No audio selected."));
        return;
    }
    if (!beginRun(UIStr::transcribePreparing(m.uiLanguage()), [&m] { m.setTranscribedText(QString()); }))
        return;
    const QString audioPath = url.isLocalFile() ? url.toLocalFile() : url.toString();
    startTask([self = QPointer<TranscriptionRun>(this), audioPath]() -> QCoro::Task<void> {
        if (!self)
            co_return;
        QCoro::Task<void> running = self->runTranscription(audioPath);
        co_await std::move(running);
    });
}

QCoro::Task<void> TranscriptionRun::runTranscription(QString audioPath)
{
    const QPointer<TranscriptionRun> self(this);
    std::exception_ptr failure;
    try {
        QCoro::Task<void> transcribing = transcribeChunks(audioPath);
        co_await std::move(transcribing);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    m_splitting = false;
    if (failure) {
        // No blocks, no translation and no hand-off after a failure; the finished chunks' text stays.
        failRun(failure, UIStr::transcribeFailed(model().uiLanguage()));
    }
}

QCoro::Task<void> TranscriptionRun::transcribeChunks(QString audioPath)
{
    const QPointer<TranscriptionRun> self(this);
    ReaderModel &m = model();
    m.setStatusLine(UIStr::transcribeReadingDuration(m.uiLanguage()));

    QCoro::Task<double> measuring = loadAudioDuration(audioPath);
    const double duration = co_await std::move(measuring);
    if (!self)
        co_return;
    if (!(duration > 0))
        throw invalidAudioDurationError();

    // The segmenter cuts chunks of at least one second; the expected count says the same.
    const double chunkSeconds = std::max(m.transcribeChunkSeconds(), 1.0);
    m.setStatusLine(
        UIStr::transcribeDurationKnown(m.uiLanguage(), roundedUp(duration / 60.0), roundedUp(duration / chunkSeconds)));

    // The segmenter may report from a worker thread; each report becomes a main-thread task that
    // finds the run gone when it was destroyed meanwhile.
    const QPointer<TranscriptionRun> progressTarget(this);
    m_splitting = true;
    QCoro::Task<QStringList> splitting =
        KWAudioSegmenter::split(audioPath, chunkSeconds, [progressTarget](qint64 done, qint64 total) {
            startTask([progressTarget, done, total]() -> QCoro::Task<void> {
                if (progressTarget)
                    progressTarget->showSplitProgress(done, total);
                co_return;
            });
        });
    const QStringList exported = co_await std::move(splitting);
    if (!self)
        co_return;
    // Lets the progress updates posted during the split show before the next status.
    co_await NextMainThreadTurn{};
    if (!self)
        co_return;
    m_splitting = false;

    QStringList chunks;
    for (const QString &chunk : exported) {
        if (QFileInfo(chunk).isFile())
            chunks.append(chunk);
    }
    if (chunks.isEmpty())
        throw noAudioChunksError();
    const qint64 n = chunks.size();
    m.setStatusLine(UIStr::transcribeSplitDone(m.uiLanguage(), n));

    std::optional<QString> language;
    if (const QString code = m.transcribeLanguage().code(); code != QStringLiteral("auto"))
        language = code;

    // The earlier text and its blocks go together: from here on the transcript replaces both.
    m.setTranscribedText(QString());
    m.setInputText(QString());
    m.clearCanonicalBlocks();
    QStringList pieces;
    pieces.reserve(n);
    QString previousChunkText;
    std::optional<QString> prompt;

    const qint64 half = halfPoint(n);
    for (qint64 k = 1; k <= n; ++k) {
        throwIfCancelled();
        m.setStatusLine(UIStr::transcribeChunkInProgress(m.uiLanguage(), k, n, (k - 1) * 100 / n));

        QCoro::Task<QString> sending = m.transcriptionService().transcribe(chunks.at(k - 1), language, prompt);
        const QString answer = co_await std::move(sending);
        if (!self)
            co_return;

        const QString t = text::trimmed(answer);
        if (!t.isEmpty()) {
            const QString piece =
                text::trimmed(previousChunkText.isEmpty() ? t : stitchTranscript(t, previousChunkText, seamWindow));
            if (!piece.isEmpty())
                pieces.append(piece);
            const QString transcript = pieces.join(QLatin1Char(' '));
            m.setTranscribedText(transcript);
            m.setInputText(transcript);
            prompt = lastWords(t, promptWords);
            previousChunkText = t;
        }
        m.setStatusLine(UIStr::transcribeChunkDone(m.uiLanguage(), k, n, k * 100 / n));

        // The half-way translation covers the transcript so far; it speaks nothing and hands nothing
        // to the legal side, since the final translation does both for the whole transcript.
        if (k == half && m.autoPipelineEnabled() && m.pipelineTranslateEnabled() && !m.isTranslating() && m_translation)
            m_translation->startTranslation(false);
    }
    complete(n);
}

void TranscriptionRun::complete(qint64 chunks)
{
    ReaderModel &m = model();
    m.setStage(ReaderModel::WorkStage::idle);
    m.setStatusLine(UIStr::transcribeDone(m.uiLanguage(), chunks, text::length(m.inputText())));

    const QString full = text::trimmed(m.inputText());
    if (!full.isEmpty()) {
        m.rebuildCanonicalBlocks(full);
        if (text::trimmed(m.workingText()).isEmpty())
            m.setWorkingText(full);
    }
    if (m.autoPipelineEnabled() && m.pipelineTranslateEnabled() && m_translation) {
        // A translation still going (the half-way one or the user's) is not interrupted: the whole
        // transcript is translated once it has ended.
        TranslationRun *translation = m_translation.data();
        translation->runWhenIdle([translation] { translation->startTranslation(); });
    }
    if (m.autoPipelineEnabled() && m.pipelineTranscribeToLegalEnabled()) {
        m.setPendingLegalText(full);
        m.setPendingLegalTextSource(QStringLiteral("transcribed"));
    }
    endTranscriptionRun();
}

void TranscriptionRun::endTranscriptionRun()
{
    endRun();
}

void TranscriptionRun::showSplitProgress(qint64 done, qint64 expected)
{
    if (!m_splitting || !isActive())
        return;
    model().setStatusLine(UIStr::transcribeSplitProgress(model().uiLanguage(), done, expected));
}

}  // namespace pvx

#include "moc_TranscriptionRun.cpp"
