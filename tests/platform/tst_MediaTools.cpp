#include "platform/MediaSynth.h"
#include "platform/MediaTools.h"
#include "support/FakeBackend.h"
#include "support/MediaFixtures.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtConcurrent>
#include <QtTest>

#include <atomic>
#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_MediaTools {

using pvx::MediaError;
using pvx::MediaInfo;
using pvx::MediaSynth;
using pvx::MediaTools;
using pvx::test::filesIn;
using pvx::test::tone;

namespace {

// One AAC frame at the lowest rate the fixtures use.
constexpr double kFrame = 1024.0 / 8000.0;

// Bytes this process has read from files so far (the kernel's count): how much of a file a call
// went through, whatever the library did with it.
qint64 bytesRead()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

}  // namespace

class TestMediaTools : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    void probeGeneratedFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("rate");
        QTest::addColumn<QString>("codec");
        QTest::newRow("m4a 8 kHz") << QStringLiteral("a.m4a") << 8000 << QStringLiteral("aac");
        QTest::newRow("m4a 48 kHz") << QStringLiteral("b.m4a") << 48000 << QStringLiteral("aac");
        QTest::newRow("mp3 22 kHz") << QStringLiteral("c.mp3") << 22050 << QStringLiteral("mp3");
    }

    void probeGeneratedFiles()
    {
        QFETCH(QString, name);
        QFETCH(int, rate);
        QFETCH(QString, codec);
        MediaSynth::writeAudio(path(name), tone(30, rate));
        const MediaInfo info = MediaTools::probe(path(name));
        QVERIFY(info.hasAudio);
        QVERIFY(!info.hasVideo);
        QCOMPARE(info.audioCodec, codec);
        QCOMPARE(info.sampleRate, rate);
        QCOMPARE(info.channels, 1);
        QVERIFY2(std::abs(info.duration - 30) <= 1152.0 / rate, qPrintable(QString::number(info.duration)));
    }

    void rangeExportHasTheRangesLength_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("end");
        QTest::addColumn<bool>("copied");
        // 48 kHz AAC frames (1024 samples) meet whole seconds every 8 s: those cuts are copied.
        QTest::newRow("aac 48k aligned") << 48000 << QStringLiteral("m4a") << 8.0 << 16.0 << true;
        QTest::newRow("aac 48k whole") << 48000 << QStringLiteral("m4a") << 0.0 << 20.0 << true;
        QTest::newRow("aac 48k to the end") << 48000 << QStringLiteral("m4a") << 16.0 << 20.0 << true;
        QTest::newRow("aac 48k unaligned") << 48000 << QStringLiteral("m4a") << 1.0 << 4.5 << false;
        QTest::newRow("aac 8k") << 8000 << QStringLiteral("m4a") << 3.0 << 7.0 << false;
        QTest::newRow("mp3") << 16000 << QStringLiteral("mp3") << 2.5 << 9.0 << false;
        QTest::newRow("mp3 to the end") << 16000 << QStringLiteral("mp3") << 18.0 << 20.0 << false;
    }

    void rangeExportHasTheRangesLength()
    {
        QFETCH(int, rate);
        QFETCH(QString, suffix);
        QFETCH(double, start);
        QFETCH(double, end);
        QFETCH(bool, copied);
        const QString input = path(QStringLiteral("range-in-%1.%2").arg(rate).arg(suffix));
        MediaSynth::writeAudio(input, tone(20, rate));
        const QString output = path(QStringLiteral("range-out.m4a"));
        const MediaTools::ExportResult result = MediaTools::exportRange(input, start, end, output);
        QCOMPARE(result.streamCopied, copied);
        const MediaInfo info = MediaTools::probe(output);
        QCOMPARE(info.audioCodec, QStringLiteral("aac"));
        QVERIFY2(std::abs(info.duration - (end - start)) <= 1024.0 / rate,
                 qPrintable(QStringLiteral("%1 vs %2").arg(info.duration).arg(end - start)));
        // The tone is there, at full strength, from the first window to the last.
        const std::vector<double> levels = MediaTools::rmsLevels(output, 0.5);
        QVERIFY(levels.size() >= 2);
        for (size_t i = 0; i + 1 < levels.size(); ++i)
            QVERIFY2(levels[i] > 0.3, qPrintable(QString::number(levels[i])));
    }

    void spansOfAnOpenedFileMatchFreshExports_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("aac 48k (copied)") << 48000 << QStringLiteral("m4a");
        QTest::newRow("aac 8k (re-encoded)") << 8000 << QStringLiteral("m4a");
        QTest::newRow("mp3") << 16000 << QStringLiteral("mp3");
    }

    // Spans read through one opened file, in an order that goes back to its beginning and over a
    // span twice, hold the same audio as the same spans exported from the file opened afresh.
    void spansOfAnOpenedFileMatchFreshExports()
    {
        QFETCH(int, rate);
        QFETCH(QString, suffix);
        const QString input = path(QStringLiteral("opened-in-%1.%2").arg(rate).arg(suffix));
        MediaSynth::writeAudio(input, tone(20, rate, MediaSynth::Shape::speechLike));
        const std::shared_ptr<pvx::MediaInput> opened = MediaTools::open(input);
        QVERIFY(std::abs(MediaTools::probe(*opened).duration - 20) <= 1152.0 / rate);
        const QList<QPair<double, double>> spans = {{8, 16}, {0, 8}, {16, -1}, {8, 16}};
        for (const auto &[start, end] : spans) {
            const QString shared = path(QStringLiteral("opened-shared.m4a"));
            const QString fresh = path(QStringLiteral("opened-fresh.m4a"));
            const MediaTools::ExportResult viaOpened =
                MediaTools::exportM4A({MediaTools::Piece{input, start, end, opened}}, shared);
            const MediaTools::ExportResult viaPath = MediaTools::exportRange(input, start, end, fresh);
            QCOMPARE(viaOpened.streamCopied, viaPath.streamCopied);
            const std::vector<double> expected = MediaTools::rmsLevels(fresh, 0.05);
            const std::vector<double> actual = MediaTools::rmsLevels(shared, 0.05);
            QCOMPARE(actual.size(), expected.size());
            for (size_t i = 0; i < actual.size(); ++i)
                QVERIFY2(std::abs(actual[i] - expected[i]) < 1e-6,
                         qPrintable(QStringLiteral("span %1: window %2").arg(start).arg(i)));
        }
    }

    void joinKeepsOrderAndLength()
    {
        const QString a = path(QStringLiteral("join-a.mp3"));
        const QString b = path(QStringLiteral("join-b.m4a"));
        const QString c = path(QStringLiteral("join-c.mp3"));
        MediaSynth::writeAudio(a, tone(2, 16000));
        MediaSynth::writeAudio(b, tone(1, 8000, MediaSynth::Shape::silence));
        MediaSynth::writeAudio(c, tone(3, 22050, MediaSynth::Shape::sine, 220));
        const QString output = path(QStringLiteral("joined.m4a"));
        MediaTools::join({a, b, c}, output);
        const MediaInfo info = MediaTools::probe(output);
        QCOMPARE(info.sampleRate, 16000);
        QVERIFY2(std::abs(info.duration - 6) <= 3 * 1152.0 / 16000, qPrintable(QString::number(info.duration)));
        const std::vector<double> levels = MediaTools::rmsLevels(output, 0.5);
        QVERIFY(levels.size() >= 12);
        QVERIFY(levels[1] > 0.3);   // tone
        QVERIFY(levels[5] < 0.01);  // silence
        QVERIFY(levels[8] > 0.3);   // tone again
    }

    void videoSoundIsExtracted()
    {
        const QString video = path(QStringLiteral("clip.mp4"));
        MediaSynth::writeVideo(video, 3, true);
        const MediaInfo in = MediaTools::probe(video);
        QVERIFY(in.hasVideo);
        QVERIFY(in.hasAudio);
        const QString output = path(QStringLiteral("clip.m4a"));
        const MediaTools::ExportResult result = MediaTools::extractAudio(video, output);
        QVERIFY(result.streamCopied);
        const MediaInfo out = MediaTools::probe(output);
        QVERIFY(!out.hasVideo);
        QVERIFY(std::abs(out.duration - 3) <= 1024.0 / 44100);
    }

    void badInputsFailCleanly_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<MediaError::Kind>("expected");
        QTest::newRow("missing file") << QStringLiteral("missing") << MediaError::Kind::failed;
        QTest::newRow("empty file") << QStringLiteral("empty") << MediaError::Kind::failed;
        QTest::newRow("text renamed .mp3") << QStringLiteral("text") << MediaError::Kind::failed;
        QTest::newRow("truncated m4a") << QStringLiteral("truncated") << MediaError::Kind::failed;
        // An MP4 muxer leaves an empty track out altogether.
        QTest::newRow("zero-length m4a") << QStringLiteral("zero") << MediaError::Kind::noAudioTrack;
        QTest::newRow("zero-length mp3") << QStringLiteral("zero-mp3") << MediaError::Kind::failed;
        QTest::newRow("video without sound") << QStringLiteral("silent-video") << MediaError::Kind::noAudioTrack;
    }

    void badInputsFailCleanly()
    {
        QFETCH(QString, kind);
        QFETCH(MediaError::Kind, expected);
        QTemporaryDir dir;
        const bool mp3 = kind == QLatin1String("text") || kind == QLatin1String("zero-mp3");
        const QString input = dir.filePath(mp3                                         ? QStringLiteral("speech.mp3")
                                               : kind == QLatin1String("silent-video") ? QStringLiteral("video.mp4")
                                                                                       : QStringLiteral("input.m4a"));
        if (kind == QLatin1String("empty")) {
            QFile f(input);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (kind == QLatin1String("text")) {
            QFile f(input);
            QVERIFY(f.open(QIODevice::WriteOnly));
            for (int i = 0; i < 200; ++i)
                f.write("Ez nem hangfájl, csak szöveg egy rossz kiterjesztéssel.\n");
        } else if (kind == QLatin1String("truncated")) {
            MediaSynth::writeAudio(input, tone(5, 8000));
            QFile f(input);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.resize(f.size() / 3));
        } else if (kind.startsWith(QLatin1String("zero"))) {
            MediaSynth::writeAudio(input, tone(0, 8000));
        } else if (kind == QLatin1String("silent-video")) {
            MediaSynth::writeVideo(input, 1, false);
        }
        const QString output = dir.filePath(QStringLiteral("out.m4a"));
        const QStringList keep{QFileInfo(input).fileName()};
        try {
            MediaTools::convertToM4A(input, output);
            QFAIL("the export should have failed");
        } catch (const MediaError &error) {
            QVERIFY2(error.kind() == expected, qPrintable(error.description()));
            QCOMPARE(error.domain(), QStringLiteral("FFmpeg"));
            QVERIFY(error.code() < 0);
            QVERIFY(!error.description().isEmpty());
        }
        QCOMPARE(filesIn(dir.path()), QFileInfo::exists(input) ? keep : QStringList());
    }

    void implausibleInputsAreRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        // Each of these used to take minutes and gigabytes, or months of chunks.
        QTest::newRow("WAV declaring 1 Hz")
            << QStringLiteral("1hz") << QStringLiteral("low.wav") << QStringLiteral("Implausible sample rate: 1 Hz");
        QTest::newRow("WAV declaring 1.8 GHz") << QStringLiteral("1.8ghz") << QStringLiteral("high.wav")
                                               << QStringLiteral("Implausible sample rate: 1800000000 Hz");
        QTest::newRow("WAV of 300 channels") << QStringLiteral("300ch") << QStringLiteral("wide.wav")
                                             << QStringLiteral("Implausible channel count: 300");
        QTest::newRow("MP3 claiming two years")
            << QStringLiteral("long") << QStringLiteral("long.mp3") << QStringLiteral("Implausible duration: ");
        QTest::newRow("1 GiB of zeros named .mp3")
            << QStringLiteral("zeros") << QStringLiteral("zeros.mp3")
            << QStringLiteral("Cannot read media streams: nothing readable within 16 MB");
    }

    void implausibleInputsAreRefused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString input = dir.filePath(name);
        if (kind == QLatin1String("1hz")) {
            pvx::test::writeWav(input, 1, 1, 8000);
        } else if (kind == QLatin1String("1.8ghz")) {
            pvx::test::writeWav(input, 1'800'000'000, 1, 8000);
        } else if (kind == QLatin1String("300ch")) {
            pvx::test::writeWav(input, 8000, 300, 100);
        } else if (kind == QLatin1String("long")) {
            MediaSynth::writeAudio(input, tone(2, 16000));
            QVERIFY(pvx::test::claimMp3Frames(input, 0x7fffffff));
        } else if (kind == QLatin1String("zeros")) {
            // Sparse: the test reads what the probing reads, and no more lands on the disk.
            pvx::test::writeZeros(input, qint64(1) << 30);
        }
        const auto refusal = [&](const auto &work) {
            try {
                work();
            } catch (const MediaError &error) {
                return error.kind() == MediaError::Kind::failed ? error.description() : QStringLiteral("wrong kind");
            }
            return QString();
        };
        const QString probing = refusal([&] { MediaTools::probe(input); });
        QVERIFY2(probing.startsWith(message), qPrintable(probing));
        const QString exporting =
            refusal([&] { MediaTools::convertToM4A(input, dir.filePath(QStringLiteral("out.m4a"))); });
        QVERIFY2(exporting.startsWith(message), qPrintable(exporting));
        QCOMPARE(filesIn(dir.path()), QStringList{name});
    }

    // 2 s of MP3 and then 16 MB of zeros: the library takes the length from the file's size (hours),
    // and its demuxer searches the zeros to their end for a frame. The probe, an export and a span
    // of an opened file must each see 2 s and read only a little of the zeros.
    void garbageAfterTheAudioEndsIt()
    {
        QTemporaryDir dir;
        const QString clean = dir.filePath(QStringLiteral("clean.mp3"));
        MediaSynth::writeAudio(clean, tone(2, 44100));
        const QString tailed = dir.filePath(QStringLiteral("tailed.mp3"));
        QVERIFY(QFile::copy(clean, tailed));
        {
            QFile file(tailed);
            QVERIFY(file.open(QIODevice::Append));
            const QByteArray zeros(1024 * 1024, '\0');
            for (int i = 0; i < 16; ++i)
                QCOMPARE(file.write(zeros), zeros.size());
        }
        // Everything the three reads may take: the audio, the garbage run that ends it, and the
        // library's read-ahead; the 16 MB of zeros read whole would be four times this.
        constexpr qint64 allowance = MediaTools::garbageRunLimit + 1024 * 1024;
        const double cleanSeconds = MediaTools::probe(clean).duration;
        const qint64 cleanSamples = MediaTools::convertToM4A(clean, dir.filePath(QStringLiteral("clean.m4a"))).samples;

        qint64 before = bytesRead();
        const MediaInfo info = MediaTools::probe(tailed);
        QVERIFY2(bytesRead() - before < allowance, qPrintable(QString::number(bytesRead() - before)));
        QVERIFY2(std::abs(info.duration - cleanSeconds) <= 1152.0 / 44100, qPrintable(QString::number(info.duration)));

        before = bytesRead();
        const qint64 samples = MediaTools::convertToM4A(tailed, dir.filePath(QStringLiteral("tailed.m4a"))).samples;
        QVERIFY2(bytesRead() - before < allowance, qPrintable(QString::number(bytesRead() - before)));
        // Within a frame or two: with its length gone wrong the library no longer trusts the encoder's
        // note of its delay and padding, which are then part of the sound.
        QVERIFY2(std::abs(samples - cleanSamples) <= 2 * 1152, qPrintable(QString::number(samples)));

        // The split's road: one opened file, probed, then its last span read to the end.
        const std::shared_ptr<pvx::MediaInput> opened = MediaTools::open(tailed);
        QVERIFY(std::abs(MediaTools::probe(*opened).duration - cleanSeconds) <= 1152.0 / 44100);
        before = bytesRead();
        const MediaTools::ExportResult last =
            MediaTools::exportM4A({MediaTools::Piece{tailed, 1, -1, opened}}, dir.filePath(QStringLiteral("last.m4a")));
        QVERIFY2(bytesRead() - before < allowance, qPrintable(QString::number(bytesRead() - before)));
        QVERIFY(std::abs(double(last.samples) / last.sampleRate - (cleanSeconds - 1)) <= 0.05);
    }

    // 2 s of MP3 and then 16 MB of random bytes: the demuxer finds what look like frames all through
    // them (their packets summed to 73.9 s), but hardly any decodes. The probe counts what decodes,
    // as the export does, so the two agree on the length.
    void randomBytesAfterTheAudioAreNoSound()
    {
        QTemporaryDir dir;
        const QString tailed = dir.filePath(QStringLiteral("tailed.mp3"));
        MediaSynth::writeAudio(tailed, tone(2, 44100));
        pvx::test::appendRandomBytes(tailed, 16 * 1024 * 1024, 84);

        const double probed = MediaTools::probe(tailed).duration;
        const MediaTools::ExportResult converted =
            MediaTools::convertToM4A(tailed, dir.filePath(QStringLiteral("tailed.m4a")));
        const double exported = double(converted.samples) / converted.sampleRate;
        QVERIFY2(probed >= 2 && probed < 3, qPrintable(QString::number(probed)));
        QVERIFY2(std::abs(probed - exported) <= 1152.0 / 44100,
                 qPrintable(QStringLiteral("%1 against %2").arg(probed).arg(exported)));
    }

    // An MP3 that states no length (its length is estimated from its size), cut off inside a frame:
    // the probe counts the frames that decode, as the export does, and neither fails.
    void cutMidFrameCountsWhatDecodes_data()
    {
        QTest::addColumn<double>("kept");  // the share of the file left
        QTest::newRow("cut near the start") << 0.05;
        QTest::newRow("cut in the middle") << 0.5;
        QTest::newRow("cut inside the last frame") << 0.999;
    }

    void cutMidFrameCountsWhatDecodes()
    {
        QFETCH(double, kept);
        QTemporaryDir dir;
        const QString cut = dir.filePath(QStringLiteral("cut.mp3"));
        MediaSynth::writeAudio(cut, tone(10, 44100));
        QVERIFY(pvx::test::dropMp3LengthHeader(cut));
        {
            QFile file(cut);
            // A byte position in a file of 400-byte frames: a frame's inside, not its start.
            QVERIFY(file.resize(qint64(double(file.size()) * kept) | 1));
        }
        const double probed = MediaTools::probe(cut).duration;
        const MediaTools::ExportResult converted = MediaTools::convertToM4A(cut, dir.filePath(QStringLiteral("cut.m4a")));
        const double exported = double(converted.samples) / converted.sampleRate;
        QVERIFY2(probed > 0 && probed <= 10 * kept + 0.1, qPrintable(QString::number(probed)));
        QVERIFY2(std::abs(probed - exported) <= 2 * 1152.0 / 44100,
                 qPrintable(QStringLiteral("%1 against %2").arg(probed).arg(exported)));
    }

    // The same kind of MP3 served over HTTP and cut off half-way, though the server announced it
    // whole: the read fails there (the library's I/O error), and the probe ends its count at what it
    // read instead of failing as a whole.
    void readErrorEndsTheCount()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("served.mp3"));
        MediaSynth::writeAudio(path, tone(20, 44100));
        QVERIFY(pvx::test::dropMp3LengthHeader(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        pvx::test::FakeBackend server;
        QVERIFY(server.start());
        pvx::test::FakeBackend::Reply reply = pvx::test::FakeBackend::Reply::cutOff(bytes, bytes.size() / 2);
        reply.contentType = "audio/mpeg";
        server.setReply(QStringLiteral("/served.mp3"), reply);
        // The loopback server is reached directly, whatever proxy the environment names.
        qputenv("no_proxy", "127.0.0.1");
        const QString url = server.url(QStringLiteral("/served.mp3")).toString();
        // Probed off the main thread, whose event loop the server answers on.
        QFuture<QString> probing = QtConcurrent::run([url] {
            try {
                return QString::number(MediaTools::probe(url).duration);
            } catch (const MediaError &error) {
                return QStringLiteral("failed: ") + error.description();
            }
        });
        QTRY_VERIFY_WITH_TIMEOUT(probing.isFinished(), 120000);
        bool number = false;
        const double seconds = probing.result().toDouble(&number);
        QVERIFY2(number, qPrintable(probing.result()));
        QVERIFY2(seconds > 8 && seconds < 11, qPrintable(probing.result()));
        QVERIFY(server.requestCount() >= 1);
    }

    void unusualRatesAndLayoutsConvertInFull_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("outRate");
        QTest::addColumn<int>("outChannels");
        // Rates the encoder does not take become 48 kHz: upsampled twelvefold, downsampled sixteenfold.
        QTest::newRow("4 kHz mono") << 4000 << 1 << 48000 << 1;
        QTest::newRow("192 kHz stereo") << 192000 << 2 << 48000 << 2;
        QTest::newRow("768 kHz mono") << 768000 << 1 << 48000 << 1;
        QTest::newRow("48 kHz in six channels") << 48000 << 6 << 48000 << 2;
    }

    void unusualRatesAndLayoutsConvertInFull()
    {
        QFETCH(int, rate);
        QFETCH(int, channels);
        QFETCH(int, outRate);
        QFETCH(int, outChannels);
        QTemporaryDir dir;
        const QString input = dir.filePath(QStringLiteral("in.wav"));
        pvx::test::writeWav(input, rate, channels, 3 * qint64(rate));
        const QString output = dir.filePath(QStringLiteral("out.m4a"));
        const MediaTools::ExportResult result = MediaTools::convertToM4A(input, output);
        QCOMPARE(result.sampleRate, outRate);
        QCOMPARE(result.samples, 3 * qint64(outRate));
        const MediaInfo info = MediaTools::probe(output);
        QCOMPARE(info.channels, outChannels);
        QVERIFY2(std::abs(info.duration - 3) <= 1024.0 / outRate, qPrintable(QString::number(info.duration)));
        // The tone runs through every window: nothing lost at the joins of the conversion's pieces.
        const std::vector<double> levels = MediaTools::rmsLevels(output, 0.25);
        QVERIFY(levels.size() >= 12);
        for (size_t i = 0; i + 1 < levels.size(); ++i)
            QVERIFY2(levels[i] > 0.2, qPrintable(QStringLiteral("%1: %2").arg(i).arg(levels[i])));
    }

    void failedExportKeepsTheEarlierFile()
    {
        QTemporaryDir dir;
        const QString output = dir.filePath(QStringLiteral("out.m4a"));
        QFile old(output);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("earlier");
        old.close();
        QVERIFY_THROWS_EXCEPTION(MediaError,
                                 MediaTools::convertToM4A(dir.filePath(QStringLiteral("nope.mp3")), output));
        QCOMPARE(QFileInfo(output).size(), 7);
    }

    void cancelledExportLeavesNothing()
    {
        QTemporaryDir dir;
        const QString input = dir.filePath(QStringLiteral("long.mp3"));
        MediaSynth::writeAudio(input, tone(20, 8000));
        std::atomic_bool cancel{true};
        try {
            MediaTools::exportM4A({{input, 0, -1}}, dir.filePath(QStringLiteral("out.m4a")), &cancel);
            QFAIL("the export should have been cancelled");
        } catch (const MediaError &error) {
            QCOMPARE(error.kind(), MediaError::Kind::cancelled);
        }
        QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("long.mp3")});
    }

    void severalExportsAtOnce()
    {
        QTemporaryDir dir;
        const QString input = dir.filePath(QStringLiteral("shared.mp3"));
        MediaSynth::writeAudio(input, tone(8, 16000));
        QList<QFuture<double>> runs;
        for (int i = 0; i < 6; ++i) {
            runs << QtConcurrent::run([&dir, input, i] {
                const QString output = dir.filePath(QStringLiteral("part-%1.m4a").arg(i));
                MediaTools::exportRange(input, i, i + 2, output);
                return MediaTools::probe(output).duration;
            });
        }
        for (QFuture<double> &run : runs)
            QVERIFY(std::abs(run.result() - 2) <= kFrame);
    }
};

PVX_GUILESS_TEST_MAIN(TestMediaTools)

} // namespace tst_MediaTools

#include "tst_MediaTools.moc"
