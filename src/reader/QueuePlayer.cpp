#include "reader/QueuePlayer.h"

#include "localization/UIStr.h"
#include "reader/ReaderModel.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace pvx {

namespace {

bool fileExists(const QUrl &url)
{
    return url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile();
}

QString fileNameOf(const QUrl &url)
{
    return url.fileName();
}

double finiteOrZero(double seconds)
{
    return std::isfinite(seconds) ? seconds : 0.0;
}

double positiveOrZero(double seconds)
{
    return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
}

// The first index from `from` in direction `step` (+1 or -1) whose file exists; -1 when none.
int existingFrom(const QList<QUrl> &urls, int from, int step)
{
    for (int i = from; i >= 0 && i < urls.size(); i += step) {
        if (fileExists(urls.at(i)))
            return i;
    }
    return -1;
}

}  // namespace

QueuePlayer::QueuePlayer(ReaderModel &model, AudioPlaybackFactory factory, QObject *parent)
    : QObject(parent), m_model(model), m_factory(std::move(factory))
{
    m_tick.setInterval(tickIntervalMs);
    connect(&m_tick, &QTimer::timeout, this, &QueuePlayer::handleTimeTick);
    connect(&m_model, &ReaderModel::stopRequested, this, &QueuePlayer::stopPlayback);

    m_activity.setCanceller([this] { stopPlayback(); });
    m_activity.followBusy(&m_model, [this] { return m_model.isPlayerPlaying(); },
                          {&ReaderModel::isPlayerPlayingChanged});
    const auto shown = {&ReaderModel::playerCurrentTimeChanged, &ReaderModel::playerDurationChanged,
                        &ReaderModel::playerQueueIndexChanged, &ReaderModel::playerQueueCountChanged};
    for (auto change : shown)
        connect(&m_model, change, this, &QueuePlayer::showProgress);
    connect(&m_activity, &Activity::isRunningChanged, this, &QueuePlayer::showProgress);
}

void QueuePlayer::showProgress()
{
    if (!m_activity.isRunning())
        return;
    m_activity.setProgress(playerProgress(m_model));
    m_activity.setDetail(playerDetail(m_model));
}

Activity::Progress QueuePlayer::playerProgress(const ReaderModel &model)
{
    const double duration = model.playerDuration();
    const double current = model.playerCurrentTime();
    if (!(duration > 0) || !std::isfinite(duration) || !std::isfinite(current) || current < 0)
        return std::nullopt;
    const double ratio = current / duration;
    if (!std::isfinite(ratio))
        return std::nullopt;
    return ratio;
}

QString QueuePlayer::playerDetail(const ReaderModel &model)
{
    if (model.playerQueueCount() < 1)
        return {};
    qint64 percent = 0;
    if (model.playerDuration() > 0) {
        // Converting a NaN, an infinity or a value beyond the integer's range is undefined.
        const double share = model.playerCurrentTime() / model.playerDuration() * 100.0;
        if (std::isfinite(share) && share >= 0 && share < 1e15)
            percent = static_cast<qint64>(std::trunc(share));
    }
    return QStringLiteral("%1 / %2  \u00B7  %3%")
        .arg(qint64(model.playerQueueIndex()) + 1)
        .arg(model.playerQueueCount())
        .arg(percent);
}

QueuePlayer::~QueuePlayer()
{
    removeItemObservers();
    delete m_player.data();
}

void QueuePlayer::playQueue(const QList<QUrl> &requested, int startIndex, const QString &title)
{
    // A copy: the caller may pass the queue that the stop below empties.
    const QList<QUrl> urls = requested;
    stopPlayback();

    // The item the caller meant is its URL at the start index; when that file has gone, the next
    // existing one after it, else the nearest existing one before it.
    int meant = -1;
    int chosen = -1;
    if (!urls.isEmpty()) {
        meant = std::clamp(startIndex, 0, int(urls.size()) - 1);
        chosen = existingFrom(urls, meant, 1);
        if (chosen < 0)
            chosen = existingFrom(urls, meant - 1, -1);
    }
    if (chosen < 0) {
        m_model.setErrorMessage(QStringLiteral("Playback queue is empty."));
        m_model.setStatusLine(QStringLiteral("Play failed."));
        return;
    }

    QList<QUrl> kept;
    int index = 0;
    for (int i = 0; i < urls.size(); ++i) {
        if (i == chosen)
            index = int(kept.size());
        if (fileExists(urls.at(i)))
            kept.append(urls.at(i));
    }
    m_model.setPlayerQueue(kept);
    m_model.setPlayerQueueIndex(index);

    startItem(kept.at(index));
    // The caller's title names the item it meant; another item is named by its file.
    m_model.setStatusLine(playingText(chosen == meant ? title : fileNameOf(kept.at(index))));
}

void QueuePlayer::startItem(const QUrl &url)
{
    std::unique_ptr<AudioPlayback> player = m_factory();
    m_player = player.release();
    m_player->setParent(this);
    ++m_item;
    installItemObservers(*m_player, m_item);
    m_player->load(url);
    m_player->play();
    m_model.setIsPlayerPlaying(true);
}

void QueuePlayer::installItemObservers(AudioPlayback &player, quint64 item)
{
    removeItemObservers();
    if (!m_tick.isActive())
        m_tick.start();
    m_itemConnections.append(connect(&player, &AudioPlayback::statusChanged, this,
                                     [this, item](AudioPlayback::Status status, const QString &description) {
                                         handleItemStatusChange(item, status, description);
                                     }));
    m_itemConnections.append(
        connect(&player, &AudioPlayback::playedToEnd, this, [this, item] { handleItemDidPlayToEnd(item); }));
}

void QueuePlayer::removeItemObservers()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_itemConnections))
        disconnect(connection);
    m_itemConnections.clear();
    m_tick.stop();
}

void QueuePlayer::handleTimeTick()
{
    if (!m_player) {
        m_model.setPlayerDuration(0);
        return;
    }
    m_model.setPlayerCurrentTime(finiteOrZero(m_player->position()));
    m_model.setPlayerDuration(positiveOrZero(m_player->duration()));
}

void QueuePlayer::handleItemStatusChange(quint64 item, AudioPlayback::Status status, const QString &errorDescription)
{
    const double duration =
        m_player && item == m_item ? m_player->duration() : std::numeric_limits<double>::quiet_NaN();
    // Handed to the main loop, as a platform's status report may arrive in the middle of other work.
    QMetaObject::invokeMethod(
        this,
        [this, item, status, errorDescription, duration] { applyItemStatus(item, status, errorDescription, duration); },
        Qt::QueuedConnection);
}

void QueuePlayer::applyItemStatus(quint64 item, AudioPlayback::Status status, const QString &errorDescription,
                                  double duration)
{
    // A report of an item that has been replaced (or stopped) since says nothing about this one.
    if (item != m_item || !m_player)
        return;
    switch (status) {
    case AudioPlayback::Status::failed:
        m_model.setIsPlayerPlaying(false);
        m_model.setErrorMessage(QStringLiteral("Player item failed: ")
                                + (errorDescription.isEmpty() ? QStringLiteral("unknown") : errorDescription));
        m_model.setStatusLine(UIStr::playbackFailed(m_model.uiLanguage()));
        break;
    case AudioPlayback::Status::readyToPlay:
        if (std::isfinite(duration) && duration > 0)
            m_model.setPlayerDuration(duration);
        break;
    case AudioPlayback::Status::unknown:
        break;
    }
}

void QueuePlayer::handleItemDidPlayToEnd(quint64 item)
{
    if (item != m_item || !m_player)
        return;
    m_model.setIsPlayerPlaying(false);
    m_model.setStatusLine(UIStr::playbackFinished(m_model.uiLanguage()));
    const QList<QUrl> queue = m_model.playerQueueURLs();
    // Files of the queue that have gone since it was made are passed over; with none left after
    // this item the queue ends here.
    const int next = existingFrom(queue, m_model.playerQueueIndex() + 1, 1);
    if (next >= 0)
        playQueue(queue, next, fileNameOf(queue.at(next)));
}

void QueuePlayer::playAt(int index)
{
    const QList<QUrl> queue = m_model.playerQueueURLs();
    playQueue(queue, index, fileNameOf(queue.at(index)));
}

void QueuePlayer::playLastTTS()
{
    if (m_model.stage() != ReaderModel::WorkStage::idle)
        return;
    const QUrl combined = m_model.lastTTSCombinedM4A();
    if (!combined.isEmpty() && fileExists(combined)) {
        playQueue({combined}, 0, fileNameOf(combined));
        return;
    }
    QList<QUrl> parts;
    for (const QUrl &part : m_model.lastTTSM4AParts()) {
        if (fileExists(part))
            parts.append(part);
    }
    if (!parts.isEmpty()) {
        playQueue(parts, 0, QStringLiteral("TTS parts (%1)").arg(parts.size()));
        return;
    }
    m_model.setErrorMessage(QStringLiteral("No TTS audio to play."));
    m_model.setStatusLine(UIStr::playFailed(m_model.uiLanguage()));
}

void QueuePlayer::playSelectedAudio()
{
    const QUrl selected = m_model.selectedAudioURL();
    if (!selected.isEmpty() && fileExists(selected)) {
        playQueue({selected}, 0, fileNameOf(selected));
        return;
    }
    m_model.setErrorMessage(UIStr::label(UIStr::LabelKey::noImportedAudio, AppLanguage::hu));
}

void QueuePlayer::togglePlayPause()
{
    if (!m_player)
        return;
    if (m_model.isPlayerPlaying())
        m_player->pause();
    else
        m_player->play();
    m_model.setIsPlayerPlaying(!m_model.isPlayerPlaying());
    m_model.setStatusLine(m_model.isPlayerPlaying()
                              ? UIStr::label(UIStr::LabelKey::playerPlaying, m_model.uiLanguage())
                              : UIStr::label(UIStr::LabelKey::playerPaused, m_model.uiLanguage()));
}

void QueuePlayer::playPreviousTrack()
{
    if (m_model.playerQueueCount() <= 0)
        return;
    // The nearest earlier item whose file is still there; nothing at the first.
    const int target = existingFrom(m_model.playerQueueURLs(), m_model.playerQueueIndex() - 1, -1);
    if (target >= 0)
        playAt(target);
}

void QueuePlayer::playNextTrack()
{
    if (m_model.playerQueueCount() <= 0)
        return;
    const int target = existingFrom(m_model.playerQueueURLs(), m_model.playerQueueIndex() + 1, 1);
    if (target >= 0)
        playAt(target);
}

void QueuePlayer::seek(double seconds)
{
    if (!m_player)
        return;
    m_player->seek(std::max(0.0, seconds));
    m_model.setPlayerCurrentTime(finiteOrZero(m_player->position()));
}

QStringList QueuePlayer::playerQueueTitles() const
{
    return m_model.trackQueueModel().titles();
}

void QueuePlayer::stopPlayback()
{
    if (m_player)
        m_player->pause();
    m_model.resetPlayerState();
    removeItemObservers();
    // Callbacks still on their way for the dropped item are stale from here on.
    ++m_item;
    if (m_player) {
        // Possibly inside one of its own signals (the end of an item starts the next): let it
        // return before it goes. It stays our child, so it goes with us if we go first.
        m_player->deleteLater();
        m_player = nullptr;
    }
}

QString QueuePlayer::playingText(const QString &title) const
{
    return UIStr::label(UIStr::LabelKey::playerPlayingTitle, m_model.uiLanguage()).arg(title);
}

}  // namespace pvx

#include "moc_QueuePlayer.cpp"
