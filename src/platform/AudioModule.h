#pragma once

#include "platform/AudioEngine.h"

#include <QString>

#include <memory>

namespace pvx {

// The audio module (AudioEngine.h), opened on the first call of instance() and kept for the rest of
// the run, so that Qt Multimedia, its media backend and the audio server's client library are loaded
// only by a run that plays or records. A module that cannot be opened is said once in the log; from
// then on nothing is made and failure() says why. Any thread; the first call is best made on the
// main thread, as the module's objects are.
class AudioModule
{
public:
    static AudioModule &instance();

    // Qt Multimedia (6.4) closes its connection to the audio server from an exit handler without
    // holding the lock of the thread that serves that connection. When the server sends anything at
    // that moment (any program starting or ending a sound, a device coming or going), the process
    // crashes or aborts on its way out, after the run's work is done. A process that has touched Qt
    // Multimedia therefore ends through endProcess() once everything of its own has been destroyed:
    // the C streams are flushed (and, in sanitizer builds, leaks are checked as they would be at the
    // exit), then the process ends with status without running the libraries' exit handlers.
    [[noreturn]] static void endProcess(int status);
    // endProcess(status) when this run opened the module; otherwise returns status, for main() to
    // return.
    static int endRun(int status);

    AudioModule(const AudioModule &) = delete;
    AudioModule &operator=(const AudioModule &) = delete;

    bool isOpen() const { return m_failure.isEmpty(); }
    // Empty when the module opened; else the loader's reason.
    const QString &failure() const { return m_failure; }

    // New objects of the module; null when it did not open.
    std::unique_ptr<AudioEngineInputs> makeInputs() const;
    std::unique_ptr<AudioEnginePlayer> makePlayer() const;

private:
    AudioModule();

    AudioEngineMakeInputs *m_makeInputs = nullptr;
    AudioEngineMakePlayer *m_makePlayer = nullptr;
    QString m_failure;
};

}  // namespace pvx
