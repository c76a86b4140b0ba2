#include "common/Links.h"

#include <QDesktopServices>

namespace pvx {

namespace {

class DesktopLinks final : public Links
{
public:
    bool open(const QUrl &url) override { return QDesktopServices::openUrl(url); }
};

DesktopLinks desktopLinks;
Links *installed = nullptr;

}  // namespace

Links &Links::instance()
{
    return installed ? *installed : desktopLinks;
}

void Links::setInstance(Links *links)
{
    installed = links;
}

}  // namespace pvx
