#include "app/ui/AppDelegate.h"

#include "common/BuildSettings.h"
#include "common/StartTask.h"
#include "platform/CrashReporter.h"
#include "prompts/PromptManager.h"
#include "settings/BiometricLockManager.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace pvx {

namespace {
constexpr int titleTimerIntervalMs = 200;
constexpr double traceSampleRate = 0.2;
}  // namespace

AppDelegate::AppDelegate(PromptManager &prompts, BiometricLockManager &lock, QObject *parent)
    : QObject(parent), m_prompts(prompts), m_lock(lock)
{}

void AppDelegate::applicationDidFinishLaunching()
{
    // Queued: the bundle load runs once this handler and the rest of the launch have returned.
    startTask([prompts = &m_prompts]() -> QCoro::Task<void> {
        prompts->loadCachedBundle();
        co_return;
    });

    CrashReporter::start({
        .address = BuildSettings::value(BuildSettings::Key::crashReporterAddress),
        .tracesSampleRate = traceSampleRate,
        .crashHandling = true,
        .sendPersonalData = false,
    });

    startTitleTimer();

    // A window becoming key or main is, on this desktop, a window taking the focus.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &AppDelegate::windowBecameKey);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationInactive)
            applicationWillResignActive();
    });
}

void AppDelegate::startTitleTimer()
{
    m_titleTimer = new QTimer(this);
    m_titleTimer->setInterval(titleTimerIntervalMs);
    connect(m_titleTimer, &QTimer::timeout, this, &AppDelegate::fixWindowTitles);
    m_titleTimer->start();
}

bool AppDelegate::needsTitle(const QString &title)
{
    // Exact comparison: "item-0" or "Item-0 " count as proper titles.
    return title.isEmpty() || title == QLatin1String("Item-0");
}

QList<QWidget *> AppDelegate::applicationWindows()
{
    // Qt hands top-level widgets back in no particular order; "the first window" must not change
    // from call to call. Each window gets a sequence number the first time it is seen here, and the
    // list is sorted by it, so it follows the order in which windows appeared.
    static quint64 nextSequence = 1;
    static const char *const sequenceProperty = "pvxWindowSequence";

    QList<QWidget *> windows;
    const QWidgetList topLevels = QApplication::topLevelWidgets();
    for (QWidget *w : topLevels) {
        switch (w->windowType()) {
        case Qt::Window:
        case Qt::Dialog:
        case Qt::Sheet:
        case Qt::Drawer:
        case Qt::Tool:
            if (!w->property(sequenceProperty).isValid())
                w->setProperty(sequenceProperty, nextSequence++);
            windows.append(w);
            break;
        default:
            break;
        }
    }
    std::sort(windows.begin(), windows.end(), [](QWidget *a, QWidget *b) {
        return a->property(sequenceProperty).toULongLong() < b->property(sequenceProperty).toULongLong();
    });
    return windows;
}

void AppDelegate::fixWindowTitles()
{
    const QList<QWidget *> windows = applicationWindows();
    for (QWidget *window : windows)
        fixWindowTitle(window);

    // Keep ticking while there is no window yet or one is still untitled.
    const QList<QWidget *> again = applicationWindows();
    if (again.isEmpty())
        return;
    for (QWidget *window : again) {
        if (needsTitle(window->windowTitle()))
            return;
    }
    if (m_titleTimer)
        m_titleTimer->stop();
}

void AppDelegate::fixWindowTitle(QWidget *window)
{
    if (!window)
        return;
    if (needsTitle(window->windowTitle()))
        window->setWindowTitle(productTitle);
    observeTitle(window);
}

void AppDelegate::observeTitle(QWidget *window)
{
    // One observation per window: every further one would only repeat the same fix, and focus
    // changes would pile them up for as long as the application runs.
    if (m_observed.contains(window))
        return;
    m_observed.insert(window);
    connect(window, &QWidget::windowTitleChanged, this, [this, window](const QString &) { titleDidChange(window); });
    connect(window, &QObject::destroyed, this, [this, window] { m_observed.remove(window); });
}

void AppDelegate::titleDidChange(QWidget *window)
{
    // The changed value is not trusted; the window's title as it is now decides. The fix is queued
    // so that it never re-enters the code that just set the title.
    if (!needsTitle(window->windowTitle()))
        return;
    QPointer<QWidget> guarded(window);
    QMetaObject::invokeMethod(
        this,
        [guarded] {
            if (guarded && needsTitle(guarded->windowTitle()))
                guarded->setWindowTitle(productTitle);
        },
        Qt::QueuedConnection);
}

void AppDelegate::windowBecameKey(QWindow *window)
{
    if (!window)
        return;
    for (QWidget *w : applicationWindows()) {
        if (w->windowHandle() == window) {
            fixWindowTitle(w);
            return;
        }
    }
}

bool AppDelegate::applicationShouldHandleReopen(bool hasVisibleWindows)
{
    const QList<QWidget *> windows = applicationWindows();
    if (!hasVisibleWindows && !windows.isEmpty()) {
        QWidget *first = windows.constFirst();
        first->show();
        first->raise();
        first->activateWindow();
    }
    // Activate the application: the active window (or the first one) takes the focus.
    QWidget *target = QApplication::activeWindow();
    if (!target) {
        for (QWidget *w : windows) {
            if (w->isVisible()) {
                target = w;
                break;
            }
        }
    }
    if (target) {
        target->raise();
        target->activateWindow();
    }
    return true;
}

void AppDelegate::applicationWillResignActive()
{
    startTask([lock = &m_lock]() -> QCoro::Task<void> {
        lock->lockIfEnabled();
        co_return;
    });
}

}  // namespace pvx

#include "moc_AppDelegate.cpp"
