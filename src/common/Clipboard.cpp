/*
 * Routes clipboard access through a replaceable pointer, falling back to a QClipboard wrapper
 * while nothing is installed.
 */
#include "common/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace pvx {

namespace {

class SystemClipboard final : public Clipboard
{
public:
    // Without a QGuiApplication there is no clipboard to ask, so reading gives an empty string and
    // writing does nothing.
    QString text() const override { return qGuiApp ? QGuiApplication::clipboard()->text() : QString(); }
    void setText(const QString &text) override
    {
        if (qGuiApp)
            QGuiApplication::clipboard()->setText(text);
    }
};

SystemClipboard systemClipboard;
Clipboard *installedClipboard = nullptr;

}  // namespace

Clipboard &Clipboard::instance()
{
    return installedClipboard ? *installedClipboard : systemClipboard;
}

void Clipboard::setInstance(Clipboard *clipboard)
{
    installedClipboard = clipboard;
}

}  // namespace pvx
