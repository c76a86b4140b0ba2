#pragma once

#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

namespace pvx {

// Sends the crash reports waiting in a folder to the ingest address and removes the accepted ones.
// CrashReporter::start runs it once per launch; it takes everything as arguments so it can be run
// against any folder and address, independent of the process-wide crash handling.
class CrashReportSender
{
public:
    struct Options
    {
        // Ingest address; an access key travels as its user info (https://KEY@host/path) and is
        // sent as the X-Reporter-Key header instead. Empty = nothing is sent.
        QString address;
        double tracesSampleRate = 0.2;
        bool sendPersonalData = false;
    };

    struct Summary
    {
        int sent = 0;       // accepted (2xx) and removed
        int kept = 0;       // left for the next start
        int discarded = 0;  // not a readable report, removed
        int pruned = 0;     // oldest ones beyond maxWaitingReports, removed
    };

    // Reports beyond this many are dropped oldest first, so a crash loop cannot fill the disk.
    static constexpr int maxWaitingReports = 20;

    // File name suffix of a waiting report.
    static constexpr const char reportSuffix[] = ".report";

    // Caps the folder at maxWaitingReports, then (when the address is usable) POSTs each readable
    // report as JSON, one after another. 2xx removes the file; any other answer keeps it; a failed
    // connection keeps it and the rest. Unreadable files are removed. Runs on the calling (main)
    // thread's event loop; the disk work happens on a worker thread.
    static QCoro::Task<Summary> sendWaiting(QString folder, Options options);

    // The report files in folder, oldest first (by modification time, then name).
    static QStringList waitingReports(const QString &folder);

    // Removes the oldest reports until at most maxCount remain; returns how many went.
    static int prune(const QString &folder, int maxCount = maxWaitingReports);
};

}  // namespace pvx
