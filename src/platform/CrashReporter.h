#pragma once

#include <QString>

namespace pvx {

// The crash and error reporter. Started once at launch; on a fatal signal it writes a report file
// into its folder, and at the next start it sends the waiting reports to the reporting address (when
// one is set) and removes those that were accepted.
//
// Caught: SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT (on an alternate stack, so a stack overflow is
// caught too), and qFatal, whose message goes into the report of the abort that follows it. After the
// report is written the signal is raised again with its default action, so the process still dies of
// it (exit status, core dump and parent all see the real cause).
class CrashReporter
{
public:
    struct Options
    {
        QString address;  // ingest address (may carry the access key); empty = sending off
        // The share of traces to record; nothing records traces yet, so it
        // only travels along in each report.
        double tracesSampleRate = 0.2;
        bool crashHandling = true;
        // Off: no user name, host name or home-folder path leaves the machine (paths under the home
        // folder are sent as "~/...").
        bool sendPersonalData = false;
    };

    // Only the first call in a process does anything. Sending happens later on the event loop (when
    // a QCoreApplication exists), never inside this call; see CrashReportSender.
    static void start(const Options &options);

    // Where reports wait: <Application Support>/CrashReports, owner-only.
    static QString reportsFolder();
};

}  // namespace pvx
