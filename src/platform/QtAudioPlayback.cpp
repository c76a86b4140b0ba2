#include "platform/QtAudioPlayback.h"

#include <QAudioOutput>
#include <QMediaPlayer>

#include <cmath>
#include <limits>

namespace pvx {

void QtAudioPlayback::preferFFmpegBackend()
{
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}

QtAudioPlayback::QtAudioPlayback(QObject *parent) : AudioPlayback(parent)
{
    preferFFmpegBackend();
    m_player = std::make_unique<QMediaPlayer>();
    m_output = std::make_unique<QAudioOutput>();
    m_player->setAudioOutput(m_output.get());

    connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        switch (status) {
        case QMediaPlayer::LoadedMedia:
        case QMediaPlayer::BufferedMedia:
            Q_EMIT statusChanged(Status::readyToPlay, {});
            break;
        case QMediaPlayer::InvalidMedia:
            if (!m_failed) {
                m_failed = true;
                Q_EMIT statusChanged(Status::failed, m_player->errorString());
            }
            break;
        case QMediaPlayer::EndOfMedia:
            Q_EMIT playedToEnd();
            break;
        default:
            break;
        }
    });
    connect(m_player.get(), &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error error, const QString &description) {
                if (error == QMediaPlayer::NoError || m_failed)
                    return;
                m_failed = true;
                Q_EMIT statusChanged(Status::failed, description);
            });
}

QtAudioPlayback::~QtAudioPlayback()
{
    // The player lets go of the output before the output goes.
    m_player.reset();
}

void QtAudioPlayback::load(const QUrl &url)
{
    m_failed = false;
    m_player->setSource(url);
}

void QtAudioPlayback::play()
{
    m_player->play();
}

void QtAudioPlayback::pause()
{
    m_player->pause();
}

void QtAudioPlayback::seek(double seconds)
{
    m_player->setPosition(qint64(std::llround(seconds * 1000)));
}

double QtAudioPlayback::position() const
{
    return double(m_player->position()) / 1000.0;
}

double QtAudioPlayback::duration() const
{
    const qint64 ms = m_player->duration();
    return ms > 0 ? double(ms) / 1000.0 : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace pvx
