// The table itself: this file names the functions as they are, not through the table.
#define PVX_HEIF_LOADER

#include <libheif/heif.h>

#include "platform/HeifLibrary.h"

#include "platform/SharedLibraries.h"

namespace pvx::heif {

namespace {

struct Loaded
{
    Functions functions;
    QString problem;
};

const Loaded &loaded()
{
    static const Loaded once = [] {
        Loaded result;
        // The name the build found the library by (PVX_HEIF_LIBRARY), so a library of another ABI
        // is never taken.
        SharedLibraries libraries{QStringLiteral(PVX_HEIF_LIBRARY)};
#define PVX_HEIF_RESOLVE(name) libraries.resolveInto(result.functions.name, #name);
        PVX_HEIF_FUNCTIONS(PVX_HEIF_RESOLVE)
#undef PVX_HEIF_RESOLVE
        result.problem = libraries.failure();
        // A table is whole or empty: no entry of a library with a function missing is called.
        if (!result.problem.isEmpty())
            result.functions = Functions();
        return result;
    }();
    return once;
}

}  // namespace

const QString &libraryProblem()
{
    return loaded().problem;
}

const Functions &functions()
{
    return loaded().functions;
}

}  // namespace pvx::heif
