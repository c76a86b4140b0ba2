#pragma once

#include "platform/AudioCapture.h"

#include <mutex>

namespace pvx {

class AudioEngineInputs;

// The system's audio inputs through Qt Multimedia (PulseAudio on Linux), which lives in the audio
// module (AudioModule.h). Making one touches neither: the module is opened and the inputs are
// watched from the first inputs(), defaultInput(), open() or requestAccess() on, and inputsChanged
// is emitted from then on. Without the module there are no inputs and nothing opens. Linux asks no
// one for the right to record, so access is always granted. Each opened input captures on a thread
// of its own.
class QtAudioCapture : public AudioCapture
{
    Q_OBJECT

public:
    explicit QtAudioCapture(QObject *parent = nullptr);
    ~QtAudioCapture() override;

    QList<AudioInputInfo> inputs() const override;
    std::optional<AudioInputInfo> defaultInput() const override;
    // PulseAudio's (or PipeWire's PulseAudio service's) socket accepts a connection: the one named
    // by PULSE_SERVER, else the user's runtime folder's pulse/native. A server reached otherwise
    // (over the network) counts as running.
    bool isSoundServerRunning() const override;
    void requestAccess(std::function<void(bool granted)> answer) override;
    // Qt's audio engine connects once; a server that answers now while Qt lists nothing is reached
    // by connecting that engine anew (the module does it).
    void reconnect() override;
    std::unique_ptr<AudioCaptureSource> open(const QString &inputId) override;

private:
    // The module's inputs, made on the first call; null when the module is not to be had. The
    // recorders open their input on a thread of their own, so this may be called from any thread.
    AudioEngineInputs *engine() const;

    mutable std::once_flag m_engineMade;
    mutable std::unique_ptr<AudioEngineInputs> m_engine;
};

}  // namespace pvx
