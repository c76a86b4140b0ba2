#include "ReaderRunFixture.h"
#include "platform/MediaSynth.h"
#include "platform/MediaTools.h"
#include "reader/ReaderIntake.h"
#include "reader/ReaderPipeline.h"
#include "reader/SpeechRun.h"
#include "reader/TranslationRun.h"
#include "support/AwaitTask.h"
#include "support/FakeAudioPlayback.h"
#include "support/TestMain.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

#include <cmath>
#include <functional>
#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_ReaderPipelineEndToEnd {

using namespace pvx;
using pvx::test::chatAnswer;
using pvx::test::FakeBackend;
using pvx::test::requestedText;
using pvx::test::spokenText;
using pvx::test::translatePath;
using pvx::test::ttsPath;
using Reply = FakeBackend::Reply;

namespace {

const QString transcribePath = QStringLiteral("/api/transcribe");
const int runTimeoutMs = 180000;
const QString currentBlockHeader = QStringLiteral("TEXT TO TRANSLATE (current block):\n");
const QString translationMark = QStringLiteral("[EN] ");

// The words of a chunk's transcript: numbered sentences, so that no run of three words repeats
// anywhere except at the seams the test puts there.
QString sentences(int chunk, int count)
{
    QStringList list;
    for (int s = 1; s <= count; ++s)
        list << QStringLiteral("Chunk %1 line %2 records that witness %1-%2 confirmed the signed contract terms.")
                    .arg(chunk)
                    .arg(s);
    return list.join(QLatin1Char(' '));
}

QStringList wordsOf(const QString &text)
{
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QString lastWords(const QString &text, int n)
{
    return wordsOf(text).mid(wordsOf(text).size() - n).join(QLatin1Char(' '));
}

// The block a translation request asks for: the part after the context, or all of it.
QString currentBlock(const QString &request)
{
    const qsizetype at = request.indexOf(currentBlockHeader);
    return at < 0 ? request : request.mid(at + currentBlockHeader.size());
}

QStringList translatedBlocks(const FakeBackend &backend)
{
    QStringList list;
    for (const FakeBackend::Request &request : backend.requests(translatePath))
        list << currentBlock(requestedText(request));
    return list;
}

QStringList spoken(const FakeBackend &backend)
{
    QStringList list;
    for (const FakeBackend::Request &request : backend.requests(ttsPath))
        list << spokenText(request);
    return list;
}

QStringList fileNames(const QList<QUrl> &urls)
{
    QStringList names;
    for (const QUrl &url : urls)
        names << QFileInfo(url.toLocalFile()).fileName();
    return names;
}

}  // namespace

// The reading pipeline from one audio import to the combined speech file: the real model, runs,
// segmenter and FFmpeg conversions, with the loopback backend transcribing each chunk, translating
// each block with a marked echo and answering each speech request with a generated MP3.
class TestReaderPipelineEndToEnd : public QObject
{
    Q_OBJECT

private:
    test::ReaderRunFixture f;
    test::FakeAudioPlaybackFactory m_players;
    std::unique_ptr<ReaderPipeline> m_pipeline;
    QString m_audio;
    // The transcripts of the three chunks as the backend sends them: chunk 2 repeats the last six
    // words of chunk 1 and chunk 3 the last four words of chunk 2, as overlapping chunks do.
    QStringList m_chunkTexts;

    ReaderModel &model() { return *f.model; }

    // Spins the event loop until `done` holds, woken by the model's busy, stage and status
    // signals; false when it does not hold within the run time-out.
    bool waitFor(const std::function<bool()> &done)
    {
        if (done())
            return true;
        QEventLoop loop;
        const auto check = [&] {
            if (done())
                loop.quit();
        };
        QList<QMetaObject::Connection> connections{
            connect(&model(), &ReaderModel::isTranscribingChanged, &loop, check, Qt::QueuedConnection),
            connect(&model(), &ReaderModel::isTranslatingChanged, &loop, check, Qt::QueuedConnection),
            connect(&model(), &ReaderModel::isTTSRunningChanged, &loop, check, Qt::QueuedConnection),
            connect(&model(), &ReaderModel::stageChanged, &loop, check, Qt::QueuedConnection),
            connect(&model(), &ReaderModel::statusLineChanged, &loop, check, Qt::QueuedConnection),
        };
        QTimer::singleShot(runTimeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
        for (const QMetaObject::Connection &connection : connections)
            disconnect(connection);
        return done();
    }

    bool allIdle() { return !model().isTranscribing() && !model().isTranslating() && !model().isTTSRunning(); }

    QString stitchedTranscript() const
    {
        const QString second = wordsOf(m_chunkTexts.at(1)).mid(6).join(QLatin1Char(' '));
        const QString third = wordsOf(m_chunkTexts.at(2)).mid(4).join(QLatin1Char(' '));
        return m_chunkTexts.at(0) + QLatin1Char(' ') + second + QLatin1Char(' ') + third;
    }

    // Imports the generated recording with the automatic pipeline and every step on, and waits
    // until the transcription has started from it.
    void importWithTheAutomaticPipeline()
    {
        model().setAutoPipelineEnabled(true);
        model().setPipelineMediaImportAutoTranscribe(true);
        model().setPipelineTranslateEnabled(true);
        model().setPipelineTTSEnabled(true);
        QVERIFY(test::awaitTask(m_pipeline->intake().importAudio(QUrl::fromLocalFile(m_audio))));
        QVERIFY(model().isTranscribing());
    }

    // The combined file of the last speech run holds its parts one after another.
    void checkCombinedFile(int parts)
    {
        const QList<QUrl> mp3 = model().lastTTSMP3Parts();
        const QList<QUrl> m4a = model().lastTTSM4AParts();
        QStringList expectedMp3;
        QStringList expectedM4a;
        for (int k = 0; k < parts; ++k) {
            expectedMp3 << QStringLiteral("tts_part_%1.mp3").arg(k, 3, 10, QLatin1Char('0'));
            expectedM4a << QStringLiteral("tts_part_%1.m4a").arg(k, 3, 10, QLatin1Char('0'));
        }
        QCOMPARE(fileNames(mp3), expectedMp3);
        QCOMPARE(fileNames(m4a), expectedM4a);
        const QString folder = model().lastTTSSessionFolder().toLocalFile();
        QVERIFY(QFileInfo(folder).fileName().startsWith(QStringLiteral("tts-")));
        QCOMPARE(QFileInfo(folder).dir().dirName(), SpeechRun::parentFolderName);
        for (const QUrl &part : mp3 + m4a) {
            QCOMPARE(QFileInfo(part.toLocalFile()).absolutePath(), QDir(folder).absolutePath());
            QVERIFY(QFileInfo(part.toLocalFile()).size() > 0);
        }
        const QString combined = model().lastTTSCombinedM4A().toLocalFile();
        QCOMPARE(QFileInfo(combined).fileName(), SpeechRun::combinedFileName);
        double sum = 0;
        for (const QUrl &part : m4a)
            sum += MediaTools::probe(part.toLocalFile()).duration;
        const MediaInfo joined = MediaTools::probe(combined);
        QCOMPARE(joined.audioCodec, QStringLiteral("aac"));
        QVERIFY2(std::abs(joined.duration - sum) <= 1024.0 / joined.sampleRate,
                 qPrintable(QStringLiteral("%1 s joined from parts of %2 s").arg(joined.duration).arg(sum)));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(f.setUp(QStringLiteral("tst_ReaderPipelineEndToEnd")));
        // Three chunks of 120, 120 and 10 seconds at the default chunk length.
        m_audio = f.path(QStringLiteral("hearing.m4a"));
        MediaSynth::Tone speech;
        speech.seconds = 250;
        speech.sampleRate = 16000;
        speech.shape = MediaSynth::Shape::speechLike;
        MediaSynth::writeAudio(m_audio, speech);

        // About 1300 characters a chunk: the whole transcript makes three blocks in general mode.
        const QString first = sentences(1, 16);
        const QString second = lastWords(first, 6) + QLatin1Char(' ') + sentences(2, 16);
        const QString third = lastWords(second, 4) + QLatin1Char(' ') + sentences(3, 16);
        m_chunkTexts = QStringList{first, second, third};
    }

    void init()
    {
        m_pipeline.reset();
        f.reset(QStringLiteral("en"));
        m_pipeline = std::make_unique<ReaderPipeline>(model(), m_players.factory());
        // Each chunk's transcript; the second comes only after a second, so the half-way
        // translation of the first chunk is over before the transcript grows.
        f.onRequest = [this](const FakeBackend::Request &request) {
            if (request.path != transcribePath)
                return;
            const int k = f.backend.requestCount(transcribePath);
            Reply reply = Reply::json(QJsonObject{{"text", m_chunkTexts.value(k - 1)}});
            if (k == 2)
                reply.delayMs = 1000;
            f.backend.enqueueReply(transcribePath, reply);
        };
        f.translator = [](int, const QString &text) { return chatAnswer(translationMark + currentBlock(text)); };
    }

    void cleanupTestCase() { m_pipeline.reset(); }

    void fromImportToCombinedSpeech()
    {
        importWithTheAutomaticPipeline();
        QVERIFY(waitFor([this] { return allIdle() && !model().lastTTSCombinedM4A().isEmpty(); }));
        QCOMPARE(model().errorMessage(), QString());

        // Three chunks, the first without a prompt, then the last five words of the chunk before.
        const QList<FakeBackend::Request> chunks = f.backend.requests(transcribePath);
        QCOMPARE(chunks.size(), 3);
        QStringList prompts;
        for (const FakeBackend::Request &chunk : chunks)
            prompts << chunk.json().value("prompt").toString(QStringLiteral("<none>"));
        QCOMPARE(prompts,
                 (QStringList{QStringLiteral("<none>"), lastWords(m_chunkTexts.at(0), 5),
                              lastWords(m_chunkTexts.at(1), 5)}));

        // The seams are gone from the transcript.
        const QString transcript = stitchedTranscript();
        QCOMPARE(model().transcribedText(), transcript);
        QCOMPARE(model().inputText(), transcript);

        // The half-way translation of chunk 1, then every block of the whole transcript once.
        const QList<ReaderModel::TextBlock> blocks = model().canonicalBlocks();
        QCOMPARE(blocks.size(), 3);
        QStringList expectedRequests{m_chunkTexts.at(0)};
        QStringList translations;
        for (const ReaderModel::TextBlock &block : blocks) {
            expectedRequests << block.sourceText;
            translations << translationMark + block.sourceText;
            QCOMPARE(block.translatedText, std::optional<QString>(translationMark + block.sourceText));
            QVERIFY(block.ttsDone);
        }
        QCOMPARE(translatedBlocks(f.backend), expectedRequests);
        QCOMPARE(
            wordsOf(QStringList{blocks.at(0).sourceText, blocks.at(1).sourceText, blocks.at(2).sourceText}.join(' ')),
            wordsOf(transcript));
        QCOMPARE(model().outputText(), translations.join(QStringLiteral("\n\n")));
        QCOMPARE(model().workingText(), model().outputText());

        // One speech run over the three translations.
        QCOMPARE(spoken(f.backend), translations);
        checkCombinedFile(3);
        QCOMPARE(model().statusLine(), QStringLiteral("TTS done — 3 part(s) + combined m4a ready."));
    }

    // A stop during block 2 of the whole translation, a new start for the rest; a stop during
    // speech part 2, a new start that speaks everything into one complete file.
    void stopAndResume()
    {
        f.onRequest = [this, transcriber = f.onRequest](const FakeBackend::Request &request) {
            transcriber(request);
            // Request 1 is the half-way translation, 2 and 3 blocks 1 and 2 of the whole text.
            if (request.path == translatePath && f.backend.requestCount(translatePath) == 3)
                model().stopAll();
        };
        importWithTheAutomaticPipeline();
        QVERIFY(waitFor([this] { return allIdle() && !model().errorMessage().isEmpty(); }));

        QCOMPARE(model().errorMessage(), QStringLiteral("Translate error: Translate cancelled."));
        QCOMPARE(f.backend.requestCount(translatePath), 3);
        QCOMPARE(f.backend.requestCount(ttsPath), 0);
        const QList<ReaderModel::TextBlock> blocks = model().canonicalBlocks();
        QCOMPARE(blocks.size(), 3);
        QVERIFY(blocks.at(0).translatedText.has_value());
        QVERIFY(blocks.at(1).translatedText.has_value());
        QVERIFY(!blocks.at(2).translatedText.has_value());
        QCOMPARE(model().transcribedText(), stitchedTranscript());

        // The new start sends block 3 alone; its end starts the speech, stopped during part 2.
        f.onRequest = [this](const FakeBackend::Request &request) {
            if (request.path == ttsPath && f.backend.requestCount(ttsPath) == 2)
                model().stopAll();
        };
        model().setErrorMessage(QString());
        m_pipeline->translation().startTranslation();
        QVERIFY(waitFor([this] { return allIdle() && !model().errorMessage().isEmpty(); }));

        QCOMPARE(model().errorMessage(), QStringLiteral("TTS error: TTS cancelled."));
        QCOMPARE(translatedBlocks(f.backend).mid(3), QStringList{blocks.at(2).sourceText});
        QStringList translations;
        for (const ReaderModel::TextBlock &block : model().canonicalBlocks())
            translations << translationMark + block.sourceText;
        QCOMPARE(model().outputText(), translations.join(QStringLiteral("\n\n")));
        QCOMPARE(model().workingText(), model().outputText());
        QCOMPARE(spoken(f.backend), translations.mid(0, 2));
        QCOMPARE(model().lastTTSCombinedM4A(), QUrl());

        // A new speech start speaks all three parts again into a complete combined file.
        f.onRequest = {};
        model().setErrorMessage(QString());
        m_pipeline->speech().startTTS();
        QVERIFY(waitFor([this] { return allIdle() && !model().lastTTSCombinedM4A().isEmpty(); }));
        QCOMPARE(model().errorMessage(), QString());
        QCOMPARE(spoken(f.backend).mid(2), translations);
        QCOMPARE(f.backend.requestCount(translatePath), 4);
        checkCombinedFile(3);
    }
};

PVX_GUILESS_TEST_MAIN(TestReaderPipelineEndToEnd)

} // namespace tst_ReaderPipelineEndToEnd

#include "tst_ReaderPipelineEndToEnd.moc"
