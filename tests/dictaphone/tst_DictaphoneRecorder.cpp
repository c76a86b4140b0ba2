/*
 * Checks recording from the press on Record to the row in the list: access, choice of input,
 * pause, file names, hand-off to the pipeline and the ways it can fail. Nearly all tests use the
 * fixture's fake capture, tickers and clock: startRecording() waits for the answer to the press,
 * pushed PCM is the sound, each tick adds 0.1 s to the time, and stopRecording() waits until the
 * file is listed or has failed. Sound and time are separate here, so a test can let them disagree
 * and see which one wins. The last test records from a real audio server.
 */
#include "DictaphoneFixture.h"

#include "dictaphone/DictaphoneCaptureRecorder.h"
#include "localization/UIStr.h"
#include "platform/MediaSynth.h"
#include "platform/MediaTools.h"
#include "platform/PulseAudioCapture.h"
#include "reader/DictaphoneActivity.h"
#include "reader/ReaderIntake.h"
#include "support/AudioTestMain.h"
#include "support/MediaFixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_DictaphoneRecorder {

using namespace pvx;
using pvx::test::DictaphoneFixture;
using pvx::test::FakeAudioCapture;
using pvx::test::sinePcm;
using Stage = ReaderModel::WorkStage;

namespace {

// Comes before the reason when a start or a recording fails. The text for denied microphone access
// stands without it.
const QString failedPrefix = QStringLiteral("Felvétel hiba: ");

// Presses Record and waits until the press has been answered; true when a recording runs.
bool startRecording(DictaphoneFixture &f)
{
    // The spy exists before the press. wait() answers only to a signal that arrives while it
    // waits, so the helper relies on the start being answered through the event loop.
    QSignalSpy ended(f.recorder.get(), &DictaphoneRecorder::startEnded);
    f.recorder->record();
    if (!ended.wait(30000))
        qFatal("the start never ended");
    // startEnded is sent for a refused start as well; its first argument tells the two apart.
    return ended.constFirst().constFirst().toBool();
}

// Stops and waits until the file is listed or its failure reported.
void stopRecording(DictaphoneFixture &f)
{
    // finishEnded comes for good and bad endings alike, so callers look at the list and the error
    // line to learn which it was.
    QSignalSpy ended(f.recorder.get(), &DictaphoneRecorder::finishEnded);
    f.recorder->stopRecording();
    if (!ended.wait(30000))
        qFatal("the finishing never ended");
}

// Pushes PCM into the running capture. Buffers pushed before a stop are always in the file; what
// tests of the meter wait for is the level, which comes back through the main thread.
void pushAndSettle(DictaphoneFixture &f, const QByteArray &pcm)
{
    // A failed QVERIFY in a helper leaves only the helper; the calling test is marked as failed
    // but goes on. push() returns false once the input has vanished.
    QVERIFY(f.capture.push(pcm));
}

// Pushes PCM and waits until its level (dBFS) has been measured.
void pushAndMeasure(DictaphoneFixture &f, const QByteArray &pcm, float expected)
{
    QVERIFY(f.capture.push(pcm));
    // Polled, because the level arrives through the event loop. 0.2 dB is narrow enough to tell
    // the two loudnesses used below apart, -9.03 and -15.05.
    QTRY_VERIFY2(std::abs(f.recorder->lastInputLevel() - expected) < 0.2f,
                 qPrintable(QString::number(f.recorder->lastInputLevel())));
}

}  // namespace

class tst_DictaphoneRecorder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void deniedAccessChangesNothingButTheMessage();
    void startAndStopSetDictatingAndIdle_data();
    void startAndStopSetDictatingAndIdle();
    void pauseKeepsTheTime_data();
    void pauseKeepsTheTime();
    void listedDurationPrefersTheFile_data();
    void listedDurationPrefersTheFile();
    void tickedTimeAndFileLength();
    void newestFirstAndTwoInOneSecond();
    void handOffOnlyWithTheSwitch_data();
    void handOffOnlyWithTheSwitch();
    void handOffDuringANewRecordingKeepsItDictating();
    void deviceListHasEachOnce();
    void chosenAndVanishedInputs_data();
    void chosenAndVanishedInputs();
    void pressesWhileStartingAreIgnored();
    void failedStartStaysIdle_data();
    void failedStartStaysIdle();
    void fileWithoutAudioIsReported();
    void inputThatDeliversNothingStops_data();
    void inputThatDeliversNothingStops();
    void unpluggedInputKeepsWhatCame();
    void defaultNameAtAFixedClock();
    void recorderGoingAwayCompletesTheFile();
    void realRecordingFromTheSineSource();
};

void tst_DictaphoneRecorder::deniedAccessChangesNothingButTheMessage()
{
    DictaphoneFixture f;
    f.capture.grantAccess = false;
    // A stage other than idle, so that a refused start which wrongly reset the stage would be
    // noticed.
    f.model->setStage(Stage::transcribing);
    QVERIFY(!startRecording(f));
    QCOMPARE(f.state->errorMessage(), UIStr::label(UIStr::LabelKey::dictaphoneMicrophoneDenied, AppLanguage::hu));
    QVERIFY(f.state->errorMessage().startsWith(QStringLiteral("Mikrofon hozzáférés megtagadva.")));
    QCOMPARE(f.model->stage(), Stage::transcribing);
    QVERIFY(!f.state->isRecording());
    QVERIFY(!f.state->isStarting());
    // No input opened and no file made: the refusal takes effect before the recorder touches
    // either.
    QVERIFY(f.capture.opened().isEmpty());
    QVERIFY(f.recordingFiles().isEmpty());
}

void tst_DictaphoneRecorder::startAndStopSetDictatingAndIdle_data()
{
    QTest::addColumn<Stage>("before");
    // Recording may begin from each of these stages and ends in idle, not in the stage it found.
    for (const Stage stage : {Stage::idle, Stage::importingAudio, Stage::transcribing, Stage::translating, Stage::tts})
        QTest::newRow(qPrintable(ReaderModel::toRaw(stage))) << stage;
}

void tst_DictaphoneRecorder::startAndStopSetDictatingAndIdle()
{
    QFETCH(Stage, before);
    DictaphoneFixture f;
    f.model->setStage(before);
    // A leftover from an earlier recording, so the 0.0 expected after the start proves a reset.
    f.model->setDictaphoneRecordingTime(7);
    QVERIFY(startRecording(f));
    QCOMPARE(f.model->stage(), Stage::dictating);
    QCOMPARE(f.model->dictaphoneRecordingTime(), 0.0);
    QVERIFY(f.state->isRecording());
    QVERIFY(!f.state->isPaused());
    QVERIFY(f.recorder->isRecordTimerActive());
    // The ticker runs at 100 ms, the step by which every tick moves the recording time.
    QCOMPARE(f.recordTickers.made.constLast()->interval, std::chrono::milliseconds(100));
    // The dictaphone is an activity of the process board while it records.
    QVERIFY(f.pipeline->dictaphone().activity().isRunning());

    pushAndSettle(f, sinePcm(0.5));
    // tick() returns how many ticks were delivered, so this also confirms that the timer kept
    // running through all five.
    QCOMPARE(f.recordTickers.tick(5), 5);
    // 5 * 0.1 s. QCOMPARE allows doubles a tiny relative difference, so the rounding of added
    // tenths does no harm.
    QCOMPARE(f.model->dictaphoneRecordingTime(), 0.5);
    stopRecording(f);
    QCOMPARE(f.model->stage(), Stage::idle);
    QVERIFY(!f.state->isRecording());
    QVERIFY(!f.recorder->isRecordTimerActive());
    // Stopping puts the meter back to its floor, whatever was measured last.
    QCOMPARE(f.state->inputLevel(), -60.0f);
    QCOMPARE(f.state->recordings().rowCount(), 1);
    // Listed: the times return to 0, and the row is the filtered file.
    QCOMPARE(f.model->dictaphoneRecordingTime(), 0.0);
    QCOMPARE(f.state->recordingTime(), 0.0);
    // The f_ in front marks the filtered file; the name the recorder picks for the recording
    // itself starts with dictaphone_.
    QVERIFY(f.state->recordings().at(0).url.fileName().startsWith(QStringLiteral("f_dictaphone_")));
    QVERIFY(!f.pipeline->dictaphone().activity().isRunning());
    QVERIFY(f.state->errorMessage().isEmpty());
}

void tst_DictaphoneRecorder::pauseKeepsTheTime_data()
{
    QTest::addColumn<bool>("chosen");
    QTest::newRow("default input: level per tick, floor while paused") << false;
    QTest::newRow("chosen input: level per buffer, also while paused") << true;
}

void tst_DictaphoneRecorder::pauseKeepsTheTime()
{
    QFETCH(bool, chosen);
    DictaphoneFixture f;
    // Having a selected device is what separates the two modes of the meter; without one the
    // state's level moves only on ticks.
    if (chosen)
        f.state->setSelectedDevice(AudioInputDevice{QStringLiteral("usb-b"), QStringLiteral("USB B")});
    QVERIFY(startRecording(f));
    // RMS 0.5 / sqrt(2) = 0.354, which is -9.03 dBFS. The helper reads the recorder's own last
    // level, which is there in both modes before the state may show it.
    pushAndMeasure(f, sinePcm(0.2), -9.03f);  // a sine at half scale
    if (chosen) {
        QVERIFY(std::abs(f.state->inputLevel() + 9.03f) < 0.2f);
    } else {
        // The default input's level waits for the next tick.
        QCOMPARE(f.state->inputLevel(), -60.0f);
    }
    // Three ticks make 0.3 s although only 0.2 s of sound came in: the shown time counts ticks,
    // not samples.
    QCOMPARE(f.recordTickers.tick(3), 3);
    QVERIFY(std::abs(f.state->inputLevel() + 9.03f) < 0.2f);

    f.recorder->pauseRecording();
    QVERIFY(f.state->isPaused());
    // A pause is still a recording: the flag and the dictating stage stay, and only the timer
    // stops.
    QVERIFY(f.state->isRecording());
    QCOMPARE(f.model->stage(), Stage::dictating);
    QVERIFY(!f.recorder->isRecordTimerActive());
    QCOMPARE(f.state->recordingTime(), 0.3);
    // Pausing drops the meter to its floor in both modes; with a chosen input the next buffer
    // lifts it again.
    QCOMPARE(f.state->inputLevel(), -60.0f);
    // A quarter of full scale is half the earlier loudness, so about 6 dB less: -15.05. The
    // capture still delivers while paused, which is why the level can be measured.
    pushAndMeasure(f, sinePcm(0.2, 0.25), -15.05f);  // measured but not written
    if (chosen)
        QVERIFY(std::abs(f.state->inputLevel() + 15.05f) < 0.2f);
    else
        QCOMPARE(f.state->inputLevel(), -60.0f);
    // No tick gets through while paused, so the time stays at 0.3 and goes on from there after the
    // resume.
    QCOMPARE(f.recordTickers.tick(4), 0);
    QCOMPARE(f.state->recordingTime(), 0.3);
    QCOMPARE(f.model->dictaphoneRecordingTime(), 0.3);

    f.recorder->resumeRecording();
    QVERIFY(!f.state->isPaused());
    QCOMPARE(f.recordTickers.tick(2), 2);
    QCOMPARE(f.state->recordingTime(), 0.5);
    QCOMPARE(f.model->dictaphoneRecordingTime(), 0.5);
    pushAndSettle(f, sinePcm(0.2));
    stopRecording(f);
    QCOMPARE(f.state->recordings().rowCount(), 1);
    // 0.4 s were written: the paused buffer is not in the file.
    QVERIFY2(std::abs(f.state->recordings().at(0).duration - 0.4) < 0.05,
             qPrintable(QString::number(f.state->recordings().at(0).duration)));
}

void tst_DictaphoneRecorder::listedDurationPrefersTheFile_data()
{
    QTest::addColumn<double>("file");
    QTest::addColumn<double>("expected");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The length read from the file wins when it is finite and above 0; otherwise the ticked 12.4
    // s stands in, as in the rows below.
    QTest::newRow("the file's 12.37 s") << 12.37 << 12.37;
    QTest::newRow("0 s reads as unknown") << 0.0 << 12.4;
    QTest::newRow("negative") << -1.0 << 12.4;
    QTest::newRow("NaN") << nan << 12.4;
    QTest::newRow("infinite") << inf << 12.4;
}

void tst_DictaphoneRecorder::listedDurationPrefersTheFile()
{
    QFETCH(double, file);
    QFETCH(double, expected);
    // First the rule alone, then the same numbers through finishRecording(), to see that the row
    // really follows it.
    QCOMPARE(DictaphoneRecorder::listedDuration(file, 12.4), expected);
    DictaphoneFixture f;
    // The test makes no such file: finishRecording() lists what it is told, with the two lengths
    // handed in, ticked first and measured second.
    f.recorder->finishRecording(QUrl::fromLocalFile(f.dir.filePath(QStringLiteral("x.m4a"))), 12.4, file);
    QCOMPARE(f.state->recordings().at(0).duration, expected);
}

void tst_DictaphoneRecorder::tickedTimeAndFileLength()
{
    // 124 ticks (12.4 s) over a file that holds 12.37 s: the row says what the file holds.
    DictaphoneFixture f;
    QVERIFY(startRecording(f));
    // All the sound is pushed at once; the ticks after it are counted on their own, so the two
    // lengths can differ by a known 0.03 s.
    pushAndSettle(f, sinePcm(12.37));
    QCOMPARE(f.recordTickers.tick(124), 124);
    QCOMPARE(f.state->recordingTime(), 12.4);
    stopRecording(f);
    QCOMPARE(f.state->recordings().rowCount(), 1);
    const double listed = f.state->recordings().at(0).duration;
    // The tolerance is as small as the difference under test; the exact comparison with the probed
    // length below settles which source was used.
    QVERIFY2(std::abs(listed - 12.37) < 0.03, qPrintable(QString::number(listed)));
    // Equal to the probe, not merely close: the listed duration is the one read from the finished
    // file.
    QCOMPARE(MediaTools::probe(f.state->recordings().at(0).url.toLocalFile()).duration, listed);
}

void tst_DictaphoneRecorder::newestFirstAndTwoInOneSecond()
{
    // The clock stands still: both recordings start in the same second, and both are kept.
    DictaphoneFixture f;
    QVERIFY(startRecording(f));
    pushAndSettle(f, sinePcm(0.3));
    stopRecording(f);
    QVERIFY(startRecording(f));
    // Twice as long as the first, so the durations show which row belongs to which recording.
    pushAndSettle(f, sinePcm(0.6));
    stopRecording(f);
    QCOMPARE(f.state->recordings().rowCount(), 2);
    const DictaphoneRecording newer = f.state->recordings().at(0);
    const DictaphoneRecording older = f.state->recordings().at(1);
    const QString seconds = QString::number(f.clock.now().toSecsSinceEpoch());
    // The name carries the clock's seconds since the epoch. The second recording finds that name
    // taken and gets -2 instead of overwriting the first.
    QCOMPARE(older.url.fileName(), QStringLiteral("f_dictaphone_%1.m4a").arg(seconds));
    QCOMPARE(newer.url.fileName(), QStringLiteral("f_dictaphone_%1-2.m4a").arg(seconds));
    QVERIFY(std::abs(older.duration - 0.3) < 0.05);
    QVERIFY(std::abs(newer.duration - 0.6) < 0.05);
    QVERIFY(QFileInfo::exists(older.url.toLocalFile()));
    QVERIFY(QFileInfo::exists(newer.url.toLocalFile()));
    QVERIFY(older.id != newer.id);
    // The files are in the recordings folder.
    QCOMPARE(QFileInfo(newer.url.toLocalFile()).absolutePath(), QDir(f.folder()).absolutePath());

    // A name taken by a file left from earlier is passed over too.
    f.clock.advance(10);
    const QString later = QString::number(f.clock.now().toSecsSinceEpoch());
    // Only the filtered name is taken, yet the unfiltered name below is passed over as well.
    // Otherwise the filtered result of the new recording would land on the old file.
    QFile leftover(QDir(f.folder()).filePath(QStringLiteral("f_dictaphone_%1.m4a").arg(later)));
    QVERIFY(leftover.open(QIODevice::WriteOnly));
    leftover.close();
    QCOMPARE(f.recorder->makeRecordingURL().fileName(), QStringLiteral("dictaphone_%1-2.m4a").arg(later));
    // Gets -3 although the test wrote nothing under -2: a name handed out once is not handed out
    // again.
    QCOMPARE(f.recorder->makeRecordingURL().fileName(), QStringLiteral("dictaphone_%1-3.m4a").arg(later));
}

void tst_DictaphoneRecorder::handOffOnlyWithTheSwitch_data()
{
    QTest::addColumn<bool>("autoTranscribe");
    QTest::newRow("switch off: only listed") << false;
    QTest::newRow("switch on: the filtered file is imported") << true;
}

void tst_DictaphoneRecorder::handOffOnlyWithTheSwitch()
{
    QFETCH(bool, autoTranscribe);
    DictaphoneFixture f;
    // Set before the recording ends, since it is at the end that the file is either only listed or
    // also passed on.
    f.model->setPipelineDictaphoneAutoTranscribe(autoTranscribe);
    QVERIFY(startRecording(f));
    pushAndSettle(f, sinePcm(0.3));
    stopRecording(f);
    QCOMPARE(f.state->recordings().rowCount(), 1);
    const QUrl listed = f.state->recordings().at(0).url;
    if (autoTranscribe) {
        // The import is still under way when stopRecording() returns, so its result is polled for.
        QTRY_VERIFY(!f.model->selectedAudioURL().isEmpty());
        QCOMPARE(f.model->selectedAudioURL().fileName(), listed.fileName());
        QVERIFY(f.model->selectedAudioURL() != listed);  // the pipeline works on its own copy
        QCOMPARE(f.model->stage(), Stage::idle);
        QVERIFY(QFileInfo::exists(listed.toLocalFile()));  // the recording stays where it is
    } else {
        // Nothing is expected to happen, so the test can only allow some time in which an unwanted
        // import would show.
        QTest::qWait(100);
        QVERIFY(f.model->selectedAudioURL().isEmpty());
    }
    // Being imported is all that has happened at this point, with the switch on as well; no
    // transcription is running.
    QVERIFY(!f.model->isTranscribing());
}

void tst_DictaphoneRecorder::handOffDuringANewRecordingKeepsItDictating()
{
    // The pipeline's import returns the stage to idle; a recording running by then stays dictating.
    DictaphoneFixture f;
    f.model->setPipelineDictaphoneAutoTranscribe(true);
    const QString earlier = f.dir.filePath(QStringLiteral("f_dictaphone_1.m4a"));
    // Real audio, because this file goes through the pipeline's import.
    MediaSynth::writeAudio(earlier, test::tone(0.5, 44100));
    QVERIFY(startRecording(f));
    // Called directly to play the part of an earlier recording whose finishing ends only now,
    // while a new one is already running.
    f.recorder->finishRecording(QUrl::fromLocalFile(earlier), 0.5, 0.5);
    QTRY_COMPARE(f.model->selectedAudioURL().fileName(), QStringLiteral("f_dictaphone_1.m4a"));
    // Polled after the URL has appeared, because the import may still change the stage; what
    // counts is that it settles on dictating.
    QTRY_COMPARE(f.model->stage(), Stage::dictating);
    QVERIFY(f.state->isRecording());
    // The row is the earlier recording; the running one is listed only after its stop.
    QCOMPARE(f.state->recordings().rowCount(), 1);
    stopRecording(f);
    QCOMPARE(f.model->stage(), Stage::idle);
}

void tst_DictaphoneRecorder::deviceListHasEachOnce()
{
    DictaphoneFixture f;
    // The id a comes twice under different names. Ids decide what is a duplicate; the first entry
    // and its name win, and the order stays.
    f.capture.inputList = {{QStringLiteral("a"), QStringLiteral("A")},
                           {QStringLiteral("b"), QStringLiteral("B")},
                           {QStringLiteral("a"), QStringLiteral("A again")},
                           {QStringLiteral("c"), QStringLiteral("C")}};
    const AudioInputDeviceList expected = {{QStringLiteral("a"), QStringLiteral("A")},
                                           {QStringLiteral("b"), QStringLiteral("B")},
                                           {QStringLiteral("c"), QStringLiteral("C")}};
    QCOMPARE(f.recorder->discoverInputDevices(), expected);

    // Asked for, after access (whatever the answer), into the state.
    f.capture.grantAccess = false;
    f.recorder->refreshDevices();
    // The list is filled although access was refused, so the user can still see the inputs.
    QTRY_COMPARE(f.state->inputDevices(), expected);

    // Inputs that come and go are followed.
    f.capture.inputList.removeLast();
    // Changing the fake's list tells nobody; the signal is what makes the recorder read it again.
    Q_EMIT f.capture.inputsChanged();
    // Compared without waiting: the update has to be done by the time the signal returns.
    QCOMPARE(f.state->inputDevices(), expected.mid(0, 2));
    QCOMPARE(f.recorder->findCaptureDevice(QStringLiteral("b")), expected.at(1));
    // An id that is no longer present gives an empty result, the case in which a start turns to
    // the default input.
    QVERIFY(!f.recorder->findCaptureDevice(QStringLiteral("c")));
}

void tst_DictaphoneRecorder::chosenAndVanishedInputs_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("opened");
    QTest::newRow("none: the default input") << QString() << "mic-a";
    QTest::newRow("chosen and present") << "usb-b"
                                        << "usb-b";
    // An unplugged choice is no error: the recording runs on the default input and the card shows
    // no message.
    QTest::newRow("chosen but unplugged: the default, silently") << "gone-c"
                                                                 << "mic-a";
}

void tst_DictaphoneRecorder::chosenAndVanishedInputs()
{
    QFETCH(QString, selected);
    QFETCH(QString, opened);
    DictaphoneFixture f;
    if (!selected.isEmpty())
        f.state->setSelectedDevice(AudioInputDevice{selected, QStringLiteral("Chosen")});
    QVERIFY(startRecording(f));
    // Exactly one input was opened; trying the missing one first would leave a second entry or
    // another id.
    QCOMPARE(f.capture.opened(), QStringList{opened});
    QVERIFY(f.state->errorMessage().isEmpty());
    // The choice stays as the user made it.
    QCOMPARE(f.state->selectedDevice().has_value(), !selected.isEmpty());
    pushAndSettle(f, sinePcm(0.2));
    stopRecording(f);
    QCOMPARE(f.state->recordings().rowCount(), 1);
}

void tst_DictaphoneRecorder::pressesWhileStartingAreIgnored()
{
    DictaphoneFixture f;
    QSignalSpy ended(f.recorder.get(), &DictaphoneRecorder::startEnded);
    f.recorder->record();
    // Between the press and its answer the state is starting and not yet recording. That flag is
    // what the next two presses run into.
    QVERIFY(f.state->isStarting());
    f.recorder->record();
    f.recorder->startRecording();
    QVERIFY(ended.wait(30000));
    // Time for a second start to show itself, if one of the extra presses had been queued instead
    // of ignored.
    QTest::qWait(200);
    QCOMPARE(ended.size(), 1);
    QCOMPARE(f.capture.opened().size(), 1);
    QVERIFY(f.state->isRecording());
    QVERIFY(!f.state->isStarting());
    // And while recording, a press starts nothing either.
    f.recorder->record();
    f.recorder->startRecording();
    QTest::qWait(100);
    // Record does not work as a switch: during a recording it neither stops nor restarts it.
    QCOMPARE(f.capture.opened().size(), 1);
    pushAndSettle(f, sinePcm(0.2));
    stopRecording(f);
    QCOMPARE(f.state->recordings().rowCount(), 1);
    QCOMPARE(f.recordingFiles().size(), 1);
}

void tst_DictaphoneRecorder::failedStartStaysIdle_data()
{
    QTest::addColumn<int>("refusal");
    QTest::addColumn<bool>("noInput");
    QTest::addColumn<bool>("soundServer");
    QTest::addColumn<bool>("folderBlocked");
    QTest::addColumn<AppLanguage>("language");
    QTest::addColumn<QString>("expected");
    using R = FakeAudioCapture::Refusal;
    using K = UIStr::LabelKey;
    const auto hu = [](K key) { return UIStr::label(key, AppLanguage::hu); };
    const QString mic = QStringLiteral("Mic A");
    QTest::newRow("input does not open") << int(R::doesNotOpen) << false << true << false
                                         << AppLanguage(AppLanguage::hu) << hu(K::dictaphoneInputDoesNotOpen).arg(mic);
    QTest::newRow("no usable format") << int(R::noUsableFormat) << false << true << false
                                      << AppLanguage(AppLanguage::hu) << hu(K::dictaphoneInputNoFormat).arg(mic);
    QTest::newRow("no microphone") << int(R::none) << true << true << false << AppLanguage(AppLanguage::hu)
                                   << hu(K::dictaphoneNoMicrophone);
    // No input is found here or in the row above. Whether the sound server answers decides which
    // of the two reasons the user reads.
    QTest::newRow("no sound server") << int(R::none) << true << false << false << AppLanguage(AppLanguage::hu)
                                     << hu(K::dictaphoneNoSoundServer);
    // The prefix stays Hungarian; the reason follows the interface language.
    QTest::newRow("no microphone, English")
        << int(R::none) << true << true << false << AppLanguage(AppLanguage::en)
        << QStringLiteral("no microphone found. Connect one, then refresh the list.");
    QTest::newRow("no sound server, English")
        << int(R::none) << true << false << false << AppLanguage(AppLanguage::en)
        << QStringLiteral("the sound server (PulseAudio or PipeWire) is not running. Start it, then refresh the list.");
    // The folder belongs to the fixture, which does not exist yet, so the test puts its path in
    // place of %1 later.
    QTest::newRow("folder cannot be made, English")
        << int(R::none) << false << true << true << AppLanguage(AppLanguage::en)
        << QStringLiteral("the folder cannot be written: %1");
}

void tst_DictaphoneRecorder::failedStartStaysIdle()
{
    QFETCH(int, refusal);
    QFETCH(bool, noInput);
    QFETCH(bool, soundServer);
    QFETCH(bool, folderBlocked);
    QFETCH(AppLanguage, language);
    QFETCH(QString, expected);
    DictaphoneFixture f;
    f.model->setUiLanguage(language);
    f.capture.refusal = FakeAudioCapture::Refusal(refusal);
    f.capture.soundServerRunning = soundServer;
    if (noInput) {
        // Both must go: a default input alone would be enough for a start, whatever the list says.
        f.capture.defaultDevice.reset();
        f.capture.inputList.clear();
    }
    if (folderBlocked) {
        // A plain file where the recordings folder should be: the folder cannot be made.
        QFile blocker(f.folder());
        // Creating the file is enough; a folder cannot be made where a file of the same name
        // stands.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        expected = expected.arg(f.folder());
    }
    // A successful start would set dictating. A failed one has to leave the work of the pipeline
    // as it was.
    f.model->setStage(Stage::translating);
    QVERIFY(!startRecording(f));
    QCOMPARE(f.state->errorMessage(), failedPrefix + expected);
    // The pipeline's own error line is not the place for it.
    QVERIFY(f.model->errorMessage().isEmpty());
    QVERIFY(!f.state->isRecording());
    QVERIFY(!f.state->isStarting());
    QCOMPARE(f.model->stage(), Stage::translating);
    QVERIFY(!f.recorder->isRecordTimerActive());
    QCOMPARE(f.state->recordings().rowCount(), 0);
    // The next press may try again, and clears the line.
    f.capture.refusal = FakeAudioCapture::Refusal::none;
    // The default input is all the second start needs: the list may still be empty, and the sound
    // server flag is not put back either.
    f.capture.defaultDevice = AudioInputInfo{QStringLiteral("mic-a"), QStringLiteral("Mic A")};
    if (folderBlocked)
        QVERIFY(QFile::remove(f.folder()));
    // Clearing the causes is enough: a failed start leaves nothing behind that blocks the next
    // one.
    QVERIFY(startRecording(f));
    QVERIFY(f.state->errorMessage().isEmpty());
}

void tst_DictaphoneRecorder::fileWithoutAudioIsReported()
{
    // The input delivers nothing before the stop.
    DictaphoneFixture f;
    f.model->setDictaphoneRecordingTime(0);
    QVERIFY(startRecording(f));
    // 0.8 s of ticks, well short of the two seconds without sound after which the recorder stops
    // on its own; here it is the user who stops.
    QCOMPARE(f.recordTickers.tick(8), 8);
    stopRecording(f);
    // A file without sound gets no row, only the error line, and the stage still returns to idle.
    QCOMPARE(f.state->recordings().rowCount(), 0);
    QVERIFY2(f.state->errorMessage().startsWith(failedPrefix), qPrintable(f.state->errorMessage()));
    QCOMPARE(f.model->stage(), Stage::idle);
    // Whatever the writer left is not removed.
    const QStringList before = f.recordingFiles();
    QTest::qWait(100);
    QCOMPARE(f.recordingFiles(), before);
}

void tst_DictaphoneRecorder::inputThatDeliversNothingStops_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("serverRunning");
    QTest::addColumn<QString>("expected");
    QTest::newRow("hu, server answers") << QStringLiteral("hu") << true
                                        << QStringLiteral("két másodperce nem érkezik hang a bemenetről (Mic A)");
    QTest::newRow("en, server answers") << QStringLiteral("en") << true
                                        << QStringLiteral("no sound has arrived from the input (Mic A)");
    // The same silence with another cause: if the server no longer answers, the reason names the
    // server and not the input.
    QTest::newRow("hu, server gone") << QStringLiteral("hu") << false
                                     << QStringLiteral("a hangszerver (PulseAudio vagy PipeWire) nem fut");
    QTest::newRow("en, server gone") << QStringLiteral("en") << false
                                     << QStringLiteral("the sound server (PulseAudio or PipeWire) is not running");
}

void tst_DictaphoneRecorder::inputThatDeliversNothingStops()
{
    // A sound server restarted under a running program: the capture starts and delivers nothing.
    QFETCH(QString, language);
    QFETCH(bool, serverRunning);
    QFETCH(QString, expected);
    DictaphoneFixture f;
    f.model->setUiLanguage(AppLanguage::fromCodeOrHungarian(language));
    QVERIFY(startRecording(f));
    // Changed only after the start has succeeded, so it affects nothing but the reason given when
    // the silence is noticed.
    f.capture.soundServerRunning = serverRunning;
    // The helper stopRecording() is no use here, because it presses stop itself; this stop comes
    // out of a tick, so the spy must be ready before the ticks.
    QSignalSpy ended(f.recorder.get(), &DictaphoneRecorder::finishEnded);
    // One tick short of the limit the recording must still run; the single tick after it is the
    // one that stops it.
    QCOMPARE(f.recordTickers.tick(DictaphoneRecorder::silentTicksBeforeStop - 1),
             DictaphoneRecorder::silentTicksBeforeStop - 1);
    QVERIFY(f.state->isRecording());
    QCOMPARE(f.recordTickers.tick(1), 1);
    // Stopped at once, with the reason on the card; nothing is listed.
    QVERIFY(!f.state->isRecording());
    QCOMPARE(f.model->stage(), Stage::idle);
    QVERIFY(ended.wait(30000));
    QCOMPARE(f.state->recordings().rowCount(), 0);
    // Only the beginning is compared, since the message may go on with advice after the reason.
    QVERIFY2(f.state->errorMessage().startsWith(failedPrefix + expected), qPrintable(f.state->errorMessage()));

    // Once the input delivers again, the next Record records, and the error line goes.
    f.capture.soundServerRunning = true;
    QVERIFY(startRecording(f));
    QVERIFY(f.state->errorMessage().isEmpty());
    pushAndSettle(f, sinePcm(0.5));
    // The sound was pushed before these ticks and none follows, yet the recording goes on past the
    // limit. The limit is for an input that has delivered nothing at all, not for a later silence.
    QCOMPARE(f.recordTickers.tick(DictaphoneRecorder::silentTicksBeforeStop + 5),
             DictaphoneRecorder::silentTicksBeforeStop + 5);
    QVERIFY(f.state->isRecording());
    stopRecording(f);
    QCOMPARE(f.state->recordings().rowCount(), 1);
    QVERIFY(f.state->errorMessage().isEmpty());
}

void tst_DictaphoneRecorder::unpluggedInputKeepsWhatCame()
{
    DictaphoneFixture f;
    f.state->setSelectedDevice(AudioInputDevice{QStringLiteral("usb-b"), QStringLiteral("USB B")});
    QVERIFY(startRecording(f));
    pushAndSettle(f, sinePcm(0.8));
    // The input goes away in the middle of a recording; from here on the fake refuses further
    // sound, as the next line checks.
    f.capture.vanish();
    QVERIFY(!f.capture.push(sinePcm(0.5)));
    // The timer keeps running without the input, so the ticked time reaches 2.0 s while the file
    // holds 0.8 s.
    QCOMPARE(f.recordTickers.tick(20), 20);
    stopRecording(f);
    QCOMPARE(f.state->recordings().rowCount(), 1);
    const double listed = f.state->recordings().at(0).duration;
    // The row shows what the file holds, and losing the input is not reported as an error, since
    // sound did arrive.
    QVERIFY2(std::abs(listed - 0.8) < 0.05, qPrintable(QString::number(listed)));
    QVERIFY(f.state->errorMessage().isEmpty());
}

void tst_DictaphoneRecorder::defaultNameAtAFixedClock()
{
    DictaphoneFixture f;
    QCOMPARE(f.recorder->defaultRecordingName(), QStringLiteral("Rec 2025-03-14 09:05"));
    // The local time of the clock's zone, not UTC.
    f.clock.setTimeZone(QTimeZone("America/New_York"));
    // 09:05 in Budapest is 08:05 UTC in mid-March. New York is already on summer time then, four
    // hours behind UTC, hence 04:05.
    QCOMPARE(f.recorder->defaultRecordingName(), QStringLiteral("Rec 2025-03-14 04:05"));
    f.clock.setTimeZone(QTimeZone("Europe/Budapest"));
    f.recorder->finishRecording(QUrl::fromLocalFile(f.dir.filePath(QStringLiteral("a.m4a"))), 1, 1);
    f.clock.advance(20);  // 09:05:50, the same minute
    // The name goes down to the minute only, so the two recordings share it; ids and files keep
    // them apart.
    f.recorder->finishRecording(QUrl::fromLocalFile(f.dir.filePath(QStringLiteral("b.m4a"))), 1, 1);
    QCOMPARE(f.state->recordings().at(0).name, QStringLiteral("Rec 2025-03-14 09:05"));
    QCOMPARE(f.state->recordings().at(1).name, QStringLiteral("Rec 2025-03-14 09:05"));
    QCOMPARE(f.state->recordings().at(0).url.fileName(), QStringLiteral("b.m4a"));
    // The date is the clock's time when the recording was finished: the clock was moved on by 20 s
    // before this row was added.
    QCOMPARE(f.state->recordings().at(0).date, f.clock.now());
}

void tst_DictaphoneRecorder::recorderGoingAwayCompletesTheFile()
{
    DictaphoneFixture f;
    QVERIFY(startRecording(f));
    pushAndSettle(f, sinePcm(0.7));
    QCOMPARE(f.model->stage(), Stage::dictating);
    // Destroys the recorder in the middle of a recording. Its destructor has to bring the state
    // back to idle and complete the file before it returns, as the checks follow without a wait.
    f.recorder.reset();
    QCOMPARE(f.model->stage(), Stage::idle);
    QVERIFY(!f.state->isRecording());
    const QStringList files = f.recordingFiles();
    QCOMPARE(files.size(), 1);
    // Reading the length also shows that the file was properly closed; an m4a file without its
    // index could not be read.
    const double length = MediaTools::probe(QDir(f.folder()).filePath(files.constFirst())).duration;
    QVERIFY2(std::abs(length - 0.7) < 0.05, qPrintable(QString::number(length)));

    // Going away while a stopped recording is still being finished: the finishing ends quietly and
    // its file stays.
    DictaphoneFixture g;
    QVERIFY(startRecording(g));
    pushAndSettle(g, sinePcm(0.4));
    // Called directly and not through the helper, which would wait for the end; the recorder is to
    // go while the finishing is still under way.
    g.recorder->stopRecording();
    g.recorder.reset();
    QTRY_VERIFY(!f.recordingFiles().isEmpty());
    QTest::qWait(500);
    // With the recorder gone there is nobody left to list the result, so no row may appear.
    QCOMPARE(g.state->recordings().rowCount(), 0);
    QCOMPARE(f.recordingFiles().size(), 1);
}

void tst_DictaphoneRecorder::realRecordingFromTheSineSource()
{
    // scripts/test loads a sine source named parlavox_sine into its audio server.
    DictaphoneFixture f;
    PulseAudioCapture capture;
    // A second recorder on the fixture's state, with the real capture, the system clock and a real
    // ticker. The capture is declared before it, since the recorder uses it until it is destroyed.
    DictaphoneRecorder recorder(*f.state, f.pipeline->intake(), capture, Clock::system(), QtTicker::factory(),
                                f.folder());
    recorder.refreshDevices();
    // The inputs are looked up once the question of access is answered, which happens through the
    // event loop.
    QTRY_VERIFY(!f.state->inputDevices().isEmpty());
    std::optional<AudioInputDevice> sine;
    for (const AudioInputDevice &device : f.state->inputDevices()) {
        // Looked for in both id and name, as either may carry the name of the source.
        if (device.id.contains(QLatin1String("parlavox_sine")) || device.name.contains(QLatin1String("parlavox_sine")))
            sine = device;
    }
    QVERIFY2(sine, "no input named parlavox_sine: run the test through scripts/test");
    f.state->setSelectedDevice(sine);

    QSignalSpy started(&recorder, &DictaphoneRecorder::startEnded);
    recorder.record();
    QVERIFY(started.wait(30000));
    QVERIFY2(started.constFirst().constFirst().toBool(), qPrintable(f.state->errorMessage()));
    // A level above -30 proves that sound is arriving from the source and not just that an input
    // was opened.
    QTRY_VERIFY_WITH_TIMEOUT(f.state->inputLevel() > -30.0f, 15000);
    // Real time passes here: a full second on the recorder's own ticker before the stop.
    QTRY_VERIFY_WITH_TIMEOUT(f.state->recordingTime() >= 1.0, 15000);
    QSignalSpy finished(&recorder, &DictaphoneRecorder::finishEnded);
    recorder.stopRecording();
    QVERIFY(finished.wait(30000));
    QCOMPARE(f.state->recordings().rowCount(), 1);
    const DictaphoneRecording row = f.state->recordings().at(0);
    QVERIFY(row.url.fileName().startsWith(QStringLiteral("f_dictaphone_")));
    // The finished file itself is read, so the checks cover the encoding as well as the row.
    const MediaInfo info = MediaTools::probe(row.url.toLocalFile());
    QCOMPARE(info.audioCodec, QStringLiteral("aac"));
    QVERIFY(row.duration > 0.2);
    // The loudest value counts, so a silent beginning does not fail the test. An RMS of 0.05 is
    // about -26 dBFS.
    const auto rms = MediaTools::rmsLevels(row.url.toLocalFile(), 0.05);
    QVERIFY2(*std::max_element(rms.cbegin(), rms.cend()) > 0.05, "the file holds no sine");
}

PVX_AUDIO_TEST_MAIN(tst_DictaphoneRecorder)

} // namespace tst_DictaphoneRecorder

#include "tst_DictaphoneRecorder.moc"
