#include "app/ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace pvx {

void WindowPlacement::resizeCentred(QWidget *window, QSize size)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        window->resize(size);
        return;
    }
    const QRect available = screen->availableGeometry();
    // A small screen gets the window at the largest size that fits; the default is the aim.
    const QSize fitted = available.isValid() && available.width() >= 640 ? size.boundedTo(available.size()) : size;
    window->resize(fitted);
    window->move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, fitted, available).topLeft());
}

}  // namespace pvx
