// Media probing on arbitrary bytes in a file, named with one of the extensions users drop. The
// probe must answer or throw MediaError, within the fuzzer's time and memory limits, and what it
// answers must be usable: a finite, non-negative duration, no negative rate or channel count.
//
// Hostile files may take long or a lot of memory in the libraries: run this target in fork mode
// with -timeout and -rss_limit_mb (see CMakeLists.txt).
#include "platform/MediaTools.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    static QTemporaryDir folder;
    static const char *const names[] = {"media",     "media.wav", "media.mp3",  "media.m4a",
                                        "media.mp4", "media.ogg", "media.flac", "media.mov"};
    const QString path = QDir(folder.path()).filePath(QString::fromLatin1(names[data[0] % std::size(names)]));
    {
        QFile file(path);
        const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            std::abort();
    }
    try {
        const pvx::MediaInfo info = pvx::MediaTools::probe(path);
        if (!std::isfinite(info.duration) || info.duration < 0 || info.sampleRate < 0 || info.channels < 0)
            std::abort();
        if (!info.hasAudio && (info.sampleRate != 0 || info.channels != 0 || !info.audioCodec.isEmpty()))
            std::abort();
    } catch (const pvx::MediaError &) {}
    QFile::remove(path);
    return 0;
}
