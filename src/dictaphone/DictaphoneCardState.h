#pragma once

#include "common/Property.h"
#include "dictaphone/AudioInputDevice.h"
#include "dictaphone/DictaphoneRecordingListModel.h"

#include <QObject>
#include <QString>
#include <QUuid>

namespace pvx {

class ReaderModel;
class UserDefaults;

// What the dictaphone card shows and edits: the inputs and the chosen one, the recording in
// progress, the list of the recordings, the playback of one of them, the error line and the rename
// dialog.
// It holds state only; DictaphoneRecorder and DictaphonePlayback change it, the card's widgets
// observe it. The input gain and the collapse flag live in the user defaults and follow changes
// made there by anyone (the calibration sheet, the card's frame).
//
// Levels are dBFS: -60 is the floor and means silence. Main thread only; the model and the
// defaults outlive it.
class DictaphoneCardState : public QObject
{
    Q_OBJECT

    // The calibration sheet is shown.
    PVX_PROPERTY(bool, showVUMeter, setShowVUMeter, false);
    // The inputs the card offers, each once; the system default has no entry of its own.
    PVX_PROPERTY(pvx::AudioInputDeviceList, inputDevices, setInputDevices);
    // The chosen input; none records from the system's default input.
    PVX_PROPERTY(pvx::OptionalAudioInputDevice, selectedDevice, setSelectedDevice);
    // The linear gain of the filter pass, stored under "dictaphoneInputGain".
    PVX_PROPERTY_OWN_SETTER(double, inputGain, setInputGain, 1.0);
    // The card is collapsed, stored under "cc_mac_dictaphone".
    PVX_PROPERTY_OWN_SETTER(bool, isCollapsed, setIsCollapsed, false);
    // A press of Record is being answered (access, opening the input); further presses are ignored.
    PVX_PROPERTY(bool, isStarting, setIsStarting, false);
    // A recording is in progress, also while paused.
    PVX_PROPERTY(bool, isRecording, setIsRecording, false);
    PVX_PROPERTY(bool, isPaused, setIsPaused, false);
    // Seconds: the recording timer's ticks, a tenth of a second each.
    PVX_PROPERTY(double, recordingTime, setRecordingTime, 0);
    // The meter's level, from recording or from playback.
    PVX_PROPERTY(float, inputLevel, setInputLevel, -60.0f);
    // The recording the player belongs to; null when nothing is loaded.
    PVX_PROPERTY(QUuid, playingID, setPlayingID);
    PVX_PROPERTY(bool, isPlaying, setIsPlaying, false);
    // The user drags the position slider.
    PVX_PROPERTY(bool, isSeeking, setIsSeeking, false);
    PVX_PROPERTY(double, playbackTime, setPlaybackTime, 0);
    PVX_PROPERTY(double, playbackDuration, setPlaybackDuration, 0);
    // The card's error line: why a recording, a playback or a copy failed; empty when there is
    // nothing to say. Cleared by the next press of Record or play.
    PVX_PROPERTY(QString, errorMessage, setErrorMessage);
    // The rename dialog: shown, for which recording, with which text.
    PVX_PROPERTY(bool, showRenameAlert, setShowRenameAlert, false);
    PVX_PROPERTY(QUuid, renamingID, setRenamingID);
    PVX_PROPERTY(QString, renameText, setRenameText);

public:
    // The floor of every level: silence, idle meters.
    static constexpr float silentLevel = -60.0f;

    DictaphoneCardState(ReaderModel &model, UserDefaults &defaults, QObject *parent = nullptr);
    ~DictaphoneCardState() override;

    // The shared pipeline model the card works with.
    ReaderModel &model() const { return m_model; }
    // The recordings, newest first (DictaphoneRecordingStore keeps them across runs).
    DictaphoneRecordingListModel &recordings() { return m_recordings; }
    const DictaphoneRecordingListModel &recordings() const { return m_recordings; }

private:
    void readDefault(const QString &key);

    ReaderModel &m_model;
    UserDefaults &m_defaults;
    DictaphoneRecordingListModel m_recordings;
};

}  // namespace pvx
