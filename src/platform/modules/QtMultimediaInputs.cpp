// The audio module's inputs and capture: Qt Multimedia (PulseAudio on Linux) behind AudioEngine.h.

#include "platform/AudioEngine.h"

#include <QAudioDevice>
#include <QAudioSource>
#include <QCoreApplication>
#include <QIODevice>
#include <QMediaDevices>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QThread>

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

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

// Qt 6.4 connects to PulseAudio once, in an engine of its own made with the first look at the
// devices, and never again when that connection failed (no server yet): the devices stay empty
// for the rest of the run. The engine's (private) prepare slot connects anew. The engine is not
// reachable through any interface, so it is found as it is made, through Qt's object hooks (the ones
// debugging tools use), which are set only around that first look and chain to any set before.
namespace pulse_engine {

// Qt Core's hook table (qhooks_p.h): the version, the size, Qt's version, then the callbacks called
// when an object is made and when it goes.
extern "C" Q_DECL_IMPORT quintptr qtHookData[];
constexpr int addObjectHook = 3;
constexpr int removeObjectHook = 4;
using ObjectHook = void (*)(QObject *);

std::mutex mutex;
std::vector<QObject *> made;
quintptr previousAdd = 0;
quintptr previousRemove = 0;

void added(QObject *object)
{
    {
        const std::lock_guard lock(mutex);
        made.push_back(object);
    }
    if (previousAdd)
        reinterpret_cast<ObjectHook>(previousAdd)(object);
}

void removed(QObject *object)
{
    {
        const std::lock_guard lock(mutex);
        made.erase(std::remove(made.begin(), made.end(), object), made.end());
    }
    if (previousRemove)
        reinterpret_cast<ObjectHook>(previousRemove)(object);
}

// Runs firstUse with the hooks set and gives Qt's PulseAudio engine when it was made meanwhile.
QObject *findWhileMade(const std::function<void()> &firstUse)
{
    previousAdd = qtHookData[addObjectHook];
    previousRemove = qtHookData[removeObjectHook];
    qtHookData[addObjectHook] = reinterpret_cast<quintptr>(&added);
    qtHookData[removeObjectHook] = reinterpret_cast<quintptr>(&removed);
    firstUse();
    QObject *engine = nullptr;
    {
        // Looked at while the hooks still hold: an object going away on another thread waits here.
        const std::lock_guard lock(mutex);
        for (QObject *object : made) {
            if (object->thread() == QThread::currentThread()
                && qstrcmp(object->metaObject()->className(), "QPulseAudioEngine") == 0)
                engine = object;
        }
        made.clear();
    }
    qtHookData[addObjectHook] = previousAdd;
    qtHookData[removeObjectHook] = previousRemove;
    return engine;
}

}  // namespace pulse_engine

class QtInputs : public AudioEngineInputs
{
public:
    QtInputs()
    {
        m_engine = pulse_engine::findWhileMade([this] {
            m_devices = std::make_unique<QMediaDevices>();
            QMediaDevices::audioInputs();
        });
        // Changes are reported on the main thread, wherever the inputs were first asked for.
        if (QCoreApplication *application = QCoreApplication::instance())
            m_devices->moveToThread(application->thread());
        QObject::connect(m_devices.get(), &QMediaDevices::audioInputsChanged, m_devices.get(), [this] {
            if (m_changed)
                m_changed();
        });
    }

    bool reconnect() override
    {
        // Only an engine that lists nothing at all is without a connection: a server always offers
        // at least the monitor of its output.
        if (!m_engine || !QMediaDevices::audioInputs().isEmpty() || !QMediaDevices::audioOutputs().isEmpty())
            return false;
        return QMetaObject::invokeMethod(m_engine, "prepare", Qt::DirectConnection);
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
    std::unique_ptr<QMediaDevices> m_devices;
    QPointer<QObject> m_engine;
    std::function<void()> m_changed;
};

}  // namespace

}  // namespace pvx

extern "C" Q_DECL_EXPORT pvx::AudioEngineInputs *pvx_audio_engine_make_inputs()
{
    static_assert(std::is_same_v<decltype(pvx_audio_engine_make_inputs), pvx::AudioEngineMakeInputs>);
    return new pvx::QtInputs;
}
