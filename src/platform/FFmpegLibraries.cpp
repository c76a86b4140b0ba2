// The table itself: this file names the functions as they are, not through the table.
#define PVX_FFMPEG_LOADER

#include "platform/MediaInternals.h"

#include "platform/SharedLibraries.h"

namespace pvx::media::ffmpeg {

namespace {

struct Loaded
{
    Functions functions;
    QString failure;
};

Loaded load()
{
    Loaded loaded;
    // The major versions the code was built against, so a library of another ABI is never taken.
    SharedLibraries libraries{
        QStringLiteral("libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR)),
        QStringLiteral("libswresample.so." AV_STRINGIFY(LIBSWRESAMPLE_VERSION_MAJOR)),
        QStringLiteral("libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR)),
        QStringLiteral("libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR)),
        QStringLiteral("libavfilter.so." AV_STRINGIFY(LIBAVFILTER_VERSION_MAJOR)),
    };
#define PVX_FFMPEG_RESOLVE(name) libraries.resolveInto(loaded.functions.name, #name);
    PVX_FFMPEG_FUNCTIONS(PVX_FFMPEG_RESOLVE)
#undef PVX_FFMPEG_RESOLVE
    loaded.failure = libraries.failure();
    return loaded;
}

}  // namespace

const Functions &functions()
{
    static const Loaded loaded = load();
    if (!loaded.failure.isEmpty())
        throw MediaError(MediaError::Kind::failed, AVERROR(ENOSYS), loaded.failure);
    return loaded.functions;
}

}  // namespace pvx::media::ffmpeg
