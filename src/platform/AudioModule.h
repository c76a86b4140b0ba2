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
