#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>

class QWidget;
class QWindow;

namespace pvx {

class BiometricLockManager;
class PromptManager;

// The launch work of the application and its answers to the desktop: loads the prompt bundle,
// starts the crash reporter, keeps every window titled, locks the application when it loses the
// focus, and brings a window back when the application is started again.
class AppDelegate : public QObject
{
    Q_OBJECT

public:
    // The title that untitled windows receive.
    static inline const QString productTitle = QStringLiteral("Parlavox");

    // Loads the cached prompt bundle of `prompts` at launch; locks `lock` when the application
    // loses the focus.
    AppDelegate(PromptManager &prompts, BiometricLockManager &lock, QObject *parent = nullptr);

    // The launch sequence: prompt-bundle task, crash reporter, title timer, focus notifications.
    void applicationDidFinishLaunching();

    // Another start of the application (or the desktop) asked for it. Brings the first window to
    // the front when none is visible, activates the application in every case; always true.
    bool applicationShouldHandleReopen(bool hasVisibleWindows);

    // The application lost the focus: lock it when the lock setting allows.
    void applicationWillResignActive();

    // One tick of the title timer: title and observe every window, then stop the timer when every
    // window has a title of its own.
    void fixWindowTitles();
    // The first half of a tick for one window.
    void fixWindowTitle(QWidget *window);

    // The windows of the application, in a stable order: top-level widgets that are real windows
    // (menus, tooltips and popups are not).
    static QList<QWidget *> applicationWindows();
    static bool needsTitle(const QString &title);

    QTimer *titleTimer() const { return m_titleTimer; }
    bool isObserving(QWidget *window) const { return m_observed.contains(window); }

private:
    void startTitleTimer();
    void observeTitle(QWidget *window);
    void windowBecameKey(QWindow *window);
    void titleDidChange(QWidget *window);

    QSet<QWidget *> m_observed;
    PromptManager &m_prompts;
    BiometricLockManager &m_lock;
    QPointer<QTimer> m_titleTimer;
};

}  // namespace pvx
