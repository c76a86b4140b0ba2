/*
 * Supplies the format check and the defaults for a capture that has no sound server to ask or
 * reconnect.
 */
#include "platform/AudioCapture.h"

#include "platform/MediaTools.h"

namespace pvx {

// Both limits are inclusive; a default-made format fails.
bool PcmFormat::isUsable() const
{
    return sample != Sample::unknown && sampleRate >= MediaTools::minSampleRate
        && sampleRate <= MediaTools::maxSampleRate && channels >= 1 && channels <= MediaTools::maxChannels;
}

AudioCaptureSource::~AudioCaptureSource() = default;

AudioCapture::~AudioCapture() = default;

bool AudioCapture::isSoundServerRunning() const
{
    return true;
}

void AudioCapture::reconnect() {}

}  // namespace pvx

#include "moc_AudioCapture.cpp"
