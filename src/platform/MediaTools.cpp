#include "platform/MediaTools.h"

#include "platform/MediaInternals.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <optional>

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

// The container's length in seconds; 0 when it does not say.
double containerSeconds(const AVFormatContext *format)
{
    return format->duration != AV_NOPTS_VALUE && format->duration > 0 ? double(format->duration) / AV_TIME_BASE : 0;
}

// The length of an audio stream in seconds (the container's when the stream gives none), from its
// first sample on; 0 when nothing is known.
double audioSeconds(const AVFormatContext *format, const AVStream *stream)
{
    double seconds = stream->duration != AV_NOPTS_VALUE && stream->duration >= 0
        ? stream->duration * av_q2d(stream->time_base)
        : containerSeconds(format);
    if (stream->start_time != AV_NOPTS_VALUE && stream->start_time > 0)
        seconds -= stream->start_time * av_q2d(stream->time_base);
    return std::max(0.0, seconds);
}

void checkPlausibleDuration(double seconds)
{
    if (seconds > MediaTools::maxDurationSeconds)
        throw MediaError(MediaError::Kind::failed, AVERROR_INVALIDDATA,
                         QStringLiteral("Implausible duration: %1 s").arg(seconds, 0, 'f', 0));
}

// Whether the input's length is the library's estimate from its size and bit rate rather than
// anything the file says: garbage after the audio then counts as sound.
bool lengthIsEstimated(const AVFormatContext *format)
{
    return format->duration_estimation_method == AVFMT_DURATION_FROM_BITRATE;
}

// The best audio stream of an input, once its header has passed the plausibility checks. A length
// the file does not state itself is no claim of the header, and is not held against the limits.
AVStream *audioStream(AVFormatContext *format)
{
    const int index = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (index == AVERROR_STREAM_NOT_FOUND)
        throw MediaError(MediaError::Kind::noAudioTrack, index, QStringLiteral("The file has no audio track"));
    AVStream *stream = format->streams[check(index, "Cannot find an audio stream")];
    checkPlausibleAudio(stream->codecpar->sample_rate, stream->codecpar->ch_layout.nb_channels);
    if (!lengthIsEstimated(format))
        checkPlausibleDuration(audioSeconds(format, stream));
    return stream;
}

// The input a piece is read from: the file opened for this read alone, or the opened file the piece
// names, held for the whole read. A read from the beginning of a shared file that an earlier read has
// moved on opens the file again: a seek back to the start does not restore all that a fresh open sets
// up (an MP4's AAC priming samples, for one, stay undiscarded). Reads of later spans seek themselves.
class PieceInput
{
public:
    explicit PieceInput(const MediaTools::Piece &piece)
    {
        if (!piece.opened) {
            m_owned = openInput(piece.path);
            return;
        }
        m_shared = piece.opened.get();
        m_lock = std::unique_lock(m_shared->mutex);
        m_moved = m_shared->used;
        m_shared->used = true;
        if (piece.start <= 0)
            startFromTheBeginning();
    }

    AVFormatContext *get() const { return m_shared ? m_shared->format.get() : m_owned.get(); }

    // Makes the next packet read the file's first, as after a fresh open (when a seek failed, say).
    // Returns true when that replaced the input: earlier stream pointers are then stale.
    bool startFromTheBeginning()
    {
        if (!m_moved)
            return false;
        m_shared->format = openInput(m_shared->path);
        m_moved = false;
        return true;
    }

private:
    InputPtr m_owned;
    MediaInput *m_shared = nullptr;
    std::unique_lock<std::mutex> m_lock;
    bool m_moved = false;  // a shared input not where a fresh open leaves it
};

// One input file opened for decoding its best audio stream.
struct Source
{
    PieceInput input;
    AVStream *stream = nullptr;
    CodecPtr decoder;

    AVFormatContext *format() const { return input.get(); }
};

// A decoder opened for the stream.
CodecPtr openDecoder(const AVStream *stream)
{
    const AVCodec *codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec)
        fail("No decoder for the audio format", AVERROR_DECODER_NOT_FOUND);
    CodecPtr decoder(avcodec_alloc_context3(codec));
    if (!decoder)
        fail("Cannot allocate the decoder", AVERROR(ENOMEM));
    check(avcodec_parameters_to_context(decoder.get(), stream->codecpar), "Cannot set up the decoder");
    decoder->pkt_timebase = stream->time_base;
    check(avcodec_open2(decoder.get(), codec, nullptr), "Cannot open the audio decoder");
    return decoder;
}

Source openSource(const MediaTools::Piece &piece)
{
    Source source{PieceInput(piece)};
    source.stream = audioStream(source.format());
    source.decoder = openDecoder(source.stream);
    return source;
}

// The length of the stream's audio as its decodable frames give it, read from where the input stands
// to the end of the audio (the file's end, damaged data there, or a run of data without packets), as
// an export decodes it: a packet that does not decode adds nothing, so garbage after the audio in which
// the demuxer finds what look like frames (random bytes after an MP3) does not count as sound. A read
// error ends the count at what was read, as the end of the file would: the header has been read, and
// an export of the file reports the error itself. Nothing when no frame decoded.
std::optional<double> decodedSeconds(AVFormatContext *input, const AVStream *stream)
{
    const CodecPtr decoder = openDecoder(stream);
    const PacketPtr packet = makePacket();
    const FramePtr frame = makeFrame();
    double seconds = 0;
    bool any = false;
    const auto count = [&](const AVFrame *decoded) {
        const int rate = decoded->sample_rate > 0 ? decoded->sample_rate : decoder->sample_rate;
        if (rate > 0 && decoded->nb_samples > 0) {
            seconds += double(decoded->nb_samples) / rate;
            any = true;
        }
    };
    // Every round reads a packet or ends: the reading moves on through the file.
    while (readPacket(input, packet.get()) >= 0) {
        if (packet->stream_index == stream->index)
            sendPacket(decoder.get(), packet.get());
        av_packet_unref(packet.get());
        receiveFrames(decoder.get(), frame.get(), count);
    }
    avcodec_send_packet(decoder.get(), nullptr);
    receiveFrames(decoder.get(), frame.get(), count);
    if (!any)
        return std::nullopt;
    return seconds;
}

// Where decoded audio goes: planar float at this rate and channel count.
struct Output
{
    int rate = 0;
    int channels = 0;
    Resampler::Sink sink;
};

// Decodes one span of a source's audio into an output. Positions are counted in input samples from
// the audio's start; the span is [start, end) seconds of the piece (end < 0: to the end).
class RangeDecoder
{
public:
    RangeDecoder(Source &source, const MediaTools::Piece &span, const Output &output, const std::atomic_bool *cancel)
        : m_source(source), m_span(span), m_out(output.rate, output.channels, output.sink), m_cancel(cancel)
    {}

    // Decodes the span, after a seek to just before its start when allowed. Returns false when that
    // seek landed past the start, so the caller can decode again from the beginning without seeking.
    bool run(bool allowSeek)
    {
        if (m_span.start > 0 && allowSeek)
            seekNearStart();
        readPackets();
        if (!m_done) {
            // The file ended first: the decoder gives up what it still holds.
            avcodec_send_packet(m_source.decoder.get(), nullptr);
            receiveFrames();
        }
        if (m_landedLate)
            return false;
        m_out.flush();
        return true;
    }

private:
    qint64 startTime() const { return m_source.stream->start_time != AV_NOPTS_VALUE ? m_source.stream->start_time : 0; }

    void seekNearStart()
    {
        // Half a second early: decoders need a little audio before the cut to rebuild their state.
        const double target = std::max(0.0, m_span.start - 0.5);
        const qint64 ts = startTime()
            + av_rescale_q(qint64(std::llround(target * AV_TIME_BASE)), AV_TIME_BASE_Q, m_source.stream->time_base);
        if (seekFrame(m_source.format(), m_source.stream->index, ts, AVSEEK_FLAG_BACKWARD) >= 0) {
            avcodec_flush_buffers(m_source.decoder.get());
            m_placeFromTimestamp = true;
        } else if (m_source.input.startFromTheBeginning()) {
            // The decode goes on from the file's first packet, counting from there.
            m_source.stream = m_source.format()->streams[m_source.stream->index];
        }
    }

    // Feeds the decoder packet by packet until the span is done or the file ends.
    void readPackets()
    {
        while (!m_done) {
            checkCancel(m_cancel);
            const int read = readPacket(m_source.format(), m_packet.get());
            // Damaged data at the end of a truncated file ends the audio there, as the file's end
            // does; so does a long run of data that holds no packet at all (readPacket).
            if (read == AVERROR_EOF || read == AVERROR_INVALIDDATA)
                return;
            check(read, "Cannot read media data");
            if (m_packet->stream_index == m_source.stream->index)
                sendPacket(m_source.decoder.get(), m_packet.get());
            av_packet_unref(m_packet.get());
            receiveFrames();
        }
    }

    // A damaged frame is dropped, as players do; the rest of the file still counts.
    void receiveFrames()
    {
        media::receiveFrames(m_source.decoder.get(), m_frame.get(), [this](const AVFrame *frame) {
            if (!m_done)
                takeFrame(frame);
        });
    }

    // Converts the part of the frame that lies inside the span.
    void takeFrame(const AVFrame *frame)
    {
        const int rate = frame->sample_rate > 0 ? frame->sample_rate : m_source.decoder->sample_rate;
        if (rate <= 0 || frame->nb_samples <= 0)
            return;
        if (m_placeFromTimestamp && !placeAfterSeek(frame, rate)) {
            m_landedLate = true;
            m_done = true;
            return;
        }
        const qint64 first = m_position;
        const qint64 last = first + frame->nb_samples;
        m_position = last;
        const qint64 startSample = qint64(std::llround(m_span.start * rate));
        const qint64 endSample = m_span.end < 0 ? std::numeric_limits<qint64>::max()
                                                : qint64(std::llround(std::max(m_span.end, m_span.start) * rate));
        if (last <= startSample)
            return;
        if (first >= endSample) {
            m_done = true;
            return;
        }
        const qint64 skip = std::max<qint64>(0, startSample - first);
        const qint64 take = std::min(last, endSample) - (first + skip);
        if (last >= endSample)
            m_done = true;
        if (take > 0)
            m_out.convert(frame, rate, skip, take);
    }

    // After a seek only the first frame's time stamp says where the decode stands. False when it has
    // none or lies past the start.
    bool placeAfterSeek(const AVFrame *frame, int rate)
    {
        m_placeFromTimestamp = false;
        if (frame->best_effort_timestamp == AV_NOPTS_VALUE)
            return false;
        m_position =
            av_rescale_q(frame->best_effort_timestamp - startTime(), m_source.stream->time_base, AVRational{1, rate});
        return m_position <= qint64(std::llround(m_span.start * rate));
    }

    Source &m_source;
    const MediaTools::Piece m_span;
    Resampler m_out;
    const std::atomic_bool *m_cancel;
    FramePtr m_frame = makeFrame();
    PacketPtr m_packet = makePacket();
    qint64 m_position = 0;
    bool m_placeFromTimestamp = false;
    bool m_done = false;
    bool m_landedLate = false;
};

// Decodes the piece's span of the opened source into the output; when a seek towards the span's start
// overshot, decodes it again from the file's beginning.
void decodePiece(Source &source, const MediaTools::Piece &piece, const Output &output, const std::atomic_bool *cancel)
{
    if (RangeDecoder(source, piece, output, cancel).run(true))
        return;
    Source again = openSource(MediaTools::Piece{piece.path, piece.start, piece.end});
    RangeDecoder(again, piece, output, cancel).run(false);
}

// Copies AAC packets of [start, end) from an MP4-family file without decoding them. The packet before
// the cut goes along as pre-roll, marked by a negative time stamp: the muxer writes an edit list that
// hides it, and decoders get the overlap they need for the first audible frame. Returns nothing (and
// writes nothing) when the file is not AAC in MP4 or the cut does not fall on its frame boundaries.
std::optional<MediaTools::ExportResult> tryStreamCopy(const MediaTools::Piece &piece, const QString &output,
                                                      const std::atomic_bool *cancel)
{
    const PieceInput opened(piece);
    AVFormatContext *input = opened.get();
    AVStream *in = audioStream(input);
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
        if (seekFrame(input, in->index, startTs - margin, AVSEEK_FLAG_BACKWARD) < 0)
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
        const int read = readPacket(input, packet.get());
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
        Source source = openSource(piece);
        if (!encoder) {
            const AVCodecParameters *par = source.stream->codecpar;
            const int rate = isAacSampleRate(par->sample_rate) ? par->sample_rate : 48000;
            const int channels = std::clamp(par->ch_layout.nb_channels, 1, 2);
            out.emplace(output, "ipod");
            encoder.emplace(*out, AV_CODEC_ID_AAC, rate, channels, kBitRatePerChannel * channels);
            out->writeHeader();
        }
        AudioEncoder &enc = *encoder;
        const Output into{enc.sampleRate(), enc.channels(),
                          [&enc](const float *const *planes, int count) { enc.push(planes, count); }};
        decodePiece(source, piece, into, cancel);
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

namespace {

// What the input holds. `readOn` is set when the input was read past its header to find the length.
MediaInfo probeInput(AVFormatContext *input, bool *readOn)
{
    MediaInfo info;
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        const AVStream *stream = input->streams[i];
        if (stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && !(stream->disposition & AV_DISPOSITION_ATTACHED_PIC))
            info.hasVideo = true;
    }
    if (av_find_best_stream(input, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) < 0) {
        // Without sound the file's length is the container's (a video's, say).
        info.duration = containerSeconds(input);
        checkPlausibleDuration(info.duration);
        return info;
    }
    const AVStream *stream = audioStream(input);
    info.hasAudio = true;
    info.audioCodec = QString::fromUtf8(avcodec_get_name(stream->codecpar->codec_id));
    info.sampleRate = stream->codecpar->sample_rate;
    info.channels = stream->codecpar->ch_layout.nb_channels;
    info.duration = audioSeconds(input, stream);
    if (lengthIsEstimated(input)) {
        *readOn = true;
        if (const std::optional<double> seconds = decodedSeconds(input, stream))
            info.duration = *seconds;
        checkPlausibleDuration(info.duration);
    }
    return info;
}

}  // namespace

MediaInfo MediaTools::probe(const QString &path)
{
    const InputPtr input = openInput(path);
    bool readOn = false;
    return probeInput(input.get(), &readOn);
}

std::shared_ptr<MediaInput> MediaTools::open(const QString &path)
{
    auto input = std::make_shared<MediaInput>();
    input->path = path;
    input->format = openInput(path);
    return input;
}

MediaInfo MediaTools::probe(MediaInput &input)
{
    const std::lock_guard lock(input.mutex);
    bool readOn = false;
    MediaInfo info = probeInput(input.format.get(), &readOn);
    if (readOn)
        input.used = true;  // the next read from the start opens the file afresh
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
    Source source = openSource(Piece{path, 0, -1});
    const int rate = source.decoder->sample_rate > 0 ? source.decoder->sample_rate : 48000;
    const qint64 window = std::max<qint64>(1, qint64(std::llround(windowSeconds * rate)));
    std::vector<double> levels;
    double sum = 0;
    qint64 filled = 0;
    const auto sink = [&](const float *const *planes, int count) {
        for (int i = 0; i < count; ++i) {
            sum += double(planes[0][i]) * planes[0][i];
            if (++filled == window) {
                levels.push_back(std::sqrt(sum / double(filled)));
                sum = 0;
                filled = 0;
            }
        }
    };
    decodePiece(source, Piece{path, 0, -1}, Output{rate, 1, sink}, nullptr);
    if (filled > 0)
        levels.push_back(std::sqrt(sum / double(filled)));
    return levels;
}

}  // namespace pvx
