/*
 * Forwards the page calls to a private QStackedLayout whose size answers come from its current
 * widget alone. When the current page changes, the constructor's handler drops the cached sizes,
 * tells the parent layout and only then passes the signal on, so listeners run after the new size
 * has been announced.
 */
#include "common/ui/CurrentPageStack.h"

#include <QStackedLayout>

namespace pvx {

namespace {

// Every size answer comes from the page shown; the hidden pages do not count.
class CurrentPageLayout : public QStackedLayout
{
public:
    using QStackedLayout::QStackedLayout;

    QSize sizeHint() const override
    {
        const QWidget *page = currentWidget();
        // The explicit minimum wins over a smaller hint: a page hinting 40 high with a minimum
        // height of 60 counts as 60. Without a page the stack asks for no room.
        return page ? page->sizeHint().expandedTo(page->minimumSize()) : QSize(0, 0);
    }

    QSize minimumSize() const override
    {
        const QWidget *page = currentWidget();
        return page ? page->minimumSizeHint().expandedTo(page->minimumSize()) : QSize(0, 0);
    }

    bool hasHeightForWidth() const override
    {
        const QWidget *page = currentWidget();
        return page && page->hasHeightForWidth();
    }

    int heightForWidth(int width) const override
    {
        const QWidget *page = currentWidget();
        // A page's wrapped height is never reported below its minimum height. Without a page, -1
        // is Qt's answer for a height that does not depend on the width.
        return page ? qMax(page->heightForWidth(width), page->minimumHeight()) : -1;
    }
};

}  // namespace

CurrentPageStack::CurrentPageStack(QWidget *parent) : QWidget(parent), m_layout(new CurrentPageLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    connect(m_layout, &QStackedLayout::currentChanged, this, [this](int index) {
        // The size answers changed with the page: drop what the layouts above have cached.
        m_layout->invalidate();
        updateGeometry();
        Q_EMIT currentChanged(index);
    });
}

int CurrentPageStack::addWidget(QWidget *page)
{
    return m_layout->addWidget(page);
}

int CurrentPageStack::insertWidget(int index, QWidget *page)
{
    return m_layout->insertWidget(index, page);
}

void CurrentPageStack::removeWidget(QWidget *page)
{
    // The page leaves the layout but is not deleted and stays a child of this widget, so the
    // caller decides what becomes of it.
    m_layout->removeWidget(page);
}

int CurrentPageStack::count() const
{
    return m_layout->count();
}

QWidget *CurrentPageStack::widget(int index) const
{
    return m_layout->widget(index);
}

int CurrentPageStack::indexOf(const QWidget *page) const
{
    return m_layout->indexOf(page);
}

int CurrentPageStack::currentIndex() const
{
    return m_layout->currentIndex();
}

QWidget *CurrentPageStack::currentWidget() const
{
    return m_layout->currentWidget();
}

void CurrentPageStack::setCurrentIndex(int index)
{
    m_layout->setCurrentIndex(index);
}

void CurrentPageStack::setCurrentWidget(QWidget *page)
{
    m_layout->setCurrentWidget(page);
}

}  // namespace pvx

#include "moc_CurrentPageStack.cpp"
