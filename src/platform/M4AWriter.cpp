/*
 * Turns raw PCM buffers into an AAC recording, through a chain of resampler, encoder and output
 * file. begin() fixes the input format and builds the chain, write() may then be called
 * repeatedly, and finish() drains the chain and completes the file; write() and finish() outside
 * that span end in fail(). State holds the chain and one frame reused by the writes.
 */
#include "platform/M4AWriter.h"

#include "platform/MediaInternals.h"

namespace pvx {

using namespace media;

namespace {

AVSampleFormat avFormatOf(PcmFormat::Sample sample)
{
    switch (sample) {
    case PcmFormat::Sample::uint8:
        return AV_SAMPLE_FMT_U8;
    case PcmFormat::Sample::int16:
        return AV_SAMPLE_FMT_S16;
    case PcmFormat::Sample::int32:
        return AV_SAMPLE_FMT_S32;
    case PcmFormat::Sample::float32:
        return AV_SAMPLE_FMT_FLT;
    case PcmFormat::Sample::unknown:
        break;
    }
    return AV_SAMPLE_FMT_NONE;
}

}  // namespace

struct M4AWriter::State
{
    // Fragmented, so a recording cut short by a kill keeps what was captured up to about a
    // second before it.
    explicit State(const QString &path)
        : out(path, "ipod", OutputFile::Placement::exclusive, OutputFile::Layout::fragmented)
    {}

    // Members are destroyed in reverse order: the resampler, whose callback holds a bare pointer
    // to the encoder, goes before the encoder, and the encoder before the file it was built on.
    OutputFile out;
    std::unique_ptr<AudioEncoder> encoder;
    std::unique_ptr<Resampler> resampler;
    PcmFormat input;
    FramePtr frame;
    bool finished = false;
};

M4AWriter::M4AWriter(const QString &path) : d(std::make_unique<State>(path)) {}

M4AWriter::~M4AWriter() = default;

void M4AWriter::begin(const PcmFormat &input)
{
    if (!input.isUsable())
        fail("Cannot record in the device's format", AVERROR(EINVAL));
    if (d->encoder)
        fail("The recording has already begun", AVERROR(EINVAL));
    d->input = input;
    d->encoder = std::make_unique<AudioEncoder>(d->out, AV_CODEC_ID_AAC, sampleRate, channels, bitRate);
    d->resampler = std::make_unique<Resampler>(
        sampleRate, channels, [encoder = d->encoder.get()](const float *const *planes, int count) {
            encoder->push(planes, count);
        });
    d->frame = makeFrame();
    d->frame->format = avFormatOf(input.sample);
    d->frame->sample_rate = input.sampleRate;
    av_channel_layout_default(&d->frame->ch_layout, input.channels);
    d->out.writeHeader();
}

void M4AWriter::write(const QByteArray &pcm)
{
    if (!d->encoder || d->finished)
        fail("The recording is not open", AVERROR(EINVAL));
    // Counts whole frames: at 4 bytes a frame, 4098 bytes give 1024 frames, and the last 2 bytes
    // are not kept for the next call.
    const qint64 frames = pcm.size() / d->input.bytesPerFrame();
    if (frames == 0)
        return;
    // The frame only points at the buffer; the resampler copies what it converts.
    AVFrame *frame = d->frame.get();
    frame->nb_samples = int(frames);
    frame->data[0] = reinterpret_cast<uint8_t *>(const_cast<char *>(pcm.constData()));
    frame->extended_data = frame->data;
    d->resampler->convert(frame, d->input.sampleRate, 0, frames);
    frame->data[0] = nullptr;
}

void M4AWriter::finish()
{
    if (!d->encoder || d->finished)
        fail("The recording is not open", AVERROR(EINVAL));
    d->finished = true;
    // The order follows the data: the resampler's remaining samples go into the encoder, whose
    // last output has to reach the file before it is completed.
    d->resampler->flush();
    d->encoder->flush();
    d->out.finish();
}

qint64 M4AWriter::framesWritten() const
{
    return d->encoder ? d->encoder->samplesWritten() : 0;
}

}  // namespace pvx
