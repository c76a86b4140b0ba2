#pragma once

#include "platform/AudioPlayback.h"

#include <memory>

namespace pvx {

class AudioEnginePlayer;

// The queue player's item played by Qt Multimedia: a QMediaPlayer with a QAudioOutput on the
// default output device, made by the audio module (AudioModule.h), which the first player opens.
// Loaded and buffered media count as ready to play; invalid media and player errors as failed, with
// the player's error text and its kind. Without the module every load fails, with the loader's
// reason (kind moduleMissing).
class QtAudioPlayback : public AudioPlayback
{
    Q_OBJECT

public:
    explicit QtAudioPlayback(QObject *parent = nullptr);
    ~QtAudioPlayback() override;

    // Selects the media backend that decodes MP3 and M4A with the FFmpeg libraries the application
    // already depends on, unless the user chose one with QT_MEDIA_BACKEND. It takes effect only
    // before Qt Multimedia is first used, so the application calls it at start; every player made
    // here calls it too.
    static void preferFFmpegBackend();

    void load(const QUrl &url) override;
    void play() override;
    void pause() override;
    void seek(double seconds) override;
    double position() const override;
    double duration() const override;

private:
    // Null when the module is not to be had.
    std::unique_ptr<AudioEnginePlayer> m_player;
};

}  // namespace pvx
