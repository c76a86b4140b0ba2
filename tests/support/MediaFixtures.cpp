/*
 * Makes media files for tests in two ways: tones go through MediaSynth, while WAV headers, filler
 * bytes and changes to MP3 headers are written byte by byte here. The MP3 functions share one
 * search for the length tag and patch the file in place, so its size and audio data stay as they
 * were. The void writers stop the test program when a file cannot be written; the MP3 functions
 * return false instead.
 */
#include "support/MediaFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pvx::test {

MediaSynth::Tone tone(double seconds, int rate, MediaSynth::Shape shape, double frequency)
{
    MediaSynth::Tone t;
    t.seconds = seconds;
    t.sampleRate = rate;
    t.shape = shape;
    t.frequency = frequency;
    return t;
}

QString AudioFixtures::audio(const QString &name, const MediaSynth::Tone &tone)
{
    // The name alone decides whether a file is reused, so a second call with the same name and
    // another tone gets the first tone's file.
    const QString file = path(name);
    if (!QFileInfo::exists(file))
        MediaSynth::writeAudio(file, tone);
    return file;
}

QStringList filesIn(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

namespace {

// The width written is that of T, so callers cast each header field to its exact size.
template<typename T>
void put(QByteArray &out, T value)
{
    const T little = qToLittleEndian(value);
    out.append(reinterpret_cast<const char *>(&little), sizeof little);
}

}  // namespace

// The sizes follow from the arguments: 100 stereo frames at 48000 Hz give a blockAlign of 4, 400
// data bytes, a byte rate of 192000 and a RIFF size of 436. The 36 counts the header bytes after
// the RIFF size field.
void writeWav(const QString &path, int sampleRate, int channels, qint64 frames)
{
    const quint16 blockAlign = quint16(channels * 2);
    QByteArray data;
    data.reserve(int(frames * blockAlign));
    for (qint64 i = 0; i < frames; ++i) {
        const double t = double(i) / sampleRate;
        const auto sample = qint16(std::lround(16384 * std::sin(2 * std::numbers::pi * 440 * t)));
        for (int c = 0; c < channels; ++c)
            put(data, sample);
    }
    QByteArray wav("RIFF");
    put(wav, quint32(36 + data.size()));
    wav += "WAVEfmt ";
    put(wav, quint32(16));
    put(wav, quint16(1));  // integer PCM
    put(wav, quint16(channels));
    put(wav, quint32(sampleRate));
    put(wav, quint32(quint64(sampleRate) * blockAlign));
    put(wav, blockAlign);
    put(wav, quint16(16));
    wav += "data";
    put(wav, quint32(data.size()));
    wav += data;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(wav) != wav.size())
        qFatal("cannot write %s", qPrintable(path));
}

void writeZeros(const QString &path, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(size))
        qFatal("cannot write %s", qPrintable(path));
}

void appendRandomBytes(const QString &path, qint64 size, quint32 seed)
{
    QFile file(path);
    if (!file.open(QIODevice::Append))
        qFatal("cannot write %s", qPrintable(path));
    QRandomGenerator random(seed);
    QByteArray block(1024 * 1024, Qt::Uninitialized);
    for (qint64 left = size; left > 0; left -= block.size()) {
        // A full block is drawn even when less is needed. For 1.5 MiB the second round writes only
        // half its block, and left then drops below zero, which ends the loop.
        random.fillRange(reinterpret_cast<quint32 *>(block.data()), block.size() / 4);
        const qint64 part = std::min<qint64>(left, block.size());
        if (file.write(block.constData(), part) != part)
            qFatal("cannot write %s", qPrintable(path));
    }
}

namespace {

// Where the Info (or Xing) tag of the MP3's first frame starts; -1 when there is none.
qsizetype mp3LengthTag(const QByteArray &head)
{
    const qsizetype at = head.indexOf("Info");
    return at >= 0 ? at : head.indexOf("Xing");
}

}  // namespace

bool dropMp3LengthHeader(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    const qsizetype at = mp3LengthTag(file.read(4096));
    // Only the tag's four letters are zeroed; the bytes after them keep their place and values.
    return at >= 0 && file.seek(at) && file.write(QByteArray(4, '\0')) == 4;
}

bool claimMp3Frames(const QString &path, quint32 frames)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    const QByteArray head = file.read(4096);
    const qsizetype at = mp3LengthTag(head);
    // The tag is followed by its flags (bit 0: a frame count follows) and then the count, big-endian.
    if (at < 0 || at + 12 > head.size() || !(qFromBigEndian<quint32>(head.constData() + at + 4) & 1))
        return false;
    const quint32 count = qToBigEndian(frames);
    // With the tag at 36, the flags are at 40 and the count fills 44 to 47, so at least 48 bytes
    // must have been read.
    return file.seek(at + 8) && file.write(reinterpret_cast<const char *>(&count), sizeof count) == sizeof count;
}

}  // namespace pvx::test
