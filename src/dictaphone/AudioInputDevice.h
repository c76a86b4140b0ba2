#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

namespace pvx {

// An input the dictaphone can record from: the capture device's stable identifier and its name for
// people. Two entries are equal when both fields are.
struct AudioInputDevice
{
    QString id;
    QString name;

    friend bool operator==(const AudioInputDevice &, const AudioInputDevice &) = default;
};

using AudioInputDeviceList = QList<AudioInputDevice>;
// None stands for the system's default input.
using OptionalAudioInputDevice = std::optional<AudioInputDevice>;

}  // namespace pvx

Q_DECLARE_METATYPE(pvx::AudioInputDevice)
