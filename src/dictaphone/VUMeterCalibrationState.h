#pragma once

#include "common/Property.h"
#include "dictaphone/AudioInputDevice.h"

#include <QObject>
#include <QString>

namespace pvx {

class UserDefaults;

// What the input calibration sheet shows and edits: the input to test, the live level and its
// peak, whether a test runs, and the input gain, which lives in the user defaults (the one value the
// sheet keeps; the card and the filter pass read it from there). Everything else starts afresh with
// each sheet. VUMeterCalibration changes it; the sheet's widgets observe it.
//
// The meter shows the measured level moved by the gain and never above +3 dB. Levels are dBFS, -60
// being silence. Main thread only; the defaults outlive it.
class VUMeterCalibrationState : public QObject
{
    Q_OBJECT

    // The linear gain stored under "dictaphoneInputGain"; a change is stored at once.
    PVX_PROPERTY_OWN_SETTER(double, inputGain, setInputGain, 1.0);
    // The inputs of the device menu, each once; the system default has no entry of its own.
    PVX_PROPERTY(pvx::AudioInputDeviceList, inputDevices, setInputDevices);
    // The input to test; none tests the system's default input.
    PVX_PROPERTY(pvx::OptionalAudioInputDevice, selectedDevice, setSelectedDevice);
    // The latest level the test capture measured.
    PVX_PROPERTY(float, level, setLevel, -60.0f);
    // The highest level since the test started or the peak was reset; it does not decay.
    PVX_PROPERTY(float, peakLevel, setPeakLevel, -60.0f);
    // A test runs (also while its capture is still being opened).
    PVX_PROPERTY(bool, isMonitoring, setIsMonitoring, false);
    // The sheet's error line: why the last test could not start; empty when there is nothing to say.
    PVX_PROPERTY(QString, errorMessage, setErrorMessage);

public:
    static constexpr float restLevel = -60.0f;
    // The meter never shows more than this.
    static constexpr float displayCeiling = 3.0f;
    // The slider's range: -12.0 dB to +9.5 dB, moved linearly in the factor.
    static constexpr double minimumGain = 0.25;
    static constexpr double maximumGain = 3.0;

    explicit VUMeterCalibrationState(UserDefaults &defaults, QObject *parent = nullptr);
    ~VUMeterCalibrationState() override;

    // The gain in dB: 20·log10 of a positive finite factor, else -60 (a bad stored value).
    static float gainDb(double gain);
    // The gain as "%+.1f dB": +0.0 dB for 1.0, -12.0 dB for 0.25, +9.5 dB for 3.0.
    static QString gainText(double gain);
    // A level as the meter shows it: raised or lowered by the gain, capped at +3 dB.
    static float displayValue(float level, double gain);

    float gainDb() const { return gainDb(m_inputGain); }
    QString gainText() const { return gainText(m_inputGain); }
    float displayLevel() const { return displayValue(m_level, m_inputGain); }
    float displayPeak() const { return displayValue(m_peakLevel, m_inputGain); }

Q_SIGNALS:
    // The level, the peak or the gain changed, and with them what the meter shows.
    void displayChanged();

private:
    void readDefault(const QString &key);

    UserDefaults &m_defaults;
};

}  // namespace pvx
