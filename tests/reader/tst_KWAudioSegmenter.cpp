/*
 * Checks the cutting of audio files into M4A chunks for transcription, from the planned boundaries
 * down to the single export session and the registry that holds running sessions. Most tests make
 * a tone or a damaged file, await KWAudioSegmenter::split() and compare the chunks, their probed
 * lengths or the exact error text. The chunks land in one fixed folder that the tests share, so
 * their file counts depend on split() emptying it before it writes. Failures come in two types:
 * MediaError when the input cannot be read, KWAudioSegmenterError when the duration is unusable or
 * an export fails.
 */
#include "common/AppPaths.h"
#include "platform/MediaSynth.h"
#include "platform/MediaTools.h"
#include "reader/KWAudioSegmenter.h"
#include "reader/KWAudioSegmenterError.h"
#include "reader/KWExportSessionRegistry.h"
#include "support/AwaitTask.h"
#include "support/MediaFixtures.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <cmath>
#include <limits>
#include <vector>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_KWAudioSegmenter {

using namespace pvx;
using pvx::test::AudioFixtures;
using pvx::test::failureOf;
using pvx::test::filesIn;
using pvx::test::tone;

using ProgressCalls = QList<QPair<qint64, qint64>>;

namespace {

// The folder is the same for each split, so a second split replaces the chunks of the first, and a
// test has to look at its files before it splits again.
QString chunksFolder()
{
    return AppPaths::workDir() + QStringLiteral("/ParlavoxChunks");
}

}  // namespace

// Each slot is a test run by Qt Test, except cleanup() and the _data functions, which supply rows.
// Input files come from m_media, which outlives the single test.
class TestKWAudioSegmenter : public QObject
{
    Q_OBJECT

    AudioFixtures m_media;

private Q_SLOTS:
    // Runs after each test and data row, also when a check failed and left the test early. The
    // hook is static, so one left in place would go on tampering with the exports of later tests.
    void cleanup() { KWExportSession::setAfterExportHookForTesting({}); }

    void splitCutsChunksAtTheBoundaries_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("rate");
        QTest::addColumn<double>("chunkLength");
        QTest::addColumn<QList<double>>("lengths");
        QTest::addColumn<ProgressCalls>("progress");

        // At 8 kHz a chunk of 120 s is 120 * 8000 / 1024 = 937.5 AAC frames, so these inputs have
        // boundaries inside a frame. The 48 kHz input further down has 5625 whole frames per
        // chunk.
        const QString s240 = m_media.audio(QStringLiteral("240.m4a"), tone(240, 8000));
        const QString s250 = m_media.audio(QStringLiteral("250.m4a"), tone(250, 8000));
        const QString s30 = m_media.audio(QStringLiteral("30.m4a"), tone(30, 8000));
        const QString s3 = m_media.audio(QStringLiteral("3.m4a"), tone(3, 8000));
        const QString mp3 = m_media.audio(QStringLiteral("130.mp3"), tone(130, 16000));
        const QString m48 = m_media.audio(QStringLiteral("130-48k.m4a"), tone(130, 48000));

        QTest::newRow("240 s in 120 s") << s240 << 8000 << 120.0 << QList<double>{120, 120}
                                        << ProgressCalls{{1, 2}, {2, 2}};
        // The last chunk takes the rest, 250 - 2 * 120 = 10 s. Progress is reported once per
        // chunk, counts from 1 and carries the total of 3 from the first call on.
        QTest::newRow("250 s in 120 s") << s250 << 8000 << 120.0 << QList<double>{120, 120, 10}
                                        << ProgressCalls{{1, 3}, {2, 3}, {3, 3}};
        QTest::newRow("30 s in 120 s") << s30 << 8000 << 120.0 << QList<double>{30} << ProgressCalls{{1, 1}};
        // Lengths below one second are raised to 1 s, which also keeps a length of 0 from asking
        // for endless chunks.
        QTest::newRow("length 0 counts as 1 s")
            << s3 << 8000 << 0.0 << QList<double>{1, 1, 1} << ProgressCalls{{1, 3}, {2, 3}, {3, 3}};
        QTest::newRow("length 0.5 counts as 1 s")
            << s3 << 8000 << 0.5 << QList<double>{1, 1, 1} << ProgressCalls{{1, 3}, {2, 3}, {3, 3}};
        QTest::newRow("mp3 input") << mp3 << 16000 << 120.0 << QList<double>{120, 10} << ProgressCalls{{1, 2}, {2, 2}};
        // 120 s is a whole number of 48 kHz AAC frames, so these chunks are copied, not re-encoded.
        QTest::newRow("48 kHz m4a input")
            << m48 << 48000 << 120.0 << QList<double>{120, 10} << ProgressCalls{{1, 2}, {2, 2}};
    }

    void splitCutsChunksAtTheBoundaries()
    {
        QFETCH(QString, input);
        QFETCH(int, rate);
        QFETCH(double, chunkLength);
        QFETCH(QList<double>, lengths);
        QFETCH(ProgressCalls, progress);

        ProgressCalls calls;
        // The callback has to run on the thread that awaits the split. The flag is combined with
        // its old value, so one call from elsewhere keeps it false whatever follows.
        QThread *caller = QThread::currentThread();
        bool sameThread = true;
        const QStringList chunks =
            pvx::test::awaitTask(KWAudioSegmenter::split(input, chunkLength, [&](qint64 done, qint64 total) {
                calls.append({done, total});
                sameThread = sameThread && QThread::currentThread() == caller;
            }));

        QCOMPARE(calls, progress);
        QVERIFY(sameThread);
        QCOMPARE(chunks.size(), lengths.size());
        // Counts the files on disk as well as the returned paths. The row with 250 s leaves three
        // chunks, and the next one, with 30 s, must leave only its own.
        QCOMPARE(filesIn(chunksFolder()).size(), lengths.size());
        for (int i = 0; i < chunks.size(); ++i) {
            // The index is padded with zeros to three digits, and the order of the list is the
            // order in time.
            QCOMPARE(chunks[i], chunksFolder() + QStringLiteral("/chunk_%1.m4a").arg(i, 3, 10, QLatin1Char('0')));
            // The allowed deviation depends on the sample rate, as a frame has 1024 samples: 0.128
            // + 0.01 s at 8 kHz, but about 0.021 + 0.01 s at 48 kHz.
            const MediaInfo info = MediaTools::probe(chunks[i]);
            QCOMPARE(info.audioCodec, QStringLiteral("aac"));
            // Within one AAC frame of the planned length (an MP3's header may add a few milliseconds).
            QVERIFY2(std::abs(info.duration - lengths[i]) <= 1024.0 / rate + 0.01,
                     qPrintable(QStringLiteral("chunk %1: %2 s").arg(i).arg(info.duration)));
        }
        // Once the split is done, no session may be left in the registry, which would keep it
        // alive.
        QCOMPARE(KWExportSessionRegistry::shared().count(), 0);
    }

    void chunkNamesFromTheFormat_data()
    {
        QTest::addColumn<qint64>("index");
        QTest::addColumn<QString>("name");
        QTest::newRow("0") << qint64(0) << QStringLiteral("chunk_000.m4a");
        QTest::newRow("42") << qint64(42) << QStringLiteral("chunk_042.m4a");
        // Three digits are a minimum width: a longer index is written in full, not cut.
        QTest::newRow("1000") << qint64(1000) << QStringLiteral("chunk_1000.m4a");
    }

    void chunkNamesFromTheFormat()
    {
        QFETCH(qint64, index);
        QFETCH(QString, name);
        QCOMPARE(KWAudioSegmenter::chunkFileName(index), name);
    }

    void earlierFilesAreRemovedFirst()
    {
        // The leftovers cover what a narrow clean-up would miss: a subfolder, a chunk with a
        // higher number, a foreign file and a hidden one.
        QVERIFY(QDir().mkpath(chunksFolder() + QStringLiteral("/nested")));
        for (const QString &name :
             {QStringLiteral("chunk_007.m4a"), QStringLiteral("notes.txt"), QStringLiteral(".hidden")}) {
            QFile f(chunksFolder() + QLatin1Char('/') + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("old");
        }
        const QStringList chunks =
            pvx::test::awaitTask(KWAudioSegmenter::split(m_media.audio(QStringLiteral("30.m4a"), tone(30, 8000)), 120));
        QCOMPARE(chunks.size(), 1);
        // The listing asks for folders and hidden entries too; with the default view a surviving
        // .hidden would go unnoticed.
        QCOMPARE(QDir(chunksFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("chunk_000.m4a")});
    }

    void invalidDurationTouchesNothing()
    {
        // With the folder gone, its absence after the failed split shows that the duration is
        // checked before the folder is created.
        QDir(chunksFolder()).removeRecursively();
        const QString empty = m_media.audio(QStringLiteral("zero.m4a"), tone(0, 8000));
        const QString text = failureOf<KWAudioSegmenterError>(KWAudioSegmenter::split(empty, 120));
        QCOMPARE(text, QStringLiteral("Audio export failed: Invalid duration: 0.0"));
        QVERIFY(!QFileInfo::exists(chunksFolder()));

        // An existing folder keeps its content too.
        QVERIFY(QDir().mkpath(chunksFolder()));
        QFile keep(chunksFolder() + QStringLiteral("/chunk_000.m4a"));
        QVERIFY(keep.open(QIODevice::WriteOnly));
        keep.close();
        QVERIFY(!failureOf<KWAudioSegmenterError>(KWAudioSegmenter::split(empty, 120)).isEmpty());
        // The same check from the other side: had the split emptied the folder before looking at
        // the duration, this file would be gone.
        QVERIFY(keep.exists());
    }

    void durationText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // The text is the shortest form that still gives the value, with ".0" added to whole
        // numbers. Very small and very large values switch to an exponent with a sign and at least
        // two digits, as in 1e-05 and 1e+16.
        QTest::newRow("zero") << 0.0 << QStringLiteral("0.0");
        QTest::newRow("whole") << 250.0 << QStringLiteral("250.0");
        QTest::newRow("fraction") << 12.5 << QStringLiteral("12.5");
        QTest::newRow("tenth") << 0.1 << QStringLiteral("0.1");
        QTest::newRow("negative") << -3.0 << QStringLiteral("-3.0");
        QTest::newRow("tiny") << 1e-05 << QStringLiteral("1e-05");
        QTest::newRow("huge") << 1e16 << QStringLiteral("1e+16");
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << QStringLiteral("nan");
        QTest::newRow("inf") << std::numeric_limits<double>::infinity() << QStringLiteral("inf");
        QTest::newRow("-inf") << -std::numeric_limits<double>::infinity() << QStringLiteral("-inf");
    }

    void durationText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(KWAudioSegmenter::durationText(value), text);
    }

    void unreadableInputsFailWithTheLoadingError_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::newRow("empty file") << QStringLiteral("empty") << QStringLiteral("a.m4a");
        QTest::newRow("truncated m4a") << QStringLiteral("truncated") << QStringLiteral("a.m4a");
        // The name promises MP3 while the content is plain text, so the extension alone must not
        // get a file accepted.
        QTest::newRow("text renamed .mp3") << QStringLiteral("text") << QStringLiteral("a.mp3");
        QTest::newRow("missing") << QStringLiteral("missing") << QStringLiteral("a.m4a");
        // Headers that would otherwise cost minutes and gigabytes.
        QTest::newRow("WAV declaring 1 Hz") << QStringLiteral("1hz") << QStringLiteral("a.wav");
        QTest::newRow("1 GiB of zeros named .mp3") << QStringLiteral("zeros") << QStringLiteral("a.mp3");
    }

    void unreadableInputsFailWithTheLoadingError()
    {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString input = dir.filePath(name);
        // Each branch closes its file at its closing brace, so the content is complete on disk
        // before the split reads it. The kind "missing" matches no branch and leaves the path
        // without a file.
        if (kind == QLatin1String("empty")) {
            QFile f(input);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (kind == QLatin1String("text")) {
            QFile f(input);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("Tisztelt Bíróság! Ez egy szövegfájl.\n").repeated(100));
        } else if (kind == QLatin1String("truncated")) {
            MediaSynth::writeAudio(input, tone(10, 8000));
            QFile f(input);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.resize(f.size() / 2));
        } else if (kind == QLatin1String("1hz")) {
            pvx::test::writeWav(input, 1, 1, 8000);
        } else if (kind == QLatin1String("zeros")) {
            pvx::test::writeZeros(input, qint64(1) << 30);
        }
        // The expected type is MediaError: these inputs fail while they are being read, before
        // there is a duration to judge or a chunk to export.
        const QString text = failureOf<MediaError>(KWAudioSegmenter::split(input, 120));
        QVERIFY2(!text.isEmpty(), "the split should fail with the media layer's error");
    }

    // 2 s of MP3 and then 16 MB of random bytes: the split cuts the chunks that the decodable frames
    // give, each holding sound, rather than failing at the first chunk past them.
    void randomBytesAfterTheAudioGiveNoChunks()
    {
        const QString input = m_media.path(QStringLiteral("random-tail.mp3"));
        MediaSynth::writeAudio(input, tone(2, 44100));
        pvx::test::appendRandomBytes(input, 16 * 1024 * 1024, 84);
        // The limit of 3 s excludes a duration estimated from the file size. At 128 kbit/s, for
        // example, the 16 MiB of random bytes alone would count as more than 17 minutes.
        const double probed = MediaTools::probe(input).duration;
        QVERIFY2(probed >= 2 && probed < 3, qPrintable(QString::number(probed)));
        const QStringList chunks = pvx::test::awaitTask(KWAudioSegmenter::split(input, 1));
        // The number follows the probed value, because padding in the MP3 can push it slightly
        // over 2 s: 2.0 gives two chunks, 2.04 gives three.
        QCOMPARE(chunks.size(), qsizetype(std::ceil(probed)));
        double total = 0;
        for (const QString &chunk : chunks) {
            // The sum alone would not reveal an empty chunk, so each one must have a length of its
            // own.
            const double seconds = MediaTools::probe(chunk).duration;
            QVERIFY2(seconds > 0, qPrintable(chunk));
            total += seconds;
        }
        QVERIFY2(total >= 2 && total < 3, qPrintable(QString::number(total)));
        QCOMPARE(pvx::test::awaitTask(KWAudioSegmenter::split(input, 120)).size(), 1);
    }

    void videoWithoutSoundFailsInTheExport()
    {
        const QString video = m_media.path(QStringLiteral("mute.mp4"));
        MediaSynth::writeVideo(video, 2, false);
        // The picture gives the file a duration of 2 s, so the split gets past the duration check
        // and fails only when the export looks for sound. That is why the segmenter's error is
        // expected here and not MediaError.
        const QString text = failureOf<KWAudioSegmenterError>(KWAudioSegmenter::split(video, 120));
        QVERIFY2(
            text.startsWith(QStringLiteral("Audio export failed: legacy export failed: status=failed err=FFmpeg(")),
            qPrintable(text));
        QVERIFY(text.endsWith(QStringLiteral("The file has no audio track")));
        // The failed export leaves no partial chunk behind.
        QCOMPARE(filesIn(chunksFolder()), QStringList());
    }

    void zeroByteChunkIsReported()
    {
        // The hook gets the output path once an export is done. Emptying only the second chunk
        // imitates an export that reports success without having written anything.
        KWExportSession::setAfterExportHookForTesting([](const QString &output) {
            if (output.endsWith(QStringLiteral("chunk_001.m4a"))) {
                QFile f(output);
                if (f.open(QIODevice::ReadWrite))
                    f.resize(0);
            }
        });
        // If the split throws nothing, the text stays empty and the comparison below fails, so a
        // missing error cannot pass unnoticed.
        QString text;
        try {
            pvx::test::awaitTask(
                KWAudioSegmenter::split(m_media.audio(QStringLiteral("250.m4a"), tone(250, 8000)), 120));
        } catch (const KWAudioSegmenterError &error) {
            QCOMPARE(error.kind(), KWAudioSegmenterError::Kind::outputMissing);
            text = error.description();
        }
        QCOMPARE(text,
                 QStringLiteral("Audio export failed: output file missing/empty (legacy export completed but file "
                                "missing/empty: chunk_001.m4a)."));
        // The chunk before the failure stays; none after it was made.
        QVERIFY(QFileInfo(chunksFolder() + QStringLiteral("/chunk_000.m4a")).size() > 0);
        // The plan for 250 s has three chunks; the split stops at the second, so the third is not
        // started.
        QVERIFY(!QFileInfo::exists(chunksFolder() + QStringLiteral("/chunk_002.m4a")));
    }

    void exportReplacesAnEarlierFileAndRunsInParallel()
    {
        const QString input = m_media.audio(QStringLiteral("30.m4a"), tone(30, 8000));
        QTemporaryDir out;
        std::vector<QCoro::Task<void>> tasks;
        // A QCoro task starts running when it is created, so all four exports are under way before
        // the first is awaited. They read the same input at 0, 5, 10 and 15 s, for 4.5 s each, and
        // write to separate files.
        for (int i = 0; i < 4; ++i) {
            const QString path = out.filePath(QStringLiteral("part%1.m4a").arg(i));
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            // This text is no audio, so the probe below succeeds only if the export has replaced
            // the file.
            old.write("not audio");
            old.close();
            tasks.push_back(exportM4A_legacy(
                input, MediaTimeRange{MediaTime::fromSeconds(i * 5), MediaTime::fromSeconds(i * 5 + 4.5)}, path));
        }
        // Tasks can be moved but not copied, hence the loop by reference and the std::move in its
        // body.
        for (QCoro::Task<void> &task : tasks)
            pvx::test::awaitTask(std::move(task));
        for (int i = 0; i < 4; ++i) {
            const MediaInfo info = MediaTools::probe(out.filePath(QStringLiteral("part%1.m4a").arg(i)));
            // The tolerance is one AAC frame at 8 kHz, 0.128 s.
            QVERIFY(std::abs(info.duration - 4.5) <= 1024.0 / 8000);
        }
        QCOMPARE(KWExportSessionRegistry::shared().count(), 0);
    }

    void failureDetailOfASession_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("detail");
        QTest::newRow("no output location")
            << QStringLiteral("no-output") << QStringLiteral("legacy export failed: status=failed err=<nil>");
        // The number is FFmpeg's negated system error: -2 stands for ENOENT, whose text ends the
        // message.
        QTest::newRow("missing input") << QStringLiteral("missing")
                                       << QStringLiteral("legacy export failed: status=failed err=FFmpeg(-2) Cannot "
                                                         "open media file: No such file or directory");
        QTest::newRow("cancelled") << QStringLiteral("cancel")
                                   << QStringLiteral("legacy export failed: status=cancelled err=<nil>");
    }

    void failureDetailOfASession()
    {
        QFETCH(QString, setup);
        QFETCH(QString, detail);
        QTemporaryDir dir;
        const QString input = setup == QLatin1String("missing")
            ? dir.filePath(QStringLiteral("gone.mp3"))
            : m_media.audio(QStringLiteral("30.m4a"), tone(30, 8000));
        auto session = KWExportSession::create(input, KWExportSession::presetAppleM4A);
        // A session is created even for the missing input; that failure shows up only when the
        // export runs.
        QVERIFY(session);
        if (setup != QLatin1String("no-output"))
            session->setOutputURL(dir.filePath(QStringLiteral("out.m4a")));
        session->setOutputFileType(KWExportSession::fileTypeAppleM4A);
        // The cancel comes before the start, so the export must end at once as cancelled, with no
        // error attached, and still call its completion handler.
        if (setup == QLatin1String("cancel"))
            session->cancelExport();
        // The flag is atomic because the handler may run on another thread, while QTRY_VERIFY
        // keeps the event loop going and polls it.
        std::atomic_bool done{false};
        session->exportAsynchronously([&done] { done = true; });
        QTRY_VERIFY(done.load());
        QCOMPARE(exportStatusDetail(QStringLiteral("legacy export failed"), *session), detail);
        // None of the three outcomes may leave an output file.
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("out.m4a"))));
    }

    // Both errors share the domain, so a caller has to tell them apart by their codes, -1 and -2.
    void errorsAroundTheSplit()
    {
        const DomainError duration = invalidAudioDurationError();
        QCOMPARE(duration.domain(), QStringLiteral("Parlavox"));
        QCOMPARE(duration.code(), -1);
        QCOMPARE(duration.description(), QStringLiteral("Invalid audio duration."));
        const DomainError chunks = noAudioChunksError();
        QCOMPARE(chunks.domain(), QStringLiteral("Parlavox"));
        QCOMPARE(chunks.code(), -2);
        QCOMPARE(chunks.description(), QStringLiteral("No audio chunks were created."));
    }

    void unknownPresetGivesNoSession()
    {
        // The input does not exist either, but that alone does not prevent a session, as the
        // "missing" row of failureDetailOfASession shows; the null result is due to the preset.
        QVERIFY(!KWExportSession::create(QStringLiteral("a.m4a"), QStringLiteral("AVAssetExportPresetPassthrough")));
        QCOMPARE(KWAudioSegmenterError::cannotCreateExportSession().description(),
                 QStringLiteral("Audio export failed: cannot create AVAssetExportSession."));
        QCOMPARE(KWAudioSegmenterError::noSegmentsCreated().description(),
                 QStringLiteral("Audio export failed: no segments created."));
    }

    void statusNames()
    {
        // The position in the list is the raw status value, so the order must not change.
        const QStringList names{QStringLiteral("unknown"),   QStringLiteral("waiting"), QStringLiteral("exporting"),
                                QStringLiteral("completed"), QStringLiteral("failed"),  QStringLiteral("cancelled")};
        for (int raw = 0; raw < names.size(); ++raw)
            QCOMPARE(KWExportSession::statusName(raw), names[raw]);
        // Values on either side of the range 0 to 5 get a name of their own, which keeps them
        // apart from the real status "unknown" at 0.
        QCOMPARE(KWExportSession::statusName(6), QStringLiteral("unknown_default"));
        QCOMPARE(KWExportSession::statusName(-1), QStringLiteral("unknown_default"));
    }

    // Eight threads register the same session 500 times each, 4000 registrations in all, so the
    // keys must be unique although the session is not.
    void registryUnderContention()
    {
        KWExportSessionRegistry &registry = KWExportSessionRegistry::shared();
        QVERIFY(!registry.take(QStringLiteral("no-such-key")));
        auto session = KWExportSession::create(QStringLiteral("a.m4a"), KWExportSession::presetAppleM4A);
        std::atomic_int lost{0};
        QList<QThread *> threads;
        for (int t = 0; t < 8; ++t) {
            threads << QThread::create([&] {
                for (int i = 0; i < 500; ++i) {
                    const QString key = registry.registerSession(session);
                    // The first take() must hand back the session and the second must find
                    // nothing, as taking removes the entry. Either deviation counts as lost.
                    if (registry.take(key) != session || registry.take(key))
                        ++lost;
                }
            });
            threads.last()->start();
        }
        for (QThread *thread : threads) {
            // The threads use local variables by reference and have to end before the function
            // does; the limit of 30 s turns a deadlock into a failed test.
            QVERIFY(thread->wait(30000));
            delete thread;
        }
        QCOMPARE(lost.load(), 0);
        QCOMPARE(registry.count(), 0);
    }

    void durationForTheTranscription()
    {
        const double seconds =
            pvx::test::awaitTask(loadAudioDuration(m_media.audio(QStringLiteral("30.m4a"), tone(30, 8000))));
        QVERIFY(std::abs(seconds - 30) <= 1024.0 / 8000);
        // A file without any sound yields 0.0 here and no exception, unlike split(), which rejects
        // it. Whoever calls loadAudioDuration() has to check for zero.
        QCOMPARE(pvx::test::awaitTask(loadAudioDuration(m_media.audio(QStringLiteral("zero.m4a"), tone(0, 8000)))),
                 0.0);
        QVERIFY_THROWS_EXCEPTION(MediaError,
                                 pvx::test::awaitTask(loadAudioDuration(m_media.path(QStringLiteral("nope.m4a")))));
    }
};

PVX_GUILESS_TEST_MAIN(TestKWAudioSegmenter)

} // namespace tst_KWAudioSegmenter

#include "tst_KWAudioSegmenter.moc"
