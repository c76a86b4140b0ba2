/*
 * Gives a late-built page its position in the Tab order through a hidden widget that was put into
 * the chain earlier, and passes focus on from a widget about to go away.
 */
#include "common/ui/FocusPlace.h"

#include <QList>
#include <QWidget>

namespace pvx {

QWidget *makeFocusPlace(const QString &objectName, QWidget *parent)
{
    auto *placeholder = new QWidget(parent);
    placeholder->setObjectName(objectName);
    placeholder->setFocusPolicy(Qt::TabFocus);
    placeholder->hide();
    return placeholder;
}

void takeFocusPlace(QWidget *page, QWidget *placeholder)
{
    // Collected before the first setTabOrder() call, which relinks the very chain this loop walks
    // until it is back at the placeholder.
    QList<QWidget *> focusable;
    for (QWidget *w = placeholder->nextInFocusChain(); w != placeholder; w = w->nextInFocusChain()) {
        if ((w == page || page->isAncestorOf(w)) && w->focusPolicy() != Qt::NoFocus)
            focusable.append(w);
    }
    QWidget *previous = placeholder;
    for (QWidget *w : std::as_const(focusable)) {
        // Each widget is linked behind the one before it, so the page keeps its inner order.
        QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

bool handFocusOn(QWidget *leaving, QWidget *to)
{
    if (leaving == nullptr || to == nullptr)
        return false;
    const QWidget *focused = leaving->window()->focusWidget();
    if (focused == nullptr || (focused != leaving && !leaving->isAncestorOf(focused)))
        return false;
    to->setFocus(Qt::OtherFocusReason);
    return true;
}

}  // namespace pvx
