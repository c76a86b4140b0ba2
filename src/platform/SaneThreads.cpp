#include "platform/SaneThreads.h"

#include <cerrno>

#include <dlfcn.h>
#include <pthread.h>
#include <signal.h>

// SANE backends read from the device on threads of their own (sanei_thread), started by sane_start
// on our worker. Each switches itself to asynchronous cancellation, and the backend cancels it when
// the scan ends, whatever it is doing at that moment: in free(), in strerror() (which holds the
// locale lock), in a signal handler holding stdio's stream-list lock. The thread dies with the lock
// held, and the next fopen(), setlocale() or exit in the process waits for ever (SANE's test backend
// did exactly this every few runs of the scanner tests).
//
// Defined here, in the executable, this function takes the place of the C library's for every
// library of the process: asynchronous cancellation becomes deferred. A reader is then cancelled at
// its next blocking call (writing into its pipe, sleeping, waiting for the device), where it holds
// no lock; nothing in Parlavox or the libraries it uses needs cancellation at any other point.
// That holds for libsane and its backends too, though they are opened with dlopen only when the
// scanners are first needed (SaneLibrary.h): the linker exports a definition of the program that
// takes the place of a shared library's, and the program's symbols come first in every lookup.
extern "C" int pthread_setcanceltype(int type, int *oldtype)
{
    using Function = int (*)(int, int *);
    static const auto next = reinterpret_cast<Function>(dlsym(RTLD_NEXT, "pthread_setcanceltype"));
    if (!next)
        return ENOSYS;
    return next(type == PTHREAD_CANCEL_ASYNCHRONOUS ? PTHREAD_CANCEL_DEFERRED : type, oldtype);
}

namespace pvx {

void prepareSaneWorkerThread()
{
    // When a scan ends early, the backend closes its pipe's read end before it stops the reader, so
    // the reader's next write raises SIGPIPE. The backend ignores SIGPIPE only while the process
    // leaves it at its default; with a handler installed (a test harness's, a crash reporter's)
    // that handler would run on the reader. Blocked, it is a plain EPIPE from write().
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

}  // namespace pvx
