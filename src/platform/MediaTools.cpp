#include "platform/MediaTools.h"

#include "platform/MediaInternals.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>

extern "C" {
#include <libavutil/log.h>
#include <libavutil/mathematics.h>
}

namespace pvx {

using namespace media;

MediaError::MediaError(Kind kind, int code, QString message)
    : DomainError(domainName, code, std::move(message)), m_kind(kind)
{}

void MediaTools::quietLibraryLogging()
{
    static std::once_flag once;
    // We report failures ourselves; the libraries would otherwise print to the console for every
    // damaged file a user drops on us.
    std::call_once(once, [] { av_log_set_level(AV_LOG_FATAL); });
}

namespace {

constexpr qint64 kBitRatePerChannel = 64000;

void checkCancel(const std::atomic_bool *cancel)
{
    if (cancel && cancel->load(std::memory_order_relaxed))
        throw MediaError(MediaError::Kind::cancelled, AVERROR_EXIT, QStringLiteral("Export cancelled"));
}

// One input file opened for decoding its best audio stream.
struct Source
{
    InputPtr format;
    AVStream *stream = nullptr;
    CodecPtr decoder;
};

int findAudioStream(AVFormatContext *format)
{
    const int index = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (index == AVERROR_STREAM_NOT_FOUND)
        throw MediaError(MediaError::Kind::noAudioTrack, index, QStringLiteral("The file has no audio track"));
    return check(index, "Cannot find an audio stream");
}

Source openSource(const QString &path)
{
    Source source;
    source.format = openInput(path);
    source.stream = source.format->streams[findAudioStream(source.format.get())];
    const AVCodec *codec = avcodec_find_decoder(source.stream->codecpar->codec_id);
    if (!codec)
        fail("No decoder for the audio format", AVERROR_DECODER_NOT_FOUND);
    source.decoder.reset(avcodec_alloc_context3(codec));
    if (!source.decoder)
        fail("Cannot allocate the decoder", AVERROR(ENOMEM));
    check(avcodec_parameters_to_context(source.decoder.get(), source.stream->codecpar), "Cannot set up the decoder");
    source.decoder->pkt_timebase = source.stream->time_base;
    check(avcodec_open2(source.decoder.get(), codec, nullptr), "Cannot open the audio decoder");
    return source;
}

// Owns a channel layout for the whole decode: a layout in custom order carries an allocated channel
// map, which must be released on the error paths too.
struct OwnedLayout
{
    AVChannelLayout layout = {};

    OwnedLayout() = default;
    OwnedLayout(const OwnedLayout &) = delete;
    OwnedLayout &operator=(const OwnedLayout &) = delete;
    ~OwnedLayout() { av_channel_layout_uninit(&layout); }
};

// Receives converted samples: planar float at the rate and channel count the decode was asked for.
using Sink = std::function<void(const float *const *planes, int count)>;

// Decodes [start, end) of the source's audio (end < 0: to the end) into sink, resampled to outRate
// with outChannels. Returns false when a seek landed past the start, so the caller can try again
// from the beginning without seeking.
bool decodeRange(Source &source, double start, double end, int outRate, int outChannels, const Sink &sink,
                 const std::atomic_bool *cancel, bool allowSeek, qint64 *samplesSeen)
{
    AVFormatContext *format = source.format.get();
    AVCodecContext *decoder = source.decoder.get();
    const AVRational tb = source.stream->time_base;
    const qint64 startTime = source.stream->start_time != AV_NOPTS_VALUE ? source.stream->start_time : 0;

    bool positionFromPts = false;
    if (start > 0 && allowSeek) {
        // Half a second early: decoders need a little audio before the cut to rebuild their state.
        const double target = std::max(0.0, start - 0.5);
        const qint64 ts = startTime + av_rescale_q(qint64(std::llround(target * AV_TIME_BASE)), AV_TIME_BASE_Q, tb);
        if (av_seek_frame(format, source.stream->index, ts, AVSEEK_FLAG_BACKWARD) >= 0) {
            avcodec_flush_buffers(decoder);
            positionFromPts = true;
        }
    }

    OwnedLayout outLayout;
    av_channel_layout_default(&outLayout.layout, outChannels);
    SwrPtr swr;
    OwnedLayout swrIn;
    int swrInRate = 0;
    int swrInFormat = -1;
    std::vector<std::vector<float>> outPlanes(static_cast<size_t>(outChannels));
    std::vector<float *> outPointers(static_cast<size_t>(outChannels));
    std::vector<const uint8_t *> inPointers;

    qint64 position = 0;  // in input samples, counted from the audio's start
    bool done = false;
    bool landedLate = false;

    auto deliver = [&](const uint8_t **in, int count) {
        const int capacity = swr_get_out_samples(swr.get(), count) + 16;
        if (capacity <= 0)
            return;
        for (int c = 0; c < outChannels; ++c) {
            if (outPlanes[size_t(c)].size() < size_t(capacity))
                outPlanes[size_t(c)].resize(size_t(capacity));
            outPointers[size_t(c)] = outPlanes[size_t(c)].data();
        }
        const int got =
            check(swr_convert(swr.get(), reinterpret_cast<uint8_t **>(outPointers.data()), capacity, in, count),
                  "Cannot convert samples");
        if (got > 0)
            sink(outPointers.data(), got);
    };

    auto handleFrame = [&](AVFrame *frame) {
        const int rate = frame->sample_rate > 0 ? frame->sample_rate : decoder->sample_rate;
        if (rate <= 0 || frame->nb_samples <= 0)
            return;
        if (!swr || rate != swrInRate || frame->format != swrInFormat
            || av_channel_layout_compare(&frame->ch_layout, &swrIn.layout) != 0) {
            if (swr)
                deliver(nullptr, 0);  // what the old converter still holds
            SwrContext *raw = nullptr;
            check(swr_alloc_set_opts2(&raw, &outLayout.layout, AV_SAMPLE_FMT_FLTP, outRate, &frame->ch_layout,
                                      AVSampleFormat(frame->format), rate, 0, nullptr),
                  "Cannot set up the resampler");
            swr.reset(raw);
            check(swr_init(swr.get()), "Cannot start the resampler");
            av_channel_layout_uninit(&swrIn.layout);
            check(av_channel_layout_copy(&swrIn.layout, &frame->ch_layout), "Cannot set up the resampler");
            swrInRate = rate;
            swrInFormat = frame->format;
        }
        if (positionFromPts) {
            positionFromPts = false;
            // After a seek only the frame's time stamp says where we are; without one, or past the
            // start, the caller decodes again from the beginning.
            if (frame->best_effort_timestamp != AV_NOPTS_VALUE)
                position = av_rescale_q(frame->best_effort_timestamp - startTime, tb, AVRational{1, rate});
            if (frame->best_effort_timestamp == AV_NOPTS_VALUE || position > qint64(std::llround(start * rate))) {
                landedLate = true;
                done = true;
                return;
            }
        }
        const qint64 first = position;
        const qint64 last = position + frame->nb_samples;
        position = last;
        if (samplesSeen)
            *samplesSeen += frame->nb_samples;
        const qint64 startSample = qint64(std::llround(start * rate));
        const qint64 endSample =
            end < 0 ? std::numeric_limits<qint64>::max() : qint64(std::llround(std::max(end, start) * rate));
        if (last <= startSample)
            return;
        if (first >= endSample) {
            done = true;
            return;
        }
        const qint64 skip = std::max<qint64>(0, startSample - first);
        const qint64 take = std::min(last, endSample) - (first + skip);
        if (last >= endSample)
            done = true;
        if (take <= 0)
            return;

        const int channels = frame->ch_layout.nb_channels;
        const int bytes = av_get_bytes_per_sample(AVSampleFormat(frame->format));
        const bool planar = av_sample_fmt_is_planar(AVSampleFormat(frame->format)) != 0;
        inPointers.assign(size_t(planar ? channels : 1), nullptr);
        for (size_t c = 0; c < inPointers.size(); ++c)
            inPointers[c] = frame->extended_data[c] + skip * bytes * (planar ? 1 : channels);
        deliver(inPointers.data(), int(take));
    };

    FramePtr frame = makeFrame();
    PacketPtr packet = makePacket();
    auto drain = [&]() {
        for (;;) {
            const int got = avcodec_receive_frame(decoder, frame.get());
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF)
                return;
            // A damaged frame is dropped, as players do; the rest of the file still counts.
            if (got == AVERROR_INVALIDDATA)
                continue;
            check(got, "Cannot decode audio");
            if (!done)
                handleFrame(frame.get());
            av_frame_unref(frame.get());
        }
    };

    while (!done) {
        checkCancel(cancel);
        const int read = av_read_frame(format, packet.get());
        if (read == AVERROR_EOF)
            break;
        // Damaged data at the end of a truncated file ends the audio there.
        if (read == AVERROR_INVALIDDATA)
            break;
        check(read, "Cannot read media data");
        if (packet->stream_index == source.stream->index) {
            const int sent = avcodec_send_packet(decoder, packet.get());
            if (sent < 0 && sent != AVERROR_INVALIDDATA && sent != AVERROR(EAGAIN))
                check(sent, "Cannot decode audio");
        }
        av_packet_unref(packet.get());
        drain();
    }
    if (!done) {
        avcodec_send_packet(decoder, nullptr);
        drain();
    }
    if (swr && !landedLate)
        deliver(nullptr, 0);
    return !landedLate;
}

// Copies AAC packets of [start, end) from an MP4-family file without decoding them. The packet before
// the cut goes along as pre-roll, marked by a negative time stamp: the muxer writes an edit list that
// hides it, and decoders get the overlap they need for the first audible frame. Returns nothing (and
// writes nothing) when the file is not AAC in MP4 or the cut does not fall on its frame boundaries.
std::optional<MediaTools::ExportResult> tryStreamCopy(const MediaTools::Piece &piece, const QString &output,
                                                      const std::atomic_bool *cancel)
{
    InputPtr input = openInput(piece.path);
    AVStream *in = input->streams[findAudioStream(input.get())];
    const QByteArray formatName(input->iformat->name);
    if (in->codecpar->codec_id != AV_CODEC_ID_AAC || !formatName.contains("mp4"))
        return std::nullopt;

    const AVRational tb = in->time_base;
    auto toStream = [&](double seconds) {
        return av_rescale_q(qint64(std::llround(seconds * 1000000.0)), AVRational{1, 1000000}, tb);
    };
    const qint64 startTs = piece.start > 0 ? toStream(piece.start) : 0;
    const qint64 endTs = piece.end < 0 ? std::numeric_limits<qint64>::max() : toStream(piece.end);
    if (endTs <= startTs)
        return std::nullopt;
    if (startTs > 0) {
        const qint64 margin = av_rescale_q(4096, AVRational{1, std::max(1, in->codecpar->sample_rate)}, tb);
        if (av_seek_frame(input.get(), in->index, startTs - margin, AVSEEK_FLAG_BACKWARD) < 0)
            return std::nullopt;
    }

    OutputFile out(output, "ipod");
    AVStream *stream = out.addStream();
    check(avcodec_parameters_copy(stream->codecpar, in->codecpar), "Cannot set up the audio stream");
    stream->codecpar->codec_tag = 0;
    stream->time_base = tb;
    out.writeHeader();

    PacketPtr packet = makePacket();
    PacketPtr pending;  // a last packet that reaches past the end: fine only if nothing follows it
    bool wrote = false;
    auto put = [&](AVPacket *p) {
        p->pts -= startTs;
        p->dts = p->dts == AV_NOPTS_VALUE ? p->pts : p->dts - startTs;
        p->stream_index = 0;
        p->pos = -1;
        av_packet_rescale_ts(p, tb, stream->time_base);
        out.write(p);
        wrote = true;
    };

    for (;;) {
        checkCancel(cancel);
        const int read = av_read_frame(input.get(), packet.get());
        if (read == AVERROR_EOF)
            break;
        check(read, "Cannot read media data");
        if (packet->stream_index != in->index) {
            av_packet_unref(packet.get());
            continue;
        }
        if (pending)
            return std::nullopt;  // the end cut falls inside a frame
        const qint64 pts = packet->pts;
        const qint64 duration = packet->duration;
        if (pts == AV_NOPTS_VALUE || duration <= 0)
            return std::nullopt;
        if (pts + duration < startTs) {
            av_packet_unref(packet.get());
            continue;
        }
        if (pts < startTs && pts + duration > startTs)
            return std::nullopt;  // the start cut falls inside a frame
        if (pts >= endTs) {
            av_packet_unref(packet.get());
            break;
        }
        if (pts + duration > endTs) {
            pending = makePacket();
            av_packet_move_ref(pending.get(), packet.get());
            continue;
        }
        put(packet.get());
    }
    if (pending)
        put(pending.get());
    if (!wrote)
        return std::nullopt;
    out.finish();
    MediaTools::ExportResult result;
    result.streamCopied = true;
    result.sampleRate = in->codecpar->sample_rate;
    return result;
}

MediaTools::ExportResult transcode(const std::vector<MediaTools::Piece> &pieces, const QString &output,
                                   const std::atomic_bool *cancel)
{
    std::optional<OutputFile> out;
    std::optional<AudioEncoder> encoder;
    for (const MediaTools::Piece &piece : pieces) {
        checkCancel(cancel);
        Source source = openSource(piece.path);
        if (!encoder) {
            const AVCodecParameters *par = source.stream->codecpar;
            const int rate = isAacSampleRate(par->sample_rate) ? par->sample_rate : 48000;
            const int channels = std::clamp(par->ch_layout.nb_channels, 1, 2);
            out.emplace(output, "ipod");
            encoder.emplace(*out, AV_CODEC_ID_AAC, rate, channels, kBitRatePerChannel * channels);
            out->writeHeader();
        }
        AudioEncoder &enc = *encoder;
        const Sink sink = [&enc](const float *const *planes, int count) { enc.push(planes, count); };
        if (!decodeRange(source, piece.start, piece.end, enc.sampleRate(), enc.channels(), sink, cancel, true,
                         nullptr)) {
            Source again = openSource(piece.path);
            decodeRange(again, piece.start, piece.end, enc.sampleRate(), enc.channels(), sink, cancel, false, nullptr);
        }
    }
    if (!encoder || encoder->samplesWritten() == 0)
        throw MediaError(MediaError::Kind::noAudioData, AVERROR_INVALIDDATA,
                         QStringLiteral("The audio holds no samples to export"));
    checkCancel(cancel);
    encoder->flush();
    out->finish();
    MediaTools::ExportResult result;
    result.samples = encoder->samplesWritten();
    result.sampleRate = encoder->sampleRate();
    return result;
}

}  // namespace

MediaInfo MediaTools::probe(const QString &path)
{
    InputPtr input = openInput(path);
    MediaInfo info;
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        const AVStream *stream = input->streams[i];
        if (stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && !(stream->disposition & AV_DISPOSITION_ATTACHED_PIC))
            info.hasVideo = true;
    }
    const int index = av_find_best_stream(input.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (index < 0) {
        // Without sound the file's length is the container's (a video's, say).
        if (input->duration != AV_NOPTS_VALUE && input->duration > 0)
            info.duration = double(input->duration) / AV_TIME_BASE;
        return info;
    }
    const AVStream *stream = input->streams[index];
    info.hasAudio = true;
    info.audioCodec = QString::fromUtf8(avcodec_get_name(stream->codecpar->codec_id));
    info.sampleRate = stream->codecpar->sample_rate;
    info.channels = stream->codecpar->ch_layout.nb_channels;
    const double startOffset = stream->start_time != AV_NOPTS_VALUE && stream->start_time > 0
        ? stream->start_time * av_q2d(stream->time_base)
        : 0;
    if (stream->duration != AV_NOPTS_VALUE && stream->duration >= 0)
        info.duration = stream->duration * av_q2d(stream->time_base) - startOffset;
    else if (input->duration != AV_NOPTS_VALUE && input->duration >= 0)
        info.duration = double(input->duration) / AV_TIME_BASE - startOffset;
    info.duration = std::max(0.0, info.duration);
    return info;
}

MediaTools::ExportResult MediaTools::exportM4A(const std::vector<Piece> &pieces, const QString &output,
                                               const std::atomic_bool *cancel)
{
    quietLibraryLogging();
    checkCancel(cancel);
    if (pieces.empty())
        throw MediaError(MediaError::Kind::noAudioData, AVERROR(EINVAL), QStringLiteral("Nothing to export"));
    if (pieces.size() == 1) {
        if (auto copied = tryStreamCopy(pieces.front(), output, cancel))
            return *copied;
    }
    return transcode(pieces, output, cancel);
}

MediaTools::ExportResult MediaTools::exportRange(const QString &input, double start, double end, const QString &output)
{
    return exportM4A({Piece{input, start, end}}, output);
}

MediaTools::ExportResult MediaTools::convertToM4A(const QString &input, const QString &output)
{
    return exportM4A({Piece{input, 0, -1}}, output);
}

MediaTools::ExportResult MediaTools::join(const QStringList &inputs, const QString &output)
{
    std::vector<Piece> pieces;
    for (const QString &input : inputs)
        pieces.push_back(Piece{input, 0, -1});
    return exportM4A(pieces, output);
}

MediaTools::ExportResult MediaTools::extractAudio(const QString &video, const QString &output)
{
    return exportM4A({Piece{video, 0, -1}}, output);
}

std::vector<double> MediaTools::rmsLevels(const QString &path, double windowSeconds)
{
    Source source = openSource(path);
    const int rate = source.decoder->sample_rate > 0 ? source.decoder->sample_rate : 48000;
    const qint64 window = std::max<qint64>(1, qint64(std::llround(windowSeconds * rate)));
    std::vector<double> levels;
    double sum = 0;
    qint64 filled = 0;
    const Sink sink = [&](const float *const *planes, int count) {
        for (int i = 0; i < count; ++i) {
            sum += double(planes[0][i]) * planes[0][i];
            if (++filled == window) {
                levels.push_back(std::sqrt(sum / double(filled)));
                sum = 0;
                filled = 0;
            }
        }
    };
    decodeRange(source, 0, -1, rate, 1, sink, nullptr, false, nullptr);
    if (filled > 0)
        levels.push_back(std::sqrt(sum / double(filled)));
    return levels;
}

}  // namespace pvx
