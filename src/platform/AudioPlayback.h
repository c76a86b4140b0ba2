#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

namespace pvx {

// One audio item played by one player: what the queue player needs of a media player, so its logic
// runs against a scripted stand-in in tests and against Qt Multimedia in the application
// (QtAudioPlayback). A player is made for each item; it loads once and is then played, paused and
// moved about until it is dropped. Main thread only.
class AudioPlayback : public QObject
{
    Q_OBJECT

public:
    // The item's load state, as the queue player reads it.
    enum class Status { unknown, readyToPlay, failed };
    Q_ENUM(Status)
    // What went wrong with a failed item, for a reason in the interface language: the platform's own
    // description comes from the media backend (in English, mostly) and is for the log.
    enum class Failure {
        none,           // not failed
        resource,       // the file cannot be opened or read
        format,         // the file is not in a format the player plays
        network,        // a network source cannot be reached
        accessDenied,   // no permission to read it
        moduleMissing,  // the audio module could not be loaded
        other,
    };
    Q_ENUM(Failure)

    using QObject::QObject;
    ~AudioPlayback() override;

    // Starts loading the file; statusChanged tells how it went.
    virtual void load(const QUrl &url) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    // Moves to `seconds` from the start of the item.
    virtual void seek(double seconds) = 0;
    // Position and duration in seconds; not finite (NaN) while unknown.
    virtual double position() const = 0;
    virtual double duration() const = 0;

Q_SIGNALS:
    // The load state changed; a failure carries the platform's description (empty when it has none)
    // and its kind (none when not failed).
    void statusChanged(pvx::AudioPlayback::Status status, const QString &errorDescription,
                       pvx::AudioPlayback::Failure failure);
    // The item played to its end.
    void playedToEnd();
};

// Makes the player of one item.
using AudioPlaybackFactory = std::function<std::unique_ptr<AudioPlayback>()>;

}  // namespace pvx
