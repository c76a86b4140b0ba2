#pragma once

#include "common/Links.h"

#include <QList>
#include <QUrl>

namespace pvx::test {

// Remembers what it was asked to open and opens nothing. Installs itself for its lifetime, so a
// test never starts the browser or the file manager.
class RecordingLinks final : public Links
{
public:
    RecordingLinks() { Links::setInstance(this); }
    ~RecordingLinks() override { Links::setInstance(nullptr); }
    RecordingLinks(const RecordingLinks &) = delete;
    RecordingLinks &operator=(const RecordingLinks &) = delete;

    bool open(const QUrl &url) override
    {
        opened.append(url);
        return true;
    }

    QList<QUrl> opened;
};

}  // namespace pvx::test
