#pragma once

#include "dictaphone/DictaphoneRecording.h"
#include "dictaphone/Ticker.h"
#include "platform/AudioPlayback.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>
#include <vector>

namespace pvx {

class DictaphoneCardState;
class ReaderModel;

// Plays one recording of the dictaphone's list: the rows' play buttons, the transport row
// (play/pause, -10 s, +10 s) and the position slider, with the meter following the sound. It
// changes the card's state (its error line too) and mirrors itself into the model
// (isDictaphonePlayingBack, dictaphonePlaybackRemaining).
//
// The player gives no levels of its own, so each file is decoded once off the main thread into
// levels of 0.05 s windows; the meter shows the window at the player's position (-60 until they
// are ready). playbackDuration follows the player's duration once the player knows it.
//
// After the end the player and the current recording stay, so play/pause plays it again from the
// start. A file that does not open, or has gone, gives "Lejátszás hiba: …" on the card's error line
// and nothing loaded, also when the player refuses it from inside load(); the row stays. The reason
// after the prefix is ours, by the kind of the failure and in the interface language; the player's
// own description goes to the log.
//
// Main thread only; the state (and its model) outlive it.
class DictaphonePlayback : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds tickInterval{50};
    static constexpr double levelWindowSeconds = 0.05;
    static constexpr double jumpSeconds = 10;

    DictaphonePlayback(DictaphoneCardState &state, AudioPlaybackFactory players, TickerFactory tickers,
                       QObject *parent = nullptr);
    ~DictaphonePlayback() override;

    // A row's play button: stops when the row is the current recording, else plays it from 0.
    void togglePlayback(const DictaphoneRecording &recording);
    void playRecording(const DictaphoneRecording &recording);
    // Stops and forgets the player.
    void stopPlayback();

    // The transport row.
    void togglePlayPause();
    void pausePlayback();
    void resumePlayback();
    void seekBackward();
    void seekForward();

    // The position slider: a drag moves only the shown time, the release moves the player.
    void dragSlider(double seconds);
    void releaseSlider();
    // The slider's range is 0 to this.
    static double sliderMaximum(double playbackDuration);

    void startPlaybackTimer();
    bool isPlaybackTimerActive() const;

    // Where a jump of delta from current lands: within 0 and the duration (when it is known).
    static double seekTarget(double current, double delta, double duration);
    // The dBFS level of the window at position; -60 outside the levels or without them.
    static float levelAt(const std::vector<float> &levels, double position);
    // Linear RMS values as dBFS levels, floored at -60.
    static std::vector<float> decibelLevels(const std::vector<double> &rms);

    // The player of the current recording; null when nothing is loaded.
    AudioPlayback *player() const { return m_player.data(); }
    bool hasLevels() const { return !m_levels.empty(); }

Q_SIGNALS:
    // The levels of the current recording are ready.
    void levelsReady();

private:
    void tick();
    void handleStatus(quint64 item, AudioPlayback::Status status, const QString &description,
                      AudioPlayback::Failure failure);
    void handlePlayedToEnd(quint64 item);
    void followDuration();
    void stopTimer();
    void reportFailure(const QString &reason);
    QCoro::Task<void> loadLevels(QString path, quint64 item);
    ReaderModel &model() const;

    DictaphoneCardState &m_state;
    AudioPlaybackFactory m_players;
    std::unique_ptr<Ticker> m_ticker;
    QPointer<AudioPlayback> m_player;
    // Numbers every recording played; late reports and levels of an earlier one are dropped.
    quint64 m_item = 0;
    bool m_ended = false;
    std::vector<float> m_levels;
};

}  // namespace pvx
