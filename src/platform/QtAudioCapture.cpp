#include "platform/QtAudioCapture.h"

#include "platform/AudioModule.h"

#include <QTimer>

namespace pvx {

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

}  // namespace

QtAudioCapture::QtAudioCapture(QObject *parent) : AudioCapture(parent) {}

QtAudioCapture::~QtAudioCapture()
{
    if (m_engine)
        m_engine->setChangeCallback({});
}

AudioEngineInputs *QtAudioCapture::engine() const
{
    std::call_once(m_engineMade, [this] {
        m_engine = AudioModule::instance().makeInputs();
        // The engine is this object's and calls back on the main thread, until the destructor says no.
        if (m_engine)
            m_engine->setChangeCallback([this] { Q_EMIT const_cast<QtAudioCapture *>(this)->inputsChanged(); });
    });
    return m_engine.get();
}

QList<AudioInputInfo> QtAudioCapture::inputs() const
{
    AudioEngineInputs *inputs = engine();
    return inputs ? inputs->inputs() : QList<AudioInputInfo>();
}

std::optional<AudioInputInfo> QtAudioCapture::defaultInput() const
{
    AudioEngineInputs *inputs = engine();
    return inputs ? inputs->defaultInput() : std::nullopt;
}

void QtAudioCapture::requestAccess(std::function<void(bool granted)> answer)
{
    // The inputs are watched from the first time someone means to record.
    engine();
    // Linux has no per-application microphone permission; the answer still comes later, as it does
    // where a system asks the user.
    QTimer::singleShot(0, this, [answer = std::move(answer)] { answer(true); });
}

std::unique_ptr<AudioCaptureSource> QtAudioCapture::open(const QString &inputId)
{
    AudioEngineInputs *inputs = engine();
    std::unique_ptr<AudioEngineCaptureSource> source = inputs ? inputs->open(inputId) : nullptr;
    if (!source)
        return nullptr;
    return std::make_unique<ModuleCaptureSource>(std::move(source));
}

}  // namespace pvx
