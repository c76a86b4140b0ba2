// pvx_voice_filter INPUT OUTPUT GAIN
//
// The dictaphone's filter pass on a recording (a two-pole high-pass at 120 Hz, the gain, AAC at
// 192 kbit/s), without deleting the input. The counterpart of ffmpeg's
// `-af highpass=f=120:poles=2,volume=GAIN -c:a aac -b:a 192k` in bench/compare.
#include "platform/MediaTools.h"

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <exception>

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: pvx_voice_filter INPUT OUTPUT GAIN\n");
        return 2;
    }
    try {
        const auto result = pvx::MediaTools::filterVoice(QString::fromLocal8Bit(argv[1]),
                                                         QString::fromLocal8Bit(argv[2]), std::atof(argv[3]));
        std::fprintf(stderr, "%lld frames at %d Hz\n", static_cast<long long>(result.frames), result.sampleRate);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "pvx_voice_filter: %s\n", error.what());
        return 1;
    }
    return 0;
}
