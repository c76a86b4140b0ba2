// The audio module's player: a QMediaPlayer with a QAudioOutput on the default output device, behind
// AudioEngine.h. Loaded and buffered media count as ready to play; invalid media and player errors
// as failed, with the player's error text and the kind of its error code, once per load.

#include "platform/AudioEngine.h"

#include <QAudioOutput>
#include <QMediaPlayer>

namespace pvx {

namespace {

AudioEnginePlayer::Failure failureOf(QMediaPlayer::Error error)
{
    switch (error) {
    case QMediaPlayer::NoError:
        break;
    case QMediaPlayer::ResourceError:
        return AudioEnginePlayer::Failure::resource;
    case QMediaPlayer::FormatError:
        return AudioEnginePlayer::Failure::format;
    case QMediaPlayer::NetworkError:
        return AudioEnginePlayer::Failure::network;
    case QMediaPlayer::AccessDeniedError:
        return AudioEnginePlayer::Failure::accessDenied;
    }
    return AudioEnginePlayer::Failure::other;
}

class QtPlayer : public AudioEnginePlayer
{
public:
    QtPlayer() : m_player(std::make_unique<QMediaPlayer>()), m_output(std::make_unique<QAudioOutput>())
    {
        m_player->setAudioOutput(m_output.get());
        m_connections[0] = QObject::connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, m_player.get(),
                                            [this](QMediaPlayer::MediaStatus status) { statusChanged(status); });
        m_connections[1] = QObject::connect(m_player.get(), &QMediaPlayer::errorOccurred, m_player.get(),
                                            [this](QMediaPlayer::Error error, const QString &description) {
                                                if (error != QMediaPlayer::NoError)
                                                    fail(failureOf(error), description);
                                            });
    }

    ~QtPlayer() override
    {
        // Nothing is reported from a player on its way out (its pointer is already null while it goes).
        for (const QMetaObject::Connection &connection : m_connections)
            QObject::disconnect(connection);
        // The player lets go of the output before the output goes.
        m_player.reset();
    }

    void setCallbacks(StatusCallback status, EndCallback playedToEnd) override
    {
        m_status = std::move(status);
        m_playedToEnd = std::move(playedToEnd);
    }

    void load(const QUrl &url) override
    {
        m_failed = false;
        m_player->setSource(url);
    }

    void play() override { m_player->play(); }
    void pause() override { m_player->pause(); }
    void setPosition(qint64 milliseconds) override { m_player->setPosition(milliseconds); }
    qint64 position() const override { return m_player->position(); }
    qint64 duration() const override { return m_player->duration(); }

private:
    void statusChanged(QMediaPlayer::MediaStatus status)
    {
        switch (status) {
        case QMediaPlayer::LoadedMedia:
        case QMediaPlayer::BufferedMedia:
            report(Status::readyToPlay, {}, Failure::none);
            break;
        case QMediaPlayer::InvalidMedia:
            fail(failureOf(m_player->error()), m_player->errorString());
            break;
        case QMediaPlayer::EndOfMedia:
            if (m_playedToEnd)
                m_playedToEnd();
            break;
        default:
            break;
        }
    }

    void report(Status status, const QString &description, Failure failure)
    {
        if (m_status)
            m_status(status, description, failure);
    }

    void fail(Failure failure, const QString &description)
    {
        if (m_failed)
            return;
        m_failed = true;
        report(Status::failed, description, failure);
    }

    std::unique_ptr<QMediaPlayer> m_player;
    std::unique_ptr<QAudioOutput> m_output;
    QMetaObject::Connection m_connections[2];
    StatusCallback m_status;
    EndCallback m_playedToEnd;
    bool m_failed = false;
};

}  // namespace

}  // namespace pvx

extern "C" Q_DECL_EXPORT pvx::AudioEnginePlayer *pvx_audio_engine_make_player()
{
    static_assert(std::is_same_v<decltype(pvx_audio_engine_make_player), pvx::AudioEngineMakePlayer>);
    return new pvx::QtPlayer;
}
