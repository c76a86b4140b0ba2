// The table itself: this file names the functions as they are, not through the table.
#define PVX_FFMPEG_LOADER

#include "platform/MediaInternals.h"

#include <dlfcn.h>

#include <array>

namespace pvx::media::ffmpeg {

namespace {

struct Loaded
{
    Functions functions;
    QString failure;
};

// The major versions the code was built against, so a library of another ABI is never taken.
const std::array<const char *, 5> libraryNames{
    "libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR),
    "libswresample.so." AV_STRINGIFY(LIBSWRESAMPLE_VERSION_MAJOR),
    "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR),
    "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR),
    "libavfilter.so." AV_STRINGIFY(LIBAVFILTER_VERSION_MAJOR),
};

Loaded load()
{
    Loaded loaded;
    std::array<void *, libraryNames.size()> handles{};
    for (std::size_t i = 0; i < libraryNames.size(); ++i) {
        // Kept open for the rest of the run: the media code may call in at any time.
        handles[i] = dlopen(libraryNames[i], RTLD_NOW | RTLD_LOCAL);
        if (!handles[i]) {
            const char *reason = dlerror();
            loaded.failure = QStringLiteral("Cannot load %1: %2")
                                 .arg(QString::fromLatin1(libraryNames[i]),
                                      reason ? QString::fromLocal8Bit(reason) : QStringLiteral("unknown error"));
            return loaded;
        }
    }
    const auto resolve = [&handles](const char *symbol) -> void * {
        for (void *handle : handles) {
            if (void *address = dlsym(handle, symbol))
                return address;
        }
        return nullptr;
    };
#define PVX_FFMPEG_RESOLVE(name)                                                                                       \
    loaded.functions.name = reinterpret_cast<decltype(loaded.functions.name)>(resolve(#name));                         \
    if (!loaded.functions.name) {                                                                                      \
        loaded.failure = QStringLiteral("FFmpeg has no function %1").arg(QLatin1String(#name));                        \
        return loaded;                                                                                                 \
    }
    PVX_FFMPEG_FUNCTIONS(PVX_FFMPEG_RESOLVE)
#undef PVX_FFMPEG_RESOLVE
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
