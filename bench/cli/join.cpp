// pvx_join OUTPUT.m4a PART...
//
// Joins audio parts into one M4A as the speech pipeline does (mergeAudioFilesToM4A: decoded and
// encoded as AAC at 64 kbit/s per channel). The counterpart of ffmpeg's concat demuxer with
// `-c:a aac -b:a 64k` in bench/compare.
#include "reader/M4AConversion.h"
#include "support/AwaitTask.h"

#include <QCoreApplication>

#include <cstdio>
#include <exception>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: pvx_join OUTPUT.m4a PART...\n");
        return 2;
    }
    QStringList parts;
    for (int i = 2; i < argc; ++i)
        parts << QString::fromLocal8Bit(argv[i]);
    try {
        pvx::test::awaitTask(pvx::mergeAudioFilesToM4A(parts, QString::fromLocal8Bit(argv[1])));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "pvx_join: %s\n", error.what());
        return 1;
    }
    return 0;
}
