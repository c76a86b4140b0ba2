#pragma once

#include <QString>

namespace pvx {

// The seam through which a view opens one of the application's other windows by its identifier
// ("ucc-crossref"), the way a scene's open-window action does: the window is shown, or brought to
// the front when it is already open. The application installs itself at start; tests install a
// recording one. Without one, opening does nothing.
class WindowOpener
{
public:
    virtual ~WindowOpener() = default;

    virtual void openWindowNamed(const QString &identifier) = 0;

    static WindowOpener &instance();
    // Installs an implementation (not owned); nullptr restores the one that does nothing.
    static void setInstance(WindowOpener *opener);
};

}  // namespace pvx
