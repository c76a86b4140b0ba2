#include "app/ui/MenuBarExtra.h"

#include "app/ui/MenuBarStatusView.h"

#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QScreen>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QVBoxLayout>

namespace pvx {

MenuBarExtra::MenuBarExtra(ReaderModel &model, QObject *parent) : QObject(parent), m_model(model)
{
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    m_tray = new QSystemTrayIcon(QApplication::windowIcon(), this);
    m_tray->setToolTip(QStringLiteral("Parlavox"));
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::Context)
            showPopup();
    });
    m_tray->show();
}

MenuBarExtra::~MenuBarExtra()
{
    delete m_popup;
}

bool MenuBarExtra::isShownInStatusArea() const
{
    return m_tray && m_tray->isVisible();
}

QFrame *MenuBarExtra::popup()
{
    if (!m_popup) {
        m_popup = new QFrame(nullptr, Qt::Popup);
        m_popup->setObjectName(QStringLiteral("menuBarPopup"));
        auto *layout = new QVBoxLayout(m_popup);
        layout->setContentsMargins(0, 0, 0, 0);
        m_view = new MenuBarStatusView(m_model, m_popup);
        layout->addWidget(m_view);
        connect(m_view, &MenuBarStatusView::openMainWindowRequested, this, &MenuBarExtra::openMainWindowRequested);
        connect(m_view, &MenuBarStatusView::quitRequested, this, &MenuBarExtra::quitRequested);
        connect(m_view, &MenuBarStatusView::dismissRequested, m_popup, &QWidget::close);
    }
    return m_popup;
}

MenuBarStatusView *MenuBarExtra::statusView()
{
    popup();
    return m_view;
}

void MenuBarExtra::showPopup()
{
    QFrame *frame = popup();
    frame->adjustSize();
    // Next to the status icon when the desktop tells where it is, else at the pointer.
    QRect anchor = m_tray ? m_tray->geometry() : QRect();
    if (!anchor.isValid())
        anchor = QRect(QCursor::pos(), QSize(1, 1));
    QScreen *screen = QGuiApplication::screenAt(anchor.center());
    const QRect available = screen ? screen->availableGeometry() : QRect();
    QPoint topLeft(anchor.center().x() - frame->width() / 2, anchor.bottom() + 4);
    if (available.isValid()) {
        if (topLeft.y() + frame->height() > available.bottom())
            topLeft.setY(anchor.top() - frame->height() - 4);
        topLeft.setX(qBound(available.left(), topLeft.x(), available.right() - frame->width()));
        topLeft.setY(qBound(available.top(), topLeft.y(), available.bottom() - frame->height()));
    }
    frame->move(topLeft);
    frame->show();
    frame->raise();
    frame->activateWindow();
}

}  // namespace pvx
