/*
 * Keeps one process-wide pointer to the installed opener; while it is null, a static object that
 * does nothing stands in, so instance() has an object to return.
 */
#include "common/WindowOpener.h"

namespace pvx {

namespace {

class NoWindows final : public WindowOpener
{
public:
    void openWindowNamed(const QString &) override {}
};

NoWindows noWindows;
WindowOpener *installedOpener = nullptr;

}  // namespace

WindowOpener &WindowOpener::instance()
{
    return installedOpener ? *installedOpener : noWindows;
}

void WindowOpener::setInstance(WindowOpener *opener)
{
    installedOpener = opener;
}

}  // namespace pvx
