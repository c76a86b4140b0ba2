// pvx_bare_window
//
// The least a Qt Widgets program does to put a window on screen: a QApplication and one empty
// top-level QWidget of the main window's default size, shown. bench/compare sets the start of the
// application beside this one, and its memory at rest beside this one's.
//
// It answers the start-up trace as the application does: with PARLAVOX_STARTUP_TRACE set, it
// writes "parlavox-startup first-window <ns>" to standard error once the window has been exposed
// and painted (ns: CLOCK_MONOTONIC in nanoseconds, the clock of Python's time.monotonic_ns()); with
// the value "exit" it then quits, otherwise it stays until it is ended.
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <time.h>

#include <cstdio>

namespace {

// The main window's default size (MainWindow::defaultSize); the bare window must not get away with
// painting fewer pixels.
constexpr QSize windowSize{1440, 900};

class BareWindow : public QWidget
{
public:
    BareWindow() { resize(windowSize); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        if (m_painted)
            return;
        m_painted = true;
        // Reported from the event loop's next turn: the backing store is flushed to the window
        // only after this paint event returns.
        QTimer::singleShot(0, this, &BareWindow::reportFirstWindow);
    }

private:
    static void reportFirstWindow()
    {
        const QByteArray trace = qgetenv("PARLAVOX_STARTUP_TRACE");
        if (trace.isEmpty())
            return;
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        const long long ns = static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
        std::fprintf(stderr, "parlavox-startup first-window %lld\n", ns);
        std::fflush(stderr);
        if (trace == "exit")
            QCoreApplication::quit();
    }

    bool m_painted = false;
};

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    BareWindow window;
    window.show();
    return QApplication::exec();
}
