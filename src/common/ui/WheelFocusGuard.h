#pragma once

#include <QObject>

class QWidget;

namespace pvx {

// Keeps the mouse wheel from changing pickers, sliders and spin boxes that the pointer only passes
// over while the user scrolls a page: such a control takes the wheel only while it has the keyboard
// focus and the user gave it that focus (a click into it, Tab, a shortcut); otherwise the wheel goes
// on to the widget under it, so the page scrolls. Focus that comes back to a control when its own
// drop-down closes does not count: after picking a day in a date field's calendar, the wheel
// scrolls the sheet until the user clicks into the field again. One filter on the application
// covers every window, sheet and card, including those built later.
class WheelFocusGuard : public QObject
{
    Q_OBJECT

public:
    // Installs the one guard on the running application (once; later calls do nothing).
    static void install();

    // True for the controls whose value a wheel turn changes (a scroll bar's wheel is scrolling).
    static bool guards(const QWidget *widget);
    // True while the control takes the wheel.
    static bool takesWheel(const QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit WheelFocusGuard(QObject *parent);
};

}  // namespace pvx
