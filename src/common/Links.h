#pragma once

#include <QUrl>

namespace pvx {

// The seam for opening addresses and files in other applications (the browser, the file manager).
class Links
{
public:
    virtual ~Links() = default;

    virtual bool open(const QUrl &url) = 0;

    static Links &instance();
    // Installs an implementation (not owned); nullptr restores the desktop's.
    static void setInstance(Links *links);
};

}  // namespace pvx
