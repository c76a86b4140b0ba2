#include "platform/AudioCapture.h"

#include "platform/MediaTools.h"

namespace pvx {

int PcmFormat::bytesPerSample() const
{
    switch (sample) {
    case Sample::uint8:
        return 1;
    case Sample::int16:
        return 2;
    case Sample::int32:
    case Sample::float32:
        return 4;
    case Sample::unknown:
        break;
    }
    return 0;
}

bool PcmFormat::isUsable() const
{
    return sample != Sample::unknown && sampleRate >= MediaTools::minSampleRate
        && sampleRate <= MediaTools::maxSampleRate && channels >= 1 && channels <= MediaTools::maxChannels;
}

AudioCaptureSource::~AudioCaptureSource() = default;

AudioCapture::~AudioCapture() = default;

}  // namespace pvx
