#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace pvx {

// One audio input the system offers: its stable identifier and its name for people.
struct AudioInputInfo
{
    QString id;
    QString name;

    friend bool operator==(const AudioInputInfo &, const AudioInputInfo &) = default;
};

// The layout of captured PCM: interleaved frames of `channels` samples of one sample type.
struct PcmFormat
{
    enum class Sample { unknown, uint8, int16, int32, float32 };

    int sampleRate = 0;
    int channels = 0;
    Sample sample = Sample::unknown;

    // Defined here: the audio module computes frame sizes too, and links nothing of ours.
    int bytesPerSample() const
    {
        switch (sample) {
        case Sample::uint8:
            return 1;
        case Sample::int16:
            return 2;
        case Sample::int32:
        case Sample::float32:
            return 4;
        case Sample::unknown:
            break;
        }
        return 0;
    }
    int bytesPerFrame() const { return bytesPerSample() * channels; }
    // A format a writer can take: a known sample type, a rate and channel count within the media
    // layer's limits.
    bool isUsable() const;
};

// One running capture from one input. Buffers reach the sink on a thread of the source's own, in
// order, each a whole number of frames; after stop() returns, the sink is called no more. A device
// that goes away simply stops delivering.
class AudioCaptureSource
{
public:
    using Sink = std::function<void(const QByteArray &pcm)>;

    virtual ~AudioCaptureSource();

    // The format the device delivers; not usable when the device offers none a writer can take.
    virtual PcmFormat format() const = 0;
    virtual void start(Sink sink) = 0;
    // May be called more than once, and on a source that never started.
    virtual void stop() = 0;
};

// The system's audio inputs and access to them: what the dictaphone needs of a capture session, so its
// logic runs against scripted stand-ins in tests and against the sound server in the application
// (PulseAudioCapture). Main thread only, except for the sources it opens.
class AudioCapture : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~AudioCapture() override;

    // Every input once, in the system's order.
    virtual QList<AudioInputInfo> inputs() const = 0;
    virtual std::optional<AudioInputInfo> defaultInput() const = 0;
    // Whether the sound server the inputs come from answers now (true where that cannot be told):
    // what tells "no microphone" from "no sound server" when no input is listed.
    virtual bool isSoundServerRunning() const;
    // Connects to the sound server again when there is no connection (it was not running at the
    // first look at the inputs, or it went away and came back); does nothing while connected or
    // while the server does not answer. Main thread.
    virtual void reconnect();
    // Asks for the right to record; the answer comes once, on the main thread.
    virtual void requestAccess(std::function<void(bool granted)> answer) = 0;
    // Opens the input with that identifier for one capture; nothing when it is unknown or does not
    // open.
    virtual std::unique_ptr<AudioCaptureSource> open(const QString &inputId) = 0;

Q_SIGNALS:
    // Inputs came or went.
    void inputsChanged();
};

}  // namespace pvx
