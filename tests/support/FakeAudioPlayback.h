#pragma once

// A scripted stand-in for the media player of one queue item: it records what it was told and the
// test says when it is ready, fails, moves on or reaches its end.

#include "platform/AudioPlayback.h"

#include <QList>
#include <QPointer>

#include <cmath>
#include <limits>
#include <memory>

namespace pvx::test {

class FakeAudioPlayback : public AudioPlayback
{
    Q_OBJECT

public:
    using AudioPlayback::AudioPlayback;

    QUrl url;
    bool playing = false;
    int playCalls = 0;
    int pauseCalls = 0;
    double positionSeconds = std::numeric_limits<double>::quiet_NaN();
    double durationSeconds = std::numeric_limits<double>::quiet_NaN();

    // When set, load() reports this failure (of that kind) at once, from inside the call, as some
    // players do.
    QString failureOnLoad;
    Failure failureKindOnLoad = Failure::resource;

    void load(const QUrl &source) override
    {
        url = source;
        if (!failureOnLoad.isNull())
            Q_EMIT statusChanged(Status::failed, failureOnLoad, failureKindOnLoad);
    }
    void play() override
    {
        playing = true;
        ++playCalls;
    }
    void pause() override
    {
        playing = false;
        ++pauseCalls;
    }
    void seek(double seconds) override { positionSeconds = seconds; }
    double position() const override { return positionSeconds; }
    double duration() const override { return durationSeconds; }

    // What the platform would report.
    void becomeReady(double seconds)
    {
        durationSeconds = seconds;
        Q_EMIT statusChanged(Status::readyToPlay, {}, Failure::none);
    }
    void fail(const QString &description, Failure failure = Failure::other)
    {
        Q_EMIT statusChanged(Status::failed, description, failure);
    }
    void reachEnd()
    {
        playing = false;
        Q_EMIT playedToEnd();
    }
};

// Makes fake players and keeps a guarded pointer to each, in order of creation.
class FakeAudioPlaybackFactory
{
public:
    QList<QPointer<FakeAudioPlayback>> made;

    AudioPlaybackFactory factory()
    {
        return [this]() -> std::unique_ptr<AudioPlayback> {
            auto playback = std::make_unique<FakeAudioPlayback>();
            made.append(playback.get());
            return playback;
        };
    }

    // The player made last (null when none or when it was dropped).
    FakeAudioPlayback *last() const { return made.isEmpty() ? nullptr : made.constLast().data(); }
};

}  // namespace pvx::test
