// The audio module's inputs and capture: PulseAudio's client library (PipeWire's PulseAudio service
// speaks the same protocol) behind AudioEngine.h.
//
// One connection to the sound server, served by a thread of libpulse's own (its threaded main loop).
// The list of inputs is kept up to date from the server's change events and read under a lock, so
// every call here may come from any thread. When the server goes away the connection fails and the
// list empties; reconnect() then makes a new connection on the same main loop, freeing the failed
// one, so nothing grows however often it is asked.

#include "platform/AudioEngine.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/introspect.h>
#include <pulse/stream.h>
#include <pulse/subscribe.h>
#include <pulse/thread-mainloop.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace pvx {

namespace {

// How long a connection (and its first list of inputs) may take before it counts as failed.
constexpr std::chrono::seconds connectTimeout{5};

// The main loop's lock, for one scope.
class MainLoopLock
{
public:
    explicit MainLoopLock(pa_threaded_mainloop *loop) : m_loop(loop) { pa_threaded_mainloop_lock(m_loop); }
    ~MainLoopLock() { pa_threaded_mainloop_unlock(m_loop); }
    MainLoopLock(const MainLoopLock &) = delete;
    MainLoopLock &operator=(const MainLoopLock &) = delete;

private:
    pa_threaded_mainloop *m_loop;
};

struct SourceEntry
{
    AudioInputInfo info;
    pa_sample_spec spec{};
};

// The server connection, shared by the inputs and every capture opened from them (a capture may
// outlive the inputs' owner by a moment).
class Connection
{
public:
    enum class State { disconnected, connecting, ready };

    Connection()
    {
        m_loop = pa_threaded_mainloop_new();
        if (m_loop)
            pa_threaded_mainloop_start(m_loop);
    }

    ~Connection()
    {
        if (!m_loop)
            return;
        {
            const MainLoopLock lock(m_loop);
            dropContext();
        }
        pa_threaded_mainloop_stop(m_loop);
        pa_threaded_mainloop_free(m_loop);
    }

    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    pa_threaded_mainloop *loop() const { return m_loop; }
    // The context while connected (main loop lock held); null otherwise.
    pa_context *readyContext() const { return m_state == State::ready ? m_context : nullptr; }

    // Connects when not connected, waiting up to connectTimeout for the connection and its first
    // list of inputs. True when it tried. Not on the main loop's thread.
    bool connect()
    {
        if (!m_loop)
            return false;
        {
            const MainLoopLock lock(m_loop);
            if (m_state != State::disconnected)
                return false;
            dropContext();
            m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), "Parlavox");
            if (!m_context)
                return true;
            {
                const std::lock_guard guard(m_mutex);
                m_listed = false;
                m_failed = false;
            }
            m_state = State::connecting;
            pa_context_set_state_callback(m_context, &Connection::contextChanged, this);
            if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
                dropContext();
                return true;
            }
        }
        std::unique_lock guard(m_mutex);
        m_settled.wait_for(guard, connectTimeout, [this] { return m_listed || m_failed; });
        return true;
    }

    bool isConnected() const
    {
        if (!m_loop)
            return false;
        const MainLoopLock lock(m_loop);
        return m_state == State::ready;
    }

    QList<SourceEntry> sources() const
    {
        const std::lock_guard guard(m_mutex);
        return m_sources;
    }

    QString defaultSourceName() const
    {
        const std::lock_guard guard(m_mutex);
        return m_defaultSource;
    }

    // Called (on the main loop's thread) whenever the list or the default changed.
    // It is called with a lock held that setChanged() takes too, so once setChanged({}) has
    // returned the previous callback runs no more.
    void setChanged(std::function<void()> changed)
    {
        const std::lock_guard guard(m_changedMutex);
        m_changed = std::move(changed);
    }

private:
    // Main loop lock held.
    void dropContext()
    {
        if (!m_context)
            return;
        pa_context_set_state_callback(m_context, nullptr, nullptr);
        pa_context_set_subscribe_callback(m_context, nullptr, nullptr);
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
        m_context = nullptr;
        m_state = State::disconnected;
    }

    static void contextChanged(pa_context *context, void *userdata)
    {
        auto *self = static_cast<Connection *>(userdata);
        switch (pa_context_get_state(context)) {
        case PA_CONTEXT_READY:
            self->m_state = State::ready;
            pa_context_set_subscribe_callback(context, &Connection::serverEvent, self);
            if (pa_operation *operation = pa_context_subscribe(
                    context, pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SOURCE | PA_SUBSCRIPTION_MASK_SERVER),
                    nullptr, nullptr))
                pa_operation_unref(operation);
            self->requestList(context);
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            // The context stays until the next connect() or the end: it cannot be freed from its own
            // callback.
            self->m_state = State::disconnected;
            self->publish({}, {}, true);
            break;
        default:
            break;
        }
    }

    static void serverEvent(pa_context *context, pa_subscription_event_type_t, uint32_t, void *userdata)
    {
        static_cast<Connection *>(userdata)->requestList(context);
    }

    // The default source first, then the sources; the list is published when the last has come.
    void requestList(pa_context *context)
    {
        if (pa_operation *operation = pa_context_get_server_info(context, &Connection::serverInfo, this))
            pa_operation_unref(operation);
    }

    static void serverInfo(pa_context *context, const pa_server_info *info, void *userdata)
    {
        auto *self = static_cast<Connection *>(userdata);
        self->m_pendingDefault = info && info->default_source_name
            ? QString::fromUtf8(info->default_source_name)
            : QString();
        self->m_pending.clear();
        if (pa_operation *operation = pa_context_get_source_info_list(context, &Connection::sourceInfo, self))
            pa_operation_unref(operation);
    }

    static void sourceInfo(pa_context *, const pa_source_info *info, int eol, void *userdata)
    {
        auto *self = static_cast<Connection *>(userdata);
        if (eol == 0 && info) {
            const QString id = QString::fromUtf8(info->name);
            if (std::none_of(self->m_pending.cbegin(), self->m_pending.cend(),
                             [&](const SourceEntry &e) { return e.info.id == id; })) {
                const QString description = info->description ? QString::fromUtf8(info->description) : id;
                self->m_pending.append(SourceEntry{{id, description}, info->sample_spec});
            }
            return;
        }
        if (eol < 0 && self->m_state != State::ready)
            return;
        self->publish(self->m_pending, self->m_pendingDefault, false);
        self->m_pending.clear();
    }

    // On the main loop's thread.
    void publish(const QList<SourceEntry> &list, const QString &defaultSource, bool failed)
    {
        bool differs = false;
        {
            const std::lock_guard guard(m_mutex);
            differs = defaultSource != m_defaultSource || list.size() != m_sources.size();
            for (qsizetype i = 0; !differs && i < list.size(); ++i)
                differs = !(list[i].info == m_sources[i].info);
            m_sources = list;
            m_defaultSource = defaultSource;
            m_listed = !failed;
            m_failed = failed;
        }
        m_settled.notify_all();
        const std::lock_guard guard(m_changedMutex);
        if (differs && m_changed)
            m_changed();
    }

    pa_threaded_mainloop *m_loop = nullptr;
    // Main loop lock held.
    pa_context *m_context = nullptr;
    State m_state = State::disconnected;
    QList<SourceEntry> m_pending;
    QString m_pendingDefault;

    mutable std::mutex m_mutex;
    std::condition_variable m_settled;
    QList<SourceEntry> m_sources;
    QString m_defaultSource;
    bool m_listed = false;
    bool m_failed = false;
    std::mutex m_changedMutex;
    std::function<void()> m_changed;
};

// One recording stream from one source. Its reads come on the main loop's thread, in order, and
// none after stop() has returned (the read callback is removed under the main loop's lock).
class PulseCaptureSource : public AudioEngineCaptureSource
{
public:
    PulseCaptureSource(std::shared_ptr<Connection> connection, const SourceEntry &source)
        : m_connection(std::move(connection)), m_name(source.info.id.toUtf8())
    {
        // Float samples at the source's own rate; the server converts. Dictation needs no more
        // than two channels.
        m_spec.format = PA_SAMPLE_FLOAT32LE;
        m_spec.rate = source.spec.rate > 0 ? source.spec.rate : 44100;
        m_spec.channels = uint8_t(std::clamp<int>(source.spec.channels, 1, 2));
        m_format = {int(m_spec.rate), int(m_spec.channels), PcmFormat::Sample::float32};
    }

    ~PulseCaptureSource() override { stop(); }

    PcmFormat format() const override { return m_format; }

    void start(Sink sink) override
    {
        const MainLoopLock lock(m_connection->loop());
        pa_context *context = m_connection->readyContext();
        // Without a server the capture delivers nothing, as a device that went away.
        if (m_stream || !context)
            return;
        m_sink = std::move(sink);
        m_stream = pa_stream_new(context, "Dictation", &m_spec, nullptr);
        if (!m_stream)
            return;
        pa_stream_set_read_callback(m_stream, &PulseCaptureSource::readable, this);
        pa_buffer_attr attributes;
        attributes.maxlength = uint32_t(-1);
        attributes.tlength = uint32_t(-1);
        attributes.prebuf = uint32_t(-1);
        attributes.minreq = uint32_t(-1);
        // A tenth of a second per read: levels follow the voice, and a stop loses little.
        attributes.fragsize = uint32_t(pa_usec_to_bytes(100000, &m_spec));
        if (pa_stream_connect_record(m_stream, m_name.constData(), &attributes, PA_STREAM_ADJUST_LATENCY) < 0)
            release();
    }

    void stop() override
    {
        const MainLoopLock lock(m_connection->loop());
        release();
    }

private:
    // Main loop lock held.
    void release()
    {
        if (!m_stream)
            return;
        pa_stream_set_read_callback(m_stream, nullptr, nullptr);
        pa_stream_disconnect(m_stream);
        pa_stream_unref(m_stream);
        m_stream = nullptr;
    }

    static void readable(pa_stream *stream, size_t, void *userdata)
    {
        auto *self = static_cast<PulseCaptureSource *>(userdata);
        const qsizetype frameBytes = self->m_format.bytesPerFrame();
        while (pa_stream_readable_size(stream) > 0) {
            const void *data = nullptr;
            size_t size = 0;
            if (pa_stream_peek(stream, &data, &size) < 0 || size == 0)
                break;
            // No data with a size is a hole in the stream: skipped.
            if (data)
                self->m_pending.append(static_cast<const char *>(data), qsizetype(size));
            pa_stream_drop(stream);
        }
        const qsizetype whole = self->m_pending.size() / frameBytes * frameBytes;
        if (whole > 0) {
            self->m_sink(self->m_pending.left(whole));
            self->m_pending.remove(0, whole);
        }
    }

    std::shared_ptr<Connection> m_connection;
    QByteArray m_name;
    pa_sample_spec m_spec{};
    PcmFormat m_format;
    // Main loop lock held.
    pa_stream *m_stream = nullptr;
    Sink m_sink;
    QByteArray m_pending;
};

class PulseInputs : public AudioEngineInputs
{
public:
    PulseInputs() : m_connection(std::make_shared<Connection>())
    {
        // Changes are reported on the main thread, wherever the inputs were first asked for.
        m_notifier = std::make_unique<QObject>();
        if (QCoreApplication *application = QCoreApplication::instance())
            m_notifier->moveToThread(application->thread());
        QObject *notifier = m_notifier.get();
        m_connection->setChanged([this, notifier] {
            QMetaObject::invokeMethod(
                notifier,
                [this] {
                    if (m_changed)
                        m_changed();
                },
                Qt::QueuedConnection);
        });
        m_connection->connect();
    }

    ~PulseInputs() override
    {
        m_connection->setChanged({});
        m_notifier.reset();
    }

    QList<AudioInputInfo> inputs() const override
    {
        QList<AudioInputInfo> list;
        for (const SourceEntry &entry : m_connection->sources())
            list.append(entry.info);
        return list;
    }

    std::optional<AudioInputInfo> defaultInput() const override
    {
        const QString name = m_connection->defaultSourceName();
        for (const SourceEntry &entry : m_connection->sources()) {
            if (entry.info.id == name)
                return entry.info;
        }
        return std::nullopt;
    }

    void setChangeCallback(std::function<void()> callback) override { m_changed = std::move(callback); }

    std::unique_ptr<AudioEngineCaptureSource> open(const QString &inputId) override
    {
        for (const SourceEntry &entry : m_connection->sources()) {
            if (entry.info.id == inputId)
                return std::make_unique<PulseCaptureSource>(m_connection, entry);
        }
        return nullptr;
    }

    bool isConnected() const override { return m_connection->isConnected(); }

    bool reconnect() override { return m_connection->connect(); }

private:
    std::shared_ptr<Connection> m_connection;
    std::unique_ptr<QObject> m_notifier;
    std::function<void()> m_changed;
};

}  // namespace

}  // namespace pvx

extern "C" Q_DECL_EXPORT pvx::AudioEngineInputs *pvx_audio_engine_make_inputs()
{
    static_assert(std::is_same_v<decltype(pvx_audio_engine_make_inputs), pvx::AudioEngineMakeInputs>);
    return new pvx::PulseInputs;
}
