// The audio module's inputs and capture: Qt Multimedia (PulseAudio on Linux) behind AudioEngine.h.

#include "platform/AudioEngine.h"

#include <QAudioDevice>
#include <QAudioSource>
#include <QCoreApplication>
#include <QIODevice>
#include <QMediaDevices>
#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <algorithm>

namespace pvx {

namespace {

PcmFormat::Sample sampleOf(QAudioFormat::SampleFormat format)
{
    switch (format) {
    case QAudioFormat::UInt8:
        return PcmFormat::Sample::uint8;
    case QAudioFormat::Int16:
        return PcmFormat::Sample::int16;
    case QAudioFormat::Int32:
        return PcmFormat::Sample::int32;
    case QAudioFormat::Float:
        return PcmFormat::Sample::float32;
    default:
        return PcmFormat::Sample::unknown;
    }
}

QString idOf(const QAudioDevice &device)
{
    return QString::fromUtf8(device.id());
}

// Takes what the backend captures and hands it on in whole frames (a part of a frame waits for the
// rest).
class FrameReceiver : public QIODevice
{
public:
    FrameReceiver(int frameBytes, AudioEngineCaptureSource::Sink sink, QObject *parent)
        : QIODevice(parent), m_frameBytes(frameBytes), m_sink(std::move(sink))
    {}

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        m_pending.append(data, size);
        const qsizetype whole = m_pending.size() / m_frameBytes * m_frameBytes;
        if (whole > 0) {
            m_sink(m_pending.left(whole));
            m_pending.remove(0, whole);
        }
        return size;
    }

private:
    int m_frameBytes;
    AudioEngineCaptureSource::Sink m_sink;
    QByteArray m_pending;
};

// Captures from one device on a thread of its own: QAudioSource lives and reads on that thread, so a
// busy main thread never makes the device overrun.
class QtCaptureSource : public AudioEngineCaptureSource
{
public:
    explicit QtCaptureSource(const QAudioDevice &device) : m_device(device)
    {
        const QAudioFormat preferred = device.preferredFormat();
        if (device.isFormatSupported(preferred)) {
            m_qtFormat = preferred;
            m_format = {preferred.sampleRate(), preferred.channelCount(), sampleOf(preferred.sampleFormat())};
        }
    }

    ~QtCaptureSource() override { stop(); }

    PcmFormat format() const override { return m_format; }

    void start(Sink sink) override
    {
        const int frameBytes = m_format.bytesPerFrame();
        // A device that offers no format we know delivers nothing (a frame of no bytes cannot be cut).
        if (m_thread || frameBytes <= 0)
            return;
        m_thread = std::make_unique<QThread>();
        m_thread->setObjectName(QStringLiteral("audio capture"));
        m_context = new QObject;
        m_context->moveToThread(m_thread.get());
        QObject::connect(m_thread.get(), &QThread::finished, m_context, &QObject::deleteLater);
        m_thread->start();
        QMetaObject::invokeMethod(
            m_context,
            [context = m_context, device = m_device, format = m_qtFormat, sink = std::move(sink), frameBytes] {
                auto *source = new QAudioSource(device, format, context);
                // A tenth of a second per read: levels follow the voice, and a stop loses little.
                source->setBufferSize(format.bytesForDuration(100000));
                // Push mode: the backend writes what it captures into this device, on this thread.
                auto *receiver = new FrameReceiver(frameBytes, sink, context);
                receiver->open(QIODevice::WriteOnly);
                source->start(receiver);
            },
            Qt::QueuedConnection);
    }

    void stop() override
    {
        if (!m_thread)
            return;
        // The source and its reads end on their own thread before it quits; no sink call follows.
        QMetaObject::invokeMethod(
            m_context,
            [context = m_context] {
                for (QAudioSource *source : context->findChildren<QAudioSource *>()) {
                    source->stop();
                    delete source;
                }
            },
            Qt::BlockingQueuedConnection);
        m_thread->quit();
        m_thread->wait();
        m_thread.reset();
        m_context = nullptr;
    }

private:
    QAudioDevice m_device;
    QAudioFormat m_qtFormat;
    PcmFormat m_format;
    std::unique_ptr<QThread> m_thread;
    QObject *m_context = nullptr;
};

class QtInputs : public AudioEngineInputs
{
public:
    QtInputs()
    {
        // Changes are reported on the main thread, wherever the inputs were first asked for.
        if (QCoreApplication *application = QCoreApplication::instance())
            m_devices.moveToThread(application->thread());
        QObject::connect(&m_devices, &QMediaDevices::audioInputsChanged, &m_devices, [this] {
            if (m_changed)
                m_changed();
        });
    }

    QList<AudioInputInfo> inputs() const override
    {
        QList<AudioInputInfo> list;
        for (const QAudioDevice &device : QMediaDevices::audioInputs()) {
            const AudioInputInfo info{idOf(device), device.description()};
            // A device the backend lists twice is offered once.
            if (std::none_of(list.cbegin(), list.cend(), [&](const AudioInputInfo &i) { return i.id == info.id; }))
                list.append(info);
        }
        return list;
    }

    std::optional<AudioInputInfo> defaultInput() const override
    {
        const QAudioDevice device = QMediaDevices::defaultAudioInput();
        if (device.isNull())
            return std::nullopt;
        return AudioInputInfo{idOf(device), device.description()};
    }

    void setChangeCallback(std::function<void()> callback) override { m_changed = std::move(callback); }

    std::unique_ptr<AudioEngineCaptureSource> open(const QString &inputId) override
    {
        for (const QAudioDevice &device : QMediaDevices::audioInputs()) {
            if (idOf(device) == inputId)
                return std::make_unique<QtCaptureSource>(device);
        }
        return nullptr;
    }

private:
    // Its change signal is what tells of inputs that come and go.
    QMediaDevices m_devices;
    std::function<void()> m_changed;
};

}  // namespace

}  // namespace pvx

extern "C" Q_DECL_EXPORT pvx::AudioEngineInputs *pvx_audio_engine_make_inputs()
{
    static_assert(std::is_same_v<decltype(pvx_audio_engine_make_inputs), pvx::AudioEngineMakeInputs>);
    return new pvx::QtInputs;
}
