#pragma once

#include <QSize>

class QWidget;

namespace pvx {

class WindowPlacement
{
public:
    // Gives a window its default size, shrunk to the available screen area when that is smaller,
    // and centres it on its screen.
    static void resizeCentred(QWidget *window, QSize size);
};

}  // namespace pvx
