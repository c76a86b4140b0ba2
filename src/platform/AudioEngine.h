#pragma once

#include "platform/AudioCapture.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

// What passes between the audio classes of this folder (PulseAudioCapture, QtAudioPlayback) and the
// audio module (libpvx_module_audio.so), which holds Qt Multimedia (playback) and PulseAudio's
// client library (inputs and capture) and is opened when audio is first needed (SharedLibraries.h). Everything here is defined in this header or is a plain struct
// whose members are all inline (AudioInputInfo, PcmFormat's fields and bytesPerFrame()), so that
// neither side needs anything of the other but the functions named below.

namespace pvx {

// One running capture from one input, as AudioCaptureSource promises: the sink is called on a
// thread of the source's own, with whole frames, and no more once stop() has returned.
class AudioEngineCaptureSource
{
public:
    using Sink = std::function<void(const QByteArray &pcm)>;

    // Defined here, so the module and the program agree on how an object is deleted.
    virtual ~AudioEngineCaptureSource() = default;

    virtual PcmFormat format() const = 0;
    virtual void start(Sink sink) = 0;
    virtual void stop() = 0;

protected:
    AudioEngineCaptureSource() = default;
    AudioEngineCaptureSource(const AudioEngineCaptureSource &) = default;
    AudioEngineCaptureSource &operator=(const AudioEngineCaptureSource &) = default;
};

// The system's audio inputs; it watches them from the moment it is made. Its functions may be called
// from any thread; the change callback comes on the main thread.
class AudioEngineInputs
{
public:
    virtual ~AudioEngineInputs() = default;

    // Every input once, in the system's order.
    virtual QList<AudioInputInfo> inputs() const = 0;
    virtual std::optional<AudioInputInfo> defaultInput() const = 0;
    // Called on the main thread whenever inputs come or go; replaces the previous callback.
    virtual void setChangeCallback(std::function<void()> callback) = 0;
    // The input with that identifier, opened for one capture; null when there is none.
    virtual std::unique_ptr<AudioEngineCaptureSource> open(const QString &inputId) = 0;
    // Whether the connection to the audio server stands.
    virtual bool isConnected() const = 0;
    // Connects to the audio server anew when there is no connection (none could be made, or the
    // server went away), freeing the one that failed; does nothing while connected. Blocks until
    // the connection and its first list of inputs are there, or failed (a few seconds at most).
    // True when it tried.
    virtual bool reconnect() = 0;

protected:
    AudioEngineInputs() = default;
    AudioEngineInputs(const AudioEngineInputs &) = default;
    AudioEngineInputs &operator=(const AudioEngineInputs &) = default;
};

// One item played on the default output. Main thread only; the callbacks come on the main thread
// and never after the player is deleted.
class AudioEnginePlayer
{
public:
    enum class Status { readyToPlay, failed };
    // The kind of a failure, from the player's error code.
    enum class Failure { none, resource, format, network, accessDenied, other };
    // The load state changed; a failure carries the player's description (empty when it has none)
    // and its kind (none when not failed).
    using StatusCallback = std::function<void(Status status, const QString &errorDescription, Failure failure)>;
    using EndCallback = std::function<void()>;

    virtual ~AudioEnginePlayer() = default;

    virtual void setCallbacks(StatusCallback status, EndCallback playedToEnd) = 0;
    virtual void load(const QUrl &url) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    // Positions and durations in milliseconds; the duration is 0 or less while unknown.
    virtual void setPosition(qint64 milliseconds) = 0;
    virtual qint64 position() const = 0;
    virtual qint64 duration() const = 0;

protected:
    AudioEnginePlayer() = default;
    AudioEnginePlayer(const AudioEnginePlayer &) = default;
    AudioEnginePlayer &operator=(const AudioEnginePlayer &) = default;
};

// The functions the module exports under these names; each gives a new object, owned by the
// caller. The caller has set the media backend it wants (QtAudioPlayback::preferFFmpegBackend())
// before the first call.
using AudioEngineMakeInputs = AudioEngineInputs *();
inline constexpr char audioEngineMakeInputsSymbol[] = "pvx_audio_engine_make_inputs";
using AudioEngineMakePlayer = AudioEnginePlayer *();
inline constexpr char audioEngineMakePlayerSymbol[] = "pvx_audio_engine_make_player";

// The module's name for platformModulePath().
inline constexpr char audioEngineModule[] = "audio";

}  // namespace pvx
