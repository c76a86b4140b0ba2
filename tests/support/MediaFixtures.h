#pragma once

// Media files for the tests of the media layer and the exports built on it: tones made through
// MediaSynth, WAV files with any header values, and files that only pretend to be media.

#include "common/Error.h"
#include "platform/MediaSynth.h"
#include "support/AwaitTask.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace pvx::test {

MediaSynth::Tone tone(double seconds, int rate, MediaSynth::Shape shape = MediaSynth::Shape::sine,
                      double frequency = 440);

// Audio files made on first use in a temporary folder of their own that lasts as long as the object,
// so test functions and their data rows can share them.
class AudioFixtures
{
public:
    // The path of name in the folder, written with the tone unless a file is there already.
    QString audio(const QString &name, const MediaSynth::Tone &tone);
    QString path(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// The names of the files in dir, hidden ones included: what a failed export left behind shows here.
QStringList filesIn(const QString &dir);

// A 16-bit PCM WAV of frames sample frames of a 440 Hz tone at half strength, declaring the given rate
// and channel count whatever they are (headers no recorder would write included).
void writeWav(const QString &path, int sampleRate, int channels, qint64 frames);

// A file of size zero bytes that takes no disk space (a sparse file).
void writeZeros(const QString &path, qint64 size);

// Appends size bytes of random data to the file, the same bytes for the same seed.
void appendRandomBytes(const QString &path, qint64 size, quint32 seed);

// Rewrites the frame count in an MP3's Info (or Xing) header, so the file claims another length.
// False when the file has no such header or it holds no frame count.
bool claimMp3Frames(const QString &path, quint32 frames);

// Blanks the Info (or Xing) tag of an MP3's first frame, so the file states no length and the
// library estimates it from the file's size and bit rate, as for an MP3 written without that header.
// False when the file has no such tag.
bool dropMp3LengthHeader(const QString &path);

// The description of the error of type E that the task ends with; empty when it succeeds.
template<typename E = Error, typename T>
QString failureOf(QCoro::Task<T> task)
{
    try {
        awaitTask(std::move(task));
    } catch (const E &error) {
        return error.description();
    }
    return {};
}

}  // namespace pvx::test
