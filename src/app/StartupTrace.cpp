#include "app/StartupTrace.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace pvx {

namespace {

long long monotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

StartupTrace::Mode readMode()
{
    const char *value = std::getenv("PARLAVOX_STARTUP_TRACE");
    if (!value)
        return StartupTrace::Mode::off;
    if (std::strcmp(value, "1") == 0)
        return StartupTrace::Mode::trace;
    if (std::strcmp(value, "exit") == 0)
        return StartupTrace::Mode::traceAndExit;
    return StartupTrace::Mode::off;
}

bool isApplicationWindow(const QWindow *window)
{
    switch (window->type()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Drawer:
    case Qt::Tool:
        return true;
    default:
        // Pop-ups, tool tips and splash screens are not "the first window".
        return false;
    }
}

bool pageIsShown = false;

// Widgets paint and flush a window while its first expose is handled; the line is written from a
// queued call, after that handling has returned and at least one paint has gone through. What counts
// is a paint once the window shows its page (pageShown()): until the keychain has answered it shows
// an empty page, which is no window a user can work in.
class FirstWindowWatcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_done)
            return false;
        if (event->type() == QEvent::Expose && !m_exposed) {
            auto *window = qobject_cast<QWindow *>(watched);
            if (window && window->isTopLevel() && isApplicationWindow(window) && window->isExposed()) {
                m_exposed = true;
                scheduleFinish();
            }
        } else if (event->type() == QEvent::Paint && m_exposed && !m_painted) {
            if (!m_firstPaint) {
                m_firstPaint = true;
                StartupTrace::mark("first-paint");
            }
            if (pageIsShown) {
                m_painted = true;
                scheduleFinish();
            }
        }
        return false;
    }

private:
    void scheduleFinish()
    {
        QMetaObject::invokeMethod(this, &FirstWindowWatcher::finishWhenPainted, Qt::QueuedConnection);
    }

    void finishWhenPainted()
    {
        // Before the window's first paint the call comes again from the paint.
        if (m_done || !m_painted)
            return;
        m_done = true;
        StartupTrace::mark("first-window");
        QCoreApplication::instance()->removeEventFilter(this);
        if (StartupTrace::mode() == StartupTrace::Mode::traceAndExit)
            QCoreApplication::exit(0);
        deleteLater();
    }

    bool m_exposed = false;
    bool m_firstPaint = false;
    bool m_painted = false;
    bool m_done = false;
};

}  // namespace

StartupTrace::Mode StartupTrace::mode()
{
    static const Mode cached = readMode();
    return cached;
}

void StartupTrace::mark(const char *phase)
{
    if (mode() == Mode::off)
        return;
    std::fprintf(stderr, "parlavox-startup %s %lld\n", phase, monotonicNanoseconds());
    std::fflush(stderr);
}

void StartupTrace::pageShown()
{
    if (pageIsShown)
        return;
    pageIsShown = true;
    mark("page-shown");
}

void StartupTrace::watchFirstWindow()
{
    QCoreApplication *application = QCoreApplication::instance();
    if (mode() == Mode::off || !application)
        return;
    application->installEventFilter(new FirstWindowWatcher(application));
}

}  // namespace pvx
