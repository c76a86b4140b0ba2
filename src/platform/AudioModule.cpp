#include "platform/AudioModule.h"

#include "platform/SharedLibraries.h"

#include <QLoggingCategory>

namespace pvx {

namespace {

Q_LOGGING_CATEGORY(lcAudioModule, "pvx.platform.audio")

}  // namespace

AudioModule &AudioModule::instance()
{
    static AudioModule module;
    return module;
}

AudioModule::AudioModule()
{
    // Never closed (SharedLibraries.h): players, sources and callbacks of the module may be about
    // until the end of the run.
    SharedLibraries library{platformModulePath(QString::fromLatin1(audioEngineModule))};
    library.resolveInto(m_makeInputs, audioEngineMakeInputsSymbol);
    library.resolveInto(m_makePlayer, audioEngineMakePlayerSymbol);
    m_failure = library.failure();
    if (!m_failure.isEmpty()) {
        m_makeInputs = nullptr;
        m_makePlayer = nullptr;
        qCWarning(lcAudioModule).noquote() << "Audio is not available:" << m_failure;
    }
}

std::unique_ptr<AudioEngineInputs> AudioModule::makeInputs() const
{
    return std::unique_ptr<AudioEngineInputs>(m_makeInputs ? m_makeInputs() : nullptr);
}

std::unique_ptr<AudioEnginePlayer> AudioModule::makePlayer() const
{
    return std::unique_ptr<AudioEnginePlayer>(m_makePlayer ? m_makePlayer() : nullptr);
}

}  // namespace pvx
