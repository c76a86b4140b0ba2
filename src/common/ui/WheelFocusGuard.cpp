#include "common/ui/WheelFocusGuard.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>

namespace pvx {

namespace {

// Set on a guarded control while the focus it holds was given to it by the user.
constexpr char armedProperty[] = "pvxWheelArmed";

// The guarded control a widget belongs to: itself, or the control it is part of (a spin box's
// text field).
QWidget *guardedControl(QWidget *widget)
{
    for (QWidget *w = widget; w != nullptr && !w->isWindow(); w = w->parentWidget()) {
        if (WheelFocusGuard::guards(w))
            return w;
    }
    return nullptr;
}

// How far the pointer may wander while the finger turns the wheel and still be where it was.
constexpr qreal stillDistance = 4;

bool moved(const QPointF &from, const QPointF &to)
{
    return (to - from).manhattanLength() > stillDistance;
}

void setArmed(QWidget *control, bool armed)
{
    if (control->property(armedProperty).toBool() != armed)
        control->setProperty(armedProperty, armed);
}

}  // namespace

WheelFocusGuard::WheelFocusGuard(QObject *parent) : QObject(parent) {}

void WheelFocusGuard::install()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || app->findChild<WheelFocusGuard *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    app->installEventFilter(new WheelFocusGuard(app));
}

bool WheelFocusGuard::guards(const QWidget *widget)
{
    if (!widget)
        return false;
    if (qobject_cast<const QComboBox *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget))
        return true;
    return qobject_cast<const QAbstractSlider *>(widget) && !qobject_cast<const QScrollBar *>(widget);
}

bool WheelFocusGuard::takesWheel(const QWidget *widget)
{
    return widget && widget->hasFocus() && widget->property(armedProperty).toBool();
}

void WheelFocusGuard::followGesture(QWidget *receiver, const QPointF &globalPosition)
{
    if (m_inGesture && !moved(m_gesturePosition, globalPosition) && receiver->window() == m_gestureWindow)
        return;
    m_inGesture = true;
    m_gesturePosition = globalPosition;
    m_gestureWindow = receiver->window();
    m_gestureControl = guardedControl(receiver);
}

bool WheelFocusGuard::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Wheel && type != QEvent::Polish && type != QEvent::FocusIn && type != QEvent::FocusOut
        && type != QEvent::MouseButtonPress && type != QEvent::MouseMove)
        return false;
    if (type == QEvent::MouseMove) {
        // The window sees every move, wherever the widgets track the mouse.
        if (m_inGesture && moved(m_gesturePosition, static_cast<QMouseEvent *>(event)->globalPosition()))
            endGesture();
        return false;
    }
    auto *widget = qobject_cast<QWidget *>(watched);
    if (widget == nullptr)
        return false;
    if (type == QEvent::MouseButtonPress) {
        // A click into the control (or its text field) is the user choosing it: its wheel turns
        // it from now on, until the focus leaves. Any click ends a gesture.
        endGesture();
        if (QWidget *control = guardedControl(widget))
            setArmed(control, true);
        return false;
    }
    // The first widget to see a turn is the one under the pointer; the same turn handed on to its
    // parents comes from the same place.
    if (type == QEvent::Wheel)
        followGesture(widget, static_cast<QWheelEvent *>(event)->globalPosition());
    if (!guards(widget))
        return false;
    switch (type) {
    case QEvent::FocusIn:
        switch (static_cast<QFocusEvent *>(event)->reason()) {
        case Qt::MouseFocusReason:
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
            setArmed(widget, true);
            break;
        default:
            // Set by the program (a sheet opening, a field closing its editor), back from the
            // control's own drop-down, or from another window: not the user's choice, as it was.
            break;
        }
        return false;
    case QEvent::FocusOut:
        // Leaving for another window keeps the choice; a drop-down of the control or another
        // control ends it.
        if (static_cast<QFocusEvent *>(event)->reason() != Qt::ActiveWindowFocusReason)
            setArmed(widget, false);
        return false;
    default:
        break;
    }
    // A wheel turn gives the keyboard focus to a wheel-focus control before any filter sees the
    // event, which would make the passing pointer's turn count as meant for it.
    if (widget->focusPolicy() == Qt::WheelFocus)
        widget->setFocusPolicy(Qt::StrongFocus);
    if (type != QEvent::Wheel || (takesWheel(widget) && m_gestureControl == widget))
        return false;
    // Ignored and filtered: the application hands the turn on to the parent, up to the scroll area.
    event->ignore();
    return true;
}

}  // namespace pvx

#include "moc_WheelFocusGuard.cpp"
