#pragma once

#include "common/DomainError.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace pvx {

class MediaInput;

// A failure of the media layer: domain "FFmpeg", the library's error code (or one of ours below) and
// a one-line text that names the step that failed.
class MediaError : public DomainError
{
public:
    enum class Kind { failed, noAudioTrack, noAudioData, cancelled };

    MediaError(Kind kind, int code, QString message);

    Kind kind() const { return m_kind; }

    static inline const QString domainName = QStringLiteral("FFmpeg");

private:
    Kind m_kind;
};

// What a media file holds, as far as its headers tell.
struct MediaInfo
{
    bool hasAudio = false;
    bool hasVideo = false;
    // Seconds of the best audio stream (the container's length when the stream gives none, or when
    // there is no audio); 0 when nothing is known.
    double duration = 0;
    QString audioCodec;  // "aac", "mp3", …
    int sampleRate = 0;
    int channels = 0;
};

// Audio work on the FFmpeg libraries, in process: probing, and M4A (AAC in an MP4 container) export of
// time ranges, whole files, joined parts and the sound of videos.
//
// Every function blocks until done and may run on any thread; several may run at the same time. An
// export writes a hidden file next to the output and renames it into place only when complete, so a
// failed or cancelled export leaves nothing behind (and an earlier file at the output stays until the
// new one replaces it).
class MediaTools
{
public:
    // One span of one file. end < 0 means to the end of the audio. When opened is set (from open() of
    // the same path), the span is read through it instead of opening the file again.
    struct Piece
    {
        QString path;
        double start = 0;
        double end = -1;
        std::shared_ptr<MediaInput> opened;
    };

    // What counts as audio at all. A header outside these limits is damaged or hostile, and taken at
    // its word it can cost without end: a small WAV that declares 1 Hz is upsampled 48,000-fold, into
    // hours of work and gigabytes. Such files are refused with MediaError(failed).
    static constexpr int minSampleRate = 4000;
    static constexpr int maxSampleRate = 768000;
    // Also the most channels the resampler takes.
    static constexpr int maxChannels = 64;
    // A week: longer than any recording anyone transcribes; a header that claims more is broken.
    static constexpr double maxDurationSeconds = 7 * 24 * 3600.0;
    // Bytes the stream analysis of a file may read past its header. The library's own limits (probe
    // size, analyse duration) count only the packets a demuxer delivers, and some demuxers deliver none
    // from garbage: they read to its end looking for a frame (1 GiB of zeros named .mp3 took 90 s and
    // 2.5 GB). Real files show their streams within the first few megabytes.
    static constexpr qint64 probeReadLimit = 16 * 1024 * 1024;
    // Bytes that reading the packets of a file may go through without finding one, after the header.
    // Some demuxers scan undecodable data for the next frame to its very end: 2 s of MP3 followed by
    // 256 MB of zeros took 48 s and 560 MB to export. A run this long without a packet ends the audio
    // there, as the file's end does. Real files put far less than this between two packets; a single
    // large packet is read in one go and does not count against it.
    static constexpr qint64 garbageRunLimit = 4 * 1024 * 1024;

    struct ExportResult
    {
        bool streamCopied = false;  // AAC packets copied without decoding
        qint64 samples = 0;         // samples per channel written (0 for stream copies)
        int sampleRate = 0;
    };

    // Throws MediaError when the file cannot be opened or read as media, or when its audio lies
    // outside the limits above (its duration included). Where the container gives no length of its
    // own and the library would estimate one from the file's size and bit rate (an MP3 without a
    // frame count, or whose count does not fit its size), the length is taken from the audio frames
    // the file actually holds that decode, read up to the end of its audio, as an export counts them:
    // garbage after the audio (zeros, or random bytes in which the demuxer finds false frames) would
    // otherwise count as hours of sound.
    static MediaInfo probe(const QString &path);

    // A file opened once for several exports of spans of it (the chunks of a split): its header and
    // sample index are read once, and each export that names it in its Piece seeks to its span
    // instead of opening and indexing the file again. Exports through one opened file take turns.
    // Throws as probe() does when the file cannot be opened; probe(input) then checks its audio.
    static std::shared_ptr<MediaInput> open(const QString &path);
    static MediaInfo probe(MediaInput &input);

    // The pieces, one after another, as one M4A at output. A single AAC piece from an MP4/M4A file is
    // copied without re-encoding when its cut falls on the file's own frame boundaries (or it is the
    // whole file). Pieces without audio throw noAudioTrack; no samples at all throws noAudioData; audio
    // outside the limits above throws failed.
    // Setting *cancel makes the export stop soon with a cancelled error.
    static ExportResult exportM4A(const std::vector<Piece> &pieces, const QString &output,
                                  const std::atomic_bool *cancel = nullptr);

    static ExportResult exportRange(const QString &input, double start, double end, const QString &output);
    static ExportResult convertToM4A(const QString &input, const QString &output);
    static ExportResult join(const QStringList &inputs, const QString &output);
    // The audio track of a video (or any media file) as M4A.
    static ExportResult extractAudio(const QString &video, const QString &output);

    struct VoiceFilterResult
    {
        qint64 frames = 0;  // frames per channel read, filtered and written
        int sampleRate = 0;
        int channels = 0;
    };
    // Frames per block of the voice filter.
    static constexpr int voiceFilterBlock = 4096;

    // The voice filter (VoiceFilter.cpp): the input's first audio stream, at its own rate and channel
    // count, through a two-pole high-pass at 120 Hz and a gain factor (samples beyond full scale
    // clipped), in blocks of voiceFilterBlock frames, as AAC at 192 kbit/s into a new M4A at output.
    // An existing file at output is never replaced. The input must give every frame its header
    // declares, and the output is read back and must hold as many (within one AAC frame); otherwise,
    // as on every failure, no output remains and MediaError is thrown. onBlock, when set, hears the
    // frame count of each block.
    static VoiceFilterResult filterVoice(const QString &input, const QString &output, double gain,
                                         const std::function<void(int frames)> &onBlock = {});

    // Decodes the first audio stream to mono and returns the RMS level of each window of the given
    // length (the last window may be shorter). For checks of what an export contains.
    static std::vector<double> rmsLevels(const QString &path, double windowSeconds);

    // Sets the libraries' own console logging to errors only; called by every entry point.
    static void quietLibraryLogging();
};

}  // namespace pvx
