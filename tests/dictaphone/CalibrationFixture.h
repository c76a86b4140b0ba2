#pragma once

// The calibration sheet's logic around a test: its state on a defaults file of its own, scripted
// inputs (two microphones, the first the default), a fixed clock and a hand-stepped restart timer.

#include "common/AppPaths.h"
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

// The test files left in the work folder.
inline QStringList vuFiles()
{
    return QDir(AppPaths::workDir()).entryList({QStringLiteral("vu_*")}, QDir::Files);
}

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

    CalibrationFixture()
    {
        QDir work(AppPaths::workDir());
        for (const QString &name : vuFiles())
            work.remove(name);
        defaults = std::make_unique<UserDefaults>(dir.filePath(QStringLiteral("defaults.conf")));
        capture.inputList = {{QStringLiteral("mic-a"), QStringLiteral("Mic A")},
                             {QStringLiteral("usb-b"), QStringLiteral("USB B")}};
        capture.defaultDevice = AudioInputInfo{QStringLiteral("mic-a"), QStringLiteral("Mic A")};
        state = std::make_unique<VUMeterCalibrationState>(*defaults);
        calibration = std::make_unique<VUMeterCalibration>(*state, capture, clock, timers.factory());
    }

    ~CalibrationFixture()
    {
        calibration.reset();
        state.reset();
        // A stopped test's file is finished, moved into place and deleted on its capture thread
        // after the test has ended. Every fixture's clock gives the same name, so the next one must
        // not start before that move, or its test finds the name taken.
        const bool moved = QTest::qWaitFor(
            [] {
                return QDir(AppPaths::workDir())
                    .entryList({QStringLiteral(".vu_*.part")}, QDir::Files | QDir::Hidden)
                    .isEmpty();
            },
            10000);
        if (!moved)
            qWarning("a test file of the calibration is still being written");
    }
};

}  // namespace pvx::test
