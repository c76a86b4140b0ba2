#pragma once

#include "common/WindowOpener.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QWindow;

namespace pvx {

class ActivityList;
class AppDelegate;
class AppServices;
class Authenticator;
class AppMenuCommands;
class CrossRefWindow;
class MainWindow;
class MenuBarExtra;
class ReaderModel;
class ReaderPipeline;

// The application: builds the three scenes — the main window, the cross-reference window (on
// demand) and the status-area item — over the services it is given, and owns the delegate. While
// it lives it answers the views' requests to open a window by its identifier.
class ParlavoxApp : public QObject, public WindowOpener
{
    Q_OBJECT

public:
    // `statusAreaAvailable` tells whether the desktop shows status-area icons (by default the
    // system tray's answer). Without one, nothing would bring a closed main window back, so closing
    // the last window quits.
    explicit ParlavoxApp(AppServices &services, QObject *parent = nullptr,
                         std::function<bool()> statusAreaAvailable = {});
    ~ParlavoxApp() override;

    AppServices &services() const { return m_services; }
    ReaderModel &model();
    // The reading half's operations on that model.
    ReaderPipeline &readerPipeline();
    // The activities of every long operation, which the status item and the menus observe.
    ActivityList &activities();
    AppDelegate &delegate() { return *m_delegate; }

    // Builds the scenes, shows the main window and runs the launch sequence.
    void launch();

    MainWindow *mainWindow() const;
    CrossRefWindow *crossRefWindow() const;
    MenuBarExtra *menuBarExtra() const { return m_menuBarExtra.get(); }
    // The menu bar's commands; they follow the focused main window.
    AppMenuCommands &menuCommands() const { return *m_menuCommands; }

    // Opens (making it when needed) the window with this identifier and brings it to the front.
    // Only "ucc-crossref" is known; other identifiers are ignored and give nullptr.
    QWidget *openWindow(const QString &identifier);
    void openWindowNamed(const QString &identifier) override { openWindow(identifier); }

    // Brings the main window back, as a second start of the application does: shows it again when
    // closed, restores it when minimised, raises and activates it.
    void reopen();
    // Whether closing the last window ends the application (only without a status area).
    bool quitsWithLastWindow() const;
    bool hasVisibleWindows() const;

    // Ends the application once nothing stands in the way: a change of the deadline book the file
    // has not taken is written again, or the user is asked (DeadlineQuitCheck.h). Staying brings the
    // main window forward, where the book's retry is.
    void quit();
    // Whether the application may end now (the same check, its question included).
    bool mayQuit();

protected:
    // Closing the last window ends the application where there is no status area: the same check
    // runs first, and a close the user takes back is refused.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildScenes();
    // Plugs the fingerprint reader (fprintd on the system bus) into the app lock, starts locked
    // when the lock setting is on, and tells the lock when the application gains or loses the focus.
    void plugAppLock();
    // The pipeline the menus act on for the focused window: none while the application is locked.
    ReaderPipeline *menuPipelineFor(QWindow *window);

    AppServices &m_services;
    AppDelegate *m_delegate = nullptr;
    QPointer<MainWindow> m_mainWindow;
    QPointer<CrossRefWindow> m_crossRefWindow;
    std::unique_ptr<MenuBarExtra> m_menuBarExtra;
    AppMenuCommands *m_menuCommands = nullptr;
    Authenticator *m_authenticator = nullptr;
    std::function<bool()> m_statusAreaAvailable;
};

}  // namespace pvx
