/*
 * Answers each question by querying the activity list anew and keeps nothing between calls. Where
 * a kind has both a running activity and a kept failure, the running one wins in card, detail and
 * failure flag alike, so the three agree as long as the list does not change between the calls.
 */
#include "app/ProcessBoard.h"

#include "activity/Activity.h"
#include "activity/ActivityList.h"
#include "app/MenuBarPalette.h"

namespace pvx {

QList<WatchedProcess> ProcessBoard::activeProcesses(const ActivityList &activities)
{
    QList<WatchedProcess> running;
    // The dereference relies on the list returning only activities that have a kind.
    for (const Activity *activity : activities.runningActivities())
        running.append(*activity->kind());
    return running;
}

QColor ProcessBoard::boardAccentColor(const ActivityList &activities)
{
    const QList<Activity *> running = activities.runningActivities();
    // The empty test comes first because first() needs a non-empty list.
    return running.isEmpty() ? MenuBarPalette::separator() : running.first()->accent();
}

QList<WatchedProcess> ProcessBoard::boardProcesses(const ActivityList &activities)
{
    QList<WatchedProcess> shown;
    for (const Activity *activity : activities.boardActivities())
        shown.append(*activity->kind());
    return shown;
}

Activity *ProcessBoard::cardActivity(WatchedProcess process, const ActivityList &activities)
{
    if (Activity *running = activities.runningOf(process))
        return running;
    return activities.failedOf(process);
}

bool ProcessBoard::processFailed(WatchedProcess process, const ActivityList &activities)
{
    return !activities.isRunning(process) && activities.failedOf(process) != nullptr;
}

std::optional<double> ProcessBoard::processProgress(WatchedProcess process, const ActivityList &activities)
{
    const Activity *running = activities.runningOf(process);
    // No value means either that nothing of this kind runs or that the running activity reports no
    // progress; callers can't tell which.
    return running ? running->progress() : std::nullopt;
}

QString ProcessBoard::processDetailText(WatchedProcess process, const ActivityList &activities)
{
    if (const Activity *running = activities.runningOf(process))
        return running->detail();
    // The error text comes from the list, not from the activity's own detail.
    if (const Activity *failed = activities.failedOf(process))
        return activities.failureOf(*failed);
    return {};
}

}  // namespace pvx
