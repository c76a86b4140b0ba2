// The table itself: this file names the functions as they are, not through the table.
#define PVX_ICAL_LOADER

#include "platform/IcalLibrary.h"

#include "platform/SharedLibraries.h"

#include <QDebug>

namespace pvx::libical {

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
    SharedLibraries libraries{QStringLiteral(PVX_ICAL_LIBRARY)};
#define PVX_ICAL_RESOLVE(name) libraries.resolveInto(loaded.functions.name, #name);
    PVX_ICAL_FUNCTIONS(PVX_ICAL_RESOLVE)
#undef PVX_ICAL_RESOLVE
    if (!libraries.failure().isEmpty()) {
        qWarning().noquote() << QStringLiteral("Calendar events cannot be written or read:") << libraries.failure();
        loaded.functions = {};
        return loaded;
    }
    // A libical error is a result for the caller to check (a null component, a null time), never a
    // reason to end the program, whichever default the library was built with. Process-wide, so
    // set once, before the first call that could fail.
    loaded.functions.icalerror_set_errors_are_fatal(0);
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

}  // namespace pvx::libical
