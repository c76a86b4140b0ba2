#include "dictaphone/VUMeterCalibrationState.h"

#include "common/Settings.h"
#include "common/UserDefaults.h"

#include <algorithm>
#include <cmath>

namespace pvx {

VUMeterCalibrationState::VUMeterCalibrationState(UserDefaults &defaults, QObject *parent)
    : QObject(parent), m_defaults(defaults)
{
    m_inputGain = Settings::value(m_defaults, Settings::dictaphoneInputGain);
    connect(&m_defaults, &UserDefaults::changed, this, &VUMeterCalibrationState::readDefault);
    connect(this, &VUMeterCalibrationState::levelChanged, this, &VUMeterCalibrationState::displayChanged);
    connect(this, &VUMeterCalibrationState::peakLevelChanged, this, &VUMeterCalibrationState::displayChanged);
    connect(this, &VUMeterCalibrationState::inputGainChanged, this, &VUMeterCalibrationState::displayChanged);
}

VUMeterCalibrationState::~VUMeterCalibrationState() = default;

void VUMeterCalibrationState::setInputGain(double value)
{
    // The store notifies, and readDefault takes the value over from there.
    Settings::setValue(m_defaults, Settings::dictaphoneInputGain, value);
}

void VUMeterCalibrationState::readDefault(const QString &key)
{
    if (key != Settings::dictaphoneInputGain.key)
        return;
    if (property::assign(m_inputGain, Settings::value(m_defaults, Settings::dictaphoneInputGain)))
        Q_EMIT inputGainChanged();
}

float VUMeterCalibrationState::gainDb(double gain)
{
    // Only a hand-edited store holds 0, a negative factor, NaN or infinity; the meter then rests at
    // its left stop rather than showing a value no slider position gives.
    if (!(gain > 0) || !std::isfinite(gain))
        return restLevel;
    return 20.0f * std::log10(float(gain));
}

QString VUMeterCalibrationState::gainText(double gain)
{
    return QString::asprintf("%+.1f dB", double(gainDb(gain)));
}

float VUMeterCalibrationState::displayValue(float level, double gain)
{
    return std::min(level + gainDb(gain), displayCeiling);
}

}  // namespace pvx

#include "moc_VUMeterCalibrationState.cpp"
