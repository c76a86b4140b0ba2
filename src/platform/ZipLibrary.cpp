// The table itself: this file names the functions as they are, not through the table.
#define PVX_ZIP_LOADER

#include "platform/ZipLibrary.h"

#include "platform/SharedLibraries.h"

#include <QDebug>

namespace pvx::libzip {

namespace {

struct Loaded
{
    Functions functions;
    bool complete = false;
};

Loaded load()
{
    Loaded loaded;
    // The loader name of the library the build found, so a library of another ABI is never taken.
    SharedLibraries libraries{QStringLiteral(PVX_ZIP_LIBRARY)};
#define PVX_ZIP_RESOLVE(name) libraries.resolveInto(loaded.functions.name, #name);
    PVX_ZIP_FUNCTIONS(PVX_ZIP_RESOLVE)
#undef PVX_ZIP_RESOLVE
    if (!libraries.failure().isEmpty()) {
        qWarning().noquote() << QStringLiteral("ZIP packages cannot be read:") << libraries.failure();
        loaded.functions = {};
        return loaded;
    }
    loaded.complete = true;
    return loaded;
}

const Loaded &loaded()
{
    static const Loaded instance = load();
    return instance;
}

}  // namespace

bool available()
{
    return loaded().complete;
}

const Functions &functions()
{
    return loaded().functions;
}

}  // namespace pvx::libzip
