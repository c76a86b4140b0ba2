/*
 * Mirrors activities it does not own as model rows and turns their signals into row updates. add()
 * inserts the row and subscribes; from then on each signal passes through rowChanged(), which
 * emits dataChanged for one role and then changed(). Failure texts live in m_failures, keyed by
 * activity, apart from the activity's own error, so they can be dismissed without touching it. The
 * per-kind queries compute their answers from the rows and that hash at each call, with no cache
 * to keep in step.
 */
#include "activity/ActivityList.h"

#include "activity/Activity.h"

namespace pvx {

ActivityList::ActivityList(QObject *parent) : QAbstractListModel(parent) {}

ActivityList::~ActivityList()
{
    // The activities outlive the list in general: their connections to it go with it (QObject),
    // nothing else refers back.
}

void ActivityList::add(Activity &activity)
{
    if (contains(activity))
        return;
    // The new row's index is the size before the append: with three activities listed, the fourth
    // is announced as row 3.
    const int row = int(m_activities.size());
    beginInsertRows({}, row, row);
    m_activities.append(&activity);
    endInsertRows();
    watch(activity);
    Q_EMIT changed();
}

void ActivityList::watch(Activity &activity)
{
    Activity *watched = &activity;
    // The lambdas capture the pointer, not the row, because a removal shifts the rows behind it.
    // With the list as context object, they are disconnected when the list goes.
    connect(watched, &Activity::isRunningChanged, this, [this, watched] {
        // A new run takes the place of the failure of the last one.
        if (watched->isRunning())
            forgetFailure(watched);
        rowChanged(watched, IsRunningRole);
    });
    connect(watched, &Activity::progressChanged, this, [this, watched] { rowChanged(watched, ProgressRole); });
    connect(watched, &Activity::detailChanged, this, [this, watched] { rowChanged(watched, DetailRole); });
    connect(watched, &Activity::errorChanged, this, [this, watched] { rowChanged(watched, ErrorRole); });
    // finished() comes after isRunningChanged, so for a moment a failed activity neither runs nor
    // has a kept failure; keepFailure() then sends changed() again and views catch up. An abort
    // ends with an empty text and is therefore not kept.
    connect(watched, &Activity::finished, this, [this, watched](bool success, const QString &error) {
        if (!success && !error.isEmpty())
            keepFailure(watched, error);
    });
    // Only the pointer's identity is used once the activity is being destroyed.
    connect(watched, &QObject::destroyed, this, &ActivityList::remove);
}

// Reached from QObject's destructor, when the Activity part is already gone. The pointer may be
// compared and used as a hash key here, but no Activity method may be called on it.
void ActivityList::remove(QObject *activity)
{
    for (int row = 0; row < m_activities.size(); ++row) {
        if (static_cast<QObject *>(m_activities.at(row)) != activity)
            continue;
        beginRemoveRows({}, row, row);
        // Must precede removeAt(), since the key is read from the row. A stale entry would
        // otherwise pass to a later activity allocated at the same address.
        m_failures.remove(m_activities.at(row));
        m_activities.removeAt(row);
        endRemoveRows();
        Q_EMIT changed();
        return;
    }
}

bool ActivityList::contains(const Activity &activity) const
{
    return m_activities.contains(&activity);
}

Activity *ActivityList::at(int row) const
{
    return row >= 0 && row < m_activities.size() ? m_activities.at(row) : nullptr;
}

int ActivityList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_activities.size());
}

QVariant ActivityList::data(const QModelIndex &index, int role) const
{
    // The model is flat: an index below another row has no data, just as rowCount() gives 0 for a
    // valid parent.
    const Activity *activity = index.parent().isValid() ? nullptr : at(index.row());
    if (!activity)
        return {};
    switch (role) {
    case ActivityRole:
        return QVariant::fromValue(static_cast<QObject *>(const_cast<Activity *>(activity)));
    case TitleKeyRole:
        return activity->titleKey() ? QVariant(int(*activity->titleKey())) : QVariant();
    case SymbolNameRole:
        return activity->symbolName();
    case AccentRole:
        return activity->accent();
    case KindRole:
        return activity->kind() ? QVariant(toRaw(*activity->kind())) : QVariant();
    case IsRunningRole:
        return activity->isRunning();
    case ProgressRole:
        return activity->progress() ? QVariant(*activity->progress()) : QVariant();
    case DetailRole:
        return activity->detail();
    case ErrorRole:
        return activity->error();
    case FailureRole:
        return failureOf(*activity);
    case CanCancelRole:
        return activity->canCancel();
    default:
        return {};
    }
}

QHash<int, QByteArray> ActivityList::roleNames() const
{
    return {
        {ActivityRole, "activity"},   {TitleKeyRole, "titleKey"},   {SymbolNameRole, "symbolName"},
        {AccentRole, "accent"},       {KindRole, "kind"},           {IsRunningRole, "isRunning"},
        {ProgressRole, "progress"},   {DetailRole, "detail"},       {ErrorRole, "error"},
        {FailureRole, "failure"},     {CanCancelRole, "canCancel"},
    };
}

void ActivityList::rowChanged(const Activity *activity, int role)
{
    // The row is searched for at each change. An activity no longer listed gives -1 and is
    // ignored, which lets callers pass pointers that may have left the list.
    const int row = int(m_activities.indexOf(const_cast<Activity *>(activity)));
    if (row < 0)
        return;
    const QModelIndex at = index(row);
    Q_EMIT dataChanged(at, at, {role});
    Q_EMIT changed();
}

void ActivityList::keepFailure(Activity *activity, const QString &error)
{
    m_failures.insert(activity, error);
    rowChanged(activity, FailureRole);
}

void ActivityList::forgetFailure(Activity *activity)
{
    // remove() tells whether an entry existed, so a start without a kept failure sends no needless
    // FailureRole change.
    if (m_failures.remove(activity))
        rowChanged(activity, FailureRole);
}

Activity *ActivityList::runningOf(WatchedProcess kind) const
{
    for (Activity *activity : m_activities) {
        if (activity->isRunning() && activity->kind() == kind)
            return activity;
    }
    return nullptr;
}

QList<Activity *> ActivityList::runningActivities() const
{
    QList<Activity *> running;
    // Walking the kinds, not the rows, gives declaration order whatever order the activities were
    // added in.
    for (WatchedProcess kind : allCases<WatchedProcess>()) {
        if (Activity *activity = runningOf(kind))
            running.append(activity);
    }
    return running;
}

bool ActivityList::isAnyRunning() const
{
    for (const Activity *activity : m_activities) {
        if (activity->isRunning())
            return true;
    }
    return false;
}

QString ActivityList::failureOf(const Activity &activity) const
{
    return m_failures.value(&activity);
}

Activity *ActivityList::failedOf(WatchedProcess kind) const
{
    for (Activity *activity : m_activities) {
        if (activity->kind() == kind && m_failures.contains(activity))
            return activity;
    }
    return nullptr;
}

QList<Activity *> ActivityList::boardActivities() const
{
    QList<Activity *> shown;
    for (WatchedProcess kind : allCases<WatchedProcess>()) {
        // Both can exist for one kind only when several activities share it, as a start forgets
        // the activity's own failure. The running one then hides the other's failure until it
        // ends.
        if (Activity *activity = runningOf(kind))
            shown.append(activity);
        else if (Activity *failed = failedOf(kind))
            shown.append(failed);
    }
    return shown;
}

void ActivityList::cancelAll()
{
    // A canceller may end its activity at once, or even remove it: walk a copy.
    const QList<Activity *> listed = m_activities;
    for (Activity *activity : listed) {
        // Membership is tested first and by address alone; isRunning() would read freed memory if
        // an earlier canceller had destroyed this activity.
        if (m_activities.contains(activity) && activity->isRunning())
            activity->cancel();
    }
}

void ActivityList::dismissFailures()
{
    if (m_failures.isEmpty())
        return;
    // The keys are copied and the hash emptied before any signal, so a slot that asks during the
    // loop finds no failure left on any row.
    const QList<const Activity *> failed = m_failures.keys();
    m_failures.clear();
    for (const Activity *activity : failed)
        rowChanged(activity, FailureRole);
}

}  // namespace pvx

#include "moc_ActivityList.cpp"
