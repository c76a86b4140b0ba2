#pragma once

#include "activity/StatusLineProgress.h"
#include "activity/WatchedProcess.h"
#include "localization/UIStr.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

namespace pvx {

class Activity;
class ActivityList;

// What the board shows of the processes that run right now, derived afresh from the activity list
// each time: no state, no timer. A process runs while one of the list's activities of its kind runs;
// the first running one of a kind stands for it. Activities without a kind (the database update, a
// scan) are not watched here.
//
// Besides the running processes the board shows a kind whose activity failed, with the error as
// its detail, until the kind runs again or the failures are dismissed (boardProcesses).
class ProcessBoard
{
public:
    // The table of WatchedProcess, under the names the board has always used.
    static const QList<WatchedProcess> &allProcesses() { return allCases<WatchedProcess>(); }
    static QString toRaw(WatchedProcess process) { return pvx::toRaw(process); }
    static UIStr::LabelKey titleKey(WatchedProcess process) { return pvx::titleKey(process); }
    static QString symbolName(WatchedProcess process) { return pvx::symbolName(process); }
    static const QColor &accent(WatchedProcess process) { return pvx::accent(process); }

    // The running processes, always in declaration order.
    static QList<WatchedProcess> activeProcesses(const ActivityList &activities);
    // The accent of the first running process; the separator grey when none runs.
    static QColor boardAccentColor(const ActivityList &activities);
    // The cards of the board, in declaration order: every running process and every kind whose
    // failure is kept while it does not run.
    static QList<WatchedProcess> boardProcesses(const ActivityList &activities);
    // The activity a process's card shows: the running one, else the failed one; nullptr when the
    // kind has no card.
    static Activity *cardActivity(WatchedProcess process, const ActivityList &activities);

    static std::optional<qint64> progressFromStatusLine(const QString &line)
    {
        return StatusLineProgress::progressFromStatusLine(line);
    }
    // The card's activity's progress (a fraction where 1 means done, not clamped); none when it is
    // unknown, and for a failed card.
    static std::optional<double> processProgress(WatchedProcess process, const ActivityList &activities);
    // One line of detail, possibly empty: the running activity's detail, or the failed one's error.
    static QString processDetailText(WatchedProcess process, const ActivityList &activities);
    // Whether the process's card shows a failure.
    static bool processFailed(WatchedProcess process, const ActivityList &activities);
};

}  // namespace pvx
