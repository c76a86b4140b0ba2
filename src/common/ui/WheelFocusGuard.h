#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>

class QWidget;

namespace pvx {

// Keeps the mouse wheel from changing pickers, sliders and spin boxes that the pointer only passes
// over while the user scrolls a page: such a control takes the wheel only while it has the keyboard
// focus and the user gave it that focus (a click into it, Tab, a shortcut); otherwise the wheel goes
// on to the widget under it, so the page scrolls. Focus that the program sets, or that comes back
// to a control when its own drop-down closes, does not count: after picking a day in a date
// field's calendar, the wheel scrolls the sheet until the user clicks into the field again.
//
// A control also takes only the turns of a wheel gesture that began over it. A gesture lasts
// while the pointer stays where it is: scrolling moves the page under a still pointer, and the
// control that comes to lie under it is passed over until the pointer moves, a button is pressed
// or another window comes under the pointer, so the page scrolls on to its end. One filter on the application covers every window,
// sheet and card, including those built later.
class WheelFocusGuard : public QObject
{
    Q_OBJECT

public:
    // Installs the one guard on the running application (once; later calls do nothing).
    static void install();

    // True for the controls whose value a wheel turn changes (a scroll bar's wheel is scrolling).
    static bool guards(const QWidget *widget);
    // True while the control takes the wheel of a gesture that begins over it.
    static bool takesWheel(const QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit WheelFocusGuard(QObject *parent);

    // Starts a new gesture at a turn the pointer gives from elsewhere; a turn handed on to the
    // parents comes from the same place and stays in its gesture.
    void followGesture(QWidget *receiver, const QPointF &globalPosition);
    void endGesture() { m_inGesture = false; }

    bool m_inGesture = false;
    QPointF m_gesturePosition;
    // The window the gesture turns in: a window opening under the still pointer starts another.
    QPointer<QWidget> m_gestureWindow;
    // The control under the pointer when the gesture began; none over the page itself.
    QPointer<QWidget> m_gestureControl;
};

}  // namespace pvx
