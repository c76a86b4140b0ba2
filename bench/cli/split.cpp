// pvx_split AUDIO SECONDS
//
// Cuts an audio file into M4A chunks of SECONDS as the transcription does (KWAudioSegmenter::split:
// chunk_000.m4a, … in the work folder's ParlavoxChunks, under $TMPDIR) and prints the chunks' paths,
// one a line, for bench/compare to set them beside the reference's chunks. The counterpart of
// `ffmpeg -i AUDIO -f segment -segment_time SECONDS …` in bench/compare.
#include "reader/KWAudioSegmenter.h"
#include "support/AwaitTask.h"

#include <QCoreApplication>

#include <cstdio>
#include <exception>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: pvx_split AUDIO SECONDS\n");
        return 2;
    }
    try {
        const QStringList chunks = pvx::test::awaitTask(
            pvx::KWAudioSegmenter::split(QString::fromLocal8Bit(argv[1]), QByteArray(argv[2]).toDouble()));
        for (const QString &chunk : chunks)
            std::printf("%s\n", chunk.toLocal8Bit().constData());
    } catch (const std::exception &error) {
        std::fprintf(stderr, "pvx_split: %s\n", error.what());
        return 1;
    }
    return 0;
}
