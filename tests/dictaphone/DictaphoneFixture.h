#pragma once

// The dictaphone's working parts around a test: a model and its reader pipeline on a defaults file
// of their own, the card's state, scripted inputs and players, a fixed clock, hand-stepped tickers
// and a recordings folder of the test's own (never the user's).

#include "common/UserDefaults.h"
#include "dictaphone/DictaphoneCardState.h"
#include "dictaphone/DictaphonePlayback.h"
#include "dictaphone/DictaphoneRecorder.h"
#include "platform/AudioCapture.h"
#include "reader/ReaderModel.h"
#include "reader/ReaderPipeline.h"
#include "support/FakeAudioCapture.h"
#include "support/FakeAudioPlayback.h"
#include "support/FixedClock.h"
#include "support/ManualTicker.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>
#include <QTimeZone>

#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>

namespace pvx::test {

// A sine of the given seconds as 16-bit mono PCM at 44.1 kHz.
inline QByteArray sinePcm(double seconds, double amplitude = 0.5)
{
    const qsizetype frames = qsizetype(std::llround(seconds * 44100));
    QByteArray pcm(frames * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < frames; ++i) {
        const auto s =
            qint16(std::lround(amplitude * 32767 * std::sin(2 * std::numbers::pi * 440 * double(i) / 44100)));
        std::memcpy(pcm.data() + i * 2, &s, 2);
    }
    return pcm;
}

class DictaphoneFixture
{
public:
    QTemporaryDir dir;
    std::unique_ptr<UserDefaults> defaults;
    std::unique_ptr<ReaderModel> model;
    FakeAudioPlaybackFactory players;           // the queue player's
    FakeAudioPlaybackFactory recordingPlayers;  // the dictaphone's
    std::unique_ptr<ReaderPipeline> pipeline;
    std::unique_ptr<DictaphoneCardState> state;
    FakeAudioCapture capture;
    FixedClock clock{QDateTime(QDate(2025, 3, 14), QTime(9, 5, 30), QTimeZone("Europe/Budapest")),
                     QTimeZone("Europe/Budapest")};
    ManualTickerFactory recordTickers;
    ManualTickerFactory playbackTickers;
    std::unique_ptr<DictaphoneRecorder> recorder;
    std::unique_ptr<DictaphonePlayback> playback;

    // Where this test's recordings go; made by the first recording.
    QString folder() const { return dir.filePath(QStringLiteral("Recordings")); }
    // The recordings (and their filtered copies) in that folder, by name.
    QStringList recordingFiles() const
    {
        return QDir(folder()).entryList({QStringLiteral("*dictaphone_*")}, QDir::Files, QDir::Name);
    }

    DictaphoneFixture()
    {
        defaults = std::make_unique<UserDefaults>(dir.filePath(QStringLiteral("defaults.conf")));
        model = std::make_unique<ReaderModel>(*defaults);
        pipeline = std::make_unique<ReaderPipeline>(*model, players.factory());
        state = std::make_unique<DictaphoneCardState>(*model, *defaults);
        capture.inputList = {{QStringLiteral("mic-a"), QStringLiteral("Mic A")},
                             {QStringLiteral("usb-b"), QStringLiteral("USB B")}};
        capture.defaultDevice = AudioInputInfo{QStringLiteral("mic-a"), QStringLiteral("Mic A")};
        recorder = std::make_unique<DictaphoneRecorder>(*state, pipeline->intake(), capture, clock,
                                                        recordTickers.factory(), folder());
        playback = std::make_unique<DictaphonePlayback>(*state, recordingPlayers.factory(), playbackTickers.factory());
    }

    ~DictaphoneFixture()
    {
        playback.reset();
        recorder.reset();
        state.reset();
        pipeline.reset();
        model.reset();
    }
};

}  // namespace pvx::test
