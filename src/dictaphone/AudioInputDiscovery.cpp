/*
 * Turns the capture's current inputs into the dictaphone's own device entries, either as a whole
 * list or one looked up by identifier. Nothing is cached, so each call asks the capture again. The
 * asynchronous route asks for access first and then goes through the same listing.
 */
#include "dictaphone/AudioInputDiscovery.h"

#include "platform/AudioCapture.h"

#include <QObject>
#include <QPointer>
#include <QSet>

namespace pvx::AudioInputDiscovery {

AudioInputDeviceList discoverInputDevices(const AudioCapture &capture)
{
    AudioInputDeviceList devices;
    // The first entry with an identifier wins: A, B, A gives A, B, with the name A had first.
    QSet<QString> seen;
    for (const AudioInputInfo &input : capture.inputs()) {
        if (seen.contains(input.id))
            continue;
        seen.insert(input.id);
        devices.append({input.id, input.name});
    }
    return devices;
}

std::optional<AudioInputDevice> findCaptureDevice(const AudioCapture &capture, const QString &id)
{
    for (const AudioInputInfo &input : capture.inputs()) {
        if (input.id == id)
            return AudioInputDevice{input.id, input.name};
    }
    return std::nullopt;
}

void requestAccessAndDiscoverDevices(AudioCapture &capture, const QObject *context,
                                     std::function<void(AudioInputDeviceList)> completion)
{
    // The answer may come after either object is destroyed, so both are held by guarded pointers.
    const QPointer<const QObject> guard(context);
    const QPointer<AudioCapture> source(&capture);
    capture.requestAccess([guard, source, completion = std::move(completion)](bool) {
        if (!guard || !source || !completion)
            return;
        // A sound server that started after the inputs were first looked up is reached now.
        source->reconnect();
        completion(discoverInputDevices(*source));
    });
}

}  // namespace pvx::AudioInputDiscovery
