/*
 * Runs the M4A export and merge tasks on generated audio, and the completion step behind them on a
 * registered session. Each test makes its inputs, drives the task to its end, then probes the
 * written file or compares the exact error text. The after-export hook and the session registry
 * are shared by all tests, so every test must leave the hook unset and the registry empty. Length
 * checks allow a few blocks of 1152 samples, because encoding does not keep the duration exact to
 * the sample.
 */
#include "platform/MediaSynth.h"
#include "platform/MediaTools.h"
#include "reader/KWAudioSegmenterError.h"
#include "reader/KWExportSessionRegistry.h"
#include "reader/M4AConversion.h"
#include "support/AwaitTask.h"
#include "support/MediaFixtures.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <vector>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_M4AConversion {

using namespace pvx;
using pvx::test::AudioFixtures;
using pvx::test::awaitTask;
using pvx::test::failureOf;
using pvx::test::filesIn;
using pvx::test::tone;

class TestM4AConversion : public QObject
{
    Q_OBJECT

    AudioFixtures m_media;

private Q_SLOTS:
    // Qt Test runs this after every test and every data row, so one row's hook or leftover session
    // cannot reach the next.
    void cleanup()
    {
        KWExportSession::setAfterExportHookForTesting({});
        // A session has to leave the registry on every way out, whether it completed, failed or
        // was cancelled; a count above 0 means one was left behind.
        QCOMPARE(KWExportSessionRegistry::shared().count(), 0);
    }

    void conversionReplacesAnEarlierFile()
    {
        QTemporaryDir out;
        const QString output = out.filePath(QStringLiteral("tts_part_000.m4a"));
        QFile old(output);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // Five bytes that are not audio: if the export kept the old file, the probe below could
        // not report AAC.
        old.write("stale");
        old.close();
        awaitTask(exportAudioToM4A(m_media.audio(QStringLiteral("part.mp3"), tone(2, 24000)), output));
        const MediaInfo info = MediaTools::probe(output);
        QCOMPARE(info.audioCodec, QStringLiteral("aac"));
        QCOMPARE(info.sampleRate, 24000);
        // 1152 samples at 24000 Hz are 0.048 s, so a length from 1.952 to 2.048 s passes.
        QVERIFY(std::abs(info.duration - 2) <= 1152.0 / 24000);
        // Comparing the whole folder listing also shows that no temporary file stays beside the
        // output.
        QCOMPARE(filesIn(out.path()), QStringList{QStringLiteral("tts_part_000.m4a")});
    }

    // The inputs left out are those without a sound track. A track that holds only silence is
    // still a part and keeps its full second in the result.
    void mergeKeepsOrderAndSkipsSilentInputs()
    {
        const QString video = m_media.path(QStringLiteral("mute.mp4"));
        MediaSynth::writeVideo(video, 1, false);
        const QStringList inputs{
            m_media.audio(QStringLiteral("a.mp3"), tone(1, 16000)),
            video,  // no sound: left out, the next part starts where the first ended
            m_media.audio(QStringLiteral("quiet.m4a"), tone(1, 16000, MediaSynth::Shape::silence)),
            m_media.audio(QStringLiteral("b.m4a"), tone(1, 16000)),
        };
        QTemporaryDir out;
        const QString output = out.filePath(QStringLiteral("tts_combined.m4a"));
        awaitTask(mergeAudioFilesToM4A(inputs, output));

        const MediaInfo info = MediaTools::probe(output);
        QVERIFY(!info.hasVideo);
        double sum = 0;
        // Counts the video as 0 because it has no audio, so the sum is about 1 + 0 + 1 + 1 = 3 s.
        // Probing the inputs takes in whatever length their own encoding gave them.
        for (const QString &input : inputs)
            sum += MediaTools::probe(input).hasAudio ? MediaTools::probe(input).duration : 0;
        // One block is allowed for each of the three joined parts: 3 * 1152 / 16000 = 0.216 s.
        QVERIFY2(std::abs(info.duration - sum) <= 3 * 1152.0 / 16000,
                 qPrintable(QStringLiteral("%1 vs %2").arg(info.duration).arg(sum)));
        // One level per 0.25 s: index 1 starts at 0.25 s in the first tone, 6 at 1.5 s in the
        // silence and 10 at 2.5 s in the second tone. All three lie well inside their part, so
        // small shifts at the joins do not matter.
        const std::vector<double> levels = MediaTools::rmsLevels(output, 0.25);
        // Three seconds give 12 levels; this check also guards the indexing below.
        QVERIFY(levels.size() >= 12);
        QVERIFY(levels[1] > 0.3);   // first tone
        QVERIFY(levels[6] < 0.01);  // the silent part, right after it
        QVERIFY(levels[10] > 0.3);  // second tone
    }

    void mergeOfManyParts()
    {
        QStringList inputs;
        // The parts grow from 0.5 s to 1.6 s, which adds up to 12 * 0.5 + 0.1 * 66 = 12.6 s.
        for (int i = 0; i < 12; ++i)
            inputs << m_media.audio(QStringLiteral("many-%1.mp3").arg(i), tone(0.5 + 0.1 * i, 22050));
        QTemporaryDir out;
        const QString output = out.filePath(QStringLiteral("joined.m4a"));
        awaitTask(mergeAudioFilesToM4A(inputs, output));
        double sum = 0;
        for (int i = 0; i < 12; ++i)
            sum += 0.5 + 0.1 * i;
        QVERIFY(std::abs(MediaTools::probe(output).duration - sum) <= 12 * 1152.0 / 22050);
    }

    // The expected text is only a beginning. Three rows stop at the opening bracket, leaving
    // FFmpeg's code and wording open; the missing file pins both.
    void failuresCarryTheExportDetail_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("start");
        QTest::newRow("text renamed .mp3") << QStringLiteral("text")
                                           << QStringLiteral("Audio export failed: tts export failed: status=failed "
                                                             "err=FFmpeg(");
        QTest::newRow("empty file") << QStringLiteral(
            "empty") << QStringLiteral("Audio export failed: tts export failed: status=failed err=FFmpeg(");
        QTest::newRow("zero-length mp3") << QStringLiteral("zero")
                                         << QStringLiteral("Audio export failed: tts export failed: status=failed "
                                                           "err=FFmpeg(");
        QTest::newRow("missing input") << QStringLiteral("missing")
                                       << QStringLiteral("Audio export failed: tts export failed: status=failed "
                                                         "err=FFmpeg(-2) Cannot open media file: No such file or "
                                                         "directory");
    }

    void failuresCarryTheExportDetail()
    {
        QFETCH(QString, kind);
        QFETCH(QString, start);
        QTemporaryDir dir;
        const QString input = dir.filePath(QStringLiteral("tts_part_001.mp3"));
        // The kind "missing" matches no branch, so no input file is created for it.
        if (kind == QLatin1String("text") || kind == QLatin1String("empty")) {
            // The file object ends with this block, which flushes and closes the file before the
            // export opens it.
            QFile f(input);
            QVERIFY(f.open(QIODevice::WriteOnly));
            if (kind == QLatin1String("text"))
                f.write(QByteArray("{\"error\": \"quota exceeded\"}\n").repeated(40));
        } else if (kind == QLatin1String("zero")) {
            MediaSynth::writeAudio(input, tone(0, 16000));
        }
        const QString output = dir.filePath(QStringLiteral("tts_part_001.m4a"));
        const QString text = failureOf(exportAudioToM4A(input, output));
        QVERIFY2(text.startsWith(start), qPrintable(text));
        // Nothing half-written stays behind.
        QVERIFY(!QFileInfo::exists(output));
        // The filter matches ".m4a" anywhere in a name, so a partial file with a longer name is
        // caught too, while the .mp3 input is not.
        QCOMPARE(filesIn(dir.path()).filter(QStringLiteral(".m4a")), QStringList());
    }

    // The readable part comes first, so the merge has usable sound and must still fail as a whole
    // instead of writing only that part.
    void unreadableMergeInputFailsTheMerge()
    {
        QTemporaryDir dir;
        const QString bad = dir.filePath(QStringLiteral("broken.mp3"));
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not audio at all");
        // The file object lives to the end of the test, so the text has to be flushed here or the
        // merge might read an empty file.
        f.close();
        const QString output = dir.filePath(QStringLiteral("tts_combined.m4a"));
        QVERIFY_THROWS_EXCEPTION(
            MediaError,
            awaitTask(mergeAudioFilesToM4A({m_media.audio(QStringLiteral("a.mp3"), tone(1, 16000)), bad}, output)));
        QVERIFY(!QFileInfo::exists(output));
    }

    void mergeOfNothingFails()
    {
        QTemporaryDir dir;
        const QString output = dir.filePath(QStringLiteral("tts_combined.m4a"));
        const QString text = failureOf(mergeAudioFilesToM4A({}, output));
        QCOMPARE(text,
                 QStringLiteral("Audio export failed: tts merge failed: status=failed err=FFmpeg(-22) Nothing to "
                                "export"));
        QVERIFY(!QFileInfo::exists(output));
    }

    // The wording differs between export and merge, and both texts give just the file name, not
    // its path.
    void emptyOutputIsNotASuccess_data()
    {
        QTest::addColumn<bool>("merge");
        QTest::addColumn<QString>("text");
        QTest::newRow("conversion") << false
                                    << QStringLiteral("Audio export failed: output file missing/empty (tts export "
                                                      "completed but file missing/empty: out.m4a).");
        QTest::newRow("merge") << true
                               << QStringLiteral("Audio export failed: output file missing/empty (tts merge completed "
                                                 "but file missing/empty: out.m4a).");
    }

    void emptyOutputIsNotASuccess()
    {
        QFETCH(bool, merge);
        QFETCH(QString, text);
        // The hook empties the finished output. The export itself succeeds, so only a later look
        // at the file's size can turn this into a failure.
        KWExportSession::setAfterExportHookForTesting([](const QString &output) {
            QFile f(output);
            if (f.open(QIODevice::ReadWrite))
                f.resize(0);
        });
        QTemporaryDir dir;
        const QString input = m_media.audio(QStringLiteral("a.mp3"), tone(1, 16000));
        const QString output = dir.filePath(QStringLiteral("out.m4a"));
        QCOMPARE(failureOf(merge ? mergeAudioFilesToM4A({input, input}, output) : exportAudioToM4A(input, output)),
                 text);
    }

    // An empty text stands for success, since the text collected by the test stays empty when
    // nothing is thrown.
    void completionOutcomes_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<bool>("merge");
        QTest::addColumn<QString>("text");
        QTest::newRow("unknown key") << QStringLiteral("missing") << false
                                     << QStringLiteral("Audio export failed: Export session missing (registry)");
        QTest::newRow("cancelled export")
            << QStringLiteral("cancel") << false << QStringLiteral("Audio export failed: tts export cancelled");
        QTest::newRow("cancelled merge") << QStringLiteral("cancel") << true
                                         << QStringLiteral("Audio export failed: tts merge cancelled");
        QTest::newRow("completed") << QStringLiteral("ok") << true << QString();
    }

    void completionOutcomes()
    {
        QFETCH(QString, situation);
        QFETCH(bool, merge);
        QFETCH(QString, text);
        // Both completion functions have the same type, so one variable covers the export and the
        // merge wording.
        const KWExportFinish finish = merge ? finishAudioMerge : finishAudioExport;
        KWExportContinuation continuation;
        QTemporaryDir dir;
        if (situation == QLatin1String("missing")) {
            // Calls the completion step directly with a key that was not registered. It must
            // resume the continuation with an error, or the future would stay unfinished and the
            // waiting caller would hang.
            finish(QStringLiteral("no-such-key"), continuation);
        } else {
            auto session = KWExportSession::create(m_media.audio(QStringLiteral("a.mp3"), tone(1, 16000)),
                                                   KWExportSession::presetAppleM4A);
            session->setOutputURL(dir.filePath(QStringLiteral("out.m4a")));
            session->setOutputFileType(KWExportSession::fileTypeAppleM4A);
            // Cancelling before the start makes the outcome independent of how fast the export
            // runs.
            if (situation == QLatin1String("cancel"))
                session->cancelExport();
            startRegisteredExport(session, continuation, finish);
        }
        QFuture<void> future = continuation.future();
        // Keeps the event loop running while it waits, so completions delivered through it can
        // arrive.
        QTRY_VERIFY(future.isFinished());
        QString got;
        try {
            // Rethrows the exception stored in the future, which is how the error text is reached.
            future.waitForFinished();
        } catch (const KWAudioSegmenterError &error) {
            got = error.description();
        }
        QCOMPARE(got, text);
        // A second resume (a completion that fires twice) changes nothing.
        continuation.resume();
        QVERIFY(future.isFinished());
    }

    void conversionsRunSideBySide()
    {
        QTemporaryDir out;
        // QCoro tasks start when they are called, so all five exports are begun before the first
        // one is awaited.
        std::vector<QCoro::Task<void>> tasks;
        for (int i = 0; i < 5; ++i)
            tasks.push_back(exportAudioToM4A(m_media.audio(QStringLiteral("side-%1.mp3").arg(i), tone(1 + i, 16000)),
                                             out.filePath(QStringLiteral("side-%1.m4a").arg(i))));
        for (QCoro::Task<void> &task : tasks)
            awaitTask(std::move(task));
        // The lengths run from 1 to 5 s with only 0.072 s allowed, so outputs swapped between
        // exports would show.
        for (int i = 0; i < 5; ++i)
            QVERIFY(std::abs(MediaTools::probe(out.filePath(QStringLiteral("side-%1.m4a").arg(i))).duration - (1 + i))
                    <= 1152.0 / 16000);
    }

    void compositionTrackErrorText()
    {
        const DomainError error = compositionTrackError();
        QCOMPARE(error.domain(), QStringLiteral("Parlavox"));
        QCOMPARE(error.code(), -30);
        QCOMPARE(error.description(), QStringLiteral("Cannot create composition track."));
    }
};

PVX_GUILESS_TEST_MAIN(TestM4AConversion)

} // namespace tst_M4AConversion

#include "tst_M4AConversion.moc"
