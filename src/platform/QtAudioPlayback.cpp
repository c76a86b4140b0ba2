/*
 * Plays audio through a player made by the audio module, translating its milliseconds, statuses
 * and failure kinds into the program's seconds and signals. The constructor makes the player and
 * ties its callbacks to this object's signals; the controls then pass calls on to it. If no player
 * could be made, loading reports a failure and the other controls do nothing.
 */
#include "platform/QtAudioPlayback.h"

#include "platform/AudioModule.h"

#include <QTimer>

#include <cmath>
#include <limits>

namespace pvx {

namespace {

AudioPlayback::Failure failureOf(AudioEnginePlayer::Failure failure)
{
    // Without a default label, a compiler can warn when a new kind has no case here.
    switch (failure) {
    case AudioEnginePlayer::Failure::none:
        return AudioPlayback::Failure::none;
    case AudioEnginePlayer::Failure::resource:
        return AudioPlayback::Failure::resource;
    case AudioEnginePlayer::Failure::format:
        return AudioPlayback::Failure::format;
    case AudioEnginePlayer::Failure::network:
        return AudioPlayback::Failure::network;
    case AudioEnginePlayer::Failure::accessDenied:
        return AudioPlayback::Failure::accessDenied;
    case AudioEnginePlayer::Failure::other:
        break;
    }
    return AudioPlayback::Failure::other;
}

}  // namespace

void QtAudioPlayback::preferFFmpegBackend()
{
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}

QtAudioPlayback::QtAudioPlayback(QObject *parent) : AudioPlayback(parent)
{
    // Must come before the player is made, since Qt Multimedia picks its backend at first use.
    preferFFmpegBackend();
    m_player = AudioModule::instance().makePlayer();
    if (!m_player)
        return;
    // The player is this object's: it calls back on the main thread and never after it is gone.
    m_player->setCallbacks(
        [this](AudioEnginePlayer::Status status, const QString &description, AudioEnginePlayer::Failure failure) {
            if (status == AudioEnginePlayer::Status::readyToPlay)
                Q_EMIT statusChanged(Status::readyToPlay, description, Failure::none);
            else
                Q_EMIT statusChanged(Status::failed, description, failureOf(failure));
        },
        [this] { Q_EMIT playedToEnd(); });
}

QtAudioPlayback::~QtAudioPlayback() = default;

void QtAudioPlayback::load(const QUrl &url)
{
    if (m_player) {
        m_player->load(url);
        return;
    }
    // As a player that cannot load the item says so: later, not from inside load().
    QTimer::singleShot(0, this, [this] {
        // The timer has this object as its context, so nothing is emitted if the object is
        // destroyed first.
        Q_EMIT statusChanged(Status::failed, AudioModule::instance().failure(), Failure::moduleMissing);
    });
}

void QtAudioPlayback::play()
{
    if (m_player)
        m_player->play();
}

void QtAudioPlayback::pause()
{
    if (m_player)
        m_player->pause();
}

void QtAudioPlayback::seek(double seconds)
{
    // Rounds to the nearest millisecond: 2.0006 s becomes 2001, where a plain cast would give
    // 2000.
    if (m_player)
        m_player->setPosition(qint64(std::llround(seconds * 1000)));
}

double QtAudioPlayback::position() const
{
    // NaN compares unequal even to itself, so callers need std::isnan to detect it.
    if (!m_player)
        return std::numeric_limits<double>::quiet_NaN();
    return double(m_player->position()) / 1000.0;
}

double QtAudioPlayback::duration() const
{
    // Zero stands for an unknown length, with or without a player, and becomes NaN; 1500 ms gives
    // 1.5.
    const qint64 ms = m_player ? m_player->duration() : 0;
    return ms > 0 ? double(ms) / 1000.0 : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace pvx

#include "moc_QtAudioPlayback.cpp"
