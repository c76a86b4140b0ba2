#include "app/ui/ParlavoxApp.h"

#include "activity/ActivityList.h"
#include "app/AppMenuCommands.h"
#include "app/AppServices.h"
#include "app/StartupTrace.h"
#include "app/ui/AppDelegate.h"
#include "app/ui/AppMenuBar.h"
#include "app/ui/ContentViewGate.h"
#include "app/ui/CrossRefWindow.h"
#include "app/ui/MainWindow.h"
#include "app/ui/MenuBarExtra.h"
#include "common/StartTask.h"
#include "crossref/ui/UCCCrossRefView.h"
#include "deadlines/DeadlineManager.h"
#include "deadlines/DeadlineQuitCheck.h"
#include "localization/InterfaceLanguage.h"
#include "platform/Authenticator.h"
#include "reader/ReaderModel.h"
#include "reader/ReaderPipeline.h"
#include "settings/BiometricLockManager.h"

#include <QApplication>
#include <QDBusConnection>
#include <QSystemTrayIcon>
#include <QWindow>

namespace pvx {

namespace {

QCoro::Task<bool> readerAvailable(QPointer<Authenticator> authenticator)
{
    if (!authenticator)
        co_return false;
    auto asking = authenticator->isAvailable();
    co_return co_await asking;
}

QCoro::Task<BiometricLockManager::CheckResult> checkFinger(QPointer<Authenticator> authenticator)
{
    using CheckResult = BiometricLockManager::CheckResult;
    if (!authenticator)
        co_return CheckResult::refused;
    auto checking = authenticator->verify();
    const Authenticator::Result result = co_await checking;
    switch (result) {
    case Authenticator::Result::match:
        co_return CheckResult::recognised;
    case Authenticator::Result::cancelled:
        co_return CheckResult::cancelled;
    case Authenticator::Result::noMatch:
    case Authenticator::Result::failed:
        break;
    }
    co_return CheckResult::refused;
}

void refreshReaderAvailability(BiometricLockManager &lock)
{
    startTask([lock = &lock]() -> QCoro::Task<void> { co_await lock->refreshAvailability(); });
}

}  // namespace

ParlavoxApp::ParlavoxApp(AppServices &services, QObject *parent, std::function<bool()> statusAreaAvailable)
    : QObject(parent), m_services(services), m_delegate(new AppDelegate(services.prompts(), services.lock(), this)),
      m_statusAreaAvailable(std::move(statusAreaAvailable))
{
    if (!m_statusAreaAvailable)
        m_statusAreaAvailable = [] { return QSystemTrayIcon::isSystemTrayAvailable(); };
    // With a status item, closing the last window leaves it running and only Quit ends the
    // application. Without one an invisible process would be left that nothing but kill ends.
    QApplication::setQuitOnLastWindowClosed(quitsWithLastWindow());
    WindowOpener::setInstance(this);
    m_menuCommands = new AppMenuCommands(services.defaults(), this);
    m_menuCommands->setShowMainWindow([this] { reopen(); });
    m_menuCommands->setQuit([this] { quit(); });
}

bool ParlavoxApp::quitsWithLastWindow() const
{
    return !m_statusAreaAvailable();
}

ParlavoxApp::~ParlavoxApp()
{
    if (&WindowOpener::instance() == this)
        WindowOpener::setInstance(nullptr);
    m_menuBarExtra.reset();
    delete m_crossRefWindow;
    delete m_mainWindow;
}

ReaderModel &ParlavoxApp::model()
{
    return m_services.readerModel();
}

ActivityList &ParlavoxApp::activities()
{
    return m_services.activities();
}

ReaderPipeline &ParlavoxApp::readerPipeline()
{
    return m_services.readerPipeline();
}

MainWindow *ParlavoxApp::mainWindow() const
{
    return m_mainWindow;
}

CrossRefWindow *ParlavoxApp::crossRefWindow() const
{
    return m_crossRefWindow;
}

void ParlavoxApp::buildScenes()
{
    if (!m_mainWindow) {
        m_mainWindow = new MainWindow(m_services.contentServices());
        m_mainWindow->installEventFilter(this);
        m_mainWindow->setMenuBar(new AppMenuBar(*m_menuCommands, m_mainWindow));
        m_menuCommands->setFocusedPipeline(menuPipelineFor(nullptr));
        m_menuCommands->followFocusedWindow([this](QWindow *window) { return menuPipelineFor(window); });
        // While locked the menus act as with no model, so nothing of the work leaves past the lock.
        connect(&m_services.lock(), &BiometricLockManager::isLockedChanged, this, [this] {
            QWindow *focused = QGuiApplication::focusWindow();
            m_menuCommands->setFocusedPipeline(
                menuPipelineFor(focused && focused->type() != Qt::Popup ? focused : nullptr));
        });
    }
    if (!m_menuBarExtra) {
        m_menuBarExtra = std::make_unique<MenuBarExtra>(model(), activities());
        connect(m_menuBarExtra.get(), &MenuBarExtra::openMainWindowRequested, this, &ParlavoxApp::reopen);
        connect(m_menuBarExtra.get(), &MenuBarExtra::quitRequested, this, &ParlavoxApp::quit);
    }
}

ReaderPipeline *ParlavoxApp::menuPipelineFor(QWindow *window)
{
    if (m_services.lock().isLocked())
        return nullptr;
    // Without a focused window (at launch) the main window's pipeline serves.
    if (!window)
        return &readerPipeline();
    return m_mainWindow && m_mainWindow->windowHandle() == window ? &readerPipeline() : nullptr;
}

void ParlavoxApp::plugAppLock()
{
    if (m_authenticator)
        return;
    m_authenticator = new Authenticator(QDBusConnection::systemBus(), this);
    QPointer<Authenticator> authenticator(m_authenticator);
    BiometricLockManager::Biometrics biometrics;
    biometrics.isAvailable = [authenticator] { return readerAvailable(authenticator); };
    biometrics.check = [authenticator](QString) { return checkFinger(authenticator); };
    biometrics.cancel = [authenticator] {
        if (authenticator)
            authenticator->cancel();
    };
    BiometricLockManager &lock = m_services.lock();
    lock.setBiometrics(std::move(biometrics));
    // Quitting while locked and starting again must not open the application.
    lock.startLockedIfEnabled();
    lock.setApplicationActive(QGuiApplication::applicationState() == Qt::ApplicationActive);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [&lock](Qt::ApplicationState state) {
        const bool active = state == Qt::ApplicationActive;
        lock.setApplicationActive(active);
        // A reader plugged in or enrolled meanwhile shows or hides the toolbar's lock button.
        if (active)
            refreshReaderAvailability(lock);
    });
    refreshReaderAvailability(lock);
}

void ParlavoxApp::launch()
{
    // The deadline book was made with the services, so its reminders are armed and their buttons
    // registered before any window shows; a reminder's "done" button or a click on it brings the
    // main window forward as a second start does.
    connect(&m_services.deadlines(), &DeadlineManager::mainWindowWanted, this, &ParlavoxApp::reopen,
            Qt::UniqueConnection);
    plugAppLock();
    buildScenes();
    StartupTrace::mark("window-built");
    // The first window is the one with its page on it, not the blank wait for the keychain.
    ContentViewGate *gate = m_mainWindow->gate();
    if (gate->page() != ContentViewGate::Page::waiting) {
        StartupTrace::pageShown();
    } else {
        connect(gate, &ContentViewGate::pageChanged, this, [](ContentViewGate::Page page) {
            if (page != ContentViewGate::Page::waiting)
                StartupTrace::pageShown();
        });
    }
    m_mainWindow->show();
    m_delegate->applicationDidFinishLaunching();
}

QWidget *ParlavoxApp::openWindow(const QString &identifier)
{
    if (identifier != CrossRefWindow::identifier)
        return nullptr;
    if (!m_crossRefWindow) {
        m_crossRefWindow = new CrossRefWindow(m_services.defaults(), m_services.language(), m_services.legalDatabase(),
                                              &m_services.prompts());
        m_crossRefWindow->installEventFilter(this);
    }
    // A window coming on screen applies a stored launch mode itself; one already open is only
    // brought forward, so it is told here, or a mode chosen for it would wait for the next opening.
    if (m_crossRefWindow->isVisible())
        m_crossRefWindow->view()->applyLaunchDirection();
    m_crossRefWindow->show();
    m_crossRefWindow->raise();
    m_crossRefWindow->activateWindow();
    return m_crossRefWindow;
}

bool ParlavoxApp::hasVisibleWindows() const
{
    for (QWidget *w : AppDelegate::applicationWindows()) {
        if (w->isVisible())
            return true;
    }
    return false;
}

void ParlavoxApp::reopen()
{
    if (!m_mainWindow)
        buildScenes();
    // The status item's button always wants the main window, even while another window is open.
    if (!m_mainWindow->isVisible())
        m_mainWindow->show();
    // A minimised window comes back in its earlier state (normal or maximised).
    if (m_mainWindow->isMinimized())
        m_mainWindow->setWindowState((m_mainWindow->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    m_delegate->applicationShouldHandleReopen(hasVisibleWindows());
    m_mainWindow->raise();
    m_mainWindow->activateWindow();
}

bool ParlavoxApp::mayQuit()
{
    return deadlineBookAllowsQuit(m_services.deadlines(), m_services.language().language(), m_mainWindow);
}

void ParlavoxApp::quit()
{
    if (!mayQuit()) {
        reopen();
        return;
    }
    QApplication::quit();
}

bool ParlavoxApp::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Close && QApplication::quitOnLastWindowClosed()) {
        bool othersOpen = false;
        for (QWidget *window : AppDelegate::applicationWindows())
            othersOpen = othersOpen || (window != watched && window->isVisible());
        if (!othersOpen && !mayQuit()) {
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace pvx

#include "moc_ParlavoxApp.cpp"
