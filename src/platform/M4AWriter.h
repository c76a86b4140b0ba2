#pragma once

#include "platform/AudioCapture.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace pvx {

// Writes captured PCM into an M4A file as it comes: AAC at 192 kbit/s, 44.1 kHz mono, converted from
// whatever the device delivers. Buffers follow one another without gaps, whatever time passed between
// them. The file is built next to its final name (a temporary of PartFiles' naming) and moved there
// by finish(); an existing file at that name is never replaced. It is a fragmented MP4 written out
// about every second, so the temporary a killed process leaves plays up to about a second before
// the kill. Throws MediaError on failure. One thread at a time.
class M4AWriter
{
public:
    static constexpr int sampleRate = 44100;
    static constexpr int channels = 1;
    static constexpr qint64 bitRate = 192000;

    // Reserves the output: fails when a file is already there or the folder takes no file.
    explicit M4AWriter(const QString &path);
    ~M4AWriter();
    M4AWriter(const M4AWriter &) = delete;
    M4AWriter &operator=(const M4AWriter &) = delete;

    // Sets up the encoder for input in this format and writes the file header.
    void begin(const PcmFormat &input);
    // A whole number of frames in the input format; a trailing part of a frame is ignored.
    void write(const QByteArray &pcm);
    // Drains the encoder, writes the index and moves the file into place.
    void finish();

    // Frames of output (at 44.1 kHz) encoded so far.
    qint64 framesWritten() const;

private:
    struct State;
    std::unique_ptr<State> d;
};

}  // namespace pvx
