// The program tst_CrashReporter starts to crash for real: it starts the reporter the way the
// application does and then dies in the way its first argument names. The "send" mode instead
// starts the reporter with an address (second argument) and lives until the waiting reports are
// gone, which is the next start after a crash; "idle" starts it without one and exits.

#include "platform/CrashReportSender.h"
#include "platform/CrashReporter.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <QTimer>
#include <QtGlobal>

#include <sys/mman.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <thread>

namespace {

// Deliberate crashes need no core files.
void noCoreDumps()
{
    ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
}

int overflowStack(int depth)
{
    volatile char frame[1024];
    frame[0] = char(depth);
    if (depth < 0)  // never true; keeps the compiler from calling the recursion endless
        return 0;
    // Adding after the call keeps it from becoming a loop in optimised builds.
    return overflowStack(depth + 1) + frame[0];
}

void writeToLowAddress()
{
    // Not null itself, so UBSan's null check does not step in before the fault.
    volatile std::uintptr_t address = 16;
    *reinterpret_cast<volatile int *>(address) = 1;
}

void readBeyondMappedFile()
{
    // A page mapped from an empty file: touching it is a real SIGBUS.
    const int fd = ::memfd_create("crash-child", 0);
    void *page = ::mmap(nullptr, 4096, PROT_READ, MAP_SHARED, fd, 0);
    if (page == MAP_FAILED)
        std::abort();
    std::printf("%d\n", *static_cast<volatile int *>(page));
}

int crash(const QString &mode)
{
    if (mode == QLatin1String("raise-segv") || mode == QLatin1String("no-handling")
        || mode == QLatin1String("second-start-ignored"))
        std::raise(SIGSEGV);
    else if (mode == QLatin1String("low-address-write"))
        writeToLowAddress();
    else if (mode == QLatin1String("stack-overflow"))
        return overflowStack(0);
    else if (mode == QLatin1String("bus-error"))
        readBeyondMappedFile();
    else if (mode == QLatin1String("trap"))
        __builtin_trap();
    else if (mode == QLatin1String("raise-fpe"))
        std::raise(SIGFPE);
    else if (mode == QLatin1String("abort"))
        std::abort();
    else if (mode == QLatin1String("qfatal"))
        qFatal("deliberate fatal error: %s", "line one\nline two");
    else if (mode == QLatin1String("thread-segv"))
        std::thread([] { std::raise(SIGSEGV); }).join();
    return 2;  // unknown mode, or the crash did not happen
}

bool reportsWaiting()
{
    return !pvx::CrashReportSender::waitingReports(pvx::CrashReporter::reportsFolder()).isEmpty();
}

}  // namespace

int main(int argc, char **argv)
{
    noCoreDumps();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral("9.8.7-test"));
    const QStringList args = QCoreApplication::arguments();
    const QString mode = args.value(1);

    pvx::CrashReporter::Options options;
    if (mode == QLatin1String("send")) {
        options.address = args.value(2);
        const bool hadReports = reportsWaiting();
        pvx::CrashReporter::start(options);
        if (hadReports && !reportsWaiting())
            return 3;  // sent inside start(): it must happen later, on the event loop
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &app, [] {
            if (!reportsWaiting())
                QCoreApplication::exit(0);
        });
        poll.start(20);
        QTimer::singleShot(20'000, &app, [] { QCoreApplication::exit(4); });
        return app.exec();
    }

    if (mode == QLatin1String("idle")) {
        // Sending off: start() only caps the waiting reports, on the global pool.
        pvx::CrashReporter::start(options);
        QThreadPool::globalInstance()->waitForDone();
        return 0;
    }
    if (mode == QLatin1String("no-handling")) {
        options.crashHandling = false;
    } else if (mode == QLatin1String("second-start-ignored")) {
        pvx::CrashReporter::Options off = options;
        off.crashHandling = false;
        pvx::CrashReporter::start(off);
    }
    pvx::CrashReporter::start(options);
    return crash(mode);
}
