#include "common/ui/WheelFocusGuard.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QScrollBar>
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

bool WheelFocusGuard::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Wheel && type != QEvent::Polish && type != QEvent::FocusIn && type != QEvent::FocusOut
        && type != QEvent::MouseButtonPress)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (widget == nullptr)
        return false;
    if (type == QEvent::MouseButtonPress) {
        // A click into the control (or its text field) is the user choosing it: its wheel turns
        // it from now on, until the focus leaves.
        if (QWidget *control = guardedControl(widget))
            setArmed(control, true);
        return false;
    }
    if (!guards(widget))
        return false;
    switch (type) {
    case QEvent::FocusIn:
        switch (static_cast<QFocusEvent *>(event)->reason()) {
        case Qt::MouseFocusReason:
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
        case Qt::OtherFocusReason:
            setArmed(widget, true);
            break;
        default:
            // Back from the control's own drop-down, or from another window: as it was.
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
    if (type != QEvent::Wheel || takesWheel(widget))
        return false;
    // Ignored and filtered: the application hands the turn on to the parent, up to the scroll area.
    event->ignore();
    return true;
}

}  // namespace pvx

#include "moc_WheelFocusGuard.cpp"
