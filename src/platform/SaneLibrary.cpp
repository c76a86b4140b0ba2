// The table itself: this file names the functions as they are, not through the table.
#define PVX_SANE_LOADER

#include <sane/sane.h>

#include "platform/SaneLibrary.h"

#include "platform/SharedLibraries.h"

namespace pvx::sane {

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
        // The name the build found the library by (PVX_SANE_LIBRARY), so a library of another ABI
        // is never taken.
        SharedLibraries libraries{QStringLiteral(PVX_SANE_LIBRARY)};
#define PVX_SANE_RESOLVE(name) libraries.resolveInto(result.functions.name, #name);
        PVX_SANE_FUNCTIONS(PVX_SANE_RESOLVE)
#undef PVX_SANE_RESOLVE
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

}  // namespace pvx::sane
