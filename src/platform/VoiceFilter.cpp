// The voice filter pass of MediaTools: decode, high-pass and gain on libavfilter, encode.

#include "platform/MediaInternals.h"
#include "platform/MediaTools.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <limits>

namespace pvx {

using namespace media;

namespace {

struct GraphDeleter
{
    void operator()(AVFilterGraph *graph) const { avfilter_graph_free(&graph); }
};
using GraphPtr = std::unique_ptr<AVFilterGraph, GraphDeleter>;

// The first audio stream of a file, opened for decoding.
struct AudioFile
{
    InputPtr input;
    AVStream *stream = nullptr;
    CodecPtr decoder;
};

AudioFile openAudio(const QString &path)
{
    AudioFile file{openInput(path)};
    const int index = av_find_best_stream(file.input.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (index == AVERROR_STREAM_NOT_FOUND)
        throw MediaError(MediaError::Kind::noAudioTrack, index, QStringLiteral("The file has no audio track"));
    file.stream = file.input->streams[check(index, "Cannot find an audio stream")];
    checkPlausibleAudio(file.stream->codecpar->sample_rate, file.stream->codecpar->ch_layout.nb_channels);
    const AVCodec *codec = avcodec_find_decoder(file.stream->codecpar->codec_id);
    if (!codec)
        fail("No decoder for the audio format", AVERROR_DECODER_NOT_FOUND);
    file.decoder.reset(avcodec_alloc_context3(codec));
    if (!file.decoder)
        fail("Cannot allocate the decoder", AVERROR(ENOMEM));
    check(avcodec_parameters_to_context(file.decoder.get(), file.stream->codecpar), "Cannot set up the decoder");
    file.decoder->pkt_timebase = file.stream->time_base;
    check(avcodec_open2(file.decoder.get(), codec, nullptr), "Cannot open the audio decoder");
    return file;
}

// Frames per channel the header declares (the stream's length, else the container's); 0 when neither
// says.
qint64 declaredFrames(const AudioFile &file)
{
    const int rate = file.stream->codecpar->sample_rate;
    if (file.stream->duration != AV_NOPTS_VALUE && file.stream->duration > 0)
        return av_rescale_q(file.stream->duration, file.stream->time_base, AVRational{1, rate});
    if (file.input->duration != AV_NOPTS_VALUE && file.input->duration > 0)
        return av_rescale_q(file.input->duration, AV_TIME_BASE_Q, AVRational{1, rate});
    return 0;
}

// Decodes the whole stream into the resampler (which also flushes at the end). A damaged packet or
// frame is skipped; the end of the data, also an early one, ends the decode.
void decodeAll(AudioFile &file, Resampler &out)
{
    const PacketPtr packet = makePacket();
    const FramePtr frame = makeFrame();
    const auto convert = [&](const AVFrame *decoded) {
        const int rate = decoded->sample_rate > 0 ? decoded->sample_rate : file.decoder->sample_rate;
        if (decoded->nb_samples > 0)
            out.convert(decoded, rate, 0, decoded->nb_samples);
    };
    for (;;) {
        const int read = readPacket(file.input.get(), packet.get());
        if (read == AVERROR_EOF || read == AVERROR_INVALIDDATA)
            break;
        check(read, "Cannot read media data");
        if (packet->stream_index == file.stream->index)
            sendPacket(file.decoder.get(), packet.get());
        av_packet_unref(packet.get());
        receiveFrames(file.decoder.get(), frame.get(), convert);
    }
    avcodec_send_packet(file.decoder.get(), nullptr);
    receiveFrames(file.decoder.get(), frame.get(), convert);
    out.flush();
}

// abuffer → highpass → volume → aformat (planar float) → abuffersink.
class FilterGraph
{
public:
    FilterGraph(int rate, int channels, double gain) : m_graph(avfilter_graph_alloc())
    {
        if (!m_graph)
            fail("Cannot allocate the filter graph", AVERROR(ENOMEM));
        // One thread: the blocks are small, and the pass may run beside others.
        m_graph->nb_threads = 1;
        AVChannelLayout layout = {};
        av_channel_layout_default(&layout, channels);
        char layoutName[128] = {};
        av_channel_layout_describe(&layout, layoutName, sizeof layoutName);
        av_channel_layout_uninit(&layout);
        const QByteArray sourceArgs = QStringLiteral("time_base=1/%1:sample_rate=%1:sample_fmt=fltp:channel_layout=%2")
                                          .arg(rate)
                                          .arg(QString::fromLatin1(layoutName))
                                          .toLatin1();
        m_source = add("abuffer", "in", sourceArgs.constData());
        AVFilterContext *highpass = add("highpass", "highpass", "f=120:poles=2");
        const QByteArray volumeArgs =
            QStringLiteral("volume=%1:precision=float").arg(gain, 0, 'g', 17).toLatin1();
        AVFilterContext *volume = add("volume", "volume", volumeArgs.constData());
        AVFilterContext *format = add("aformat", "format", "sample_fmts=fltp");
        m_sink = add("abuffersink", "out", nullptr);
        check(avfilter_link(m_source, 0, highpass, 0), "Cannot link the filters");
        check(avfilter_link(highpass, 0, volume, 0), "Cannot link the filters");
        check(avfilter_link(volume, 0, format, 0), "Cannot link the filters");
        check(avfilter_link(format, 0, m_sink, 0), "Cannot link the filters");
        check(avfilter_graph_config(m_graph.get(), nullptr), "Cannot set up the filters");
    }

    // Hands a frame in (nullptr: the end) and everything the graph gives back to the encoder.
    void run(AVFrame *frame, AudioEncoder &encoder)
    {
        check(av_buffersrc_add_frame_flags(m_source, frame, AV_BUFFERSRC_FLAG_KEEP_REF), "Cannot filter audio");
        for (;;) {
            const int got = av_buffersink_get_frame(m_sink, m_out.get());
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF)
                return;
            check(got, "Cannot filter audio");
            const int channels = m_out->ch_layout.nb_channels;
            // Gains above 1 can push samples past full scale; they are clipped here, where the
            // encoder would otherwise wrap or distort them unpredictably.
            for (int c = 0; c < channels; ++c) {
                auto *samples = reinterpret_cast<float *>(m_out->extended_data[c]);
                for (int i = 0; i < m_out->nb_samples; ++i)
                    samples[i] = std::clamp(samples[i], -1.0f, 1.0f);
            }
            encoder.push(reinterpret_cast<const float *const *>(m_out->extended_data), m_out->nb_samples);
            av_frame_unref(m_out.get());
        }
    }

private:
    AVFilterContext *add(const char *filter, const char *name, const char *args)
    {
        AVFilterContext *ctx = nullptr;
        check(avfilter_graph_create_filter(&ctx, avfilter_get_by_name(filter), name, args, nullptr, m_graph.get()),
              "Cannot create a filter");
        return ctx;
    }

    GraphPtr m_graph;
    AVFilterContext *m_source = nullptr;
    AVFilterContext *m_sink = nullptr;
    FramePtr m_out = makeFrame();
};

// Frames per channel of a written file as its packets place them, after checking that its audio
// decodes: every packet is read (a file cut short or without its index fails to open or ends early),
// the first second of them is decoded. Decoding all of it would cost a tenth of the whole pass again
// and tell no more about a file our own encoder has just written.
qint64 readBackFrames(const QString &path)
{
    AudioFile file = openAudio(path);
    const int rate = file.decoder->sample_rate;
    const PacketPtr packet = makePacket();
    const FramePtr frame = makeFrame();
    qint64 decoded = 0;
    qint64 first = std::numeric_limits<qint64>::max();
    qint64 end = std::numeric_limits<qint64>::min();
    const auto receive = [&] {
        while (avcodec_receive_frame(file.decoder.get(), frame.get()) >= 0) {
            decoded += frame->nb_samples;
            av_frame_unref(frame.get());
        }
    };
    for (;;) {
        const int read = readPacket(file.input.get(), packet.get());
        if (read == AVERROR_EOF)
            break;
        check(read, "Cannot read the filtered file");
        if (packet->stream_index == file.stream->index && packet->pts != AV_NOPTS_VALUE) {
            first = std::min<qint64>(first, packet->pts);
            end = std::max<qint64>(end, packet->pts + packet->duration);
            if (decoded < rate) {
                check(avcodec_send_packet(file.decoder.get(), packet.get()), "Cannot decode the filtered file");
                receive();
            }
        }
        av_packet_unref(packet.get());
    }
    if (decoded == 0 || end <= first)
        fail("The filtered file holds no audio", AVERROR_INVALIDDATA);
    // Packets before zero are the encoder's priming, which players skip.
    return av_rescale_q(end - std::max<qint64>(first, 0), file.stream->time_base, AVRational{1, rate});
}

}  // namespace

MediaTools::VoiceFilterResult MediaTools::filterVoice(const QString &input, const QString &output, double gain,
                                                      const std::function<void(int frames)> &onBlock)
{
    quietLibraryLogging();
    if (!std::isfinite(gain) || gain < 0)
        fail("Invalid gain", AVERROR(EINVAL));
    AudioFile file = openAudio(input);
    const int rate = file.decoder->sample_rate;
    const int channels = file.decoder->ch_layout.nb_channels;
    if (!isAacSampleRate(rate))
        fail("The recording's sample rate cannot be written as AAC", AVERROR(EINVAL));
    const qint64 declared = declaredFrames(file);
    if (declared <= 0)
        throw MediaError(MediaError::Kind::noAudioData, AVERROR_INVALIDDATA, QStringLiteral("The file holds no audio"));

    VoiceFilterResult result{0, rate, channels};
    {
        OutputFile out(output, "ipod", OutputFile::Placement::exclusive);
        AudioEncoder encoder(out, AV_CODEC_ID_AAC, rate, channels, 192000);
        out.writeHeader();
        FilterGraph graph(rate, channels, gain);

        // Decoded audio is gathered into blocks of voiceFilterBlock frames, each filtered as one.
        FramePtr block = makeFrame();
        block->format = AV_SAMPLE_FMT_FLTP;
        block->sample_rate = rate;
        av_channel_layout_default(&block->ch_layout, channels);
        block->nb_samples = voiceFilterBlock;
        check(av_frame_get_buffer(block.get(), 0), "Cannot allocate the filter block");
        int filled = 0;
        qint64 pts = 0;
        const auto filterBlock = [&] {
            if (filled == 0)
                return;
            block->nb_samples = filled;
            block->pts = pts;
            graph.run(block.get(), encoder);
            if (onBlock)
                onBlock(filled);
            pts += filled;
            result.frames += filled;
            filled = 0;
        };
        Resampler planar(rate, channels, [&](const float *const *planes, int count) {
            for (int done = 0; done < count;) {
                if (filled == 0) {
                    // The graph may still hold the last block: a fresh buffer then, never that one.
                    block->nb_samples = voiceFilterBlock;
                    check(av_frame_make_writable(block.get()), "Cannot allocate the filter block");
                }
                const int n = std::min(count - done, voiceFilterBlock - filled);
                for (int c = 0; c < channels; ++c)
                    std::copy_n(planes[c] + done, n, reinterpret_cast<float *>(block->extended_data[c]) + filled);
                filled += n;
                done += n;
                if (filled == voiceFilterBlock)
                    filterBlock();
            }
        });
        decodeAll(file, planar);
        filterBlock();
        graph.run(nullptr, encoder);

        // An input that ends before its header says it should has lost audio; its filtered copy
        // would silently lose it too.
        if (result.frames < declared)
            fail("The recording ended before its declared length", AVERROR_INVALIDDATA);
        encoder.flush();
        out.finish();
    }

    // The output must read back whole before anyone lets the input go.
    qint64 written = -1;
    try {
        written = readBackFrames(output);
    } catch (const MediaError &) {
    }
    if (written < 0 || std::llabs(written - result.frames) > 1024) {
        QFile::remove(output);
        fail("The filtered file does not read back whole", AVERROR_INVALIDDATA);
    }
    return result;
}

}  // namespace pvx
