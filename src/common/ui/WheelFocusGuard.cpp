#include "common/ui/WheelFocusGuard.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QScrollBar>
#include <QWidget>

namespace pvx {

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

bool WheelFocusGuard::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Wheel && type != QEvent::Polish)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!guards(widget))
        return false;
    // A wheel turn gives the keyboard focus to a wheel-focus control before any filter sees the
    // event, which would make the passing pointer's turn count as meant for it.
    if (widget->focusPolicy() == Qt::WheelFocus)
        widget->setFocusPolicy(Qt::StrongFocus);
    if (type != QEvent::Wheel || widget->hasFocus())
        return false;
    // Ignored and filtered: the application hands the turn on to the parent, up to the scroll area.
    event->ignore();
    return true;
}

}  // namespace pvx
