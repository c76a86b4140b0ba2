#include "common/ui/SheetPresentation.h"

#include <QDialog>
#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace pvx {

SheetPresentation::SheetPresentation(QDialog *sheet) : QObject(sheet), m_sheet(sheet)
{
    sheet->installEventFilter(this);
    if (QWidget *parent = sheet->parentWidget())
        parent->window()->installEventFilter(this);
}

void SheetPresentation::apply(QDialog *sheet)
{
    if (!sheet || sheet->findChild<SheetPresentation *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    // A dialog window (so the window manager keeps it above its parent) without decorations.
    sheet->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    sheet->setWindowModality(Qt::WindowModal);
    new SheetPresentation(sheet);
}

void SheetPresentation::place()
{
    QWidget *parent = m_sheet->parentWidget();
    if (!parent)
        return;
    const QWidget *window = parent->window();
    const QRect area = window->geometry();  // the content, without the window manager's frame
    QSize size = m_sheet->size();
    if (!m_sheet->isVisible())
        size = m_sheet->sizeHint().expandedTo(m_sheet->minimumSize()).boundedTo(m_sheet->maximumSize());
    QPoint topLeft(area.center().x() - size.width() / 2, area.top() + topOffset);
    if (const QScreen *screen = window->screen()) {
        const QRect available = screen->availableGeometry();
        topLeft.setX(qBound(available.left(), topLeft.x(), qMax(available.left(), available.right() - size.width())));
        topLeft.setY(qBound(available.top(), topLeft.y(), qMax(available.top(), available.bottom() - size.height())));
    }
    m_sheet->move(topLeft);
}

void SheetPresentation::followWindow()
{
    QWindow *handle = m_sheet->windowHandle();
    if (handle == nullptr || m_followed == handle)
        return;
    m_followed = handle;
    // Late configure events can leave the window's recorded position at the screen's origin
    // while the sheet stands where it was placed, and every drop-down and menu of the sheet opens
    // from that position: at the screen's top-left. Each time the recorded position changes it is
    // checked against the sheet's place.
    connect(handle, &QWindow::xChanged, this, &SheetPresentation::checkWindowPosition, Qt::QueuedConnection);
    connect(handle, &QWindow::yChanged, this, &SheetPresentation::checkWindowPosition, Qt::QueuedConnection);
}

void SheetPresentation::checkWindowPosition()
{
    QWindow *handle = m_sheet->windowHandle();
    if (handle == nullptr || !m_sheet->isVisible())
        return;
    // Asked again, the window manager reports the true place.
    if (handle->position() != m_sheet->pos())
        handle->setPosition(m_sheet->pos());
}

bool SheetPresentation::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == m_sheet && type == QEvent::Show) {
        place();
        followWindow();
        QTimer::singleShot(0, this, &SheetPresentation::checkWindowPosition);
    } else if (watched == m_sheet && type == QEvent::WindowActivate) {
        checkWindowPosition();
    } else if (watched != m_sheet && m_sheet->isVisible() && (type == QEvent::Move || type == QEvent::Resize))
        place();
    return QObject::eventFilter(watched, event);
}

}  // namespace pvx

#include "moc_SheetPresentation.cpp"
