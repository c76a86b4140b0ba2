#pragma once

#include "platform/AudioCapture.h"

#include <functional>
#include <memory>
#include <mutex>

namespace pvx {

class AudioEngineInputs;

// The system's audio inputs through PulseAudio's client library (also PipeWire's PulseAudio
// service), which lives in the audio module (AudioModule.h). Making one touches neither: the module
// is opened and the inputs are watched from the first inputs(), defaultInput(), open(),
// requestAccess() or reconnect() on, and inputsChanged is emitted from then on. Without the module
// there are no inputs and nothing opens. Linux asks no one for the right to record, so access is
// always granted. Each opened input captures on the connection's own thread.
class PulseAudioCapture : public AudioCapture
{
    Q_OBJECT

public:
    using EngineMaker = std::function<std::unique_ptr<AudioEngineInputs>()>;

    explicit PulseAudioCapture(QObject *parent = nullptr);
    // With the engine made by makeEngine instead of the module's (tests count its connections).
    explicit PulseAudioCapture(EngineMaker makeEngine, QObject *parent = nullptr);
    ~PulseAudioCapture() override;

    QList<AudioInputInfo> inputs() const override;
    std::optional<AudioInputInfo> defaultInput() const override;
    // PulseAudio's (or PipeWire's PulseAudio service's) socket accepts a connection: the one named
    // by PULSE_SERVER, else the user's runtime folder's pulse/native. A server reached otherwise
    // (over the network) counts as running.
    bool isSoundServerRunning() const override;
    void requestAccess(std::function<void(bool granted)> answer) override;
    // The engine connects anew only when it has no connection and the server answers: once each
    // time a server appears, however often this is called; a server that is connected (also one
    // without any device) is left as it is.
    void reconnect() override;
    std::unique_ptr<AudioCaptureSource> open(const QString &inputId) override;

private:
    // The engine, made on the first call; null when the module is not to be had. The recorders
    // open their input on a thread of their own, so this may be called from any thread.
    AudioEngineInputs *engine() const;

    EngineMaker m_makeEngine;
    mutable std::once_flag m_engineMade;
    mutable std::unique_ptr<AudioEngineInputs> m_engine;
};

}  // namespace pvx
