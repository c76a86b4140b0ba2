// The calibration sheet's logic against scripted inputs (levels from generated PCM, access granted
// or denied, inputs that do not open) and once against the audio server's sine source.

#include "CalibrationFixture.h"

#include "common/Clock.h"
#include "common/Settings.h"
#include "dictaphone/DictaphoneCaptureRecorder.h"
#include "platform/PulseAudioCapture.h"
#include "support/AudioTestMain.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_VUMeterCalibration {

using namespace pvx;
using pvx::test::CalibrationFixture;
using pvx::test::FakeAudioCapture;

namespace {

// A 440 Hz sine as 16-bit mono PCM at 44.1 kHz.
QByteArray sine(double seconds, double amplitude)
{
    // Rounds to a whole number of frames, two bytes each: 0.2 s gives 8820 frames and 17640 bytes.
    const qsizetype frames = qsizetype(std::llround(seconds * 44100));
    QByteArray pcm(frames * 2, Qt::Uninitialized);
    // The phase starts at zero in each call. The durations used here hold whole periods (0.1 s is
    // 44 of them, 0.2 s is 88), so buffers pushed one after another join without a jump that would
    // disturb the measured level.
    for (qsizetype i = 0; i < frames; ++i) {
        // An amplitude of 0.5 peaks near 16384. The amplitude must not exceed 1, or the rounded
        // value would no longer fit the 16-bit sample.
        const auto s =
            qint16(std::lround(amplitude * 32767 * std::sin(2 * std::numbers::pi * 440 * double(i) / 44100)));
        // The array holds plain chars, so the sample is copied bytewise in the machine's byte
        // order instead of being written through a cast pointer.
        std::memcpy(pcm.data() + i * 2, &s, 2);
    }
    return pcm;
}

// Presses start and waits for the answer; true when a test runs.
bool pressStart(CalibrationFixture &f)
{
    // The spy exists before the press, so an answer cannot slip past it. Call this only while
    // idle, because the same toggle ends a test that is already running.
    QSignalSpy ended(f.calibration.get(), &VUMeterCalibration::startEnded);
    f.calibration->toggleMonitoring();
    // QVERIFY cannot be used in a function that returns a value, and a start without an end leaves
    // nothing to test, so the whole program is aborted.
    if (!ended.wait(30000))
        qFatal("the start never ended");
    return ended.constFirst().constFirst().toBool();
}

// Runs a test long enough for its file to hold audio; the file's path.
QString runTestWithAudio(CalibrationFixture &f)
{
    // A refused start leaves no recorder, and asking it for its path below would go through a null
    // pointer.
    if (!pressStart(f))
        qFatal("the test did not start");
    // The path is taken while the test runs, since the recorder that knows it is let go when the
    // test ends.
    const QString path = f.calibration->meterCapture()->outputPath();
    QSignalSpy levels(f.state.get(), &VUMeterCalibrationState::levelChanged);
    f.capture.push(sine(0.2, 0.5));
    if (!levels.wait(10000))
        qFatal("no level arrived");
    return path;
}

}  // namespace

// The cases share no members: each builds its own fixture or settings file, so a case can be run
// alone. Qt Test calls the private slots in this order and runs a slot once per row when a slot of
// the same name with _data exists. Answers, openings and file work arrive through the event loop,
// so checks made directly after a call see the immediate effect, while wait and the QTRY macros
// see the later one.
class tst_VUMeterCalibration : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void gainText_data();
    void gainText();
    void displayIsCappedAtPlusThree_data();
    void displayIsCappedAtPlusThree();
    void sliderValueIsStoredAtOnce();
    void peakHoldsResetsAndIsSetAgain();
    void levelsOfTheCaptureReachTheMeter();
    void deviceChoiceWhileIdleChangesOnlyTheChoice();
    void deviceChoiceWhileMonitoringRestartsAfterTheDelay();
    void endingTheTestDeletesItsFile_data();
    void endingTheTestDeletesItsFile();
    void twoQuickPressesStartOneCapture();
    void failedStartStopsItsRecorder_data();
    void failedStartStopsItsRecorder();
    void refusedAccessStaysIdle();
    void noInputToTest_data();
    void noInputToTest();
    void lateAnswersAfterClosingStartNothing();
    void stopWhileOpeningUndoesTheStart();
    void testFilesGetNamesOfTheirOwn();
    void devicesLoadAndTheChoiceStays();
    void realTestOfTheSineSource();
};

void tst_VUMeterCalibration::gainText_data()
{
    QTest::addColumn<QVariant>("stored");  // invalid: nothing stored
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("decibels");
    QTest::newRow("unity") << QVariant(1.0) << QStringLiteral("+0.0 dB") << 0.0f;
    // The gain is stored as a factor and shown as 20·log10 of it: 0.25 gives -12.04 dB, cut to one
    // decimal in the text.
    QTest::newRow("lowest") << QVariant(0.25) << QStringLiteral("-12.0 dB") << -12.0412f;
    QTest::newRow("highest") << QVariant(3.0) << QStringLiteral("+9.5 dB") << 9.54243f;
    QTest::newRow("missing key") << QVariant() << QStringLiteral("+0.0 dB") << 0.0f;
    // The logarithm of zero is minus infinity, so factors without a usable logarithm are shown at
    // the floor of -60 dB.
    QTest::newRow("zero") << QVariant(0.0) << QStringLiteral("-60.0 dB") << -60.0f;
    QTest::newRow("negative") << QVariant(-1.0) << QStringLiteral("-60.0 dB") << -60.0f;
    QTest::newRow("not a number") << QVariant(std::numeric_limits<double>::quiet_NaN()) << QStringLiteral("-60.0 dB")
                                  << -60.0f;
    // An infinite factor also lands on the floor, not at the loud end.
    QTest::newRow("infinite") << QVariant(std::numeric_limits<double>::infinity()) << QStringLiteral("-60.0 dB")
                              << -60.0f;
    // A stored factor is not clamped to the range of the slider: 10 gives the full +20 dB.
    QTest::newRow("beyond the slider") << QVariant(10.0) << QStringLiteral("+20.0 dB") << 20.0f;
    // Text that is no number counts as nothing stored and gives unity, unlike the stored NaN
    // above, which is a number type and ends at the floor.
    QTest::newRow("text") << QVariant(QStringLiteral("laut")) << QStringLiteral("+0.0 dB") << 0.0f;
}

void tst_VUMeterCalibration::gainText()
{
    QFETCH(QVariant, stored);
    QFETCH(QString, text);
    QFETCH(float, decibels);
    QTemporaryDir dir;
    // A fresh file in a directory of its own makes the row without a value really find none. The
    // directory is declared first so that it outlives the settings that use it.
    UserDefaults defaults(dir.filePath(QStringLiteral("defaults.conf")));
    if (stored.isValid())
        defaults.setValue(Settings::dictaphoneInputGain.key, stored);
    // The state is built after the value is stored, so this checks what it reads for itself,
    // without any change signal.
    const VUMeterCalibrationState state(defaults);
    QCOMPARE(state.gainText(), text);
    QVERIFY2(std::abs(state.gainDb() - decibels) < 1e-3f, qPrintable(QString::number(state.gainDb())));
    // The meter at rest stays at or below its left stop whatever the gain.
    QVERIFY(state.displayLevel() <= VUMeterCalibrationState::displayCeiling);
}

void tst_VUMeterCalibration::displayIsCappedAtPlusThree_data()
{
    QTest::addColumn<double>("gain");
    QTest::addColumn<float>("level");
    QTest::addColumn<float>("shown");
    QTest::addColumn<float>("peakShown");  // the peak starts at -60
    // A factor of 3 adds 9.54 dB, so -3 dB would show as +6.54 and is capped at +3.
    QTest::newRow("factor 3, -3 dB") << 3.0 << -3.0f << 3.0f << 3.0f;
    QTest::newRow("unity, +20 dB") << 1.0 << 20.0f << 3.0f << 3.0f;
    QTest::newRow("unity, -6 dB") << 1.0 << -6.0f << -6.0f << -6.0f;
    // The gain is added in decibels: -20 - 12.04 = -32.04.
    QTest::newRow("factor 0.25, -20 dB") << 0.25 << -20.0f << -32.0412f << -32.0412f;
    // The shown level has no lower limit, while the peak only rises and therefore stays at its
    // initial -60.
    QTest::newRow("unity, -200 dB") << 1.0 << -200.0f << -200.0f << -60.0f;
    QTest::newRow("factor 10, -30 dB") << 10.0 << -30.0f << -10.0f << -10.0f;
}

void tst_VUMeterCalibration::displayIsCappedAtPlusThree()
{
    QFETCH(double, gain);
    QFETCH(float, level);
    QFETCH(float, shown);
    QFETCH(float, peakShown);
    CalibrationFixture f;
    f.state->setInputGain(gain);
    // The level is handed in directly, so neither a running test nor the event loop is needed.
    f.calibration->handleLevel(level);
    QVERIFY2(std::abs(f.state->displayLevel() - shown) < 1e-3f, qPrintable(QString::number(f.state->displayLevel())));
    QVERIFY2(std::abs(f.state->displayPeak() - peakShown) < 1e-3f, qPrintable(QString::number(f.state->displayPeak())));
}

void tst_VUMeterCalibration::sliderValueIsStoredAtOnce()
{
    CalibrationFixture f;
    QSignalSpy display(f.state.get(), &VUMeterCalibrationState::displayChanged);
    f.state->setInputGain(2.0);
    // Read back through the settings, not the state, to show that the value was written without a
    // separate save step.
    QCOMPARE(Settings::value(*f.defaults, Settings::dictaphoneInputGain), 2.0);
    // 20·log10(2) is 6.02, shown with one decimal.
    QCOMPARE(f.state->gainText(), QStringLiteral("+6.0 dB"));
    QCOMPARE(display.size(), 1);
    // A change made elsewhere (the card) is followed too.
    Settings::setValue(*f.defaults, Settings::dictaphoneInputGain, 0.5);
    // No events are processed in between, so the state has to follow the settings change
    // synchronously.
    QCOMPARE(f.state->inputGain(), 0.5);
}

void tst_VUMeterCalibration::peakHoldsResetsAndIsSetAgain()
{
    CalibrationFixture f;
    QCOMPARE(f.state->peakLevel(), -60.0f);
    f.calibration->handleLevel(-20);
    f.calibration->handleLevel(-4);
    // A quieter level moves the meter but leaves the peak where the loudest one put it.
    f.calibration->handleLevel(-30);
    QCOMPARE(f.state->level(), -30.0f);
    QCOMPARE(f.state->peakLevel(), -4.0f);
    f.calibration->resetPeak();
    // The reset goes to the floor, not to the current level of -30, which stays untouched.
    QCOMPARE(f.state->peakLevel(), -60.0f);
    QCOMPARE(f.state->level(), -30.0f);
    // After the reset, -25 becomes the peak although it is far below the earlier -4.
    f.calibration->handleLevel(-25);
    QCOMPARE(f.state->peakLevel(), -25.0f);
    // A stop puts both at rest.
    f.calibration->stopMonitoring();
    // No test was started here, so the levels return to rest even when there is no capture to
    // stop.
    QCOMPARE(f.state->level(), -60.0f);
    QCOMPARE(f.state->peakLevel(), -60.0f);
}

void tst_VUMeterCalibration::levelsOfTheCaptureReachTheMeter()
{
    CalibrationFixture f;
    QVERIFY(pressStart(f));
    QVERIFY(f.state->isMonitoring());
    // Nothing was chosen, so the default input is the one that is opened.
    QCOMPARE(f.capture.opened(), QStringList{QStringLiteral("mic-a")});
    QVERIFY(f.capture.push(sine(0.1, 0.5)));
    // 0.5 of full scale as a sine: 20·log10(0.5/√2), about -9 dB.
    QTRY_VERIFY(std::abs(f.state->level() - -9.03f) < 0.1f);
    // A tenth of the previous amplitude is 20 dB less, so about -29 dB is expected.
    QVERIFY(f.capture.push(sine(0.1, 0.05)));
    // Retried, because the level reaches the state some time after the push returns.
    QTRY_VERIFY(std::abs(f.state->level() - -29.03f) < 0.1f);
    QVERIFY(std::abs(f.state->peakLevel() - -9.03f) < 0.1f);
    f.calibration->stopMonitoring();
    // Checked without waiting: the input is released within the stop itself, while the file is
    // finished later.
    QVERIFY(!f.capture.running());
}

void tst_VUMeterCalibration::deviceChoiceWhileIdleChangesOnlyTheChoice()
{
    CalibrationFixture f;
    const AudioInputDevice usb{QStringLiteral("usb-b"), QStringLiteral("USB B")};
    f.calibration->chooseDevice(usb);
    QCOMPARE(f.state->selectedDevice(), OptionalAudioInputDevice(usb));
    QVERIFY(!f.state->isMonitoring());
    QVERIFY(!f.calibration->isRestartPending());
    QVERIFY(!f.calibration->isStarting());
    // Gives a wrongly queued start the chance to run before the check that nothing was opened.
    QCoreApplication::processEvents();
    QVERIFY(f.capture.opened().isEmpty());
    // No device means no explicit choice, which is a valid state and not an error.
    f.calibration->chooseDevice(std::nullopt);
    QCOMPARE(f.state->selectedDevice(), OptionalAudioInputDevice());
}

void tst_VUMeterCalibration::deviceChoiceWhileMonitoringRestartsAfterTheDelay()
{
    CalibrationFixture f;
    const QString first = runTestWithAudio(f);
    QVERIFY(f.state->level() > -60.0f);
    // Created before the choice, since that choice is what ends the first test and releases its
    // file.
    QSignalSpy released(f.calibration.get(), &VUMeterCalibration::testFileReleased);
    f.calibration->chooseDevice(AudioInputDevice{QStringLiteral("usb-b"), QStringLiteral("USB B")});
    // At rest at once; the first test's file goes.
    QVERIFY(!f.state->isMonitoring());
    QCOMPARE(f.state->level(), -60.0f);
    QCOMPARE(f.state->peakLevel(), -60.0f);
    QVERIFY(!f.capture.running());
    QVERIFY(released.wait(10000));
    QCOMPARE(released.constFirst().constFirst().toString(), first);
    QVERIFY(!QFile::exists(first));

    // Nothing until the delay has passed; then a fresh access request and a start with the new input.
    QVERIFY(f.calibration->isRestartPending());
    // The most recently made timer is the one for the restart. It is a scripted timer, so the
    // delay is checked as a value and never waited for.
    QCOMPARE(f.timers.made.constLast()->interval, VUMeterCalibration::restartDelay);
    QCOMPARE(f.capture.opened().size(), 1);
    f.capture.grantAccess = false;  // the new request is really asked
    // Fires the restart by hand. It is then no longer pending but starting, until the access
    // answer arrives.
    f.timers.tick();
    QVERIFY(!f.calibration->isRestartPending());
    QTRY_VERIFY(!f.calibration->isStarting());
    // Still only the opening of the first test: refused access ends the restart before an input is
    // touched.
    QCOMPARE(f.capture.opened().size(), 1);
    QVERIFY(!f.state->isMonitoring());

    // Granted this time.
    f.capture.grantAccess = true;
    // Monitoring is off at this point, so this changes the choice and schedules nothing.
    f.calibration->chooseDevice(AudioInputDevice{QStringLiteral("mic-a"), QStringLiteral("Mic A")});
    QVERIFY(pressStart(f));
    f.calibration->chooseDevice(AudioInputDevice{QStringLiteral("usb-b"), QStringLiteral("USB B")});
    QVERIFY(!f.state->isMonitoring());
    // Created after pressStart, so the first signal it records belongs to the restart and not to
    // the start before it.
    QSignalSpy started(f.calibration.get(), &VUMeterCalibration::startEnded);
    f.timers.tick();
    QVERIFY(started.wait(10000));
    QVERIFY(started.constFirst().constFirst().toBool());
    QVERIFY(f.state->isMonitoring());
    QCOMPARE(f.capture.opened().constLast(), QStringLiteral("usb-b"));
}

void tst_VUMeterCalibration::endingTheTestDeletesItsFile_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("stop button") << 0;
    QTest::newRow("close or done") << 1;
    QTest::newRow("the sheet leaves the screen") << 2;
    QTest::newRow("the sheet goes away") << 3;
}

void tst_VUMeterCalibration::endingTheTestDeletesItsFile()
{
    QFETCH(int, how);
    CalibrationFixture f;
    f.state->setInputGain(1.5);
    const QString path = runTestWithAudio(f);
    // The number in the name is the time of the fixture's clock, which stands still unless a test
    // advances it.
    QVERIFY(QFileInfo(path).fileName().startsWith(QStringLiteral("vu_1700000000")));
    QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(f.folder()).absoluteFilePath());
    QSignalSpy dismissed(f.calibration.get(), &VUMeterCalibration::dismissRequested);
    QSignalSpy released(f.calibration.get(), &VUMeterCalibration::testFileReleased);
    switch (how) {
    case 0:
        f.calibration->toggleMonitoring();
        break;
    case 1:
        f.calibration->closeSheet();
        QCOMPARE(dismissed.size(), 1);
        break;
    case 2:
        f.calibration->sheetDisappeared();
        break;
    default:
        // Destroying the object has to clean up like a stop. The capture and the settings belong
        // to the fixture and are still read below, but the calibration pointer is null from here
        // on, hence the guards.
        f.calibration.reset();
        break;
    }
    QVERIFY(!f.capture.running());
    if (f.calibration)
        QVERIFY(!f.state->isMonitoring());
    // The file is completed, moved into place and then deleted off the main thread: until it is gone
    // the folder holds it under its temporary name or its own, so only an empty folder says it is done.
    QTRY_VERIFY(QDir(f.folder()).entryList({QStringLiteral("vu_*")}, QDir::Files | QDir::Hidden).isEmpty());
    QVERIFY(!QFile::exists(path));
    // Exactly one release is expected. With the object gone there is no sender left, so that row
    // relies on the folder check alone.
    if (f.calibration)
        QTRY_COMPARE(released.size(), 1);
    // Ending a test removes its audio but keeps the gain that was set for it.
    QCOMPARE(Settings::value(*f.defaults, Settings::dictaphoneInputGain), 1.5);
}

void tst_VUMeterCalibration::twoQuickPressesStartOneCapture()
{
    CalibrationFixture f;
    QSignalSpy ended(f.calibration.get(), &VUMeterCalibration::startEnded);
    f.calibration->toggleMonitoring();
    // No events run between the presses, so the second one comes before the access answer. It
    // neither starts another capture nor cancels the first.
    f.calibration->toggleMonitoring();
    QVERIFY(f.calibration->isStarting());
    QVERIFY(ended.wait(10000));
    // The answer and the opening have run; a late second start would have come by now.
    QCoreApplication::processEvents();
    QCOMPARE(f.capture.opened().size(), 1);
    // An answer that arrives while the test runs starts nothing either.
    f.calibration->startMonitoring(true);
    QCoreApplication::processEvents();
    QCOMPARE(f.capture.opened().size(), 1);
    // The ignored answer does not report an end either, so listeners see one signal for one start.
    QCOMPARE(ended.size(), 1);
    QVERIFY(f.state->isMonitoring());
}

void tst_VUMeterCalibration::failedStartStopsItsRecorder_data()
{
    QTest::addColumn<int>("refusal");
    // The refusal travels as an int, which needs no metatype registration for the test column, and
    // is cast back in the test.
    QTest::newRow("input does not open") << int(FakeAudioCapture::Refusal::doesNotOpen);
    QTest::newRow("no usable format") << int(FakeAudioCapture::Refusal::noUsableFormat);
}

void tst_VUMeterCalibration::failedStartStopsItsRecorder()
{
    QFETCH(int, refusal);
    CalibrationFixture f;
    f.capture.refusal = FakeAudioCapture::Refusal(refusal);
    QSignalSpy released(f.calibration.get(), &VUMeterCalibration::testFileReleased);
    QVERIFY(!pressStart(f));
    QVERIFY(!f.state->isMonitoring());
    // The recorder must not linger after the failure, or a later start would meet a stale one.
    QVERIFY(!f.calibration->meterCapture());
    QVERIFY(!f.capture.running());
    // The failed recorder was stopped and released; no file stays.
    QVERIFY(released.wait(10000));
    // The release is announced even when there is no file to delete, and then carries an empty
    // path.
    QCOMPARE(released.constFirst().constFirst().toString(), QString());
    QVERIFY(f.vuFiles().isEmpty());
    // And the sheet can try again.
    f.capture.refusal = FakeAudioCapture::Refusal::none;
    QVERIFY(pressStart(f));
}

void tst_VUMeterCalibration::refusedAccessStaysIdle()
{
    CalibrationFixture f;
    f.capture.grantAccess = false;
    QSignalSpy monitoring(f.state.get(), &VUMeterCalibrationState::isMonitoringChanged);
    QVERIFY(!pressStart(f));
    QVERIFY(!f.state->isMonitoring());
    // Monitoring was never switched on, as opposed to being switched on and undone, so an observer
    // sees no flicker. A missing input behaves differently, see noInputToTest.
    QCOMPARE(monitoring.size(), 0);
    QVERIFY(f.capture.opened().isEmpty());
}

void tst_VUMeterCalibration::noInputToTest_data()
{
    QTest::addColumn<bool>("chosenGone");
    QTest::newRow("no default input") << false;
    QTest::newRow("chosen input gone") << true;
}

void tst_VUMeterCalibration::noInputToTest()
{
    QFETCH(bool, chosenGone);
    CalibrationFixture f;
    // An input with this id is not among those offered, as if it had been unplugged after being
    // chosen.
    if (chosenGone)
        f.calibration->chooseDevice(AudioInputDevice{QStringLiteral("gone"), QStringLiteral("Unplugged")});
    else
        f.capture.defaultDevice.reset();
    QSignalSpy monitoring(f.state.get(), &VUMeterCalibrationState::isMonitoringChanged);
    // The start still reports its end, with false, so a caller waiting for it is not left hanging.
    QVERIFY(!pressStart(f));
    // Monitoring began and ended at once; the default input is not used in place of a chosen one.
    QCOMPARE(monitoring.size(), 2);
    QVERIFY(!f.state->isMonitoring());
    QVERIFY(f.capture.opened().isEmpty());
    QVERIFY(!f.calibration->meterCapture());
}

void tst_VUMeterCalibration::lateAnswersAfterClosingStartNothing()
{
    CalibrationFixture f;
    // An access answer still on its way when the sheet closes.
    f.calibration->toggleMonitoring();
    // Closing comes before any events run, so the access answer is certain to arrive afterwards.
    f.calibration->closeSheet();
    // The late answer is still taken in and ends the starting state, but it opens nothing.
    QTRY_VERIFY(!f.calibration->isStarting());
    QCoreApplication::processEvents();
    QVERIFY(f.capture.opened().isEmpty());
    QVERIFY(!f.state->isMonitoring());

    // A restart scheduled before closing.
    CalibrationFixture g;
    QVERIFY(pressStart(g));
    g.calibration->chooseDevice(AudioInputDevice{QStringLiteral("usb-b"), QStringLiteral("USB B")});
    QVERIFY(g.calibration->isRestartPending());
    g.calibration->closeSheet();
    QVERIFY(!g.calibration->isRestartPending());
    // Closing cancelled the restart timer, so the tick finds nothing to fire.
    QCOMPARE(g.timers.tick(), 0);
    // Even a granted answer is ignored once the sheet is closed.
    g.calibration->startMonitoring(true);
    QCoreApplication::processEvents();
    // The one opening is that of pressStart, made before the sheet closed.
    QCOMPARE(g.capture.opened().size(), 1);
    QVERIFY(!g.state->isMonitoring());
}

void tst_VUMeterCalibration::stopWhileOpeningUndoesTheStart()
{
    CalibrationFixture f;
    QSignalSpy released(f.calibration.get(), &VUMeterCalibration::testFileReleased);
    // Monitoring is switched on at once, while the opening itself is still under way. That leaves
    // the gap in which the stop below arrives.
    f.calibration->startMonitoring(true);
    QVERIFY(f.state->isMonitoring());
    QVERIFY(f.calibration->isStarting());
    f.calibration->stopMonitoring();
    QVERIFY(!f.state->isMonitoring());
    // The opening finishes, sees the stop and stops what it opened.
    QVERIFY(released.wait(10000));
    QVERIFY(!f.calibration->isStarting());
    QVERIFY(!f.state->isMonitoring());
    // Checked only after the release, because until then the opening may still be in progress.
    QVERIFY(!f.capture.running());
    QVERIFY(!f.calibration->meterCapture());
    QVERIFY(f.vuFiles().isEmpty());
}

void tst_VUMeterCalibration::testFilesGetNamesOfTheirOwn()
{
    CalibrationFixture f;
    const QString work = f.folder();
    const QString first = f.calibration->makeTestFilePath();
    QCOMPARE(first, QDir(work).filePath(QStringLiteral("vu_1700000000.m4a")));
    // Within the same second: a name of its own, also when a file is already there.
    QCOMPARE(f.calibration->makeTestFilePath(), QDir(work).filePath(QStringLiteral("vu_1700000000-2.m4a")));
    // Occupies the name that would come next, so the search has to step over -3 and settle on -4.
    QFile leftover(QDir(work).filePath(QStringLiteral("vu_1700000000-3.m4a")));
    QVERIFY(leftover.open(QIODevice::WriteOnly));
    leftover.close();
    QCOMPARE(f.calibration->makeTestFilePath(), QDir(work).filePath(QStringLiteral("vu_1700000000-4.m4a")));
    // The file in the way is skipped, not overwritten or removed.
    QVERIFY(leftover.exists());
    leftover.remove();
    // A new second gives a new base name, and the suffix is dropped again.
    f.clock.advance(1);
    QCOMPARE(f.calibration->makeTestFilePath(), QDir(work).filePath(QStringLiteral("vu_1700000001.m4a")));
}

void tst_VUMeterCalibration::devicesLoadAndTheChoiceStays()
{
    CalibrationFixture f;
    f.capture.inputList.append({QStringLiteral("mic-a"), QStringLiteral("Mic A")});
    const AudioInputDevice usb{QStringLiteral("usb-b"), QStringLiteral("USB B")};
    // Chosen before the list is loaded, so loading must not reset the choice either.
    f.calibration->chooseDevice(usb);
    QSignalSpy devices(f.state.get(), &VUMeterCalibrationState::inputDevicesChanged);
    f.calibration->sheetAppeared();
    QVERIFY(devices.wait(10000));
    // The first input is expected once and in first place, although it was appended at the end.
    const AudioInputDeviceList expected{{QStringLiteral("mic-a"), QStringLiteral("Mic A")}, usb};
    QCOMPARE(f.state->inputDevices(), expected);
    // The chosen input stays chosen when a refresh no longer lists it.
    f.capture.inputList = {{QStringLiteral("mic-a"), QStringLiteral("Mic A")}};
    f.calibration->loadDevices();
    QVERIFY(devices.wait(10000));
    QCOMPARE(f.state->inputDevices().size(), 1);
    QCOMPARE(f.state->selectedDevice(), OptionalAudioInputDevice(usb));
}

void tst_VUMeterCalibration::realTestOfTheSineSource()
{
    // scripts/test loads a sine source named parlavox_sine into its audio server.
    CalibrationFixture f;
    // Declared before the calibration object that refers to it, so it is destroyed after it.
    PulseAudioCapture capture;
    // The system clock and real tickers replace the scripted ones, so the waits below are real
    // time and have generous limits.
    VUMeterCalibration calibration(*f.state, capture, Clock::system(), QtTicker::factory(), f.folder(),
                                   [] { return AppLanguage(AppLanguage::hu); });
    QSignalSpy devices(f.state.get(), &VUMeterCalibrationState::inputDevicesChanged);
    calibration.loadDevices();
    QVERIFY(devices.wait(30000));
    OptionalAudioInputDevice sineInput;
    for (const AudioInputDevice &device : f.state->inputDevices()) {
        // The server may carry the name in the id or in the description, so both are searched.
        if (device.id.contains(QLatin1String("parlavox_sine")) || device.name.contains(QLatin1String("parlavox_sine")))
            sineInput = device;
    }
    QVERIFY2(sineInput, "no input named parlavox_sine: run the test through scripts/test");
    calibration.chooseDevice(sineInput);
    QSignalSpy started(&calibration, &VUMeterCalibration::startEnded);
    calibration.toggleMonitoring();
    QVERIFY(started.wait(30000));
    QVERIFY(started.constFirst().constFirst().toBool());
    // Only a lower bound, since the loudness of the source is set outside this test.
    QTRY_VERIFY_WITH_TIMEOUT(f.state->level() > -30.0f, 15000);
    // Both values are read without events in between, so no new level can come between the two
    // reads.
    QVERIFY(f.state->peakLevel() >= f.state->level());
    // Must be read before closing, which lets go of the recorder.
    const QString path = calibration.meterCapture()->outputPath();
    QSignalSpy released(&calibration, &VUMeterCalibration::testFileReleased);
    calibration.closeSheet();
    QVERIFY(released.wait(30000));
    // The release names the file that was recorded, and by then it is already deleted.
    QCOMPARE(released.constFirst().constFirst().toString(), path);
    QVERIFY(!QFile::exists(path));
}

PVX_AUDIO_TEST_MAIN(tst_VUMeterCalibration)

} // namespace tst_VUMeterCalibration

#include "tst_VUMeterCalibration.moc"
