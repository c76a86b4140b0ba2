#include "common/WindowOpener.h"

namespace pvx {

namespace {

class NoWindows final : public WindowOpener
{
public:
    void openWindowNamed(const QString &) override {}
};

NoWindows none;
WindowOpener *installed = nullptr;

}  // namespace

WindowOpener &WindowOpener::instance()
{
    return installed ? *installed : none;
}

void WindowOpener::setInstance(WindowOpener *opener)
{
    installed = opener;
}

}  // namespace pvx
