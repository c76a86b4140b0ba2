#include "platform/PulseAudioCapture.h"

#include "platform/AudioModule.h"

#include <QByteArray>
#include <QFile>
#include <QLoggingCategory>
#include <QTimer>

#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace pvx {

Q_LOGGING_CATEGORY(lcAudioInputs, "pvx.platform.audioinputs")

namespace {

// One capture of the module's, under the program's interface.
class ModuleCaptureSource : public AudioCaptureSource
{
public:
    explicit ModuleCaptureSource(std::unique_ptr<AudioEngineCaptureSource> source) : m_source(std::move(source)) {}

    PcmFormat format() const override { return m_source->format(); }
    void start(Sink sink) override { m_source->start(std::move(sink)); }
    void stop() override { m_source->stop(); }

private:
    std::unique_ptr<AudioEngineCaptureSource> m_source;
};

// A connection to the local socket at path is accepted.
bool acceptsConnection(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    if (name.isEmpty() || size_t(name.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool connected = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

}  // namespace

PulseAudioCapture::PulseAudioCapture(QObject *parent)
    : PulseAudioCapture([] { return AudioModule::instance().makeInputs(); }, parent)
{}

PulseAudioCapture::PulseAudioCapture(EngineMaker makeEngine, QObject *parent)
    : AudioCapture(parent), m_makeEngine(std::move(makeEngine))
{}

PulseAudioCapture::~PulseAudioCapture()
{
    if (m_engine)
        m_engine->setChangeCallback({});
}

AudioEngineInputs *PulseAudioCapture::engine() const
{
    std::call_once(m_engineMade, [this] {
        m_engine = m_makeEngine();
        // The engine is this object's and calls back on the main thread, until the destructor says no.
        if (m_engine)
            m_engine->setChangeCallback([this] { Q_EMIT const_cast<PulseAudioCapture *>(this)->inputsChanged(); });
    });
    return m_engine.get();
}

QList<AudioInputInfo> PulseAudioCapture::inputs() const
{
    AudioEngineInputs *inputs = engine();
    return inputs ? inputs->inputs() : QList<AudioInputInfo>();
}

std::optional<AudioInputInfo> PulseAudioCapture::defaultInput() const
{
    AudioEngineInputs *inputs = engine();
    return inputs ? inputs->defaultInput() : std::nullopt;
}

bool PulseAudioCapture::isSoundServerRunning() const
{
    const QString named = qEnvironmentVariable("PULSE_SERVER").trimmed();
    if (!named.isEmpty()) {
        // A list of addresses, tried in order: any one that answers will do.
        for (QString address : named.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (address.startsWith(QLatin1Char('{')))
                address = address.mid(address.indexOf(QLatin1Char('}')) + 1);
            if (address.startsWith(QStringLiteral("unix:")))
                address = address.mid(5);
            if (!address.startsWith(QLatin1Char('/')))
                return true;  // over the network: not something to tell from here
            if (acceptsConnection(address))
                return true;
        }
        return false;
    }
    QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        runtime = QStringLiteral("/run/user/%1").arg(::getuid());
    return acceptsConnection(runtime + QStringLiteral("/pulse/native"));
}

void PulseAudioCapture::reconnect()
{
    AudioEngineInputs *inputs = engine();
    if (!inputs || inputs->isConnected() || !isSoundServerRunning())
        return;
    if (inputs->reconnect())
        qCInfo(lcAudioInputs) << (inputs->isConnected() ? "connected to the sound server again"
                                                        : "the sound server answers, but no connection could be made");
}

void PulseAudioCapture::requestAccess(std::function<void(bool granted)> answer)
{
    // The inputs are watched from the first time someone means to record.
    engine();
    // Linux has no per-application microphone permission; the answer still comes later, as it does
    // where a system asks the user.
    QTimer::singleShot(0, this, [answer = std::move(answer)] { answer(true); });
}

std::unique_ptr<AudioCaptureSource> PulseAudioCapture::open(const QString &inputId)
{
    AudioEngineInputs *inputs = engine();
    std::unique_ptr<AudioEngineCaptureSource> source = inputs ? inputs->open(inputId) : nullptr;
    if (!source)
        return nullptr;
    return std::make_unique<ModuleCaptureSource>(std::move(source));
}

}  // namespace pvx

#include "moc_PulseAudioCapture.cpp"
