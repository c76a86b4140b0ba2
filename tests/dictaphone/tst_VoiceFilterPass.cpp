/*
 * Writes short synthetic recordings into a temporary folder, sends them through the voice filter
 * and measures the files that come out. Levels are compared as ratios of RMS before and after,
 * which show the low cut, the gain and the clipping. The remaining checks look at the folder
 * itself: a success replaces the input by a file with the prefix f_, a failure returns nothing and
 * leaves the files as they were. Since a successful run removes its input, whatever is needed from
 * the input has to be measured first.
 */
#include "dictaphone/VoiceFilterPass.h"
#include "platform/MediaSynth.h"
#include "platform/MediaTools.h"
#include "support/MediaFixtures.h"
#include "support/TestMain.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>
#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_VoiceFilterPass {

using namespace pvx;
using pvx::test::filesIn;

namespace {

// Yields an empty array for a file that cannot be opened. A file missing both before and after a
// run therefore compares as unchanged.
QByteArray digestOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// The mean RMS of a file's audio, leaving out the first and last quarter second (the encoder's and
// the filter's settling).
double steadyLevel(const QString &path)
{
    const auto levels = MediaTools::rmsLevels(path, 0.25);
    double sum = 0;
    int n = 0;
    // Skips the first and the last window of 0.25 s. Writing i + 1 < size instead of subtracting
    // from the unsigned size keeps an empty list from wrapping round. A tone of 2 s gives about
    // eight windows, of which about six are averaged; with fewer than three the result is 0.
    for (size_t i = 1; i + 1 < levels.size(); ++i) {
        sum += levels[i];
        ++n;
    }
    return n > 0 ? sum / n : 0;
}

// The defaults are the dictaphone's own format, 44.1 kHz mono. A length of 0 seconds is used below
// to get a file without frames.
MediaSynth::Tone sine(double seconds, double frequency, double amplitude, int rate = 44100, int channels = 1)
{
    MediaSynth::Tone tone;
    tone.seconds = seconds;
    tone.sampleRate = rate;
    tone.channels = channels;
    tone.frequency = frequency;
    tone.amplitude = amplitude;
    return tone;
}

}  // namespace

class tst_VoiceFilterPass : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void effectiveGain_data();
    void effectiveGain();
    void outputName();
    void lowHumIsAttenuatedSpeechBandKept();
    void gainScalesTheLevel_data();
    void gainScalesTheLevel();
    void samplesBeyondFullScaleAreClipped();
    void blocksOf4096Frames();
    void successLeavesOnlyTheFilteredFile_data();
    void successLeavesOnlyTheFilteredFile();
    void failureLeavesTheInputUntouched_data();
    void failureLeavesTheInputUntouched();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString path(const QString &name) const { return m_dir->filePath(name); }
};

void tst_VoiceFilterPass::init()
{
    // Runs before each test function and each data row, so the folder listings see files of their
    // own row alone. Replacing the pointer deletes the previous folder with its contents.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_VoiceFilterPass::effectiveGain_data()
{
    QTest::addColumn<double>("stored");
    QTest::addColumn<double>("applied");
    QTest::newRow("1") << 1.0 << 1.0;
    QTest::newRow("3") << 3.0 << 3.0;
    // Gains below 0.01 are raised to it, so 0 and negative values leave a very quiet recording
    // rather than silence or an inverted wave. NaN needs its own row because comparisons with it
    // are false, and a carelessly ordered minimum check would let it through.
    QTest::newRow("0") << 0.0 << 0.01;
    QTest::newRow("-1") << -1.0 << 0.01;
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 0.01;
    QTest::newRow("just above the floor") << 0.02 << 0.02;
}

void tst_VoiceFilterPass::effectiveGain()
{
    QFETCH(double, stored);
    QFETCH(double, applied);
    QCOMPARE(VoiceFilterPass::effectiveGain(stored), applied);
}

void tst_VoiceFilterPass::outputName()
{
    // The prefix goes before the file name, not before the whole path, so the result stays in the
    // input's folder.
    QCOMPARE(VoiceFilterPass::outputPathFor(QStringLiteral("/tmp/x/dictaphone_1700000000.m4a")),
             QStringLiteral("/tmp/x/f_dictaphone_1700000000.m4a"));
}

void tst_VoiceFilterPass::lowHumIsAttenuatedSpeechBandKept()
{
    const QString hum = path(QStringLiteral("dictaphone_1.m4a"));
    const QString voice = path(QStringLiteral("dictaphone_2.m4a"));
    MediaSynth::writeAudio(hum, sine(2, 60, 0.5));
    MediaSynth::writeAudio(voice, sine(2, 1000, 0.5));
    // Measured from the encoded input rather than taken from the amplitude, so that the ratio does
    // not depend on how the encoder treats the level.
    const double humBefore = steadyLevel(hum);
    const double voiceBefore = steadyLevel(voice);
    const auto humOut = VoiceFilterPass::applyVoiceFilter(hum, 1.0);
    const auto voiceOut = VoiceFilterPass::applyVoiceFilter(voice, 1.0);
    QVERIFY(humOut && voiceOut);
    // 12 dB down is a factor of about 0.25, so the limit of 0.35 leaves some room. A single pole
    // at 120 Hz would leave about 0.45 of a 60 Hz tone and fail.
    const double humRatio = steadyLevel(*humOut) / humBefore;
    const double voiceRatio = steadyLevel(*voiceOut) / voiceBefore;
    // Two poles at 120 Hz take 60 Hz down by about 12 dB; 1 kHz passes.
    QVERIFY2(humRatio < 0.35, qPrintable(QString::number(humRatio)));
    QVERIFY2(std::abs(voiceRatio - 1.0) < 0.05, qPrintable(QString::number(voiceRatio)));
}

void tst_VoiceFilterPass::gainScalesTheLevel_data()
{
    QTest::addColumn<double>("gain");
    QTest::addColumn<double>("ratio");
    QTest::newRow("1 leaves the level") << 1.0 << 1.0;
    QTest::newRow("2 doubles it") << 2.0 << 2.0;
    QTest::newRow("0.25") << 0.25 << 0.25;
    QTest::newRow("0 counts as 0.01") << 0.0 << 0.01;
    QTest::newRow("-1 counts as 0.01") << -1.0 << 0.01;
}

void tst_VoiceFilterPass::gainScalesTheLevel()
{
    QFETCH(double, gain);
    QFETCH(double, ratio);
    const QString input = path(QStringLiteral("dictaphone_3.m4a"));
    // Quiet enough that the doubled tone peaks at 0.5 and is not clipped, which would spoil the
    // ratio.
    MediaSynth::writeAudio(input, sine(2, 1000, 0.25));
    const double before = steadyLevel(input);
    const auto output = VoiceFilterPass::applyVoiceFilter(input, gain);
    QVERIFY(output);
    const double measured = steadyLevel(*output) / before;
    // The tolerance is 6 % of the expected ratio: ±0.12 for a ratio of 2, but ±0.0006 for 0.01,
    // where a fixed margin would accept nearly anything.
    QVERIFY2(std::abs(measured - ratio) < ratio * 0.06, qPrintable(QString::number(measured)));
}

void tst_VoiceFilterPass::samplesBeyondFullScaleAreClipped()
{
    // A sine at 0.5 with the calibration's highest gain peaks at 1.5: clipped at full scale, its
    // RMS stays below that of a full-scale square wave instead of reaching 1.5 / √2.
    const QString input = path(QStringLiteral("dictaphone_4.m4a"));
    MediaSynth::writeAudio(input, sine(2, 1000, 0.5));
    const auto output = VoiceFilterPass::applyVoiceFilter(input, 3.0);
    QVERIFY(output);
    const double level = steadyLevel(*output);
    // Unclipped, the RMS would be 1.5 / √2, about 1.06; cut at full scale it comes to about 0.84.
    // The lower limit lies above the 0.71 of a full-scale sine, so turning the whole signal down
    // to fit would fail as well.
    QVERIFY2(level > 0.75 && level < 1.0, qPrintable(QString::number(level)));
}

void tst_VoiceFilterPass::blocksOf4096Frames()
{
    const QString input = path(QStringLiteral("tenthousand.wav"));
    // A WAV holds exactly the frames written, with no encoder padding, so the blocks can be
    // counted: 4096 + 4096 + 1808 = 10000. The last block is passed on short, not filled up.
    pvx::test::writeWav(input, 44100, 1, 10000);
    std::vector<int> blocks;
    const auto result = MediaTools::filterVoice(input, path(QStringLiteral("f_tenthousand.m4a")), 1.0,
                                                [&blocks](int frames) { blocks.push_back(frames); });
    QCOMPARE(blocks, (std::vector<int>{4096, 4096, 1808}));
    QCOMPARE(result.frames, 10000);
    QCOMPARE(result.sampleRate, 44100);
    QCOMPARE(result.channels, 1);
}

void tst_VoiceFilterPass::successLeavesOnlyTheFilteredFile_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::newRow("dictaphone's 44.1 kHz mono") << 44100 << 1;
    QTest::newRow("48 kHz stereo") << 48000 << 2;
}

void tst_VoiceFilterPass::successLeavesOnlyTheFilteredFile()
{
    QFETCH(int, rate);
    QFETCH(int, channels);
    const QString input = path(QStringLiteral("dictaphone_1700000000.m4a"));
    MediaSynth::writeAudio(input, sine(3, 440, 0.5, rate, channels));
    // Probed before the filter runs, because the input is gone after a success.
    const MediaInfo before = MediaTools::probe(input);
    const auto output = VoiceFilterPass::applyVoiceFilter(input, 1.0);
    QCOMPARE(output, std::optional<QString>(path(QStringLiteral("f_dictaphone_1700000000.m4a"))));
    QCOMPARE(filesIn(m_dir->path()), QStringList{QStringLiteral("f_dictaphone_1700000000.m4a")});
    const MediaInfo after = MediaTools::probe(*output);
    QCOMPARE(after.audioCodec, QStringLiteral("aac"));
    QCOMPARE(after.sampleRate, rate);
    QCOMPARE(after.channels, channels);
    // The length may differ by less than one AAC frame of 1024 samples: about 23 ms at 44.1 kHz
    // and 21 ms at 48 kHz.
    QVERIFY2(std::abs(after.duration - before.duration) < 1024.0 / rate, qPrintable(QString::number(after.duration)));
}

void tst_VoiceFilterPass::failureLeavesTheInputUntouched_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("0 frames") << QStringLiteral("empty");
    QTest::newRow("corrupt") << QStringLiteral("corrupt");
    QTest::newRow("not audio") << QStringLiteral("text");
    QTest::newRow("truncated M4A") << QStringLiteral("truncated");
    QTest::newRow("ends before its declared length") << QStringLiteral("early");
    QTest::newRow("filtered name taken") << QStringLiteral("taken");
}

void tst_VoiceFilterPass::failureLeavesTheInputUntouched()
{
    QFETCH(QString, kind);
    // The starting point for most kinds; "early" replaces both the name and the expected list, and
    // "taken" adds a second file.
    QString input = path(QStringLiteral("dictaphone_5.m4a"));
    QStringList expectedFiles{QStringLiteral("dictaphone_5.m4a")};
    if (kind == QLatin1String("empty")) {
        MediaSynth::writeAudio(input, sine(0, 440, 0.5));
    } else if (kind == QLatin1String("corrupt")) {
        QFile file(input);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QByteArray noise(64 * 1024, '\0');
        // Computed bytes rather than random ones, so that each run sees the same corrupt file. The
        // largest product, 65535 × 7919, still fits an int.
        for (int i = 0; i < noise.size(); ++i)
            noise[i] = char((i * 7919 + 13) % 251);
        file.write(noise);
    } else if (kind == QLatin1String("text")) {
        // Closed at the end of this branch, so the text is on disk before the digest is taken.
        QFile file(input);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Tisztelt Bíróság! Ez nem hang.\n");
    } else if (kind == QLatin1String("truncated")) {
        MediaSynth::writeAudio(input, sine(2, 440, 0.5));
        QFile file(input);
        QVERIFY(file.resize(file.size() / 2));
    } else if (kind == QLatin1String("early")) {
        // The header declares about five seconds; the data holds one.
        input = path(QStringLiteral("dictaphone_5.mp3"));
        expectedFiles = {QStringLiteral("dictaphone_5.mp3")};
        MediaSynth::writeAudio(input, sine(1, 440, 0.5));
        // 200 MP3 frames of 1152 samples at 44.1 kHz make about 5.2 seconds, against the one
        // second written.
        QVERIFY(pvx::test::claimMp3Frames(input, 200));
    } else if (kind == QLatin1String("taken")) {
        MediaSynth::writeAudio(input, sine(1, 440, 0.5));
        QFile other(path(QStringLiteral("f_dictaphone_5.m4a")));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("an earlier filtered file");
        expectedFiles.prepend(QStringLiteral("f_dictaphone_5.m4a"));
    }
    const QByteArray before = digestOf(input);
    // Empty in every kind but "taken", where it proves that the earlier file is not overwritten.
    // In the other kinds a leftover output would show up in the folder listing below.
    const QByteArray takenBefore = digestOf(path(QStringLiteral("f_dictaphone_5.m4a")));
    QCOMPARE(VoiceFilterPass::applyVoiceFilter(input, 1.0), std::nullopt);
    QCOMPARE(digestOf(input), before);
    QCOMPARE(digestOf(path(QStringLiteral("f_dictaphone_5.m4a"))), takenBefore);
    QStringList files = filesIn(m_dir->path());
    // Both lists are sorted, so the comparison does not depend on the order in which the folder is
    // read.
    files.sort();
    expectedFiles.sort();
    QCOMPARE(files, expectedFiles);
}

PVX_GUILESS_TEST_MAIN(tst_VoiceFilterPass)

} // namespace tst_VoiceFilterPass

#include "tst_VoiceFilterPass.moc"
