/*
 * Draws the status icon, places it in the desktop's status area and opens the status window beside
 * it. Changes of the activities or the model lead to refreshIcon, which draws again only when the
 * state key differs from the last one. The window is built on demand by popup, which also passes
 * the view's requests on as signals of this class.
 */
#include "app/ui/MenuBarExtra.h"

#include "activity/ActivityList.h"
#include "app/MenuBarIcon.h"
#include "app/ui/MenuBarStatusView.h"
#include "reader/ReaderModel.h"

#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QScreen>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QVBoxLayout>

namespace pvx {

MenuBarExtra::MenuBarExtra(ReaderModel &model, ActivityList &activities, QObject *parent)
    : QObject(parent), m_model(model), m_activities(activities)
{
    connect(&activities, &ActivityList::changed, this, &MenuBarExtra::refreshIcon);
    // The braces deduce a single element type, so a signal added here must have the same signature
    // as the others.
    const auto changes = {&ReaderModel::isScannerRunningChanged, &ReaderModel::isDictaphonePlayingBackChanged,
                          &ReaderModel::stageChanged};
    for (auto signal : changes)
        connect(&model, signal, this, &MenuBarExtra::refreshIcon);
    // Runs before the tray icon is made, which takes its first picture from m_iconImage.
    refreshIcon();

    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    m_tray = new QSystemTrayIcon(QIcon(QPixmap::fromImage(m_iconImage)), this);
    m_tray->setToolTip(QStringLiteral("Parlavox"));
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // Both the plain click and the context request open the window; double and middle clicks
        // do nothing.
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::Context)
            showPopup();
    });
    m_tray->show();
}

MenuBarExtra::~MenuBarExtra()
{
    // The popup is a top-level window without a parent, so no one else deletes it; the view goes
    // with it as its child.
    delete m_popup;
}

void MenuBarExtra::refreshIcon()
{
    const QString key = MenuBarIcon::menuBarIconStateKey(m_activities, m_model);
    if (key == m_iconKey)
        return;
    const MenuBarIcon::Rendered icon = MenuBarIcon::renderMenuBarIcon(m_activities, m_model);
    m_iconKey = key;
    m_iconImage = icon.image;
    m_iconTemplate = icon.isTemplate;
    // Still null during the constructor's first call, and for good where there is no status area.
    if (m_tray)
        m_tray->setIcon(QIcon(QPixmap::fromImage(m_iconImage)));
}

bool MenuBarExtra::isShownInStatusArea() const
{
    return m_tray && m_tray->isVisible();
}

QFrame *MenuBarExtra::popup()
{
    if (!m_popup) {
        m_popup = new QFrame(nullptr, Qt::Popup | Qt::FramelessWindowHint);
        m_popup->setObjectName(QStringLiteral("menuBarPopup"));
        // The board draws its own rounded window.
        m_popup->setAttribute(Qt::WA_TranslucentBackground);
        auto *layout = new QVBoxLayout(m_popup);
        layout->setContentsMargins(0, 0, 0, 0);
        // The window follows the board's height as cards come and go.
        layout->setSizeConstraint(QLayout::SetFixedSize);
        m_view = new MenuBarStatusView(m_model, m_activities, m_popup);
        layout->addWidget(m_view);
        connect(m_view, &MenuBarStatusView::openMainWindowRequested, this, &MenuBarExtra::openMainWindowRequested);
        connect(m_view, &MenuBarStatusView::quitRequested, this, &MenuBarExtra::quitRequested);
        // Closing only hides the popup, so the next showPopup finds the same window and view.
        connect(m_view, &MenuBarStatusView::dismissRequested, m_popup, &QWidget::close);
    }
    return m_popup;
}

MenuBarStatusView *MenuBarExtra::statusView()
{
    // Called for its side effect: it sets m_view when the popup does not exist yet.
    popup();
    return m_view;
}

void MenuBarExtra::showPopup()
{
    QFrame *frame = popup();
    // The placement below reads the width and height, so the size must be settled first.
    frame->adjustSize();
    // Next to the status icon when the desktop tells where it is, else at the pointer.
    QRect anchor = m_tray ? m_tray->geometry() : QRect();
    if (!anchor.isValid())
        anchor = QRect(QCursor::pos(), QSize(1, 1));
    // Null when the point lies on no screen; the available area is then invalid and the position
    // is left as computed.
    QScreen *screen = QGuiApplication::screenAt(anchor.center());
    const QRect available = screen ? screen->availableGeometry() : QRect();
    QPoint topLeft(anchor.center().x() - frame->width() / 2, anchor.bottom() + 4);
    if (available.isValid()) {
        // Without room below, the popup goes above the icon. With the area ending at 1039, an icon
        // from 1044 to 1075 and a popup 400 high, 1079 + 400 is too low, so the top becomes 1044 -
        // 400 - 4 = 640.
        if (topLeft.y() + frame->height() > available.bottom())
            topLeft.setY(anchor.top() - frame->height() - 4);
        // After the flip, both axes are held inside the screen: an icon centred at 1900 and a
        // popup 300 wide give 1750, cut to 1619 when the area ends at 1919.
        topLeft.setX(qBound(available.left(), topLeft.x(), available.right() - frame->width()));
        topLeft.setY(qBound(available.top(), topLeft.y(), available.bottom() - frame->height()));
    }
    frame->move(topLeft);
    frame->show();
    frame->raise();
    frame->activateWindow();
}

}  // namespace pvx

#include "moc_MenuBarExtra.cpp"
