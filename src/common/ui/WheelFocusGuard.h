#pragma once

#include <QObject>

class QWidget;

namespace pvx {

// Keeps the mouse wheel from changing pickers, sliders and spin boxes that the pointer only passes
// over while the user scrolls a page: such a control takes the wheel only while it has the keyboard
// focus; otherwise the wheel goes on to the widget under it, so the page scrolls. One filter on the
// application covers every window, sheet and card, including those built later.
class WheelFocusGuard : public QObject
{
    Q_OBJECT

public:
    // Installs the one guard on the running application (once; later calls do nothing).
    static void install();

    // True for the controls whose value a wheel turn changes (a scroll bar's wheel is scrolling).
    static bool guards(const QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit WheelFocusGuard(QObject *parent);
};

}  // namespace pvx
