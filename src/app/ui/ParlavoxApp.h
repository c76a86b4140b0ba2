#pragma once

#include "common/WindowOpener.h"

#include <QObject>
#include <QPointer>

#include <memory>

namespace pvx {

class AppDelegate;
class CrossRefWindow;
class MainWindow;
class MenuBarExtra;
class ReaderModel;
class ReaderPipeline;

// The application: owns the run's one ReaderModel and the delegate, and builds the three scenes —
// the main window, the cross-reference window (on demand) and the status-area item. While it lives it
// answers the views' requests to open a window by its identifier.
class ParlavoxApp : public QObject, public WindowOpener
{
    Q_OBJECT

public:
    explicit ParlavoxApp(QObject *parent = nullptr);
    ~ParlavoxApp() override;

    // Made the first time a scene asks for it; never replaced.
    ReaderModel &model();
    // The reading half's operations on that model; made with it.
    ReaderPipeline &readerPipeline();
    AppDelegate &delegate() { return *m_delegate; }

    // Builds the scenes, shows the main window and runs the launch sequence.
    void launch();

    MainWindow *mainWindow() const;
    CrossRefWindow *crossRefWindow() const;
    MenuBarExtra *menuBarExtra() const { return m_menuBarExtra.get(); }

    // Opens (making it when needed) the window with this identifier and brings it to the front.
    // Only "ucc-crossref" is known; other identifiers are ignored and give nullptr.
    QWidget *openWindow(const QString &identifier);
    void openWindowNamed(const QString &identifier) override { openWindow(identifier); }

    // Brings the main window back, as a second start of the application does.
    void reopen();
    bool hasVisibleWindows() const;

    void quit();

private:
    void buildScenes();

    std::unique_ptr<ReaderModel> m_model;
    std::unique_ptr<ReaderPipeline> m_readerPipeline;
    AppDelegate *m_delegate = nullptr;
    QPointer<MainWindow> m_mainWindow;
    QPointer<CrossRefWindow> m_crossRefWindow;
    std::unique_ptr<MenuBarExtra> m_menuBarExtra;
};

}  // namespace pvx
