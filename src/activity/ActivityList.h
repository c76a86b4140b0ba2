#pragma once

#include "activity/WatchedProcess.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QString>

namespace pvx {

class Activity;

// The one list of the application's long operations that the status window's board, the status
// icon and the menus observe: one row per activity, in the order they were added. The list never
// owns an activity; an activity that is destroyed leaves the list.
//
// Every change of an activity is a change of its row (dataChanged with the role), and changed() is
// sent after any change of the list, for views that simply rebuild.
//
// A failure is kept: after an activity ends with an error text, the list remembers that text
// (FailureRole, failureOf) until the activity starts again or dismissFailures() is called, so a
// failure can be shown after the operation has ended.
//
// Main thread only.
class ActivityList : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        // The Activity itself, as a QObject pointer.
        ActivityRole = Qt::UserRole + 1,
        // int of UIStr::LabelKey; invalid for an activity titled by a text function.
        TitleKeyRole,
        SymbolNameRole,
        AccentRole,
        // The raw value of the WatchedProcess; invalid for an activity without a kind.
        KindRole,
        IsRunningRole,
        // double; invalid while the progress is not known.
        ProgressRole,
        DetailRole,
        // The error text of the activity's last failure.
        ErrorRole,
        // The failure the list keeps for showing; empty when there is none.
        FailureRole,
        CanCancelRole,
    };
    Q_ENUM(Role)

    explicit ActivityList(QObject *parent = nullptr);
    ~ActivityList() override;

    // Adds the activity as the last row; an activity already listed stays where it is.
    void add(Activity &activity);
    bool contains(const Activity &activity) const;
    // The activity of a row; nullptr outside the list.
    Activity *at(int row) const;
    const QList<Activity *> &activities() const { return m_activities; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // --- What the board and the status icon ask --------------------------------------------

    // The first running activity of the kind in list order; nullptr when none of it runs.
    Activity *runningOf(WatchedProcess kind) const;
    bool isRunning(WatchedProcess kind) const { return runningOf(kind) != nullptr; }
    // One running activity per kind that runs, in the kinds' declaration order (never a kind
    // twice: the first running activity of a kind stands for it). Activities without a kind are
    // not among them.
    QList<Activity *> runningActivities() const;
    // Whether any activity runs, with or without a kind.
    bool isAnyRunning() const;

    // The failure kept for the activity; empty when none is kept.
    QString failureOf(const Activity &activity) const;
    // The first activity of the kind whose failure is kept; nullptr when there is none.
    Activity *failedOf(WatchedProcess kind) const;
    // What the board shows, one per kind in declaration order: the kind's running activity, else
    // the kind's failed activity.
    QList<Activity *> boardActivities() const;

    // Asks every running activity to stop (each through its own canceller).
    void cancelAll();
    // Forgets every kept failure.
    void dismissFailures();

Q_SIGNALS:
    // Anything of the list changed: a row added or removed, a field of an activity, a failure
    // kept or forgotten.
    void changed();

private:
    void watch(Activity &activity);
    void remove(QObject *activity);
    void rowChanged(const Activity *activity, int role);
    void keepFailure(Activity *activity, const QString &error);
    void forgetFailure(Activity *activity);

    QList<Activity *> m_activities;
    QHash<const Activity *, QString> m_failures;
};

}  // namespace pvx
