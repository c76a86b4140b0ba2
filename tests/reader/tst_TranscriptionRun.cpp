/*
 * Runs TranscriptionRun from a selected audio file to its final state, against a fake backend that
 * records requests. Generated tones are split into chunks, each chunk is posted to the
 * transcription path, and the reply is produced by a hook at the moment the request arrives. A
 * test sets up the model, starts the run, waits in the event loop until the model is idle, then
 * checks the model and the recorded requests. The fixture is shared by the tests and reset before
 * each one, so settings and hooks must be made after that reset. Tests of the automatic pipeline
 * also build the translation and speech runs that follow a transcription.
 */
#include "ReaderRunFixture.h"
#include "common/AppPaths.h"
#include "common/Text.h"
#include "reader/KWAudioSegmenter.h"
#include "reader/SpeechRun.h"
#include "reader/TranscriptionRun.h"
#include "reader/TranslationRun.h"
#include "support/MediaFixtures.h"
#include "support/TestMain.h"

#include <QDir>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_TranscriptionRun {

using namespace pvx;
using pvx::test::chatAnswer;
using pvx::test::FakeBackend;
using pvx::test::requestedText;
using pvx::test::translatePath;
using pvx::test::ttsPath;
using Stage = ReaderModel::WorkStage;
using Reply = FakeBackend::Reply;

namespace {

// An upper limit only: the wait ends as soon as the model is idle.
const int runTimeoutMs = 120000;
const QString transcribePath = QStringLiteral("/api/transcribe");

Reply transcript(const QString &text)
{
    return Reply::json(QJsonObject{{"text", text}});
}

// The "prompt" of each transcription request, "<none>" where the request carries none.
QStringList promptsOf(const FakeBackend &backend)
{
    QStringList list;
    for (const FakeBackend::Request &request : backend.requests(transcribePath)) {
        const QJsonObject body = request.json();
        // contains() tells an absent field from an empty one; toString() alone would give an empty
        // string for both.
        list.append(body.contains("prompt") ? body.value("prompt").toString() : QStringLiteral("<none>"));
    }
    return list;
}

QStringList languagesOf(const FakeBackend &backend)
{
    QStringList list;
    for (const FakeBackend::Request &request : backend.requests(transcribePath)) {
        const QJsonObject body = request.json();
        list.append(body.contains("language") ? body.value("language").toString() : QStringLiteral("<none>"));
    }
    return list;
}

}  // namespace

class TestTranscriptionRun : public QObject
{
    Q_OBJECT

private:
    test::ReaderRunFixture f;
    test::AudioFixtures m_media;
    // Answers transcription request k (from 1); the default says "Chunk k says hello.".
    std::function<Reply(int)> transcriber;
    // Runs when transcription request k arrives, before it is answered.
    std::function<void(int)> onTranscribe;

    ReaderModel &model() { return *f.model; }

    // The file name comes from the length alone, for example "30s.m4a", so calls with the same
    // length name the same file.
    QString audio(int seconds)
    {
        return m_media.audio(QStringLiteral("%1s.m4a").arg(seconds), test::tone(seconds, 8000));
    }

    void select(const QString &path) { model().setSelectedAudioURL(QUrl::fromLocalFile(path)); }

    // Three chunks from a short file (10 s chunks of 25 s), for the tests that need no real lengths.
    void selectThreeChunks()
    {
        // 25 s cut at 10 s gives 10, 10 and 5 s, hence three chunks.
        model().setTranscribeChunkSeconds(10);
        select(audio(25));
    }

    // Returns false on timeout, so callers wrap it in QVERIFY. All three flags are checked because
    // a transcription can lead into translation and speech. It must be called after the start has
    // raised a flag, or it returns at once.
    bool waitIdle()
    {
        return QTest::qWaitFor(
            [&] { return !model().isTranscribing() && !model().isTranslating() && !model().isTTSRunning(); },
            runTimeoutMs);
    }

    void installTranscriber()
    {
        // Restoring both hooks also drops those of the test before, which may hold references to
        // local variables that no longer exist.
        transcriber = [](int k) { return transcript(QStringLiteral("Chunk %1 says hello.").arg(k)); };
        onTranscribe = {};
        // The hook reads the two members when a request arrives, so a test may replace them at any
        // time after the reset.
        f.onRequest = [this](const FakeBackend::Request &request) {
            // Translation and speech requests pass through the same hook and must not receive a
            // transcript.
            if (request.path != transcribePath)
                return;
            // The count already includes the request being handled, so the first one gives k = 1.
            const int k = f.backend.requestCount(transcribePath);
            // This runs while request k is still unanswered, which lets a test look at the model,
            // or stop it, between two chunks.
            if (onTranscribe)
                onTranscribe(k);
            // The reply is queued only now, so it can depend on k and on what the test has just
            // done.
            f.backend.enqueueReply(transcribePath, transcriber(k));
        };
    }

    void resetIn(const QString &language)
    {
        f.reset(language);
        installTranscriber();
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.setUp(QStringLiteral("tst_TranscriptionRun"))); }

    // Qt Test calls this before each test function and again before each data row, so rows don't
    // see each other's texts, hooks or request counts.
    void init() { resetIn(QStringLiteral("en")); }

    // Every status line of a run: minutes and expected chunks rounded up, percents truncated.
    void statusRows_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QStringList>("expected");
        // 30 s is half a minute and shows as 1 min. The text "Chunk 1 says hello." has 19
        // characters.
        QTest::newRow("en, 30 s") << QStringLiteral("en") << 30
                                  << QStringList{
                                         QStringLiteral("Transcribe: preparing…"),
                                         QStringLiteral("Transcribe: reading audio duration…"),
                                         QStringLiteral("Transcribe: audio 1 min — splitting into ~1 chunk(s)…"),
                                         QStringLiteral("Splitting audio… 1/1 chunk(s) ready"),
                                         QStringLiteral("Transcribe: 1 chunk(s) ready — starting…"),
                                         QStringLiteral("Transcribing… chunk 1/1 in progress (0%)"),
                                         QStringLiteral("Transcribing… chunk 1/1 done (100%)"),
                                         QStringLiteral("Transcribe done — 1 chunk(s), 19 chars."),
                                     };
        QTest::newRow("hu, 30 s") << QStringLiteral("hu") << 30
                                  << QStringList{
                                         QStringLiteral("Átírás: előkészítés…"),
                                         QStringLiteral("Átírás: hangidőtartam mérése…"),
                                         QStringLiteral("Átírás: 1 perc — ~1 részre osztva…"),
                                         QStringLiteral("Szétszabdalás… 1/1 rész kész"),
                                         QStringLiteral("Átírás: 1 rész — indítás…"),
                                         QStringLiteral("Átírás… 1/1 rész (0%)"),
                                         QStringLiteral("Átírás… 1/1 rész kész (100%)"),
                                         QStringLiteral("Átírás kész — 1 rész, 19 kar."),
                                     };
        // 250 s is about 4.2 minutes and shows as 5. The percentage counts finished chunks, so the
        // "in progress" line of chunk 2 repeats the 33% of chunk 1, and two of three gives 66, not
        // 67. Three texts of 19 characters and two joining spaces make 59.
        QTest::newRow("en, 250 s") << QStringLiteral("en") << 250
                                   << QStringList{
                                          QStringLiteral("Transcribe: preparing…"),
                                          QStringLiteral("Transcribe: reading audio duration…"),
                                          QStringLiteral("Transcribe: audio 5 min — splitting into ~3 chunk(s)…"),
                                          QStringLiteral("Splitting audio… 1/3 chunk(s) ready"),
                                          QStringLiteral("Splitting audio… 2/3 chunk(s) ready"),
                                          QStringLiteral("Splitting audio… 3/3 chunk(s) ready"),
                                          QStringLiteral("Transcribe: 3 chunk(s) ready — starting…"),
                                          QStringLiteral("Transcribing… chunk 1/3 in progress (0%)"),
                                          QStringLiteral("Transcribing… chunk 1/3 done (33%)"),
                                          QStringLiteral("Transcribing… chunk 2/3 in progress (33%)"),
                                          QStringLiteral("Transcribing… chunk 2/3 done (66%)"),
                                          QStringLiteral("Transcribing… chunk 3/3 in progress (66%)"),
                                          QStringLiteral("Transcribing… chunk 3/3 done (100%)"),
                                          QStringLiteral("Transcribe done — 3 chunk(s), 59 chars."),
                                      };
        QTest::newRow("hu, 250 s") << QStringLiteral("hu") << 250
                                   << QStringList{
                                          QStringLiteral("Átírás: előkészítés…"),
                                          QStringLiteral("Átírás: hangidőtartam mérése…"),
                                          QStringLiteral("Átírás: 5 perc — ~3 részre osztva…"),
                                          QStringLiteral("Szétszabdalás… 1/3 rész kész"),
                                          QStringLiteral("Szétszabdalás… 2/3 rész kész"),
                                          QStringLiteral("Szétszabdalás… 3/3 rész kész"),
                                          QStringLiteral("Átírás: 3 rész — indítás…"),
                                          QStringLiteral("Átírás… 1/3 rész (0%)"),
                                          QStringLiteral("Átírás… 1/3 rész kész (33%)"),
                                          QStringLiteral("Átírás… 2/3 rész (33%)"),
                                          QStringLiteral("Átírás… 2/3 rész kész (66%)"),
                                          QStringLiteral("Átírás… 3/3 rész (66%)"),
                                          QStringLiteral("Átírás… 3/3 rész kész (100%)"),
                                          QStringLiteral("Átírás kész — 3 rész, 59 kar."),
                                      };
    }

    void statusRows()
    {
        QFETCH(QString, language);
        QFETCH(int, seconds);
        QFETCH(QStringList, expected);
        // Replaces the English setup made by init. It comes before the run is built, so that the
        // run works on the model as this reset leaves it.
        resetIn(language);
        TranscriptionRun run(model());
        select(audio(seconds));

        run.startTranscription();
        // Checked before any event is processed: the start itself must set the stage and the flag,
        // since waitIdle relies on the flag being up already.
        QCOMPARE(model().stage(), Stage::transcribing);
        QVERIFY(model().isTranscribing());
        QVERIFY(waitIdle());

        // The whole list is compared, so an extra, missing, repeated or reordered status line
        // fails the test.
        QCOMPARE(f.statuses, expected);
        QCOMPARE(model().errorMessage(), QString());
        QCOMPARE(model().stage(), Stage::idle);
        // A run writes five fixed lines and three for each chunk: 8 lines for one chunk, 14 for
        // three.
        const int n = expected.size() == 8 ? 1 : 3;
        QStringList pieces;
        for (int k = 1; k <= n; ++k)
            pieces.append(QStringLiteral("Chunk %1 says hello.").arg(k));
        QCOMPARE(model().transcribedText(), pieces.join(QLatin1Char(' ')));
        QCOMPARE(model().inputText(), model().transcribedText());
        // The blocks must have been built from the final text, not from the text after an earlier
        // chunk.
        QCOMPARE(model().canonicalBlocksSourceText(), model().inputText());
        QCOMPARE(f.backend.requestCount(transcribePath), n);
        QCOMPARE(f.backend.requestCount(translatePath), 0);  // no automatic pipeline
    }

    // Seams removed against the previous chunk's raw text, a blank chunk changing nothing (prompt
    // kept), the prompt of five words from the latest chunk with text, the language unless auto.
    void promptsSeamsAndLanguage_data()
    {
        QTest::addColumn<AppLanguage>("language");
        QTest::addColumn<QString>("sent");
        QTest::newRow("auto sends no language") << AppLanguage(AppLanguage::auto_) << QStringLiteral("<none>");
        QTest::newRow("hu") << AppLanguage(AppLanguage::hu) << QStringLiteral("hu");
    }

    void promptsSeamsAndLanguage()
    {
        QFETCH(AppLanguage, language);
        QFETCH(QString, sent);
        TranscriptionRun run(model());
        model().setTranscribeLanguage(language);
        selectThreeChunks();
        // Chunk 1 ends with "on Monday at the court", which becomes the next prompt. Chunk 2 is
        // blank, so chunk 3 gets the same prompt. Chunk 3 repeats four words in another case,
        // which are cut, leaving "house tomorrow.".
        const QStringList answers{QStringLiteral("  we meet on Monday at the court\n"), QStringLiteral(" \n\t "),
                                  QStringLiteral("Monday at the Court house tomorrow.")};
        transcriber = [&](int k) { return transcript(answers.value(k - 1)); };
        QStringList textsSeen;
        // Records the text shown when each request arrives, which proves that a chunk's text is
        // published before the next chunk is sent.
        onTranscribe = [&](int) { textsSeen.append(model().inputText()); };

        run.startTranscription();
        QVERIFY(waitIdle());

        QCOMPARE(model().errorMessage(), QString());
        QCOMPARE(promptsOf(f.backend),
                 (QStringList{QStringLiteral("<none>"), QStringLiteral("on Monday at the court"),
                              QStringLiteral("on Monday at the court")}));
        // One entry for each of the three requests: the language is sent, or left out, with every
        // chunk and not just the first.
        QCOMPARE(languagesOf(f.backend), QStringList(3, sent));
        const QString first = QStringLiteral("we meet on Monday at the court");
        // Nothing is shown at request 1, the trimmed first chunk at request 2, and the same at
        // request 3 because the blank chunk added nothing.
        QCOMPARE(textsSeen, (QStringList{QString(), first, first}));
        QCOMPARE(model().inputText(), first + QStringLiteral(" house tomorrow."));
        QCOMPARE(model().transcribedText(), model().inputText());
    }

    // A stop before chunk 2 of 3 ends the run with chunk 1's text and no blocks.
    void stopBeforeSecondChunk()
    {
        TranscriptionRun run(model());
        model().setAutoPipelineEnabled(true);
        // The hand-off is switched on so that the empty pending text below shows the effect of the
        // stop; with it off the text would be empty anyway.
        model().setPipelineTranscribeToLegalEnabled(true);
        selectThreeChunks();
        // The stop comes while request 1 is still unanswered. That answer is nevertheless kept,
        // and the run ends before request 2 is sent.
        onTranscribe = [&](int k) {
            if (k == 1)
                model().stopAll();
        };

        run.startTranscription();
        QVERIFY(waitIdle());

        // A stop is reported through the same error path as a failure, with its own message.
        QCOMPARE(model().errorMessage(), QStringLiteral("Transcribe error: Transcribe cancelled."));
        QCOMPARE(model().statusLine(), QStringLiteral("Transcribe failed."));
        QCOMPARE(model().stage(), Stage::idle);
        QCOMPARE(f.backend.requestCount(transcribePath), 1);
        QCOMPARE(model().inputText(), QStringLiteral("Chunk 1 says hello."));
        QCOMPARE(model().transcribedText(), model().inputText());
        // A partial transcript stays visible but gets no blocks, as those are built for a
        // completed run.
        QVERIFY(model().canonicalBlocks().isEmpty());
        QCOMPARE(f.backend.requestCount(translatePath), 0);
        QCOMPARE(model().pendingLegalText(), QString());
    }

    // Failures before the chunks leave the earlier text and its blocks together; failures of a chunk
    // keep the finished chunks' text without blocks, translation or hand-off.
    void failures_data()
    {
        QTest::addColumn<QString>("input");  // "empty", "text", "vanishing" (30 s), "chunks" (three)
        QTest::addColumn<Reply>("secondChunk");
        QTest::addColumn<bool>("reachesChunks");
        // Fills the column for the rows that fail before any chunk is sent; it is never served
        // there.
        const Reply good = transcript(QStringLiteral("unused"));
        QTest::newRow("zero-length file") << QStringLiteral("empty") << good << false;
        QTest::newRow("text file named .m4a") << QStringLiteral("text") << good << false;
        QTest::newRow("no chunk files") << QStringLiteral("vanishing") << good << false;
        QTest::newRow("HTTP 500 on chunk 2")
            << QStringLiteral("chunks") << Reply::text("{\"error\":\"boom\"}", 500, "application/json") << true;
        QTest::newRow("dropped connection on chunk 2") << QStringLiteral("chunks") << Reply::dropped() << true;
    }

    void failures()
    {
        QFETCH(QString, input);
        QFETCH(Reply, secondChunk);
        QFETCH(bool, reachesChunks);
        TranscriptionRun run(model());
        model().setAutoPipelineEnabled(true);
        model().setPipelineTranscribeToLegalEnabled(true);
        const QString earlier = QStringLiteral("Paragraph 1. Az előző dokumentum szövege.");
        model().setInputText(earlier);
        // Gives the model a matching pair of text and blocks, so the test can tell whether a
        // failure leaves both alone or replaces both.
        model().rebuildCanonicalBlocks(earlier);
        // Without blocks at the start, the later check that they were cleared would pass without
        // proving anything.
        QVERIFY(!model().canonicalBlocks().isEmpty());

        QString path;
        QString description;
        if (input == QStringLiteral("empty") || input == QStringLiteral("text")) {
            path = m_media.path(input + QStringLiteral(".m4a"));
            QFile file(path);
            // Opening with Truncate and closing without a write gives the zero-length file; the
            // "text" row writes one line that is not audio.
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            if (input == QStringLiteral("text"))
                file.write("Ez egy sima szöveg, nem hang.\n");
            file.close();
            // The reason is taken from loading the same file directly, because its wording is not
            // fixed by this test. If that call gives no failure text, the run is expected to
            // reject the duration itself.
            description = test::failureOf(loadAudioDuration(path));
            if (description.isEmpty())
                description = QStringLiteral("Invalid audio duration.");
        } else {
            path = audio(input == QStringLiteral("vanishing") ? 30 : 25);
            // The vanishing row keeps the model's own chunk length, under which 30 s is a single
            // chunk; the handler below waits for "1/1".
            if (reachesChunks)
                model().setTranscribeChunkSeconds(10);
            // An empty description means that the exact wording is not compared for chunk
            // failures. The test then only asks for the prefix with some text after it.
            description =
                input == QStringLiteral("vanishing") ? QStringLiteral("No audio chunks were created.") : QString();
        }
        if (input == QStringLiteral("vanishing")) {
            // The split's last progress update shows before the run looks for the chunk files.
            connect(&model(), &ReaderModel::statusLineChanged, this, [&] {
                if (model().statusLine().startsWith(QStringLiteral("Splitting audio… 1/1"))) {
                    // The files are deleted inside the signal, before control returns to the run,
                    // so its search for chunks finds an empty folder.
                    QDir chunks(AppPaths::workDir() + QLatin1Char('/') + KWAudioSegmenter::chunksFolderName());
                    for (const QString &name : chunks.entryList(QDir::Files))
                        chunks.remove(name);
                }
            });
        }
        // Every request after the first gets the failing reply, so a resent request fails in the
        // same way instead of rescuing the run.
        transcriber = [&](int k) { return k == 1 ? transcript(QStringLiteral("Chunk 1 says hello.")) : secondChunk; };
        select(path);

        run.startTranscription();
        QVERIFY(waitIdle());
        // The handler belongs to the test object, which outlives this function, so it is removed
        // explicitly and cannot delete the chunks of another run on this model.
        disconnect(&model(), &ReaderModel::statusLineChanged, this, nullptr);

        QVERIFY(model().errorMessage().startsWith(QStringLiteral("Transcribe error: ")));
        if (!description.isEmpty())
            QCOMPARE(model().errorMessage(), QStringLiteral("Transcribe error: ") + description);
        QVERIFY(model().errorMessage().size() > QStringLiteral("Transcribe error: ").size());
        QCOMPARE(model().statusLine(), QStringLiteral("Transcribe failed."));
        QCOMPARE(model().stage(), Stage::idle);
        QVERIFY(!model().isTranscribing());
        if (reachesChunks) {
            QVERIFY(f.backend.requestCount(transcribePath) >= 2);  // a dropped request may be resent once
            QCOMPARE(model().inputText(), QStringLiteral("Chunk 1 says hello."));
            QCOMPARE(model().transcribedText(), model().inputText());
            // The earlier blocks are gone too: they described a text that chunk 1 has replaced.
            QVERIFY(model().canonicalBlocks().isEmpty());
        } else {
            QCOMPARE(f.backend.requestCount(transcribePath), 0);
            QCOMPARE(model().inputText(), earlier);
            // Text and blocks still belong together because no chunk result had replaced them.
            QCOMPARE(model().canonicalBlocksSourceText(), earlier);
        }
        QCOMPARE(f.backend.requestCount(translatePath), 0);
        QCOMPARE(model().pendingLegalText(), QString());
    }

    // A blank working text takes the trimmed transcript, a written one stays; the legal hand-off
    // needs the automatic pipeline.
    void completionFillsAndHandsOff_data()
    {
        QTest::addColumn<QString>("working");
        QTest::addColumn<bool>("autoPipeline");
        QTest::addColumn<QString>("workingAfter");
        QTest::addColumn<QString>("pending");
        const QString chunk = QStringLiteral("Chunk 1 says hello.");
        // Spaces, line breaks and tabs alone count as blank, so the transcript takes their place.
        QTest::newRow("blank working text, pipeline on") << QStringLiteral(" \n\t") << true << chunk << chunk;
        // The written note is kept, yet the transcript is still handed on: the two outcomes don't
        // depend on each other.
        QTest::newRow("written working text, pipeline on")
            << QStringLiteral("Saját jegyzet.") << true << QStringLiteral("Saját jegyzet.") << chunk;
        // The hand-off setting is on in this row as well, so the empty pending text comes from the
        // pipeline switch alone.
        QTest::newRow("blank working text, pipeline off") << QString() << false << chunk << QString();
    }

    void completionFillsAndHandsOff()
    {
        QFETCH(QString, working);
        QFETCH(bool, autoPipeline);
        QFETCH(QString, workingAfter);
        QFETCH(QString, pending);
        TranscriptionRun run(model());
        model().setWorkingText(working);
        model().setAutoPipelineEnabled(autoPipeline);
        // Translation is off, so the hand-off is the only pipeline step in play and no translation
        // run is needed.
        model().setPipelineTranslateEnabled(false);
        model().setPipelineTranscribeToLegalEnabled(true);
        // The padding around the answer shows that the working text, the pending text and the
        // block all receive the trimmed form.
        transcriber = [](int) { return transcript(QStringLiteral("\n  Chunk 1 says hello. \n")); };
        select(audio(30));

        run.startTranscription();
        QVERIFY(waitIdle());

        QCOMPARE(model().errorMessage(), QString());
        QCOMPARE(model().workingText(), workingAfter);
        QCOMPARE(model().pendingLegalText(), pending);
        // The source label is set together with the pending text and stays empty when nothing is
        // handed on.
        QCOMPARE(model().pendingLegalTextSource(), pending.isEmpty() ? QString() : QStringLiteral("transcribed"));
        QCOMPARE(model().canonicalBlocks().size(), 1);
        QCOMPARE(model().canonicalBlocks().at(0).sourceText, QStringLiteral("Chunk 1 says hello."));
    }

    // With the automatic pipeline on, one chunk gives one translation and one speech run; three
    // chunks give the half-way translation of chunk 1 (no speech) and one final translation of the
    // whole transcript, which alone is spoken.
    void automaticPipeline_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QStringList>("translated");
        const QString c1 = QStringLiteral("Chunk 1 says hello.");
        QTest::newRow("one chunk") << 30 << QStringList{c1};
        QTest::newRow("three chunks")
            << 25 << QStringList{c1, QStringLiteral("Chunk 1 says hello. Chunk 2 says hello. Chunk 3 says hello.")};
    }

    void automaticPipeline()
    {
        QFETCH(int, seconds);
        QFETCH(QStringList, translated);
        // Each run takes a reference to the one that follows it in the pipeline, so speech is
        // built first. Destruction goes in reverse order, so no run outlives one it refers to.
        SpeechRun speech(model());
        TranslationRun translation(model(), speech);
        TranscriptionRun run(model(), translation);
        model().setAutoPipelineEnabled(true);
        model().setPipelineTranslateEnabled(true);
        model().setPipelineTTSEnabled(true);
        // The answer repeats its source after "EN: ", so the spoken and shown texts reveal which
        // translation they came from.
        f.translator = [](int, const QString &text) { return chatAnswer(QStringLiteral("EN: ") + text); };
        // 25 s at 10 s gives the three-chunk case; 30 s at 120 s stays in one chunk.
        model().setTranscribeChunkSeconds(seconds == 25 ? 10 : 120);
        select(audio(seconds));
        QList<int> chunksAtTranslation;
        connect(&model(), &ReaderModel::isTranslatingChanged, this, [&] {
            // The signal fires when translation starts and when it ends; only starts are recorded,
            // with the number of chunks requested by then.
            if (model().isTranslating())
                chunksAtTranslation.append(f.backend.requestCount(transcribePath));
        });

        run.startTranscription();
        QVERIFY(waitIdle());
        // The handler writes to a local list, so it must be gone before this function returns.
        disconnect(&model(), &ReaderModel::isTranslatingChanged, this, nullptr);

        QCOMPARE(model().errorMessage(), QString());
        QStringList requested;
        for (const FakeBackend::Request &request : f.backend.requests(translatePath))
            requested.append(requestedText(request));
        // Order and number both count: the half-way text comes first and the whole transcript
        // last, with no translation for chunk 2 alone.
        QCOMPARE(requested, translated);
        // value(0) gives 0 on an empty list, so a translation that never started fails the
        // comparison instead of reading past the end.
        if (translated.size() == 2)
            QCOMPARE(chunksAtTranslation.value(0), 1);  // the half-way run starts after chunk 1
        // A single speech request in both rows: with three chunks, the half-way translation must
        // not reach speech.
        QCOMPARE(f.backend.requestCount(ttsPath), 1);
        QCOMPARE(test::spokenText(f.backend.requests(ttsPath).at(0)), QStringLiteral("EN: ") + translated.last());
        QCOMPARE(model().outputText(), QStringLiteral("EN: ") + translated.last());
    }

    // stopAll while the half-way translation still runs, after the transcription queued the final
    // one: nothing more is translated or spoken.
    void stopAllDuringHalfWayTranslation()
    {
        SpeechRun speech(model());
        TranslationRun translation(model(), speech);
        TranscriptionRun run(model(), translation);
        model().setAutoPipelineEnabled(true);
        model().setPipelineTranslateEnabled(true);
        // The half-way answer comes slowly, so the transcription ends while it is out.
        f.translator = [](int, const QString &text) {
            // The answer is assembled here as raw JSON bytes because it is sent bit by bit; its
            // content simply echoes the text to translate.
            return Reply::trickled(
                QJsonDocument(QJsonObject{{"choices",
                                           QJsonArray{QJsonObject{
                                               {"message", QJsonObject{{"role", "assistant"}, {"content", text}}}}}}})
                    .toJson(QJsonDocument::Compact),
                20, 200);
        };
        selectThreeChunks();
        bool translatingAtEnd = false;
        connect(&model(), &ReaderModel::isTranscribingChanged, this, [&] {
            // The signal also fires when the run starts, and stopping there would end the test
            // before any chunk was sent.
            if (model().isTranscribing())
                return;
            // Read before stopAll, which may itself end the translation and change the flag.
            translatingAtEnd = model().isTranslating();
            model().stopAll();
        });

        run.startTranscription();
        QVERIFY(waitIdle());
        disconnect(&model(), &ReaderModel::isTranscribingChanged, this, nullptr);

        // The transcription had already finished, so the stop must not be reported as its failure.
        // Other messages are left open.
        QCOMPARE(model().errorMessage().startsWith(QStringLiteral("Transcribe")), false);
        // Confirms that the stop really fell within the half-way translation; otherwise the counts
        // below would not test the intended case.
        QVERIFY(translatingAtEnd);
        QCOMPARE(f.backend.requestCount(transcribePath), 3);
        // Only the half-way request was sent. The final translation was waiting behind it and must
        // be dropped, not started, once the first one ends.
        QCOMPARE(f.backend.requestCount(translatePath), 1);
        QCOMPARE(f.backend.requestCount(ttsPath), 0);
    }

    // A second start while a run is going is refused before the audio check and changes nothing
    // but the status line; the first run finishes alone.
    void secondStartRefused()
    {
        TranscriptionRun run(model());
        selectThreeChunks();
        run.startTranscription();
        // With the selection cleared, an audio check made first would report "No audio selected.",
        // so the message below proves the order. It also shows that the running transcription no
        // longer needs the selection.
        model().setSelectedAudioURL(QUrl());

        run.startTranscription();
        // Read before events are processed again, since the first run's next progress line will
        // overwrite it.
        QCOMPARE(model().statusLine(), QStringLiteral("Transcription is already running."));
        QCOMPARE(model().errorMessage(), QString());

        QVERIFY(waitIdle());
        QCOMPARE(model().errorMessage(), QString());
        QCOMPARE(f.backend.requestCount(transcribePath), 3);
        QCOMPARE(model().inputText(), QStringLiteral("Chunk 1 says hello. Chunk 2 says hello. Chunk 3 says hello."));

        // Without a run going, a start without audio is refused by its check.
        f.statuses.clear();
        run.startTranscription();
        QCOMPARE(model().errorMessage(), QStringLiteral("No audio selected."));
        QVERIFY(f.statuses.isEmpty());
        QVERIFY(!model().isTranscribing());
    }
};

PVX_GUILESS_TEST_MAIN(TestTranscriptionRun)

} // namespace tst_TranscriptionRun

#include "tst_TranscriptionRun.moc"
