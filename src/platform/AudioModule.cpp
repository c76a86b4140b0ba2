#include "platform/AudioModule.h"

#include "platform/SharedLibraries.h"

#include <QLoggingCategory>

#include <atomic>
#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace pvx {

namespace {

Q_LOGGING_CATEGORY(lcAudioModule, "pvx.platform.audio")

// Set once the module is open: from then on Qt Multimedia may have connected to the audio server.
std::atomic<bool> g_opened{false};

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
        return;
    }
    g_opened = true;
}

void AudioModule::endProcess(int status)
{
    std::fflush(nullptr);
#if defined(__SANITIZE_ADDRESS__)
    // The check the leak checker would make at the exit; it ends the process itself on a leak.
    __lsan_do_leak_check();
#endif
    std::_Exit(status);
}

int AudioModule::endRun(int status)
{
    if (g_opened)
        endProcess(status);
    return status;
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
