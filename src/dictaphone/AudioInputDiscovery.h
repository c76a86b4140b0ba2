#pragma once

#include "dictaphone/AudioInputDevice.h"

#include <QString>

#include <functional>
#include <optional>

class QObject;

namespace pvx {

class AudioCapture;

// The inputs the dictaphone offers, shared by the card's recorder and the calibration sheet so both
// list and find inputs the same way.
namespace AudioInputDiscovery {

// Every input once, in the system's order.
AudioInputDeviceList discoverInputDevices(const AudioCapture &capture);
// The input with that identifier, when the system still offers it.
std::optional<AudioInputDevice> findCaptureDevice(const AudioCapture &capture, const QString &id);
// Asks for the right to record (the answer is not looked at), then hands the inputs to the
// completion on the main thread, unless `context` has gone by then.
void requestAccessAndDiscoverDevices(AudioCapture &capture, const QObject *context,
                                     std::function<void(AudioInputDeviceList)> completion);

}  // namespace AudioInputDiscovery

}  // namespace pvx
