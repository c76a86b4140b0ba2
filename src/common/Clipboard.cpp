#include "common/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace pvx {

namespace {

class SystemClipboard final : public Clipboard
{
public:
    QString text() const override { return qGuiApp ? QGuiApplication::clipboard()->text() : QString(); }
    void setText(const QString &text) override
    {
        if (qGuiApp)
            QGuiApplication::clipboard()->setText(text);
    }
};

SystemClipboard systemClipboard;
Clipboard *installed = nullptr;

}  // namespace

Clipboard &Clipboard::instance()
{
    return installed ? *installed : systemClipboard;
}

void Clipboard::setInstance(Clipboard *clipboard)
{
    installed = clipboard;
}

}  // namespace pvx
