#pragma once

// The calibration sheet's logic around a test: its state on a defaults file of its own, scripted
// inputs (two microphones, the first the default), a fixed clock, a hand-stepped restart timer and a
// folder of the test's own for the test files (never the user's work folder).

#include "common/UserDefaults.h"
#include "dictaphone/VUMeterCalibration.h"
#include "dictaphone/VUMeterCalibrationState.h"
#include "support/FakeAudioCapture.h"
#include "support/FixedClock.h"
#include "support/ManualTicker.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace pvx::test {

class CalibrationFixture
{
public:
    QTemporaryDir dir;
    std::unique_ptr<UserDefaults> defaults;
    FakeAudioCapture capture;
    FixedClock clock{QDateTime::fromSecsSinceEpoch(1700000000, QTimeZone::utc())};
    ManualTickerFactory timers;
    std::unique_ptr<VUMeterCalibrationState> state;
    std::unique_ptr<VUMeterCalibration> calibration;
    AppLanguage language = AppLanguage::hu;

    // Where this test's test files go.
    QString folder() const { return dir.filePath(QStringLiteral("Tests")); }
    // The test files left there.
    QStringList vuFiles() const { return QDir(folder()).entryList({QStringLiteral("vu_*.m4a")}, QDir::Files); }

    CalibrationFixture()
    {
        defaults = std::make_unique<UserDefaults>(dir.filePath(QStringLiteral("defaults.conf")));
        capture.inputList = {{QStringLiteral("mic-a"), QStringLiteral("Mic A")},
                             {QStringLiteral("usb-b"), QStringLiteral("USB B")}};
        capture.defaultDevice = AudioInputInfo{QStringLiteral("mic-a"), QStringLiteral("Mic A")};
        state = std::make_unique<VUMeterCalibrationState>(*defaults);
        calibration = std::make_unique<VUMeterCalibration>(*state, capture, clock, timers.factory(), folder(),
                                                           [this] { return language; });
    }

    ~CalibrationFixture()
    {
        calibration.reset();
        state.reset();
        // A stopped test's file is finished, moved into place and deleted on its capture thread
        // after the test has ended; the folder goes with the fixture only after that.
        const bool moved = QTest::qWaitFor(
            [this] { return QDir(folder()).entryList({QStringLiteral("vu_*.part")}, QDir::Files).isEmpty(); }, 10000);
        if (!moved)
            qWarning("a test file of the calibration is still being written");
    }
};

}  // namespace pvx::test
