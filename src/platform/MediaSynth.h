#pragma once

#include <QString>

namespace pvx {

// Makes audio and video files for tests and benchmarks through the same libraries the application
// uses: sine tones, silence, speech-like babble, and small videos with or without sound.
class MediaSynth
{
public:
    enum class Shape { sine, silence, speechLike };

    struct Tone
    {
        double seconds = 1;
        int sampleRate = 16000;
        int channels = 1;
        Shape shape = Shape::sine;
        double frequency = 440;
        double amplitude = 0.5;
    };

    // The container follows the extension: .m4a (AAC), .mp3 (MP3) or .mp4 (AAC in MP4). Throws
    // MediaError on failure. Zero seconds give a valid file without samples.
    static void writeAudio(const QString &path, const Tone &tone);

    // A small MPEG-4 video (160 × 120, 10 frames a second) in MP4; with sound, a 440 Hz AAC tone at
    // 44.1 kHz mono runs along.
    static void writeVideo(const QString &path, double seconds, bool withAudio);
};

}  // namespace pvx
