/*
 * Plays one recording at a time and keeps the card's state and the reader model in step with the
 * player. playRecording makes a fresh player for each file, starts a 50 ms timer and decodes the
 * meter levels off the main thread; tick then copies position, level and remaining time into the
 * state. Player reports and decoded levels arrive later, so they carry the item number they were
 * started under and are dropped once m_item has moved on. stopPlayback is the common reset: it
 * runs before a new recording, after a failure and on destruction.
 */
#include "dictaphone/DictaphonePlayback.h"

#include "common/OffThread.h"
#include "common/StartTask.h"
#include "dictaphone/DictaphoneCardState.h"
#include "dictaphone/DictaphoneFailures.h"
#include "localization/UIStr.h"
#include "platform/MediaTools.h"
#include "reader/ReaderModel.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

#include <algorithm>
#include <cmath>

namespace pvx {

Q_LOGGING_CATEGORY(lcPlayback, "pvx.dictaphone.playback")

namespace {

constexpr float kPlaybackFloor = DictaphoneCardState::silentLevel;

// Guards against NaN and infinity in positions and durations, which would otherwise spread through
// the min, max and clamp calls below.
double finiteOr(double value, double fallback)
{
    return std::isfinite(value) ? value : fallback;
}

}  // namespace

// The ticker is made once and reused for the object's lifetime, while m_players is called again
// for each recording.
DictaphonePlayback::DictaphonePlayback(DictaphoneCardState &state, AudioPlaybackFactory players, TickerFactory tickers,
                                       QObject *parent)
    : QObject(parent), m_state(state), m_players(std::move(players)), m_ticker(tickers())
{}

DictaphonePlayback::~DictaphonePlayback()
{
    // The reset writes to the state and the model, so both must still exist here.
    if (m_player)
        stopPlayback();
}

ReaderModel &DictaphonePlayback::model() const
{
    return m_state.model();
}

void DictaphonePlayback::togglePlayback(const DictaphoneRecording &recording)
{
    // A null playingID means nothing is loaded; without the first test, a recording with a null id
    // would match it and be stopped instead of played.
    if (!m_state.playingID().isNull() && m_state.playingID() == recording.id)
        stopPlayback();
    else
        playRecording(recording);
}

void DictaphonePlayback::playRecording(const DictaphoneRecording &recording)
{
    // Resets first, so that a missing file found below also leaves nothing loaded and the previous
    // recording silent.
    stopPlayback();
    m_state.setErrorMessage(QString());
    // A file that has gone (deleted or moved by hand) is told by name; no player is made for it.
    if (recording.url.isLocalFile() && !QFileInfo(recording.url.toLocalFile()).isFile()) {
        qCWarning(lcPlayback) << "recording does not play, its file is missing:" << recording.url.toLocalFile();
        reportFailure(UIStr::label(UIStr::LabelKey::dictaphoneRecordingFileMissing, model().uiLanguage())
                          .arg(QDir::toNativeSeparators(recording.url.toLocalFile())));
        return;
    }
    std::unique_ptr<AudioPlayback> made = m_players();
    // Ownership passes from the unique_ptr to the QObject parent; m_player is only a QPointer and
    // does not keep the player alive.
    m_player = made.release();
    m_player->setParent(this);
    // Both connections capture this number by value, which ties their reports to this recording.
    const quint64 item = ++m_item;
    connect(m_player, &AudioPlayback::statusChanged, this,
            [this, item](AudioPlayback::Status status, const QString &description, AudioPlayback::Failure failure) {
                handleStatus(item, status, description, failure);
            });
    connect(m_player, &AudioPlayback::playedToEnd, this, [this, item] { handlePlayedToEnd(item); });
    m_ended = false;
    m_player->load(recording.url);
    // A player may refuse the file from inside load(): the report has then stopped the playback,
    // let the player go and shown the error, and nothing is left to play.
    if (item != m_item || !m_player)
        return;
    m_player->play();
    m_state.setIsPlaying(true);
    m_state.setPlayingID(recording.id);
    model().setIsDictaphonePlayingBack(true);
    m_state.setPlaybackTime(0);
    m_state.setPlaybackDuration(0);
    // Comes after the reset to 0, so a duration the player already knows is shown at once;
    // otherwise a later status or tick brings it.
    followDuration();
    startPlaybackTimer();
    const QPointer<DictaphonePlayback> self(this);
    startTask([self, path = recording.url.toLocalFile(), item]() -> QCoro::Task<void> {
        if (!self)
            co_return;
        auto loading = self->loadLevels(path, item);
        co_await loading;
    });
}

void DictaphonePlayback::stopPlayback()
{
    if (m_player) {
        // The player may be the sender of the report that stops it: it goes once that is over.
        m_player->disconnect(this);
        m_player->pause();
        m_player->deleteLater();
        m_player = nullptr;
    }
    // Advanced even when there is no player, so levels still being decoded for the old recording
    // are discarded on arrival.
    ++m_item;
    m_ended = false;
    m_levels.clear();
    m_state.setIsPlaying(false);
    m_state.setIsSeeking(false);
    m_state.setPlayingID({});
    model().setIsDictaphonePlayingBack(false);
    model().setDictaphonePlaybackRemaining(0);
    m_state.setPlaybackTime(0);
    m_state.setPlaybackDuration(0);
    m_state.setInputLevel(kPlaybackFloor);
    stopTimer();
}

// --- Reports of the player --------------------------------------------------------------------

void DictaphonePlayback::handleStatus(quint64 item, AudioPlayback::Status status, const QString &description,
                                      AudioPlayback::Failure failure)
{
    if (item != m_item || !m_player)
        return;
    // The duration may only be known from this point on.
    if (status == AudioPlayback::Status::readyToPlay) {
        followDuration();
        return;
    }
    if (status != AudioPlayback::Status::failed)
        return;
    qCWarning(lcPlayback) << "recording does not play:" << failure << description;
    // Stopping advances m_item, which is how playRecording notices a refusal from inside load().
    // The error text is set afterwards and survives, as stopPlayback does not touch it.
    stopPlayback();
    // The player's description is the media backend's, mostly untranslated: the card says the kind.
    reportFailure(DictaphoneFailures::playbackFailed(failure, model().uiLanguage()));
}

void DictaphonePlayback::reportFailure(const QString &reason)
{
    // The prefix is Hungarian whatever the interface language; the reason after it is in the
    // interface language.
    m_state.setErrorMessage(UIStr::label(UIStr::LabelKey::dictaphonePlaybackFailedPrefix, AppLanguage::hu) + reason);
}

void DictaphonePlayback::handlePlayedToEnd(quint64 item)
{
    if (item != m_item || !m_player)
        return;
    // The player and the current recording stay: the panel keeps showing it, and play starts it
    // again from the beginning.
    m_ended = true;
    // Unlike stopPlayback, this leaves playingID, m_item, m_levels and the duration alone, so a
    // replay has its meter without decoding again.
    m_state.setIsPlaying(false);
    model().setIsDictaphonePlayingBack(false);
    model().setDictaphonePlaybackRemaining(0);
    m_state.setPlaybackTime(0);
    m_state.setInputLevel(kPlaybackFloor);
    stopTimer();
}

void DictaphonePlayback::followDuration()
{
    if (!m_player)
        return;
    const double duration = m_player->duration();
    // An unknown duration keeps the last one shown rather than overwriting it.
    if (std::isfinite(duration) && duration >= 0)
        m_state.setPlaybackDuration(duration);
}

// --- The playback timer -----------------------------------------------------------------------

void DictaphonePlayback::startPlaybackTimer()
{
    m_ticker->start(tickInterval, [this] { tick(); });
}

bool DictaphonePlayback::isPlaybackTimerActive() const
{
    return m_ticker->isActive();
}

void DictaphonePlayback::stopTimer()
{
    m_ticker->stop();
}

void DictaphonePlayback::tick()
{
    if (!m_player)
        return;
    const double position = m_player->position();
    m_state.setInputLevel(levelAt(m_levels, position));
    // During a drag the shown time belongs to the slider, while the meter goes on following the
    // player's real position.
    if (!m_state.isSeeking())
        m_state.setPlaybackTime(std::max(0.0, finiteOr(position, 0)));
    // Refreshed before the subtraction, so the remaining time uses the current duration: 30 s long
    // at 12 s leaves 18. The max keeps it from going negative when the position runs past the
    // duration.
    followDuration();
    model().setDictaphonePlaybackRemaining(std::max(0.0, m_state.playbackDuration() - m_state.playbackTime()));
}

// --- The transport row ------------------------------------------------------------------------

void DictaphonePlayback::togglePlayPause()
{
    if (m_state.isPlaying())
        pausePlayback();
    else
        resumePlayback();
}

void DictaphonePlayback::pausePlayback()
{
    if (!m_player)
        return;
    m_player->pause();
    m_state.setIsPlaying(false);
    // The remaining time in the model is not reset, unlike on stop or at the end.
    model().setIsDictaphonePlayingBack(false);
    // The meter keeps its last value.
    stopTimer();
}

void DictaphonePlayback::resumePlayback()
{
    if (!m_player)
        return;
    if (m_ended) {
        // Played to its end: the same recording again from the start.
        m_ended = false;
        m_player->seek(0);
    }
    m_player->play();
    m_state.setIsPlaying(true);
    model().setIsDictaphonePlayingBack(true);
    startPlaybackTimer();
}

double DictaphonePlayback::seekTarget(double current, double delta, double duration)
{
    // With a duration of 100, a jump of +10 from 95 gives 105, cut to 100; a jump of -10 from 4
    // gives -6, raised to 0. A negative or non-finite duration sets no upper limit.
    double target = finiteOr(current, 0) + delta;
    if (std::isfinite(duration) && duration >= 0)
        target = std::min(target, duration);
    return std::max(target, 0.0);
}

void DictaphonePlayback::seekBackward()
{
    if (!m_player)
        return;
    // The player's own values come first; the shown ones stand in when those are not finite.
    const double target = seekTarget(finiteOr(m_player->position(), m_state.playbackTime()), -jumpSeconds,
                                     finiteOr(m_player->duration(), m_state.playbackDuration()));
    m_player->seek(target);
    // Set directly because no tick runs while paused, so the display would otherwise stay at the
    // old time.
    m_state.setPlaybackTime(target);
}

void DictaphonePlayback::seekForward()
{
    if (!m_player)
        return;
    const double target = seekTarget(finiteOr(m_player->position(), m_state.playbackTime()), jumpSeconds,
                                     finiteOr(m_player->duration(), m_state.playbackDuration()));
    m_player->seek(target);
    m_state.setPlaybackTime(target);
}

// --- The position slider ----------------------------------------------------------------------

double DictaphonePlayback::sliderMaximum(double playbackDuration)
{
    // The small minimum keeps the range from being empty while the duration is 0, and gives
    // std::clamp in dragSlider an upper bound above its lower one.
    return std::max(finiteOr(playbackDuration, 0), 0.01);
}

void DictaphonePlayback::dragSlider(double seconds)
{
    // Set before the time, and held until releaseSlider, so that ticks do not overwrite the
    // dragged value.
    m_state.setIsSeeking(true);
    m_state.setPlaybackTime(std::clamp(finiteOr(seconds, 0), 0.0, sliderMaximum(m_state.playbackDuration())));
}

void DictaphonePlayback::releaseSlider()
{
    m_state.setIsSeeking(false);
    // playbackTime still holds the last dragged value here, already clamped; later ticks replace
    // it with the player's position.
    if (m_player)
        m_player->seek(m_state.playbackTime());
}

// --- Levels -----------------------------------------------------------------------------------

std::vector<float> DictaphonePlayback::decibelLevels(const std::vector<double> &rms)
{
    std::vector<float> levels;
    levels.reserve(rms.size());
    for (const double value : rms) {
        // 1.0 gives 0 dB and 0.1 gives -20; 0.0001 gives -80, which the next line raises to -60.
        // Zero, negative and NaN values skip the logarithm. One level is kept per input value, so
        // indexes still match the windows.
        const double decibels = value > 0 ? 20.0 * std::log10(value) : double(kPlaybackFloor);
        levels.push_back(std::isfinite(decibels) && decibels > kPlaybackFloor ? float(decibels) : kPlaybackFloor);
    }
    return levels;
}

float DictaphonePlayback::levelAt(const std::vector<float> &levels, double position)
{
    if (levels.empty() || !std::isfinite(position) || position < 0)
        return kPlaybackFloor;
    // Position 1.27 falls in window 25 (1.27 / 0.05 = 25.4). The bound is compared as a double,
    // before the cast, since converting a value too large for size_t is undefined.
    const double index = std::floor(position / levelWindowSeconds);
    if (index >= double(levels.size()))
        return kPlaybackFloor;
    return levels[size_t(index)];
}

// path is taken by value because the coroutine outlives the caller's statement once it suspends.
QCoro::Task<void> DictaphonePlayback::loadLevels(QString path, quint64 item)
{
    const QPointer<DictaphonePlayback> self(this);
    // Runs on another thread, so the lambda captures only the path and touches no member.
    auto decoding = offThread([path] {
        try {
            return decibelLevels(MediaTools::rmsLevels(path, levelWindowSeconds));
        } catch (const MediaError &error) {
            // The player reports a file it cannot play; the meter just stays at the floor.
            qCInfo(lcPlayback) << "no levels for" << path << ":" << error.description();
            return std::vector<float>{};
        }
    });
    std::vector<float> levels = co_await decoding;
    // self must be tested first: m_item may only be read while the object still exists.
    if (!self || item != m_item)
        co_return;
    m_levels = std::move(levels);
    // Also emitted after a failed decoding, when the levels are empty and hasLevels() stays false.
    Q_EMIT levelsReady();
}

}  // namespace pvx

#include "moc_DictaphonePlayback.cpp"
