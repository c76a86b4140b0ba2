#pragma once

#include <QString>

namespace pvx {

// The seam to the system clipboard. By default it is the application's QClipboard; tests install
// an in-memory one.
class Clipboard
{
public:
    virtual ~Clipboard() = default;

    virtual QString text() const = 0;
    virtual void setText(const QString &text) = 0;

    static Clipboard &instance();
    // Installs an implementation (not owned); nullptr restores the system clipboard.
    static void setInstance(Clipboard *clipboard);
};

}  // namespace pvx
