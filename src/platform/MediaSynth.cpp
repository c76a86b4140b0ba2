/*
 * Synthesises test audio and video, feeding generated samples and pictures to encoders that write
 * into an output file. A tone source keeps its position between calls, and a helper draws blocks
 * from it and pushes them to the audio encoder, so block boundaries leave no gap in the sound.
 * Both writers keep the same order: set up the streams, write the header, encode, drain the
 * encoders, finish the file. The video writer alternates pictures with the sound that belongs to
 * them.
 */
#include "platform/MediaSynth.h"

#include "platform/MediaInternals.h"

#include <QFileInfo>

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace pvx {

using namespace media;

namespace {

// Fills blocks of samples for one tone; deterministic, so fixtures are the same on every run.
class ToneSource
{
public:
    explicit ToneSource(const MediaSynth::Tone &tone) : m_tone(tone) {}

    void fill(float *out, int count)
    {
        for (int i = 0; i < count; ++i, ++m_n)
            out[i] = float(next());
    }

private:
    double next()
    {
        const double t = double(m_n) / m_tone.sampleRate;
        switch (m_tone.shape) {
        case MediaSynth::Shape::silence:
            return 0;
        case MediaSynth::Shape::sine:
            return m_tone.amplitude * std::sin(2 * std::numbers::pi * m_tone.frequency * t);
        case MediaSynth::Shape::speechLike:
            return babble();
        }
        return 0;
    }

    // Syllables of a voiced sound (a few harmonics of a wandering pitch) under a smooth envelope,
    // with short gaps between them and a longer pause now and then, plus a little breath noise.
    double babble()
    {
        // The first call starts a voiced syllable, and sound and gap then alternate. Every ninth
        // segment is a long pause: segments 1 to 8 end on a gap, 9 is the pause, and 10 is voiced
        // again.
        if (m_left <= 0) {
            ++m_syllable;
            const bool pause = m_syllable % 9 == 0;
            m_voiced = pause ? false : !m_voiced;
            const double seconds =
                m_voiced ? 0.12 + 0.2 * random() : (pause ? 0.4 + 0.4 * random() : 0.04 + 0.06 * random());
            // At least one sample, since the length is a divisor below and a very low rate could
            // round it to zero.
            m_length = std::max<qint64>(1, qint64(seconds * m_tone.sampleRate));
            m_left = m_length;
            m_pitch = 110 + 120 * random();
        }
        // Runs from 0 to just under 1 across the segment, so the half-sine envelope starts at
        // silence and returns close to it without clicks.
        const double position = 1.0 - double(m_left) / double(m_length);
        --m_left;
        const double noise = (random() - 0.5) * 0.01;
        if (!m_voiced)
            return noise;
        const double envelope = std::sin(std::numbers::pi * position);
        const double pitch = m_pitch * (1.0 + 0.1 * position);
        // Phase is accumulated because the pitch glides up by 10% within a syllable; computing it
        // from the time would make the waveform jump.
        m_phase += 2 * std::numbers::pi * pitch / m_tone.sampleRate;
        double voice = 0;
        for (int h = 1; h <= 5; ++h)
            voice += std::sin(m_phase * h) / h;
        return m_tone.amplitude * 0.5 * envelope * voice + noise;
    }

    double random()
    {
        // A linear congruential step that relies on unsigned 64-bit wrap-around. The top 53 bits
        // fill a double's mantissa, giving values in [0, 1).
        m_seed = m_seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return double(m_seed >> 11) / double(1ULL << 53);
    }

    MediaSynth::Tone m_tone;
    qint64 m_n = 0;
    quint64 m_seed = 0x5eed;
    qint64 m_left = 0;
    qint64 m_length = 1;
    qint64 m_syllable = 0;
    bool m_voiced = false;
    double m_pitch = 150;
    double m_phase = 0;
};

void pushTone(AudioEncoder &encoder, ToneSource &source, qint64 count)
{
    std::vector<float> mono(4096);
    // Every channel points at the same buffer, so all channels carry identical sound.
    std::vector<const float *> planes(size_t(encoder.channels()), mono.data());
    while (count > 0) {
        const int n = int(std::min<qint64>(count, qint64(mono.size())));
        source.fill(mono.data(), n);
        encoder.push(planes.data(), n);
        count -= n;
    }
}

}  // namespace

void MediaSynth::writeAudio(const QString &path, const Tone &tone)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    const bool mp3 = suffix == QLatin1String("mp3");
    // Any extension other than mp3 or mp4 gets the "ipod" (M4A) muxer.
    const char *format = mp3 ? "mp3" : (suffix == QLatin1String("mp4") ? "mp4" : "ipod");
    OutputFile out(path, format);
    AudioEncoder encoder(out, mp3 ? AV_CODEC_ID_MP3 : AV_CODEC_ID_AAC, tone.sampleRate, tone.channels,
                         qint64(tone.channels) * (mp3 ? 32000 : 48000));
    out.writeHeader();
    ToneSource source(tone);
    pushTone(encoder, source, qint64(std::llround(tone.seconds * tone.sampleRate)));
    encoder.flush();
    out.finish();
}

void MediaSynth::writeVideo(const QString &path, double seconds, bool withAudio)
{
    constexpr int fps = 10;
    constexpr int width = 160;
    constexpr int height = 120;
    constexpr int audioRate = 44100;

    OutputFile out(path, "mp4");

    const AVCodec *codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!codec)
        fail("No video encoder available", AVERROR_ENCODER_NOT_FOUND);
    CodecPtr video(avcodec_alloc_context3(codec));
    if (!video)
        fail("Cannot allocate the video encoder", AVERROR(ENOMEM));
    video->width = width;
    video->height = height;
    video->pix_fmt = AV_PIX_FMT_YUV420P;
    video->time_base = AVRational{1, fps};
    video->framerate = AVRational{fps, 1};
    video->gop_size = fps;
    video->bit_rate = 200000;
    // Must be set before the encoder opens: the codec configuration then goes into the file header
    // instead of the packets.
    if (out.needsGlobalHeader())
        video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    check(avcodec_open2(video.get(), codec, nullptr), "Cannot open the video encoder");
    AVStream *videoStream = out.addStream();
    check(avcodec_parameters_from_context(videoStream->codecpar, video.get()), "Cannot set up the video stream");
    videoStream->time_base = video->time_base;

    std::optional<AudioEncoder> audio;
    if (withAudio)
        audio.emplace(out, AV_CODEC_ID_AAC, audioRate, 1, 64000);
    out.writeHeader();

    FramePtr picture = makeFrame();
    picture->format = video->pix_fmt;
    picture->width = width;
    picture->height = height;
    check(av_frame_get_buffer(picture.get(), 0), "Cannot allocate a picture");
    PacketPtr packet = makePacket();

    auto sendVideo = [&](AVFrame *frame) {
        check(avcodec_send_frame(video.get(), frame), "Cannot encode video");
        for (;;) {
            const int got = avcodec_receive_packet(video.get(), packet.get());
            // EAGAIN means the encoder wants another picture first, EOF that it is fully drained.
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF)
                return;
            check(got, "Cannot encode video");
            packet->stream_index = videoStream->index;
            // Writing the header may change the stream's time base, so packets are converted from
            // the encoder's.
            av_packet_rescale_ts(packet.get(), video->time_base, videoStream->time_base);
            out.write(packet.get());
        }
    };

    Tone tone;
    tone.sampleRate = audioRate;
    ToneSource source(tone);
    const qint64 frames = qint64(std::llround(seconds * fps));
    const qint64 totalSamples = qint64(std::llround(seconds * audioRate));
    qint64 samplesDone = 0;
    for (qint64 i = 0; i < frames; ++i) {
        // The encoder may still hold a reference to the previous picture's buffer; drawing into it
        // would alter that picture.
        check(av_frame_make_writable(picture.get()), "Cannot prepare a picture");
        // A moving gradient, so the frames differ.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                picture->data[0][y * picture->linesize[0] + x] = uint8_t(x + y + i * 3);
        // YUV420P stores colour at half the width and height.
        for (int y = 0; y < height / 2; ++y)
            for (int x = 0; x < width / 2; ++x) {
                picture->data[1][y * picture->linesize[1] + x] = uint8_t(128 + y + i * 2);
                picture->data[2][y * picture->linesize[2] + x] = uint8_t(64 + x + i * 5);
            }
        picture->pts = i;
        sendVideo(picture.get());
        if (audio) {
            // Computed from the frame index, so rounding never accumulates: 4410 samples a frame.
            // The cap matters when the frame count rounds up: 0.25 s gives 3 frames but only 11025
            // samples.
            const qint64 until = std::min(totalSamples, (i + 1) * audioRate / fps);
            pushTone(*audio, source, until - samplesDone);
            samplesDone = until;
        }
    }
    // A null frame makes the encoder release the packets it holds back.
    sendVideo(nullptr);
    if (audio) {
        // Sound left over when the frame count rounded down: 0.24 s gives 2 frames, 8820 samples,
        // and 1764 remain.
        pushTone(*audio, source, totalSamples - samplesDone);
        audio->flush();
    }
    out.finish();
}

}  // namespace pvx
