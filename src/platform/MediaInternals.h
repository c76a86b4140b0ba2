#pragma once

// Internal plumbing of MediaTools and MediaSynth: owners for the FFmpeg objects, so every object is
// released on every path (errors are exceptions), and the encode-and-mux half of an export.

#include "platform/MediaTools.h"

#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// Every FFmpeg header the media code uses, here and before FFmpegLibraries.h, which turns the
// function names into the lazily loaded table's entries.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libavutil/mathematics.h>
#include <libavutil/opt.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

#include "platform/FFmpegLibraries.h"

namespace pvx::media {

struct InputDeleter
{
    void operator()(AVFormatContext *ctx) const;
};
struct CodecDeleter
{
    void operator()(AVCodecContext *ctx) const { avcodec_free_context(&ctx); }
};
struct FrameDeleter
{
    void operator()(AVFrame *frame) const { av_frame_free(&frame); }
};
struct PacketDeleter
{
    void operator()(AVPacket *packet) const { av_packet_free(&packet); }
};
struct SwrDeleter
{
    void operator()(SwrContext *swr) const { swr_free(&swr); }
};
struct FifoDeleter
{
    void operator()(AVAudioFifo *fifo) const { av_audio_fifo_free(fifo); }
};

using InputPtr = std::unique_ptr<AVFormatContext, InputDeleter>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecDeleter>;
using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;
using PacketPtr = std::unique_ptr<AVPacket, PacketDeleter>;
using SwrPtr = std::unique_ptr<SwrContext, SwrDeleter>;
using FifoPtr = std::unique_ptr<AVAudioFifo, FifoDeleter>;

// The library's text for an error code.
QString errorText(int code);
// Throws MediaError(failed) with "<what>: <library text>" when code < 0; returns code otherwise.
int check(int code, const char *what);
[[noreturn]] void fail(const char *what, int code = AVERROR_UNKNOWN);

FramePtr makeFrame();
PacketPtr makePacket();

// Opens a media file for reading and reads its stream information. The analysis reads a bounded
// amount of the file (MediaTools::probeReadLimit past the header): a file that shows no stream by then
// fails instead of being read to its end.
InputPtr openInput(const QString &path);

// av_read_frame within MediaTools::garbageRunLimit: a run of that many bytes that yields no packet
// ends the reading as the file's end does (AVERROR_EOF), and the input stays usable for seeks.
int readPacket(AVFormatContext *input, AVPacket *packet);
// av_seek_frame within the same limit; a seek that runs out of it fails.
int seekFrame(AVFormatContext *input, int streamIndex, qint64 timestamp, int flags);

// Hands a packet to the decoder. A packet that does not decode is dropped, as players do; any other
// refusal throws MediaError(failed).
void sendPacket(AVCodecContext *decoder, const AVPacket *packet);
// A decoder that reports damage this many times in a row without a frame in between has nothing more
// to give for the input it holds.
inline constexpr int maxDamagedFramesInARow = 16;
// Hands each frame the decoder has ready to take() (the frame is unreferenced after it) until the
// decoder wants more input or has ended. A damaged frame is dropped, as players do, and the next one
// asked for; after maxDamagedFramesInARow damaged ones in a row the round ends, so the caller goes on
// with its next packet (or ends its drain) and never waits on a decoder that makes no progress.
// Any other decoding error throws MediaError(failed).
void receiveFrames(AVCodecContext *decoder, AVFrame *frame, const std::function<void(const AVFrame *)> &take);

// Throws MediaError(failed) when the stream's sample rate or channel count lies outside the limits in
// MediaTools (0, unknown, passes). Used wherever audio is decoded or reported.
void checkPlausibleAudio(int sampleRate, int channels);

// A file being written: the muxer writes into a temporary beside the output (PartFiles: named,
// locked and cleaned up as every temporary of the application); finish() writes the trailer and
// renames it to the final name. Destroyed unfinished, it removes the temporary; what a killed process
// left in the folder is removed by the next output there.
class OutputFile
{
public:
    // whole: one index at the end (what players and editors expect of a finished file).
    // fragmented: the index comes with every fragment of about a second, written out at once, so
    // what was written before a kill still plays (a recording that grows while it is made).
    enum class Layout { whole, fragmented };

    // replace: the finished file takes the place of any file at the final name (exports that redo
    // their output). exclusive: an existing file at the final name is never replaced; opening fails
    // when one is there, and so does finish() when one appeared meanwhile (a recording must not wipe
    // another that took the same name).
    enum class Placement { replace, exclusive };

    OutputFile(const QString &finalPath, const char *formatName, Placement placement = Placement::replace,
               Layout layout = Layout::whole);
    // The temporary being written (empty once finished).
    const QString &temporaryPath() const { return m_tempPath; }
    ~OutputFile();
    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;

    AVFormatContext *context() const { return m_ctx; }
    bool needsGlobalHeader() const;
    AVStream *addStream();
    void writeHeader();
    // Takes the packet's data (the packet is left blank).
    void write(AVPacket *packet);
    void finish();

private:
    void release();

    QString m_finalPath;
    QString m_tempPath;
    int m_lock = -1;  // holds the temporary's lock while it is written
    Placement m_placement;
    Layout m_layout;
    AVFormatContext *m_ctx = nullptr;
    bool m_finished = false;
};

// An audio encoder writing into one stream of an OutputFile. Takes planar float samples at its own
// rate and channel count, in any amounts; a FIFO cuts them into the encoder's frame size. The FIFO
// never holds more than two frames: a large push is queued and encoded a frame at a time.
class AudioEncoder
{
public:
    AudioEncoder(OutputFile &out, AVCodecID codec, int sampleRate, int channels, qint64 bitRate);

    int sampleRate() const { return m_ctx->sample_rate; }
    int channels() const { return m_ctx->ch_layout.nb_channels; }
    qint64 samplesWritten() const { return m_samplesIn; }

    void push(const float *const *planes, int count);
    // Encodes what is left in the FIFO and drains the encoder.
    void flush();

private:
    void encodeFromFifo(int count);
    void send(AVFrame *frame);

    OutputFile &m_out;
    AVStream *m_stream = nullptr;
    CodecPtr m_ctx;
    FifoPtr m_fifo;
    FramePtr m_frame;
    PacketPtr m_packet;
    int m_frameSize = 1024;
    qint64 m_nextPts = 0;
    qint64 m_samplesIn = 0;
};

// Converts decoded frames of any rate, layout and sample format to planar float at one output rate
// and channel count, handing the result to a sink. Conversion runs in pieces of at most about
// kPieceSamples output samples, so memory stays the same whatever the rate ratio or frame size.
class Resampler
{
public:
    using Sink = std::function<void(const float *const *planes, int count)>;

    Resampler(int outRate, int outChannels, Sink sink);
    Resampler(const Resampler &) = delete;
    Resampler &operator=(const Resampler &) = delete;
    ~Resampler();

    // Converts count samples of the frame, from sample skip on. The frame's rate is rate (frames
    // may leave theirs unset; the caller passes the decoder's then).
    void convert(const AVFrame *frame, int rate, qint64 skip, qint64 count);
    // Hands on what the converter still holds (its filter's delay); call once at the end.
    void flush();

    static constexpr int kPieceSamples = 8192;

private:
    void setUpFor(const AVFrame *frame, int rate);
    // One swr_convert call with room for everything it can return; in null flushes.
    int run(const uint8_t **in, int count);

    int m_outRate;
    int m_outChannels;
    Sink m_sink;
    SwrPtr m_swr;
    AVChannelLayout m_outLayout = {};
    AVChannelLayout m_inLayout = {};
    int m_inRate = 0;
    int m_inFormat = -1;
    std::vector<std::vector<float>> m_planes;
    std::vector<float *> m_pointers;
    std::vector<const uint8_t *> m_in;
};

// Sample rates the AAC encoder accepts.
bool isAacSampleRate(int rate);

}  // namespace pvx::media

namespace pvx {

// A file opened by MediaTools::open. Whoever reads from it holds the mutex for as long as it reads.
struct MediaInput
{
    std::mutex mutex;
    QString path;
    media::InputPtr format;
    // A read has taken place since the file was opened, so it may no longer stand where a fresh
    // open leaves it.
    bool used = false;
};

}  // namespace pvx
