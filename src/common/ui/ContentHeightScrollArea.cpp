#include "common/ui/ContentHeightScrollArea.h"

#include <QChildEvent>
#include <QEvent>
#include <QScrollBar>

namespace pvx {

ContentHeightScrollArea::ContentHeightScrollArea(QWidget *parent) : QScrollArea(parent)
{
    setWidgetResizable(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    viewport()->installEventFilter(this);
}

int ContentHeightScrollArea::contentHeight(int width) const
{
    const QWidget *content = widget();
    if (!content)
        return 0;
    const int frame = 2 * frameWidth();
    const QScrollBar *across = horizontalScrollBar();
    const int bar = across && across->isVisible() ? across->sizeHint().height() : 0;
    int height = -1;
    if (width >= 0 && content->hasHeightForWidth())
        height = content->heightForWidth(qMax(0, width - frame));
    if (height < 0)
        height = content->sizeHint().height();
    return qMax(height, content->minimumSizeHint().height()) + frame + bar;
}

int ContentHeightScrollArea::laidOutWidth() const
{
    // Until a layout (or a caller) has sized the area, width() is Qt's placeholder of 100 pixels; the
    // content's height at that width, its text wrapped into a narrow strip, would become the area's
    // minimum and grow a window that holds it far past its content. The content's own hint is the
    // estimate until then.
    return testAttribute(Qt::WA_Resized) ? width() : -1;
}

QSize ContentHeightScrollArea::sizeHint() const
{
    return {QScrollArea::sizeHint().width(), contentHeight(laidOutWidth())};
}

QSize ContentHeightScrollArea::minimumSizeHint() const
{
    return {QScrollArea::minimumSizeHint().width(), contentHeight(laidOutWidth())};
}

bool ContentHeightScrollArea::hasHeightForWidth() const
{
    return widget() && widget()->hasHeightForWidth();
}

int ContentHeightScrollArea::heightForWidth(int width) const
{
    return contentHeight(width);
}

void ContentHeightScrollArea::followContent()
{
    if (QWidget *content = widget())
        content->installEventFilter(this);
}

void ContentHeightScrollArea::childEvent(QChildEvent *event)
{
    QScrollArea::childEvent(event);
    if (event->added())
        followContent();
}

bool ContentHeightScrollArea::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == viewport() && event->type() == QEvent::ChildAdded)
        followContent();
    // A section of the content shown, hidden or grown changes the height this area asks for.
    if (watched == widget()) {
        switch (event->type()) {
        case QEvent::LayoutRequest:
        case QEvent::Show:
        case QEvent::Hide:
            updateGeometry();
            break;
        default:
            break;
        }
    }
    return QScrollArea::eventFilter(watched, event);
}

}  // namespace pvx

#include "moc_ContentHeightScrollArea.cpp"
