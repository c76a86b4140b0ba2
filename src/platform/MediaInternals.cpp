/*
 * Wraps FFmpeg for reading, converting, encoding and writing audio; check() and fail() turn
 * library error codes into MediaError exceptions. openInput() ties a byte budget to the input, and
 * readPacket() and seekFrame() renew it for their own call. Packets then go through sendPacket()
 * and receiveFrames() to a callback. Resampler turns decoded frames into planar float for a sink,
 * and AudioEncoder cuts such samples into codec frames and writes the packets to an OutputFile.
 * Constructing the encoder adds its stream, so that comes before writeHeader(), pushes follow it,
 * and flush() precedes finish(), which closes and renames the temporary.
 */
#include "platform/MediaInternals.h"

#include "common/PartFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <limits>
#include <unistd.h>

namespace pvx::media {

QString errorText(int code)
{
    // The result of av_strerror can be ignored: for a code it does not know it still writes a
    // generic text.
    char buffer[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buffer, sizeof buffer);
    return QString::fromUtf8(buffer);
}

// Zero and positive codes pass through unchanged, so a call that returns a count can be wrapped
// directly, as Resampler::run() does with swr_convert.
int check(int code, const char *what)
{
    if (code < 0)
        fail(what, code);
    return code;
}

void fail(const char *what, int code)
{
    throw MediaError(MediaError::Kind::failed, code,
                     QStringLiteral("%1: %2").arg(QString::fromUtf8(what), errorText(code)));
}

// The frame comes without sample buffers: a decoder attaches its own, while AudioEncoder sets
// count, format and layout and then allocates them.
FramePtr makeFrame()
{
    FramePtr frame(av_frame_alloc());
    if (!frame)
        fail("Cannot allocate a frame", AVERROR(ENOMEM));
    return frame;
}

PacketPtr makePacket()
{
    PacketPtr packet(av_packet_alloc());
    if (!packet)
        fail("Cannot allocate a packet", AVERROR(ENOMEM));
    return packet;
}

namespace {

// How much of a file the reading may consume before the interrupt callback stops it: the stream
// analysis sets it, and so does each packet read and seek (readPacket, seekFrame); between them
// nothing is read.
struct ReadBudget
{
    // Gives the callback access to the I/O byte counter; the budget does not own the context.
    AVFormatContext *ctx = nullptr;
    // An absolute position on the bytes_read counter, not a remaining amount. The maximum value
    // means unlimited, which is how the header is read in openInput().
    qint64 limit = std::numeric_limits<qint64>::max();
    // Stays set once the limit is passed, so later polls within the same library call keep
    // stopping it until the budget is renewed.
    bool spent = false;
};

// FFmpeg polls this during I/O, and a nonzero result aborts the operation. pb is still null while
// the file is being opened, hence the checks before the counter is read.
int stopWhenSpent(void *opaque)
{
    auto *budget = static_cast<ReadBudget *>(opaque);
    if (budget->ctx && budget->ctx->pb && budget->ctx->pb->bytes_read > budget->limit)
        budget->spent = true;
    return budget->spent ? 1 : 0;
}

// Runs one library call that reads with at most MediaTools::garbageRunLimit bytes more; true in
// `spent` when the call was stopped for it. The input's I/O then stands as after a failed read,
// which a later seek or read must not take for a broken file: its error is cleared.
template<class Call>
int withinGarbageRun(AVFormatContext *input, bool &spent, Call call)
{
    // An input without a budget, or without an I/O context to count bytes on, runs the call
    // unlimited and leaves the caller's spent flag as it was.
    auto *budget = static_cast<ReadBudget *>(input->opaque);
    if (!budget || !input->pb)
        return call();
    budget->spent = false;
    budget->limit = input->pb->bytes_read + MediaTools::garbageRunLimit;
    const int result = call();
    // Copied out before the reset below, which readies the budget for the next call.
    spent = budget->spent;
    budget->spent = false;
    budget->limit = std::numeric_limits<qint64>::max();
    // Only the error left by the interruption is cleared; a genuine I/O error stays on the context
    // for later calls to see.
    if (spent && input->pb->error == AVERROR_EXIT)
        input->pb->error = 0;
    return result;
}

}  // namespace

int readPacket(AVFormatContext *input, AVPacket *packet)
{
    bool spent = false;
    const int read = withinGarbageRun(input, spent, [&] { return av_read_frame(input, packet); });
    // The flag outranks the library's result, so callers need just their normal end-of-file
    // handling for a long unreadable run.
    return spent ? AVERROR_EOF : read;
}

// Unlike readPacket(), a spent budget is reported here as AVERROR_EXIT, so that a stopped seek is
// not mistaken for reaching the end.
int seekFrame(AVFormatContext *input, int streamIndex, qint64 timestamp, int flags)
{
    bool spent = false;
    const int sought = withinGarbageRun(input, spent, [&] { return av_seek_frame(input, streamIndex, timestamp, flags); });
    return spent ? AVERROR_EXIT : sought;
}

void InputDeleter::operator()(AVFormatContext *ctx) const
{
    // The input's I/O keeps a copy of the interrupt callback, so its budget lives as long as the input.
    auto *budget = static_cast<ReadBudget *>(ctx->opaque);
    // Closing frees the context, so the budget pointer is fetched from it beforehand; the budget
    // is deleted afterwards because closing may still reach the callback.
    avformat_close_input(&ctx);
    delete budget;
}

InputPtr openInput(const QString &path)
{
    MediaTools::quietLibraryLogging();
    // The unique_ptr keeps ownership while opening can throw. It is released only after the
    // InputPtr holds the context, whose deleter then frees the budget through opaque.
    auto budget = std::make_unique<ReadBudget>();
    AVFormatContext *raw = avformat_alloc_context();
    if (!raw)
        fail("Cannot open media file", AVERROR(ENOMEM));
    raw->interrupt_callback = AVIOInterruptCB{stopWhenSpent, budget.get()};
    budget->ctx = raw;
    const QByteArray name = QFile::encodeName(path);
    // On failure the library frees the context itself and leaves raw null.
    check(avformat_open_input(&raw, name.constData(), nullptr, nullptr), "Cannot open media file");
    raw->opaque = budget.get();
    InputPtr input(raw);
    ReadBudget &reading = *budget.release();

    // The allowance starts from what opening has already read, so a large header does not use up
    // the analysis budget.
    reading.limit = input->pb ? input->pb->bytes_read + MediaTools::probeReadLimit : reading.limit;
    const int found = avformat_find_stream_info(input.get(), nullptr);
    // Tested before the result code, because a stopped analysis need not return an error; the flag
    // alone tells that the limit was hit.
    if (reading.spent)
        throw MediaError(MediaError::Kind::failed, AVERROR_INVALIDDATA,
                         QStringLiteral("Cannot read media streams: nothing readable within %1 MB")
                             .arg(MediaTools::probeReadLimit / (1024 * 1024)));
    check(found, "Cannot read media streams");
    // Lifts the analysis limit; from here readPacket() and seekFrame() set their own around each
    // call.
    reading.limit = std::numeric_limits<qint64>::max();
    return input;
}

void sendPacket(AVCodecContext *decoder, const AVPacket *packet)
{
    // EAGAIN means the decoder has output waiting and did not take the packet. It is not raised as
    // an error, so receiveFrames() belongs between two sends. A null packet starts the drain.
    const int sent = avcodec_send_packet(decoder, packet);
    if (sent < 0 && sent != AVERROR_INVALIDDATA && sent != AVERROR(EAGAIN))
        check(sent, "Cannot decode audio");
}

void receiveFrames(AVCodecContext *decoder, AVFrame *frame, const std::function<void(const AVFrame *)> &take)
{
    int damaged = 0;
    for (;;) {
        const int got = avcodec_receive_frame(decoder, frame);
        if (got == AVERROR(EAGAIN) || got == AVERROR_EOF)
            return;
        if (got == AVERROR_INVALIDDATA) {
            // The 16th damaged result in a row ends the round. After 15 of them, one good frame
            // sets the count back to 0 and another 16 are needed.
            if (++damaged >= maxDamagedFramesInARow)
                return;
            continue;
        }
        check(got, "Cannot decode audio");
        damaged = 0;
        take(frame);
        // The callback has only borrowed the frame: whatever it wants to keep must be copied or
        // referenced before it returns.
        av_frame_unref(frame);
    }
}

// A channel count of 0 passes as well as a rate of 0, while a negative count is refused.
void checkPlausibleAudio(int sampleRate, int channels)
{
    if (sampleRate != 0 && (sampleRate < MediaTools::minSampleRate || sampleRate > MediaTools::maxSampleRate))
        throw MediaError(MediaError::Kind::failed, AVERROR_INVALIDDATA,
                         QStringLiteral("Implausible sample rate: %1 Hz").arg(sampleRate));
    if (channels < 0 || channels > MediaTools::maxChannels)
        throw MediaError(MediaError::Kind::failed, AVERROR_INVALIDDATA,
                         QStringLiteral("Implausible channel count: %1").arg(channels));
}

// ---------------------------------------------------------------------------------------------------

OutputFile::OutputFile(const QString &finalPath, const char *formatName, Placement placement, Layout layout)
    : m_finalPath(finalPath), m_placement(placement), m_layout(layout)
{
    MediaTools::quietLibraryLogging();
    const QFileInfo info(finalPath);
    // exists() follows links and reports false for a dangling one, so isSymLink() is needed to
    // treat that name as taken too.
    if (placement == Placement::exclusive && (info.exists() || info.isSymLink()))
        fail("Cannot create output file", AVERROR(EEXIST));
    PartFiles::removeLeftovers(info.absolutePath());
    // Next to the final file, so the rename at the end is atomic. In a folder that only its owner
    // may enter (recordings, work folders) the file is the owner's alone as well.
    QString createError;
    // A folder with mode 0700 has no group or other bits, so the file is created with 0600; with
    // 0755 the mask leaves 055 and 0666 is requested. A failed stat also counts as not private.
    struct stat folder = {};
    const bool privateFolder = ::stat(QFile::encodeName(info.absolutePath()).constData(), &folder) == 0
        && (folder.st_mode & 077) == 0;
    const PartFiles::Created created =
        PartFiles::create(info.absoluteFilePath(), privateFolder ? 0600 : 0666, &createError);
    if (created.fd < 0)
        throw MediaError(MediaError::Kind::failed, AVERROR(created.error ? created.error : EACCES),
                         QStringLiteral("Cannot create output file: %1").arg(createError));
    m_tempPath = created.path;
    m_lock = created.fd;
    const QByteArray temp = QFile::encodeName(m_tempPath);
    const int allocated = avformat_alloc_output_context2(&m_ctx, nullptr, formatName, temp.constData());
    if (allocated < 0) {
        // The destructor does not run when a constructor throws, so the temporary, its lock and
        // the context have to be given up here, before fail().
        release();
        fail("Cannot create output", allocated);
    }
    if (layout == Layout::fragmented) {
        // Each packet reaches the file as soon as the muxer has written it out.
        m_ctx->flush_packets = 1;
    }
    const int opened = avio_open(&m_ctx->pb, temp.constData(), AVIO_FLAG_WRITE);
    if (opened < 0) {
        release();
        fail("Cannot create output file", opened);
    }
}

OutputFile::~OutputFile()
{
    release();
}

// Serves both the failure paths of the constructor and the destructor, so it copes with a
// half-built object: each resource is tested before it is freed.
void OutputFile::release()
{
    if (m_ctx) {
        // avformat_free_context does not close the I/O context, so that is done first, while the
        // pointer to it still exists.
        if (m_ctx->pb)
            avio_closep(&m_ctx->pb);
        avformat_free_context(m_ctx);
        m_ctx = nullptr;
    }
    // The unfinished temporary is removed before its descriptor is closed, so it stays locked
    // until its name is gone.
    if (!m_finished && !m_tempPath.isEmpty())
        QFile::remove(m_tempPath);
    if (m_lock >= 0) {
        ::close(m_lock);
        m_lock = -1;
    }
}

// Some containers keep the codec setup data in their header instead of in the packets; the encoder
// has to know this before it is opened.
bool OutputFile::needsGlobalHeader() const
{
    return (m_ctx->oformat->flags & AVFMT_GLOBALHEADER) != 0;
}

AVStream *OutputFile::addStream()
{
    AVStream *stream = avformat_new_stream(m_ctx, nullptr);
    if (!stream)
        fail("Cannot add an output stream", AVERROR(ENOMEM));
    return stream;
}

void OutputFile::writeHeader()
{
    AVDictionary *options = nullptr;
    if (m_layout == Layout::fragmented) {
        // An empty index first, then fragments of about a second each with their own index.
        av_dict_set(&options, "movflags", "empty_moov+default_base_moof", 0);
        // The value is in microseconds.
        av_dict_set(&options, "frag_duration", "1000000", 0);
    }
    const int written = avformat_write_header(m_ctx, &options);
    // Freed before the check, which may throw. The dictionary can still hold entries the muxer did
    // not recognise.
    av_dict_free(&options);
    check(written, "Cannot write the file header");
}

// The packet must already carry its stream index and timestamps in the stream's time base. It
// comes back blank even on failure, which lets AudioEncoder reuse a single packet.
void OutputFile::write(AVPacket *packet)
{
    check(av_interleaved_write_frame(m_ctx, packet), "Cannot write audio data");
}

// Needs a written header and flushed encoders. If any step throws, m_finished stays false and the
// destructor removes the temporary.
void OutputFile::finish()
{
    check(av_write_trailer(m_ctx), "Cannot finish the file");
    // Closing writes out buffered data, so a late write error can first show here; checking it
    // keeps an incomplete file from being moved to the final name.
    check(avio_closep(&m_ctx->pb), "Cannot close the output file");
    const QByteArray temp = QFile::encodeName(m_tempPath);
    const QByteArray final = QFile::encodeName(m_finalPath);
    // With RENAME_NOREPLACE the kernel refuses an existing target in the same step as the move,
    // which covers a file that appeared after the constructor's check. Without the flag the rename
    // replaces the target.
    const unsigned flags = m_placement == Placement::exclusive ? RENAME_NOREPLACE : 0;
    if (::renameat2(AT_FDCWD, temp.constData(), AT_FDCWD, final.constData(), flags) != 0)
        fail("Cannot move the finished file into place", AVERROR(errno));
    // Set as soon as the rename has succeeded, since release() must not touch the temporary name
    // after that.
    m_finished = true;
    avformat_free_context(m_ctx);
    m_ctx = nullptr;
    if (m_lock >= 0) {
        ::close(m_lock);
        m_lock = -1;
    }
}

// ---------------------------------------------------------------------------------------------------

AudioEncoder::AudioEncoder(OutputFile &out, AVCodecID codecId, int sampleRate, int channels, qint64 bitRate)
    : m_out(out)
{
    // The native AAC encoder and LAME for MP3; whatever else the build offers for other codecs.
    const AVCodec *codec = nullptr;
    if (codecId == AV_CODEC_ID_AAC)
        codec = avcodec_find_encoder_by_name("aac");
    else if (codecId == AV_CODEC_ID_MP3)
        codec = avcodec_find_encoder_by_name("libmp3lame");
    // Reached for other codecs, and also when the build lacks the encoder asked for by name.
    if (!codec)
        codec = avcodec_find_encoder(codecId);
    if (!codec)
        fail("No audio encoder available", AVERROR_ENCODER_NOT_FOUND);

    m_ctx.reset(avcodec_alloc_context3(codec));
    if (!m_ctx)
        fail("Cannot allocate the encoder", AVERROR(ENOMEM));
    m_ctx->sample_fmt = AV_SAMPLE_FMT_FLTP;
    m_ctx->sample_rate = sampleRate;
    av_channel_layout_default(&m_ctx->ch_layout, channels);
    m_ctx->bit_rate = bitRate;
    // One tick per sample, so timestamps in encodeFromFifo() are plain sample counts.
    m_ctx->time_base = AVRational{1, sampleRate};
    // Has to be set before avcodec_open2, where the encoder decides whether to put its setup data
    // into extradata.
    if (out.needsGlobalHeader())
        m_ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    check(avcodec_open2(m_ctx.get(), codec, nullptr), "Cannot open the audio encoder");

    m_stream = out.addStream();
    // Copied after opening, because the encoder fills in extradata and frame size only then.
    check(avcodec_parameters_from_context(m_stream->codecpar, m_ctx.get()), "Cannot set up the audio stream");
    m_stream->time_base = m_ctx->time_base;

    // An encoder that accepts any number of samples reports a frame size of 0; 1024 is then used
    // as the chunk size.
    m_frameSize = m_ctx->frame_size > 0 ? m_ctx->frame_size : 1024;
    const int frameSize = m_frameSize;
    m_fifo.reset(av_audio_fifo_alloc(AV_SAMPLE_FMT_FLTP, channels, frameSize * 4));
    if (!m_fifo)
        fail("Cannot allocate the sample queue", AVERROR(ENOMEM));
    m_frame = makeFrame();
    m_frame->nb_samples = frameSize;
    m_frame->format = AV_SAMPLE_FMT_FLTP;
    m_frame->sample_rate = sampleRate;
    check(av_channel_layout_copy(&m_frame->ch_layout, &m_ctx->ch_layout), "Cannot set up the frame");
    // The buffer is sized from the sample count, format and layout set above, so those have to
    // come first.
    check(av_frame_get_buffer(m_frame.get(), 0), "Cannot allocate the frame buffer");
    m_packet = makePacket();
}

// Whatever does not fill a frame waits in the FIFO for the next push or flush(). With a frame size
// of 1024 and 300 samples queued, a push of 2500 goes in as 1024, 1024 and 452; two frames are
// encoded and 752 samples remain.
void AudioEncoder::push(const float *const *planes, int count)
{
    // A frame's worth at a time, each encoded before the next is queued.
    std::vector<const float *> at(planes, planes + channels());
    while (count > 0) {
        const int n = std::min(count, m_frameSize);
        // The FIFO only reads from the planes; its signature just lacks the const.
        void **data = reinterpret_cast<void **>(const_cast<float **>(at.data()));
        if (av_audio_fifo_write(m_fifo.get(), data, n) < n)
            fail("Cannot queue samples", AVERROR(ENOMEM));
        m_samplesIn += n;
        count -= n;
        // Moves the local copies of the plane pointers, so the caller's array is left alone.
        for (const float *&plane : at)
            plane += n;
        while (av_audio_fifo_size(m_fifo.get()) >= m_frameSize)
            encodeFromFifo(m_frameSize);
    }
}

void AudioEncoder::encodeFromFifo(int count)
{
    // Restored to the full size first: if the encoder still references the buffer,
    // av_frame_make_writable allocates a new one for nb_samples, and a smaller count would make it
    // too short.
    m_frame->nb_samples = m_frameSize;
    check(av_frame_make_writable(m_frame.get()), "Cannot prepare a frame");
    const int got = av_audio_fifo_read(m_fifo.get(), reinterpret_cast<void **>(m_frame->data), count);
    if (got < count)
        fail("Cannot read queued samples", AVERROR_BUG);
    m_frame->nb_samples = count;
    // The timestamp is the number of samples encoded before this frame: 0, 1024, 2048 and so on
    // for frames of 1024.
    m_frame->pts = m_nextPts;
    m_nextPts += count;
    send(m_frame.get());
}

// Called once, after the last push: the drain it starts leaves the encoder unable to take more
// frames.
void AudioEncoder::flush()
{
    const int frameSize = m_frameSize;
    int left = av_audio_fifo_size(m_fifo.get());
    const bool smallLast = (m_ctx->codec->capabilities & AV_CODEC_CAP_SMALL_LAST_FRAME) != 0
        || (m_ctx->codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE) != 0;
    if (left > 0 && !smallLast) {
        // Encoders that need whole frames get the last one padded with silence.
        std::vector<float> zeros(size_t(frameSize - left), 0.0f);
        // All channels point at the same block of zeros, as the FIFO only reads it. With 300
        // samples left of 1024, 724 zeros are added; samplesWritten() does not count them.
        std::vector<float *> planes(size_t(channels()), zeros.data());
        av_audio_fifo_write(m_fifo.get(), reinterpret_cast<void **>(planes.data()), int(zeros.size()));
        left = frameSize;
    }
    while (left > 0) {
        const int n = std::min(left, frameSize);
        encodeFromFifo(n);
        left -= n;
    }
    // A null frame tells the encoder that the input has ended, so send() then collects the packets
    // it was holding back.
    send(nullptr);
}

// Collecting packets until EAGAIN leaves the encoder ready for the next frame. One frame may yield
// no packet or several.
void AudioEncoder::send(AVFrame *frame)
{
    check(avcodec_send_frame(m_ctx.get(), frame), "Cannot encode audio");
    for (;;) {
        const int got = avcodec_receive_packet(m_ctx.get(), m_packet.get());
        if (got == AVERROR(EAGAIN) || got == AVERROR_EOF)
            return;
        check(got, "Cannot encode audio");
        m_packet->stream_index = m_stream->index;
        // The muxer may replace the stream's time base when the header is written, so timestamps
        // are converted from the encoder's. This is why writeHeader() must come before the first
        // push.
        av_packet_rescale_ts(m_packet.get(), m_ctx->time_base, m_stream->time_base);
        m_out.write(m_packet.get());
    }
}

// ---------------------------------------------------------------------------------------------------

Resampler::Resampler(int outRate, int outChannels, Sink sink)
    : m_outRate(outRate), m_outChannels(outChannels), m_sink(std::move(sink)), m_planes(size_t(outChannels)),
      m_pointers(size_t(outChannels))
{
    av_channel_layout_default(&m_outLayout, outChannels);
}

Resampler::~Resampler()
{
    // A layout in custom order carries an allocated channel map.
    av_channel_layout_uninit(&m_inLayout);
    av_channel_layout_uninit(&m_outLayout);
}

void Resampler::setUpFor(const AVFrame *frame, int rate)
{
    // Keeping the converter while the input format is unchanged preserves its filter history, so
    // consecutive frames join without a break.
    if (m_swr && rate == m_inRate && frame->format == m_inFormat
        && av_channel_layout_compare(&frame->ch_layout, &m_inLayout) == 0)
        return;
    checkPlausibleAudio(rate, frame->ch_layout.nb_channels);
    if (m_swr)
        flush();  // what the old converter still holds belongs before the new input
    m_swr.reset();
    av_channel_layout_uninit(&m_inLayout);
    check(av_channel_layout_copy(&m_inLayout, &frame->ch_layout), "Cannot set up the resampler");
    SwrContext *raw = nullptr;
    check(swr_alloc_set_opts2(&raw, &m_outLayout, AV_SAMPLE_FMT_FLTP, m_outRate, &m_inLayout,
                              AVSampleFormat(frame->format), rate, 0, nullptr),
          "Cannot set up the resampler");
    m_swr.reset(raw);
    check(swr_init(m_swr.get()), "Cannot start the resampler");
    m_inRate = rate;
    m_inFormat = frame->format;
}

// The range from skip to skip + count must lie within the frame; it is not clamped here.
void Resampler::convert(const AVFrame *frame, int rate, qint64 skip, qint64 count)
{
    setUpFor(frame, rate);
    const auto format = AVSampleFormat(frame->format);
    const int channels = frame->ch_layout.nb_channels;
    const bool planar = av_sample_fmt_is_planar(format) != 0;
    // Bytes from one sample to the next within a plane: 4 for interleaved 16-bit stereo (2 bytes
    // times 2 channels), and 4 for planar float whatever the channel count.
    const qint64 stride = qint64(av_get_bytes_per_sample(format)) * (planar ? 1 : channels);
    // Input slices whose output fits one piece: at most kPieceSamples, however far apart the rates.
    const qint64 slice = std::max<qint64>(1, qint64(kPieceSamples) * rate / m_outRate);
    m_in.assign(size_t(planar ? channels : 1), nullptr);
    // From 48000 Hz to 44100 Hz a slice is 8192 * 48000 / 44100 = 8916 input samples, so 20000
    // samples run as 8916, 8916 and 2168.
    for (qint64 done = 0; done < count;) {
        const qint64 n = std::min(slice, count - done);
        // extended_data rather than data, because data has room for only 8 plane pointers and
        // planar audio may have more channels.
        for (size_t c = 0; c < m_in.size(); ++c)
            m_in[c] = frame->extended_data[c] + (skip + done) * stride;
        run(m_in.data(), int(n));
        done += n;
    }
}

void Resampler::flush()
{
    if (!m_swr)
        return;
    // Flushing may return more than one piece holds; it is called until the converter is empty.
    while (run(nullptr, 0) > 0) {}
}

int Resampler::run(const uint8_t **in, int count)
{
    // swr_get_out_samples gives an upper bound that includes samples still buffered in the
    // converter; 16 more are added as a margin.
    const int capacity = swr_get_out_samples(m_swr.get(), count) + 16;
    if (capacity <= 0)
        return 0;
    for (size_t c = 0; c < m_planes.size(); ++c) {
        // The buffers only grow and are reused by later calls. Resizing may move them, so the
        // pointers are taken anew each time.
        if (m_planes[c].size() < size_t(capacity))
            m_planes[c].resize(size_t(capacity));
        m_pointers[c] = m_planes[c].data();
    }
    const int got =
        check(swr_convert(m_swr.get(), reinterpret_cast<uint8_t **>(m_pointers.data()), capacity, in, count),
              "Cannot convert samples");
    // The sink sees just non-empty output, and the planes are valid only during the call because
    // the next run overwrites them.
    if (got > 0)
        m_sink(m_pointers.data(), got);
    // flush() relies on this count: zero tells it that the converter is empty.
    return got;
}

// Exact matches only: 44100 passes and 44000 does not, so audio at an unlisted rate has to be
// resampled to a listed one first.
bool isAacSampleRate(int rate)
{
    static constexpr int rates[] = {96000, 88200, 64000, 48000, 44100, 32000, 24000,
                                    22050, 16000, 12000, 11025, 8000,  7350};
    return std::find(std::begin(rates), std::end(rates), rate) != std::end(rates);
}

}  // namespace pvx::media
