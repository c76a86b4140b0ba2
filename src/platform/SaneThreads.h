#pragma once

namespace pvx {

// Prepares the thread that makes SANE's calls, before its first one: SIGPIPE is blocked on it and
// so on the reader threads its backends start (they inherit the mask), and linking this in keeps
// every thread of the process on deferred cancellation (see SaneThreads.cpp).
void prepareSaneWorkerThread();

}  // namespace pvx
