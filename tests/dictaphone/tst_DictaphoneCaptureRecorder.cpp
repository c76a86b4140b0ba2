/*
 * Checks the dictaphone's recorder from end to end: PCM pushed through a scripted capture must
 * come out as a 44.1 kHz mono file with the right frames in it, or as an error that leaves nothing
 * behind. Most tests build a recorder on a path, set its level callback, start it, push buffers
 * and stop it, then wait for the completion before they probe the file, since the file is finished
 * asynchronously. Levels arrive through the test's event loop, so their count also tells how many
 * buffers have been handled. One test compares plain level arithmetic without a recorder, and the
 * last records from a real audio server.
 */
#include "common/DomainError.h"
#include "dictaphone/DictaphoneCaptureRecorder.h"
#include "dictaphone/VoiceFilterPass.h"
#include "platform/MediaTools.h"
#include "platform/PulseAudioCapture.h"
#include "support/AudioTestMain.h"
#include "support/FakeAudioCapture.h"
#include "support/MediaFixtures.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <condition_variable>
#include <mutex>
#include <numbers>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_DictaphoneCaptureRecorder {

using namespace pvx;
using pvx::test::FakeAudioCapture;

namespace {

// Samples of a sine at the given amplitude (of full scale), as 16-bit or float PCM.
QByteArray sinePcm(const PcmFormat &format, double seconds, double amplitude = 0.5, double frequency = 440)
{
    // Rounded rather than truncated, so that a product a hair below a whole number does not lose a
    // frame. The exact frame counts of the tests rest on this: 0.1 s at 44100 Hz must be 4410
    // frames.
    const qsizetype frames = qsizetype(std::llround(seconds * format.sampleRate));
    QByteArray pcm(frames * format.bytesPerFrame(), Qt::Uninitialized);
    for (qsizetype i = 0; i < frames; ++i) {
        // The phase starts at zero in each call. A buffer of 0.1 s or 1 s at 440 Hz holds 44 or
        // 440 whole periods, so such buffers pushed one after another join without a jump.
        const double v = amplitude * std::sin(2 * std::numbers::pi * frequency * double(i) / format.sampleRate);
        for (int c = 0; c < format.channels; ++c) {
            // Channels are interleaved and carry the same value. In float stereo, frame 1 of
            // channel 1 goes to byte (1 * 2 + 1) * 4 = 12.
            const qsizetype at = (i * format.channels + c) * format.bytesPerSample();
            if (format.sample == PcmFormat::Sample::float32) {
                const float f = float(v);
                std::memcpy(pcm.data() + at, &f, 4);
            } else {
                // Scaled by 32767, not 32768, so that an amplitude of 1.0 still fits into 16 bits.
                const auto s = qint16(std::lround(v * 32767));
                std::memcpy(pcm.data() + at, &s, 2);
            }
        }
    }
    return pcm;
}

// The raw bytes of one value, count times over, in the machine's byte order. Callers name T
// explicitly: a bare 0 would be taken as an int and give four bytes per sample instead of two.
template<typename T>
QByteArray repeated(T value, int count)
{
    QByteArray pcm;
    for (int i = 0; i < count; ++i)
        pcm.append(reinterpret_cast<const char *>(&value), sizeof value);
    return pcm;
}

// The completion of stopCapture, awaited on the test's thread.
class Completion
{
public:
    // The returned function holds a pointer to this object, so the Completion must outlive the
    // call. The tests make sure of that by waiting on it before it leaves its scope.
    DictaphoneCaptureRecorder::Completion callback()
    {
        return [this](const DictaphoneCaptureRecorder::Finished &finished) {
            const std::lock_guard lock(m_mutex);
            m_finished = finished;
            ++m_calls;
            // Notified with the mutex still held: the waiting thread cannot return from wait() and
            // destroy the condition variable while it is being notified.
            m_done.notify_all();
        };
    }
    // Blocks until the callback has been called at least the given number of times, and returns a
    // copy of the latest result. A completion that came before the wait counts too, because the
    // predicate looks at the counter and not at the notification. After 30 seconds the whole
    // program is aborted, as there is no result to go on with.
    DictaphoneCaptureRecorder::Finished wait(int calls = 1)
    {
        std::unique_lock lock(m_mutex);
        if (!m_done.wait_for(lock, std::chrono::seconds(30), [&] { return m_calls >= calls; }))
            qFatal("the recorder never completed");
        return m_finished;
    }
    int calls()
    {
        const std::lock_guard lock(m_mutex);
        return m_calls;
    }

private:
    // Guards the result and the counter, which the callback may set from another thread than the
    // one that waits.
    std::mutex m_mutex;
    std::condition_variable m_done;
    DictaphoneCaptureRecorder::Finished m_finished;
    int m_calls = 0;
};

// Two bytes per frame at the rate and channel count of the finished file, so frames pushed and
// frames written can be compared exactly. It is for tests that leave the fake's device format
// alone.
const PcmFormat mono16{44100, 1, PcmFormat::Sample::int16};

}  // namespace

// The slots share one folder but no recorder or capture. Each recording there needs a name of its
// own, because a start over an existing file is refused.
class tst_DictaphoneCaptureRecorder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void levelOfBuffer_data();
    void levelOfBuffer();
    void pausedBuffersAreMeasuredNotWritten();
    void deviceFormatIsConvertedWithoutGaps();
    void recordingGoesThroughTheFilterPass();
    void queuedBuffersBeforeTheFinishNoneAfter();
    void secondStopAndStopAfterFailedStartGiveNothing();
    void startFailures_data();
    void startFailures();
    void existingFileIsNeverReplaced();
    void levelsStopWithTheRecorder();
    void finishAskedForCompletesWhenTheRecorderGoes();
    void tinyBuffersAndAVanishingDevice();
    void fileThatAppearsMeanwhileIsNotReplaced();
    void realCaptureFromTheSineSource();

private:
    // Lives as long as the test object, so files of earlier slots are still there in later ones.
    // Checks that list this folder therefore filter by name.
    QTemporaryDir m_dir;
};

// The buffers hold one constant value, so their RMS is that value and the level is 20 * log10 of
// it: 16384 of 32768 is 0.5, which gives -6.02 dB. Silence, and buffers too short for one sample,
// give the floor of -60 dB.
void tst_DictaphoneCaptureRecorder::levelOfBuffer_data()
{
    QTest::addColumn<QByteArray>("pcm");
    QTest::addColumn<int>("sample");
    QTest::addColumn<float>("expected");
    // The sample type travels through the table as an int and is cast back to the enum in the
    // test.
    const int int16 = int(PcmFormat::Sample::int16);
    const int float32 = int(PcmFormat::Sample::float32);
    QTest::newRow("16-bit zeros") << repeated<qint16>(0, 512) << int16 << -60.0f;
    QTest::newRow("16-bit full scale") << repeated<qint16>(32767, 512) << int16 << 0.0f;
    QTest::newRow("16-bit half scale") << repeated<qint16>(16384, 512) << int16 << -6.02f;
    QTest::newRow("float 0.5") << repeated<float>(0.5f, 512) << float32 << -6.02f;
    // There is no ceiling at 0 dB: a float sample of 2.0 gives 20 * log10(2) = +6.02.
    QTest::newRow("float above full scale") << repeated<float>(2.0f, 64) << float32 << 6.02f;
    QTest::newRow("float zeros") << repeated<float>(0.0f, 64) << float32 << -60.0f;
    QTest::newRow("empty") << QByteArray() << int16 << -60.0f;
    QTest::newRow("1 byte") << QByteArray(1, '\x7f') << int16 << -60.0f;
    QTest::newRow("float of 3 bytes") << QByteArray(3, '\x7f') << float32 << -60.0f;
    // A 32-bit integer buffer is read as 16-bit integers; it must give a level, not garbage.
    QTest::newRow("32-bit integer read as 16") << repeated<qint32>(0, 64) << int(PcmFormat::Sample::int32) << -60.0f;
}

void tst_DictaphoneCaptureRecorder::levelOfBuffer()
{
    QFETCH(QByteArray, pcm);
    QFETCH(int, sample);
    QFETCH(float, expected);
    const PcmFormat format{44100, 1, PcmFormat::Sample(sample)};
    // The tolerance takes up the rounding of the table: half scale is -6.0206 dB, listed as -6.02.
    QVERIFY(std::abs(DictaphoneCaptureRecorder::rmsLevelDecibels(pcm, format) - expected) < 0.01f);
}

// Pushes five buffers of one second, with the recorder paused for the first, third and fourth. All
// five must be measured, but just the second and fifth written.
void tst_DictaphoneCaptureRecorder::pausedBuffersAreMeasuredNotWritten()
{
    FakeAudioCapture capture;
    const QString path = m_dir.filePath(QStringLiteral("paused.m4a"));
    DictaphoneCaptureRecorder recorder(path);
    QList<float> levels;
    recorder.onLevel = [&levels](float level) { levels.append(level); };
    // Paused before the first buffer: the writer still begins there, and writes nothing of it.
    recorder.isPaused = true;
    recorder.startCapture(capture, QStringLiteral("mic"));
    QVERIFY(capture.running());
    const QByteArray second = sinePcm(mono16, 1.0);
    QVERIFY(capture.push(second));
    // Each wait for the level count makes sure that the buffer has been handled before isPaused
    // changes. Without it, a buffer still in the queue could be judged by the new value of the
    // flag.
    QTRY_COMPARE(levels.size(), 1);
    recorder.isPaused = false;
    QVERIFY(capture.push(second));
    QTRY_COMPARE(levels.size(), 2);
    recorder.isPaused = true;
    QVERIFY(capture.push(second));
    QVERIFY(capture.push(second));
    QTRY_COMPARE(levels.size(), 4);
    recorder.isPaused = false;
    QVERIFY(capture.push(second));
    QTRY_COMPARE(levels.size(), 5);
    // Half scale gives an RMS of 0.5 / sqrt(2) = 0.354, and 20 * log10(0.354) is -9.03 dB. Paused
    // buffers must show the same level as written ones.
    for (const float level : levels)
        QVERIFY(std::abs(level - (-9.03f)) < 0.1f);  // a sine at half scale

    Completion done;
    recorder.stopCapture(done.callback());
    const auto finished = done.wait();
    QCOMPARE(finished.path, path);
    QVERIFY(finished.writeError.isEmpty());
    QCOMPARE(finished.frames, 2 * 44100);
    // Two seconds were written, the second right after the first: no gap where the pause was.
    const MediaInfo info = MediaTools::probe(path);
    QCOMPARE(info.sampleRate, 44100);
    QCOMPARE(info.channels, 1);
    QVERIFY2(std::abs(info.duration - 2.0) < 0.05, qPrintable(QString::number(info.duration)));
    // Two seconds in windows of 0.25 s give at least eight. The sine's RMS is about 0.354, so a
    // window with a noticeable stretch of silence in it falls below 0.3.
    const auto rms = MediaTools::rmsLevels(path, 0.25);
    QVERIFY(rms.size() >= 8);
    // The first and last windows are left out, as the encoder's lead-in and a partly filled end
    // may lower them.
    for (size_t i = 1; i + 1 < rms.size(); ++i)
        QVERIFY2(rms[i] > 0.3, qPrintable(QStringLiteral("silent window %1").arg(i)));
}

void tst_DictaphoneCaptureRecorder::deviceFormatIsConvertedWithoutGaps()
{
    // 48 kHz float stereo in, 44.1 kHz mono AAC out.
    FakeAudioCapture capture;
    capture.deviceFormat = {48000, 2, PcmFormat::Sample::float32};
    const QString path = m_dir.filePath(QStringLiteral("converted.m4a"));
    DictaphoneCaptureRecorder recorder(path);
    recorder.startCapture(capture, QStringLiteral("mic"));
    // Buffers of odd sizes, as devices deliver them.
    const QByteArray pcm = sinePcm(capture.deviceFormat, 1.5, 0.5, 1000);
    const int frameBytes = capture.deviceFormat.bytesPerFrame();
    for (qsizetype at = 0; at < pcm.size();) {
        // A buffer of 937 frames at 48 kHz becomes 860.87 frames at 44.1 kHz, so the converter has
        // to carry the fraction over to the next buffer. The cut falls on whole frames, and the
        // last buffer takes the 788 frames that are left of 72000.
        const qsizetype n = std::min<qsizetype>(pcm.size() - at, 937 * frameBytes);
        QVERIFY(capture.push(pcm.mid(at, n)));
        at += n;
    }
    Completion done;
    recorder.stopCapture(done.callback());
    const auto finished = done.wait();
    QCOMPARE(finished.path, path);
    // 1.5 s is 66150 frames. If the fraction of each of the 77 buffers were dropped, about 67
    // frames would be missing, which is more than the 64 allowed here.
    QVERIFY(std::abs(finished.frames - qint64(1.5 * 44100)) < 64);
    const MediaInfo info = MediaTools::probe(path);
    QCOMPARE(info.sampleRate, 44100);
    QCOMPARE(info.channels, 1);
    QVERIFY(std::abs(info.duration - 1.5) < 0.05);
}

void tst_DictaphoneCaptureRecorder::recordingGoesThroughTheFilterPass()
{
    // What the recorder writes is what the filter pass takes: every frame it declares is there.
    FakeAudioCapture capture;
    capture.deviceFormat = {48000, 1, PcmFormat::Sample::float32};
    // A folder apart from the shared one, because the test compares its complete listing.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dictaphone_1700000002.m4a"));
    DictaphoneCaptureRecorder recorder(path);
    recorder.startCapture(capture, QStringLiteral("mic"));
    QVERIFY(capture.push(sinePcm(capture.deviceFormat, 1.37, 0.5, 1000)));
    Completion done;
    recorder.stopCapture(done.callback());
    QCOMPARE(done.wait().path, path);
    const auto filtered = VoiceFilterPass::applyVoiceFilter(path, 1.0);
    QCOMPARE(filtered, std::optional<QString>(dir.filePath(QStringLiteral("f_dictaphone_1700000002.m4a"))));
    // The filtered copy is the one file left: the pass takes the recording away once it has
    // succeeded.
    QCOMPARE(pvx::test::filesIn(dir.path()), QStringList{QStringLiteral("f_dictaphone_1700000002.m4a")});
    // The recording is fragmented, so it has no edit list: the encoder's priming (1024 frames) and
    // the rest of its last frame are part of its sound, up to two AAC frames more.
    const double length = MediaTools::probe(*filtered).duration;
    // Two AAC frames are 2 * 1024 / 44100 = 0.046 s, so the length may lie between 1.34 s and
    // about 1.43 s.
    QVERIFY2(length > 1.37 - 0.03 && length < 1.37 + 2 * 1024.0 / 44100 + 0.01, qPrintable(QString::number(length)));
}

void tst_DictaphoneCaptureRecorder::queuedBuffersBeforeTheFinishNoneAfter()
{
    FakeAudioCapture capture;
    const QString path = m_dir.filePath(QStringLiteral("queued.m4a"));
    DictaphoneCaptureRecorder recorder(path);
    int levels = 0;
    recorder.onLevel = [&levels](float) { ++levels; };
    recorder.startCapture(capture, QStringLiteral("mic"));
    // Ten buffers still on their way when the stop comes: every one ends up in the file.
    const QByteArray tenth = sinePcm(mono16, 0.1);
    for (int i = 0; i < 10; ++i)
        QVERIFY(capture.push(tenth));
    Completion done;
    recorder.stopCapture(done.callback());
    // The device is already stopped when stopCapture returns, before the completion has been
    // waited for. The queued buffers are written after that.
    QVERIFY(!capture.running());
    const auto finished = done.wait();
    // Ten buffers of 4410 frames: one lost from the queue would show here as 39690.
    QCOMPARE(finished.frames, 44100);
    // A buffer that comes after the finish is neither written nor measured.
    QVERIFY(capture.push(tenth, true));
    QTRY_COMPARE(levels, 10);
    // The count reaches ten without the late buffer, so the comparison before this passes at once.
    // The wait gives a wrongly posted eleventh level time to arrive.
    QTest::qWait(50);
    QCOMPARE(levels, 10);
    QVERIFY(std::abs(MediaTools::probe(path).duration - 1.0) < 0.05);
}

// A stop with nothing to finish must still call its completion, with an empty path and no frames.
// An owner that waits for the answer would otherwise wait forever.
void tst_DictaphoneCaptureRecorder::secondStopAndStopAfterFailedStartGiveNothing()
{
    FakeAudioCapture capture;
    const QString path = m_dir.filePath(QStringLiteral("twice.m4a"));
    {
        DictaphoneCaptureRecorder recorder(path);
        recorder.startCapture(capture, QStringLiteral("mic"));
        QVERIFY(capture.push(sinePcm(mono16, 0.2)));
        Completion first;
        recorder.stopCapture(first.callback());
        QCOMPARE(first.wait().path, path);
        Completion second;
        recorder.stopCapture(second.callback());
        const auto again = second.wait();
        QVERIFY(again.path.isEmpty());
        QCOMPARE(again.frames, 0);
    }
    // Neither the second stop nor the end of the recorder may take away the file that the first
    // stop completed.
    QVERIFY(QFile::exists(path));

    capture.refusal = FakeAudioCapture::Refusal::doesNotOpen;
    DictaphoneCaptureRecorder failed(m_dir.filePath(QStringLiteral("failed.m4a")));
    QVERIFY_THROWS_EXCEPTION(DomainError, failed.startCapture(capture, QStringLiteral("mic")));
    Completion done;
    failed.stopCapture(done.callback());
    QVERIFY(done.wait().path.isEmpty());
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("failed.m4a"))));
}

// The error code tells which step of the start failed: 1 the input, 2 the format, 3 the writer.
// The last row needs no refusal from the fake, as the folder of its output does not exist and the
// recorder does not make it.
void tst_DictaphoneCaptureRecorder::startFailures_data()
{
    QTest::addColumn<int>("refusal");
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("input does not open") << int(FakeAudioCapture::Refusal::doesNotOpen) << QStringLiteral("a.m4a") << 1
                                         << QStringLiteral("Input nem adható hozzá");
    QTest::newRow("no usable format") << int(FakeAudioCapture::Refusal::noUsableFormat) << QStringLiteral("b.m4a") << 2
                                      << QStringLiteral("Audio output nem adható hozzá");
    QTest::newRow("writer has no folder") << int(FakeAudioCapture::Refusal::none)
                                          << QStringLiteral("missing/folder/c.m4a") << 3
                                          << QStringLiteral("WriterInput nem adható hozzá");
}

void tst_DictaphoneCaptureRecorder::startFailures()
{
    QFETCH(int, refusal);
    QFETCH(QString, output);
    QFETCH(int, code);
    QFETCH(QString, text);
    FakeAudioCapture capture;
    capture.refusal = FakeAudioCapture::Refusal(refusal);
    DictaphoneCaptureRecorder recorder(m_dir.filePath(output));
    try {
        recorder.startCapture(capture, QStringLiteral("mic"));
        QFAIL("the start succeeded");
    } catch (const DomainError &error) {
        QCOMPARE(error.domain(), QStringLiteral("DictaphoneCapture"));
        QCOMPARE(error.code(), code);
        QCOMPARE(error.message(), text);
        QCOMPARE(error.description(), text);
    }
    // Whatever the start had begun has stopped again.
    QVERIFY(!capture.running());
    // Holds whether the capture was refused before it ran or was started and then stopped again,
    // so one check serves all rows.
    QCOMPARE(capture.state->starts, capture.state->stops);
    QVERIFY(!QFile::exists(m_dir.filePath(output)));
}

void tst_DictaphoneCaptureRecorder::existingFileIsNeverReplaced()
{
    // A second recording that gets the name of the first (the same second) must not wipe it.
    const QString path = m_dir.filePath(QStringLiteral("dictaphone_1700000000.m4a"));
    {
        QFile first(path);
        QVERIFY(first.open(QIODevice::WriteOnly));
        first.write("the first recording");
    }
    FakeAudioCapture capture;
    DictaphoneCaptureRecorder recorder(path);
    try {
        recorder.startCapture(capture, QStringLiteral("mic"));
        QFAIL("the start succeeded over an existing file");
    } catch (const DomainError &error) {
        QCOMPARE(error.code(), 3);
    }
    QVERIFY(!capture.running());
    QFile first(path);
    QVERIFY(first.open(QIODevice::ReadOnly));
    QCOMPARE(first.readAll(), QByteArray("the first recording"));
    // The count of one also shows that the refused start left no temporary file beside the first
    // recording. The number in the name is used by no other test in this folder, so the filter
    // finds nothing foreign.
    QCOMPARE(pvx::test::filesIn(m_dir.path()).filter(QStringLiteral("1700000000")).size(), 1);
}

void tst_DictaphoneCaptureRecorder::levelsStopWithTheRecorder()
{
    FakeAudioCapture capture;
    // Shared with the callback, so that a level delivered after the recorder has gone would still
    // count into living memory and fail the test properly.
    auto calls = std::make_shared<int>(0);
    {
        DictaphoneCaptureRecorder recorder(m_dir.filePath(QStringLiteral("dropped.m4a")));
        recorder.onLevel = [calls](float) { ++*calls; };
        recorder.startCapture(capture, QStringLiteral("mic"));
        for (int i = 0; i < 5; ++i)
            QVERIFY(capture.push(sinePcm(mono16, 0.05)));
    }
    // Levels already posted for a recorder that is gone are dropped.
    QCoreApplication::processEvents();
    QTest::qWait(20);
    // Exactly zero, because the event loop does not run between the pushes and the end of the
    // recorder: levels posted by then are still undelivered.
    QCOMPARE(*calls, 0);
    QVERIFY(!capture.running());
    // An unfinished file is not left behind, not even its hidden temporary.
    QCOMPARE(pvx::test::filesIn(m_dir.path()).filter(QStringLiteral("dropped")).size(), 0);
}

void tst_DictaphoneCaptureRecorder::finishAskedForCompletesWhenTheRecorderGoes()
{
    FakeAudioCapture capture;
    const QString path = m_dir.filePath(QStringLiteral("released.m4a"));
    // Declared outside the block, as the completion may be called after the recorder has been
    // destroyed.
    Completion done;
    {
        DictaphoneCaptureRecorder recorder(path);
        recorder.startCapture(capture, QStringLiteral("mic"));
        for (int i = 0; i < 5; ++i)
            QVERIFY(capture.push(sinePcm(mono16, 0.1)));
        // The recorder is destroyed right after this call. Unlike a recorder dropped without a
        // stop, whose file is discarded, this one owes its owner a finished file.
        recorder.stopCapture(done.callback());
    }
    // The owner let go right after asking: the recording is still completed, with every buffer.
    const auto finished = done.wait();
    QCOMPARE(finished.path, path);
    QCOMPARE(finished.frames, 5 * 4410);
    QVERIFY(std::abs(MediaTools::probe(path).duration - 0.5) < 0.05);
}

void tst_DictaphoneCaptureRecorder::tinyBuffersAndAVanishingDevice()
{
    FakeAudioCapture capture;
    const QString path = m_dir.filePath(QStringLiteral("vanished.m4a"));
    DictaphoneCaptureRecorder recorder(path);
    QList<float> levels;
    recorder.onLevel = [&levels](float level) { levels.append(level); };
    recorder.startCapture(capture, QStringLiteral("mic"));
    QVERIFY(capture.push(QByteArray()));
    QVERIFY(capture.push(QByteArray(1, '\x7f')));
    QVERIFY(capture.push(sinePcm(mono16, 0.5)));
    // Three bytes hold one whole 16-bit frame and one spare byte. The whole frame is written and
    // the spare byte dropped.
    QVERIFY(capture.push(QByteArray(3, '\x7f')));  // a frame and a half
    // Each buffer gives a level, even the empty one and the one too short for a sample.
    QTRY_COMPARE(levels.size(), 4);
    QCOMPARE(levels[0], -60.0f);
    QCOMPARE(levels[1], -60.0f);
    // The device goes away: nothing more comes, and the file keeps what did.
    capture.vanish();
    // The push reports that the buffer was not taken, so it adds neither a level nor frames.
    QVERIFY(!capture.push(sinePcm(mono16, 0.5)));
    Completion done;
    recorder.stopCapture(done.callback());
    const auto finished = done.wait();
    QCOMPARE(finished.path, path);
    // 0 + 0 + 22050 + 1 frames. The single byte of the second buffer is not joined to the sine
    // after it, which would shift its samples by a byte.
    QCOMPARE(finished.frames, 44100 / 2 + 1);
    QVERIFY(std::abs(MediaTools::probe(path).duration - 0.5) < 0.05);
}

// The name is free at the start and taken by the time of the stop, so the check made at the start
// is not enough. The finish has to refuse as well, and report it through the result, because
// stopCapture has no exception for it.
void tst_DictaphoneCaptureRecorder::fileThatAppearsMeanwhileIsNotReplaced()
{
    FakeAudioCapture capture;
    const QString path = m_dir.filePath(QStringLiteral("dictaphone_1700000001.m4a"));
    DictaphoneCaptureRecorder recorder(path);
    recorder.startCapture(capture, QStringLiteral("mic"));
    QVERIFY(capture.push(sinePcm(mono16, 0.5)));
    // Another recording took the name while this one ran.
    {
        QFile other(path);
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("the other recording");
    }
    Completion done;
    recorder.stopCapture(done.callback());
    const auto finished = done.wait();
    // An empty path with a write error tells this apart from a stop that had nothing to finish.
    QVERIFY(finished.path.isEmpty());
    QVERIFY(!finished.writeError.isEmpty());
    QFile other(path);
    QVERIFY(other.open(QIODevice::ReadOnly));
    QCOMPARE(other.readAll(), QByteArray("the other recording"));
}

void tst_DictaphoneCaptureRecorder::realCaptureFromTheSineSource()
{
    // scripts/test loads a sine source named parlavox_sine into its audio server; without it the test
    // has nothing to record and fails.
    PulseAudioCapture capture;
    std::optional<AudioInputInfo> sine;
    for (const AudioInputInfo &input : capture.inputs()) {
        if (input.id.contains(QLatin1String("parlavox_sine")) || input.name.contains(QLatin1String("parlavox_sine")))
            sine = input;
    }
    QVERIFY2(sine, "no input named parlavox_sine: run the test through scripts/test");
    // Every input once.
    QStringList ids;
    for (const AudioInputInfo &input : capture.inputs())
        ids.append(input.id);
    // A set drops repeated ids, so the sizes differ as soon as one input is listed twice.
    QCOMPARE(QSet<QString>(ids.cbegin(), ids.cend()).size(), ids.size());
    QVERIFY(!sine->name.isEmpty());
    bool granted = false;
    capture.requestAccess([&granted](bool g) { granted = g; });
    // The answer may come later through the event loop, so it is waited for rather than checked at
    // once.
    QTRY_VERIFY(granted);

    const QString path = m_dir.filePath(QStringLiteral("real.m4a"));
    DictaphoneCaptureRecorder recorder(path);
    QList<float> levels;
    recorder.onLevel = [&levels](float level) { levels.append(level); };
    recorder.startCapture(capture, sine->id);
    // The server's sine source produces in blocks of its latency, which may be long at first: the
    // capture runs until sound has come, and a while longer.
    QTRY_VERIFY_WITH_TIMEOUT(!levels.isEmpty(), 15000);
    QTest::qWait(1000);
    Completion done;
    recorder.stopCapture(done.callback());
    const auto finished = done.wait();
    QCOMPARE(finished.path, path);
    QVERIFY(finished.writeError.isEmpty());
    // The loudest level decides, since the first blocks may be quiet. Silence would stay at the
    // floor of -60 dB, far below this limit.
    QVERIFY2(*std::max_element(levels.cbegin(), levels.cend()) > -30.0f, "the sine was not heard");
    // A playable file as long as what was captured (within one AAC frame).
    const MediaInfo info = MediaTools::probe(path);
    QCOMPARE(info.audioCodec, QStringLiteral("aac"));
    QCOMPARE(info.sampleRate, 44100);
    QCOMPARE(info.channels, 1);
    // More than a tenth of a second, so that the comparison of lengths below is not passed by an
    // almost empty file.
    QVERIFY(finished.frames > 44100 / 10);
    const double captured = double(finished.frames) / 44100;
    // One AAC frame is 1024 / 44100 = 0.023 s; the further millisecond takes up rounding in the
    // probed duration.
    QVERIFY2(std::abs(info.duration - captured) <= 1024.0 / 44100 + 1e-3,
             qPrintable(QStringLiteral("%1 s in the file, %2 s captured").arg(info.duration).arg(captured)));
    const auto rms = MediaTools::rmsLevels(path, 0.05);
    QVERIFY(rms.size() >= 2);
    // The levels were measured on the captured buffers; this looks at the sound decoded from the
    // file, so a recorder that measured well but wrote silence fails here.
    QVERIFY2(*std::max_element(rms.cbegin(), rms.cend()) > 0.05, "the file holds no sine");
}

PVX_AUDIO_TEST_MAIN(tst_DictaphoneCaptureRecorder)

} // namespace tst_DictaphoneCaptureRecorder

#include "tst_DictaphoneCaptureRecorder.moc"
