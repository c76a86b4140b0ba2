#pragma once

// A scripted stand-in for the system's audio inputs: the test lists the inputs, grants or denies
// access, makes an input refuse to open or offer no usable format, and pushes generated PCM into a
// running capture as the device would.

#include "platform/AudioCapture.h"

#include <QStringList>
#include <QTimer>

#include <mutex>

namespace pvx::test {

// What one opened input has been through, shared between the test and the source it holds.
struct FakeCaptureState
{
    std::mutex mutex;
    AudioCaptureSource::Sink sink;
    bool running = false;
    int starts = 0;
    int stops = 0;
};

class FakeCaptureSource : public AudioCaptureSource
{
public:
    FakeCaptureSource(PcmFormat format, std::shared_ptr<FakeCaptureState> state)
        : m_format(format), m_state(std::move(state))
    {}
    ~FakeCaptureSource() override { stop(); }

    PcmFormat format() const override { return m_format; }
    void start(Sink sink) override
    {
        const std::lock_guard lock(m_state->mutex);
        m_state->sink = std::move(sink);
        m_state->running = true;
        ++m_state->starts;
    }
    void stop() override
    {
        const std::lock_guard lock(m_state->mutex);
        if (m_state->running)
            ++m_state->stops;
        m_state->running = false;
    }

private:
    PcmFormat m_format;
    std::shared_ptr<FakeCaptureState> m_state;
};

class FakeAudioCapture : public AudioCapture
{
    Q_OBJECT

public:
    enum class Refusal { none, doesNotOpen, noUsableFormat };

    using AudioCapture::AudioCapture;

    QList<AudioInputInfo> inputList;
    std::optional<AudioInputInfo> defaultDevice;
    bool grantAccess = true;
    bool soundServerRunning = true;
    Refusal refusal = Refusal::none;
    PcmFormat deviceFormat{44100, 1, PcmFormat::Sample::int16};
    // The state of the input opened last.
    std::shared_ptr<FakeCaptureState> state = std::make_shared<FakeCaptureState>();

    // How often the inputs were looked up (inputs() and defaultInput()) and access asked for.
    mutable int inputLookups = 0;
    int accessRequests = 0;

    QList<AudioInputInfo> inputs() const override
    {
        ++inputLookups;
        return inputList;
    }
    std::optional<AudioInputInfo> defaultInput() const override
    {
        ++inputLookups;
        return defaultDevice;
    }
    bool isSoundServerRunning() const override { return soundServerRunning; }
    void requestAccess(std::function<void(bool granted)> answer) override
    {
        ++accessRequests;
        QTimer::singleShot(0, this, [answer = std::move(answer), granted = grantAccess] { answer(granted); });
    }
    std::unique_ptr<AudioCaptureSource> open(const QString &inputId) override
    {
        {
            const std::lock_guard lock(m_openedMutex);
            m_opened.append(inputId);
        }
        if (refusal == Refusal::doesNotOpen)
            return nullptr;
        state = std::make_shared<FakeCaptureState>();
        const PcmFormat format = refusal == Refusal::noUsableFormat ? PcmFormat{} : deviceFormat;
        return std::make_unique<FakeCaptureSource>(format, state);
    }

    // Hands a buffer to the running capture as the device would; false when none runs. With force,
    // the buffer goes to the last sink even after a stop (a buffer already on its way).
    bool push(const QByteArray &pcm, bool force = false)
    {
        AudioCaptureSource::Sink sink;
        {
            const std::lock_guard lock(state->mutex);
            if (!state->sink || (!state->running && !force))
                return false;
            sink = state->sink;
        }
        sink(pcm);
        return true;
    }
    // The device goes away: nothing more is delivered, as when it is unplugged.
    void vanish()
    {
        const std::lock_guard lock(state->mutex);
        state->running = false;
    }
    bool running() const
    {
        const std::lock_guard lock(state->mutex);
        return state->running;
    }
    // The identifiers of every open() so far, in order (opens may come from any thread).
    QStringList opened() const
    {
        const std::lock_guard lock(m_openedMutex);
        return m_opened;
    }

private:
    mutable std::mutex m_openedMutex;
    QStringList m_opened;
};

}  // namespace pvx::test
