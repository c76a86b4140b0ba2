#pragma once

#include <QString>

namespace pvx {

// The crash and error reporter. Started once at launch; on a fatal signal it writes a report file
// into its folder, and at the next start it sends the waiting reports to the reporting address (when
// one is set) and removes those that were accepted.
class CrashReporter
{
public:
    struct Options
    {
        QString address;              // ingest address (may carry the access key); empty = sending off
        double tracesSampleRate = 0.2;
        bool crashHandling = true;
        bool sendPersonalData = false;
    };

    // Only the first call in a process does anything.
    static void start(const Options &options);
};

} // namespace pvx
