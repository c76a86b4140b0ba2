#pragma once

#include <QList>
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

// Remembers what it was asked to open and opens nothing.
class RecordingLinks : public Links
{
public:
    bool open(const QUrl &url) override
    {
        opened.append(url);
        return true;
    }

    QList<QUrl> opened;
};

}  // namespace pvx
