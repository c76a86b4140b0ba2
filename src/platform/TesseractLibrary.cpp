// The table itself: this file names the functions as they are, not through the table.
#define PVX_TESSERACT_LOADER

#include "platform/TesseractLibrary.h"

#include "platform/SharedLibraries.h"

namespace pvx::ocr {

namespace {

struct Loaded
{
    Functions functions;
    QString failure;
};

Loaded load()
{
    Loaded loaded;
    QString name = qEnvironmentVariable("PARLAVOX_TESSERACT_LIBRARY");
    if (name.isEmpty())
        name = QStringLiteral(PVX_TESSERACT_LIBRARY);
    SharedLibraries library{name};
#define PVX_TESSERACT_RESOLVE(function) library.resolveInto(loaded.functions.function, #function);
    PVX_TESSERACT_FUNCTIONS(PVX_TESSERACT_RESOLVE)
#undef PVX_TESSERACT_RESOLVE
    loaded.failure = library.failure();
    if (!loaded.failure.isEmpty())
        loaded.functions = {};  // nothing half-filled is ever called
    return loaded;
}

// Never destroyed: pool threads can still end their engines while the process runs its exit
// handlers.
const Loaded &loaded()
{
    static const Loaded *const instance = new Loaded(load());
    return *instance;
}

}  // namespace

const QString &loadFailure()
{
    return loaded().failure;
}

const Functions &functions()
{
    return loaded().functions;
}

}  // namespace pvx::ocr
