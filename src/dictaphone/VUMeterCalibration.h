#pragma once

#include "dictaphone/AudioInputDevice.h"
#include "dictaphone/Ticker.h"
#include "localization/AppLanguage.h"

#include <QObject>
#include <QSet>
#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>

namespace pvx {

class AudioCapture;
class Clock;
class DictaphoneCaptureRecorder;
class VUMeterCalibrationState;

// The operations of the input calibration sheet: the device list, the live test capture that feeds
// the meter, the peak, and closing. A test records the chosen input (or the system's default one)
// through its own DictaphoneCaptureRecorder into a "vu_" file in its test folder; the file is
// deleted when the test stops, and nothing recorded is kept or played.
//
// Every start is guarded, so no capture is ever left running without an owner: a start while a test
// runs, is being opened or is waiting for access, and one that arrives after the sheet has closed
// (a late access answer, a pending restart), does nothing; a capture that fails to open is stopped;
// a stop while the capture is still opening undoes that start when it returns. A chosen input that
// has gone is not replaced by the default one. A test that cannot start leaves the sheet at rest and
// says why on its error line, in the interface language (no microphone, no sound server, the input
// does not open, the folder cannot be written).
//
// Main thread only. The state, the capture and the clock outlive it; going away stops the test.
class VUMeterCalibration : public QObject
{
    Q_OBJECT

public:
    // How long after a device choice a running test starts again with the new input.
    static constexpr std::chrono::milliseconds restartDelay{300};

    // Test files go to folder (made owner-only when missing); language gives the interface
    // language of the moment, for the error line.
    VUMeterCalibration(VUMeterCalibrationState &state, AudioCapture &capture, const Clock &clock, TickerFactory timers,
                       QString folder, std::function<AppLanguage()> language, QObject *parent = nullptr);
    ~VUMeterCalibration() override;

    VUMeterCalibrationState &state() const { return m_state; }

    // Asks for access, then replaces the device list; the chosen input stays chosen even when the
    // new list lacks it.
    void loadDevices();
    // A device menu entry (none: the system default). A running test restarts with it.
    void chooseDevice(const OptionalAudioInputDevice &device);
    // The start/stop button: stops a running test, else asks for access and starts with the answer.
    void toggleMonitoring();
    // Starts a test with the answer to an access request (see the class comment for what is ignored).
    void startMonitoring(bool granted);
    // One level from the test capture: the needle follows it, the peak keeps the highest.
    void handleLevel(float decibels);
    void resetPeak();
    // Ends the test (also safe at rest): the capture stops, its file is deleted, the meter rests.
    void stopMonitoring();
    // After a device choice: stops, and after restartDelay asks for access again and starts with
    // the input chosen by then.
    void restartMonitoring();
    // The close and done buttons: stops the test, ignores every start from now on and asks the
    // sheet to go (dismissRequested).
    void closeSheet();
    // The sheet came on screen: starts are taken again, and the device list loads.
    void sheetAppeared();
    // The sheet left the screen, however it was closed: as closeSheet, without asking it to go.
    void sheetDisappeared();

    // A new test file in the test folder: "vu_" + Unix seconds + ".m4a", with "-2", "-3", … before
    // the extension when that name exists or was handed out before. Empty when the folder cannot be
    // made.
    QString makeTestFilePath();

    // An access request or the opening of a capture is under way.
    bool isStarting() const { return m_accessPending || m_opening; }
    // The test capture in use, once it has opened.
    const DictaphoneCaptureRecorder *meterCapture() const { return m_meterCapture.get(); }
    bool isRestartPending() const;
    bool isClosed() const { return m_closed; }

    // Stops a capture and deletes the file it completes, off the main thread; the recorder lives
    // until that is done and then goes on the main thread. Emits nothing; `onReleased` runs on the
    // main thread with the deleted file's path (empty when none was completed).
    static void releaseCapture(std::shared_ptr<DictaphoneCaptureRecorder> recorder,
                               std::function<void(const QString &)> onReleased = {});

Q_SIGNALS:
    // A start ended: the test runs, or it was refused or failed.
    void startEnded(bool monitoring);
    // A stopped test's capture has gone and its file was deleted (path empty: none was completed).
    void testFileReleased(const QString &path);
    // The sheet should go.
    void dismissRequested();

private:
    void requestStart();
    QCoro::Task<void> openCapture(std::shared_ptr<DictaphoneCaptureRecorder> recorder, QString inputId,
                                  quint64 generation);
    void release(std::shared_ptr<DictaphoneCaptureRecorder> recorder);
    void showFailure(const QString &reason);

    VUMeterCalibrationState &m_state;
    AudioCapture &m_capture;
    const Clock &m_clock;
    std::unique_ptr<Ticker> m_restartTimer;
    QString m_folder;
    std::function<AppLanguage()> m_language;

    std::shared_ptr<DictaphoneCaptureRecorder> m_meterCapture;
    // Counts stops: a capture that opens after a stop of a later generation is undone.
    quint64 m_generation = 0;
    bool m_accessPending = false;
    bool m_opening = false;
    bool m_closed = false;
    QSet<QString> m_issuedPaths;
};

}  // namespace pvx
