#pragma once

#include "dictaphone/AudioInputDevice.h"
#include "dictaphone/DictaphoneCaptureRecorder.h"
#include "dictaphone/Ticker.h"

#include <QDateTime>
#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTimeZone>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace pvx {

class AudioCapture;
class Clock;
class DictaphoneCardState;
class ReaderIntake;
class ReaderModel;

// The dictaphone's recording: access and inputs, record, pause, resume and stop, the elapsed time
// and the level for the card, and the finishing of each file (filter pass, length, a new row at the
// top of the list, and the hand-off to the reader pipeline when its dictaphone switch is on). It
// changes the card's state (its error line too) and the model's stage (dictating, idle) and
// dictaphoneRecordingTime; the dictaphone's activity follows the model.
//
// Both the default input and a chosen one record through a DictaphoneCaptureRecorder into an M4A
// file in the recordings folder (DictaphoneRecordingStore); the visible difference stays: the default input's level is
// shown on each tick of the recording timer (and is -60 while paused), a chosen input's level
// follows every buffer, also while paused. The elapsed time counts ticks of 0.1 s.
//
// A press of Record while one is being answered is ignored; each press first reconnects to a sound
// server that went away and came back. An input that delivers nothing for two seconds after the
// start stops the recording. A start that fails, a file that could not be completed and a file that
// holds no audio are reported on the card's error line as
// "Felvétel hiba: " and a reason in the interface language (no microphone, no sound server, a folder
// that cannot be written, named, the system's reason), and listed nowhere; nothing written is
// deleted. The error line clears when a recording starts. Opening the input and finishing a
// file run off the main thread.
//
// Main thread only. The state (and its model), the intake, the capture and the clock outlive it.
// When it goes while recording, the recorder stops and its file is completed (unfiltered, unlisted).
class DictaphoneRecorder : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds tickInterval{100};
    // A recording whose input has delivered nothing after this many ticks (two seconds) is stopped,
    // and the card says why: the sound server went away, or the input gives no sound.
    static constexpr int silentTicksBeforeStop = 20;

    // Recordings are made in folder (made owner-only when missing).
    DictaphoneRecorder(DictaphoneCardState &state, ReaderIntake &intake, AudioCapture &capture, const Clock &clock,
                       TickerFactory tickers, QString folder, QObject *parent = nullptr);
    ~DictaphoneRecorder() override;

    // --- Access and inputs ---------------------------------------------------------------------

    // Asks for the right to record (the answer is not looked at), then hands the inputs to the
    // completion on the main thread.
    void requestAccessAndDiscoverDevices(std::function<void(AudioInputDeviceList)> completion);
    // The same, into the state's inputDevices. The state also follows inputs that come and go.
    void refreshDevices();
    // Every input once, in the system's order.
    AudioInputDeviceList discoverInputDevices() const;
    // The input with that identifier, when the system still offers it.
    std::optional<AudioInputDevice> findCaptureDevice(const QString &id) const;

    // --- Recording -----------------------------------------------------------------------------

    // The Record button: asks for access on every press and starts when it is granted. Ignored
    // while a recording runs or a start is being answered.
    void record();
    // The answer to a press: granted starts the recording, denied shows the access message.
    void handleMicrophoneAccess(bool granted);
    // Starts a recording from the chosen input, or from the default one when none is chosen or the
    // chosen one has gone. Ignored while a recording runs or a start is being answered.
    void startRecording();
    void pauseRecording();
    void resumeRecording();
    // Stops the recording; its file is finished and listed off the main thread (finishEnded).
    void stopRecording();

    void startRecordTimer();
    void stopRecordTimer();
    bool isRecordTimerActive() const;

    // Lists a finished file: the duration is the file's own when it is a positive finite number,
    // else the elapsed time. Newest first; under the pipeline's dictaphone switch the file also goes
    // to the reader pipeline.
    void finishRecording(const QUrl &url, double elapsed, double fileDuration);

    // A new file in the recordings folder: "dictaphone_" + Unix seconds + ".m4a", with "-2", "-3",
    // … before the extension when a file of that name (or its filtered copy) exists or was handed
    // out before. Empty when the folder cannot be made.
    QUrl makeRecordingURL();
    // "Rec " and the local date and time as yyyy-MM-dd HH:mm.
    QString defaultRecordingName() const;
    // The same for a moment in a time zone.
    static QString recordingName(const QDateTime &moment, const QTimeZone &zone);
    const QString &folder() const { return m_folder; }

    // The length listed for a recording: the file's when it is finite and positive, else elapsed.
    static double listedDuration(double fileDuration, double elapsed);
    // Finishings still in flight.
    int finishingCount() const { return m_finishing; }
    // The level of the last buffer the running recording measured (also while paused); -60
    // before the first.
    float lastInputLevel() const { return m_lastLevel; }

Q_SIGNALS:
    // A start ended: recording, or refused or failed (the error is on the model).
    void startEnded(bool recording);
    // A stopped recording was listed, or its failure reported.
    void finishEnded();

private:
    QCoro::Task<void> beginRecording();
    QCoro::Task<void> finishFile(std::shared_ptr<DictaphoneCaptureRecorder> recorder,
                                 QFuture<DictaphoneCaptureRecorder::Finished> closed, double elapsed,
                                 QString emptyReason);
    // Stops the recording; a file that holds no audio is then reported with emptyReason (when it
    // is not empty).
    void stopWith(const QString &emptyReason);
    void tick();
    void receiveLevel(const DictaphoneCaptureRecorder *from, float level);
    void reportRecordingError(const QString &description);
    void handOff(const QUrl &url);
    ReaderModel &model() const;

    DictaphoneCardState &m_state;
    ReaderIntake &m_intake;
    AudioCapture &m_capture;
    const Clock &m_clock;
    std::unique_ptr<Ticker> m_ticker;
    QString m_folder;

    std::shared_ptr<DictaphoneCaptureRecorder> m_recorder;
    // The recording comes from a chosen input (levels per buffer), not the default one.
    bool m_chosenInput = false;
    QString m_inputName;
    // The latest buffer level; the default input's is shown on the next tick.
    float m_lastLevel;
    qint64 m_ticks = 0;
    int m_finishing = 0;
    QSet<QString> m_issuedPaths;
};

}  // namespace pvx
