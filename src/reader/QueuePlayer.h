#pragma once

#include "activity/Activity.h"
#include "platform/AudioPlayback.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>

namespace pvx {

class ReaderModel;

// Plays a list of audio files one after the other: the speech of the last speech run, imported
// audio, or files chosen for the player. Its state is published on the ReaderModel it was made for
// (isPlayerPlaying, playerCurrentTime, playerDuration, playerQueueIndex, playerQueueCount and the
// queue itself); the status and error lines tell the user what happened.
//
// Every item gets a player of its own from the factory. While a player exists the position and
// duration are published four times a second. When an item ends the next one of the queue starts;
// after the last one the player and queue stay, so play/pause starts the item again. An item that
// fails to load stops the queue on that item.
//
// Callbacks of a player carry the number of the item they belong to: a late status or end of an
// item that has since been replaced is dropped, so it never lands on the current item.
//
// ReaderModel::stopAll stops the player too. Main thread only.
//
// The player's activity (activity()) runs exactly while isPlayerPlaying is up, whoever sets it; it
// shows the played share of the current item and "index / count  ·  percent". Cancelling it stops
// the playback.
class QueuePlayer : public QObject
{
    Q_OBJECT

public:
    // The interval of the position updates, in milliseconds.
    static constexpr int tickIntervalMs = 250;

    QueuePlayer(ReaderModel &model, AudioPlaybackFactory factory, QObject *parent = nullptr);
    ~QueuePlayer() override;

    ReaderModel &model() const { return m_model; }
    Activity &activity() { return m_activity; }

    // The played share of the current item: position / duration while the duration is known (above
    // 0), else none. Never NaN or infinite; not clamped.
    static Activity::Progress playerProgress(const ReaderModel &model);
    // "index + 1 / count  ·  percent%" of the queue (the percent rounded toward zero, 0 without a
    // known duration or for a ratio that is not a number); empty while the queue is empty.
    static QString playerDetail(const ReaderModel &model);

    // Replaces the queue with the files of `urls` that exist and plays from the item the caller
    // meant: the URL at `startIndex` of `urls` (clamped into the list), or the first existing one
    // after it, else the last existing one before it. The status names that item's file; `title`
    // is used when it is the item the caller meant. Nothing existing: "Playback queue is empty."
    void playQueue(const QList<QUrl> &urls, int startIndex, const QString &title);
    // Plays the combined file of the last speech run, else its existing M4A parts as one queue.
    // Does nothing while the stage is not idle.
    void playLastTTS();
    // Plays the selected audio file alone.
    void playSelectedAudio();
    // Pauses or resumes the current item; nothing without a player.
    void togglePlayPause();
    // The previous or next item; nothing at either end of the queue.
    void playPreviousTrack();
    void playNextTrack();
    // Moves the current item to `seconds` (the seek buttons); nothing without a player.
    void seek(double seconds);
    // The file names of the queue, in order: the contents of the track list's model.
    QStringList playerQueueTitles() const;
    // Stops and forgets the player, its queue and the published values. Writes no status.
    void stopPlayback();

    // The player of the current item; null when nothing is loaded.
    AudioPlayback *currentPlayback() const { return m_player.data(); }
    // True while the position updates run (exactly while a player exists).
    bool isTicking() const { return m_tick.isActive(); }

    // --- Callbacks of the current item's player ---------------------------------------------

    // A position update: position and duration of the current player.
    void handleTimeTick();
    // A status report of item `item`; applied later on the main loop by applyItemStatus.
    void handleItemStatusChange(quint64 item, AudioPlayback::Status status, const QString &errorDescription);
    void applyItemStatus(quint64 item, AudioPlayback::Status status, const QString &errorDescription, double duration);
    // Item `item` played to its end: the next item starts, else the finished text stays.
    void handleItemDidPlayToEnd(quint64 item);

private:
    void startItem(const QUrl &url);
    void installItemObservers(AudioPlayback &player, quint64 item);
    void removeItemObservers();
    void playAt(int index);
    QString playingText(const QString &title) const;
    void showProgress();

    ReaderModel &m_model;
    AudioPlaybackFactory m_factory;
    QPointer<AudioPlayback> m_player;
    QList<QMetaObject::Connection> m_itemConnections;
    QTimer m_tick;
    // Numbers every item started; callbacks of an earlier number are stale.
    quint64 m_item = 0;
    Activity m_activity{WatchedProcess::player};
};

}  // namespace pvx
