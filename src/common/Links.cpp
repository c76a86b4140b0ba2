/*
 * Opens URLs through QDesktopServices unless another implementation is installed; that one is not
 * owned, so it must stay alive while installed.
 */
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
Links *installedLinks = nullptr;

}  // namespace

Links &Links::instance()
{
    return installedLinks ? *installedLinks : desktopLinks;
}

void Links::setInstance(Links *links)
{
    installedLinks = links;
}

}  // namespace pvx
