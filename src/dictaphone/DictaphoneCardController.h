#pragma once

#include "dictaphone/AudioInputDevice.h"
#include "dictaphone/DictaphoneRecording.h"
#include "dictaphone/Ticker.h"
#include "platform/AudioPlayback.h"

#include <QObject>
#include <QString>

#include <memory>

namespace pvx {

class AudioCapture;
class Clock;
class Dialogs;
class DictaphoneCardState;
class DictaphonePlayback;
class DictaphoneRecorder;
class DictaphoneRecordingStore;
class ReaderIntake;

// The dictaphone card's operations and the parts it works with: it owns the recorder and the
// playback over the card's state, and adds what the card itself does (choosing the input, renaming,
// deleting, saving a copy and handing a recording to transcription). Made once by the application,
// so recordings and playback go on whatever the card's widgets do. It keeps the recordings across
// runs (DictaphoneRecordingStore) and lists them again when it is made.
//
// Main thread only. The state, the intake, the capture, the clock and the dialogs outlive it.
class DictaphoneCardController : public QObject
{
    Q_OBJECT

public:
    // Where the files go: the recordings (kept across runs) and the calibration sheet's test files
    // (deleted when each test stops).
    struct Folders
    {
        QString recordings;
        QString tests;
    };

    DictaphoneCardController(DictaphoneCardState &state, ReaderIntake &intake, AudioCapture &capture,
                             const Clock &clock, AudioPlaybackFactory players, TickerFactory tickers, Dialogs &dialogs,
                             Folders folders, QObject *parent = nullptr);
    ~DictaphoneCardController() override;

    DictaphoneCardState &state() const { return m_state; }
    DictaphoneRecorder &recorder() const { return *m_recorder; }
    DictaphonePlayback &playback() const { return *m_playback; }
    DictaphoneRecordingStore &store() const { return *m_store; }
    const Folders &folders() const { return m_folders; }
    AudioCapture &capture() const { return m_capture; }
    const Clock &clock() const { return m_clock; }
    const TickerFactory &tickers() const { return m_tickers; }

    void selectInputDevice(const AudioInputDevice &device);
    // The inputs as they are now, without asking for access.
    void refreshInputDevicesNow();

    void beginRename(const DictaphoneRecording &recording);
    // Saves the rename dialog's text: trimmed of spaces and tabs (line breaks stay); a blank text
    // changes nothing and keeps the dialog's values.
    void commitRename();

    // Stops its playback first; a file that cannot be removed is ignored, the row goes all the same.
    void deleteRecording(const DictaphoneRecording &recording);
    // Saves a copy where the user chooses (the save panel), replacing the target only once the
    // whole copy is written. Signals shareEnded.
    void shareRecording(const DictaphoneRecording &recording, QObject *window = nullptr);
    void sendRecordingToTranscription(const DictaphoneRecording &recording);

    // Upper case at the start and after a space or a hyphen, lower case elsewhere.
    static QString titleCase(const QString &text);
    // The name offered by the save panel: the recording's name with what a file name cannot hold
    // replaced, on one line, with the ".m4a" extension.
    static QString shareFileName(const QString &name);
    // Copies source to target through a temporary file beside the target; the error text on failure.
    static QString copyAtomically(const QString &source, const QString &target);

Q_SIGNALS:
    // A copy ended: saved to target, or failed with error (both empty when the panel was cancelled).
    void shareEnded(const QString &target, const QString &error);

private:
    DictaphoneCardState &m_state;
    ReaderIntake &m_intake;
    AudioCapture &m_capture;
    const Clock &m_clock;
    TickerFactory m_tickers;
    Dialogs &m_dialogs;
    Folders m_folders;
    std::unique_ptr<DictaphoneRecordingStore> m_store;
    std::unique_ptr<DictaphoneRecorder> m_recorder;
    std::unique_ptr<DictaphonePlayback> m_playback;
};

}  // namespace pvx
