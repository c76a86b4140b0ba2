#include "platform/CrashReporter.h"

#include "common/AppPaths.h"
#include "common/StartTask.h"
#include "platform/CrashReport.h"
#include "platform/CrashReportSender.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QLoggingCategory>
#include <QSysInfo>
#include <QThreadPool>
#include <QtGlobal>

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>

#ifndef PVX_APP_VERSION
#define PVX_APP_VERSION "unknown"
#endif

namespace pvx {

namespace {

Q_LOGGING_CATEGORY(lcCrashReporter, "pvx.crashreporter")

constexpr int handledSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr int maxBacktraceFrames = 64;
constexpr std::size_t maxMessageBytes = 2048;
// Generous because the handler and the unwinder run instrumented code in sanitizer builds.
constexpr std::size_t alternateStackBytes = 128 * 1024;

// Everything the signal handler reads is made at start() and never freed or moved afterwards: a
// crash can come at any moment, including during static destruction at exit, so none of it is an
// object with a destructor.
const char *g_reportPath = nullptr;
const char *g_header = nullptr;
std::size_t g_headerSize = 0;
void *g_frames[maxBacktraceFrames];
// Held here as well as by the kernel so leak checkers see it is still in use.
char *g_alternateStack = nullptr;

// The text of a qFatal, handed from the Qt message handler to the SIGABRT that follows it.
char g_fatalMessage[maxMessageBytes];
std::atomic<std::size_t> g_fatalMessageSize{0};
QtMessageHandler g_previousMessageHandler = nullptr;

// Only one thread writes a report; any other thread that crashes meanwhile waits to be killed with
// the process.
std::atomic<bool> g_handling{false};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<std::size_t>::is_always_lock_free,
              "the signal handler needs lock-free atomics");

// --- Async-signal-safe helpers: raw write(), no allocation, no stdio, no locale. ---

void writeBytes(int fd, const char *data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        data += written;
        size -= std::size_t(written);
    }
}

void writeText(int fd, const char *text)
{
    writeBytes(fd, text, std::strlen(text));
}

void writeNumber(int fd, long long value)
{
    char digits[24];
    std::size_t at = sizeof digits;
    unsigned long long rest =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    do {
        digits[--at] = char('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (value < 0)
        digits[--at] = '-';
    writeBytes(fd, digits + at, sizeof digits - at);
}

const char *signalName(int sig)
{
    switch (sig) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGILL:
        return "SIGILL";
    case SIGFPE:
        return "SIGFPE";
    case SIGABRT:
        return "SIGABRT";
    default:
        return "UNKNOWN";
    }
}

void writeReport(int sig)
{
    const int fd = ::open(g_reportPath, O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return;
    writeBytes(fd, g_header, g_headerSize);
    writeText(fd, "signal: ");
    writeNumber(fd, sig);
    writeText(fd, "\nsignalName: ");
    writeText(fd, signalName(sig));
    writeText(fd, "\ntime: ");
    writeNumber(fd, static_cast<long long>(::time(nullptr)));
    writeText(fd, "\n");
    const std::size_t messageSize = g_fatalMessageSize.load(std::memory_order_acquire);
    if (messageSize > 0) {
        writeText(fd, "message: ");
        writeBytes(fd, g_fatalMessage, messageSize);
        writeText(fd, "\n");
    }
    writeText(fd, "frames:\n");
    const int frameCount = ::backtrace(g_frames, maxBacktraceFrames);
    ::backtrace_symbols_fd(g_frames, frameCount, fd);
    ::close(fd);
}

void onFatalSignal(int sig, siginfo_t *, void *)
{
    if (g_handling.exchange(true)) {
        for (;;)
            ::pause();
    }
    writeReport(sig);

    // SA_RESETHAND already restored the default action; setting it again costs nothing and covers
    // a kernel that ignored the flag. The signal is blocked while we run, so the raise stays pending
    // and kills the process the moment the handler returns (for a hardware fault the faulting
    // instruction would also just run again).
    struct sigaction defaultAction
    {};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    ::sigaction(sig, &defaultAction, nullptr);
    ::raise(sig);
}

// --- Set-up, ordinary context. ---

void rememberFatalMessage(const QString &message)
{
    const QByteArray utf8 = message.toUtf8();
    std::size_t size = std::min<std::size_t>(std::size_t(utf8.size()), maxMessageBytes);
    // Cut on a character boundary so the report stays valid UTF-8.
    if (size < std::size_t(utf8.size())) {
        while (size > 0 && (static_cast<unsigned char>(utf8.at(qsizetype(size))) & 0xC0) == 0x80)
            --size;
    }
    for (std::size_t i = 0; i < size; ++i) {
        const char c = utf8.at(qsizetype(i));
        // One line in the report.
        g_fatalMessage[i] = (c == '\n' || c == '\r') ? ' ' : c;
    }
    g_fatalMessageSize.store(size, std::memory_order_release);
}

void onQtMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Qt aborts right after the handlers return; the SIGABRT handler then writes the report with
    // this text in it.
    if (type == QtFatalMsg)
        rememberFatalMessage(message);
    if (g_previousMessageHandler)
        g_previousMessageHandler(type, context, message);
}

QString systemDescription()
{
    // No host name: it identifies the user's machine.
    return QStringLiteral("%1; %2 %3; %4")
        .arg(QSysInfo::prettyProductName(), QSysInfo::kernelType(), QSysInfo::kernelVersion(),
             QSysInfo::currentCpuArchitecture());
}

char *leakedCopy(const QByteArray &bytes)
{
    char *copy = new char[std::size_t(bytes.size()) + 1];
    std::memcpy(copy, bytes.constData(), std::size_t(bytes.size()));
    copy[bytes.size()] = '\0';
    return copy;
}

bool installAlternateStack()
{
    stack_t stack{};
    stack.ss_size = std::max<std::size_t>(alternateStackBytes, std::size_t(SIGSTKSZ));
    g_alternateStack = new char[stack.ss_size];
    stack.ss_sp = g_alternateStack;
    stack.ss_flags = 0;
    return ::sigaltstack(&stack, nullptr) == 0;
}

void installCrashHandling(const QString &folder)
{
    const QDateTime started = QDateTime::currentDateTimeUtc();
    QString appVersion = QCoreApplication::applicationVersion();
    if (appVersion.isEmpty())
        appVersion = QStringLiteral(PVX_APP_VERSION);

    // The name is fixed now; O_EXCL in the handler refuses anything that is already there.
    const QString path = folder
        + QStringLiteral("/crash-%1-%2")
              .arg(started.toString(QStringLiteral("yyyyMMdd-HHmmss")))
              .arg(qint64(::getpid()))
        + QLatin1String(CrashReportSender::reportSuffix);
    g_reportPath = leakedCopy(QFile::encodeName(path));
    const QByteArray header = CrashReport::header(appVersion, systemDescription(), QString::fromLatin1(qVersion()),
                                                  started.toSecsSinceEpoch());
    g_header = leakedCopy(header);
    g_headerSize = std::size_t(header.size());

    // The first backtrace() loads libgcc_s (and allocates); doing it now keeps the handler's call
    // free of both.
    ::backtrace(g_frames, maxBacktraceFrames);

    // Only this thread gets the alternate stack; a stack overflow in another thread dies without
    // a report, any other fault there is still caught.
    if (!installAlternateStack())
        qCWarning(lcCrashReporter) << "no alternate signal stack; stack overflows go unreported";

    struct sigaction action
    {};
    action.sa_sigaction = onFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    // A second fatal signal on the same thread while the report is written kills the process
    // directly instead of nesting.
    sigemptyset(&action.sa_mask);
    for (const int sig : handledSignals)
        sigaddset(&action.sa_mask, sig);
    for (const int sig : handledSignals)
        ::sigaction(sig, &action, nullptr);

    g_previousMessageHandler = qInstallMessageHandler(onQtMessage);
}

void scheduleSending(const QString &folder, const CrashReporter::Options &options)
{
    if (options.address.trimmed().isEmpty()) {
        // Sending is off: only the cap applies. A plain pool job rather than a task, so a run that
        // ends right away leaves nothing suspended behind (the pool waits for it at exit).
        QThreadPool::globalInstance()->start([folder] { CrashReportSender::prune(folder); });
        return;
    }
    // Without an event loop nothing could be sent; the reports wait for a start that has one.
    if (!QCoreApplication::instance())
        return;
    const CrashReportSender::Options sendOptions{options.address, options.tracesSampleRate, options.sendPersonalData};
    startTask([folder, sendOptions]() -> QCoro::Task<void> {
        const CrashReportSender::Summary summary = co_await CrashReportSender::sendWaiting(folder, sendOptions);
        if (summary.sent + summary.discarded + summary.pruned > 0) {
            qCInfo(lcCrashReporter) << "crash reports: sent" << summary.sent << "kept" << summary.kept << "discarded"
                                    << summary.discarded << "pruned" << summary.pruned;
        }
    });
}

}  // namespace

QString CrashReporter::reportsFolder()
{
    return AppPaths::applicationSupport() + QStringLiteral("/CrashReports");
}

void CrashReporter::start(const Options &options)
{
    static std::atomic<bool> started{false};
    if (started.exchange(true))
        return;

    const QString folder = reportsFolder();
    if (!AppPaths::makePrivateDir(folder)) {
        qCWarning(lcCrashReporter) << "the crash reports folder could not be made; crash reporting off";
        return;
    }
    if (options.crashHandling)
        installCrashHandling(folder);
    scheduleSending(folder, options);
}

}  // namespace pvx
