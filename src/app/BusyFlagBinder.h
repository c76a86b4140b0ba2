#pragma once

#include <QObject>

namespace pvx {

class ActivityList;
class ReaderModel;

// The one place where the busy flags that views read from the ReaderModel are derived from the
// activity list, and nowhere else written:
//
// - isProposalRunning is up exactly while an activity of the proposal process runs (the analysis,
//   page recognition, facts, letter, validity check or spell check of a proposal screen).
// - The running proposal activities show the model's status line as their detail, the line the
//   board has always shown on the proposal card (whatever the reading pipeline last wrote there;
//   the proposal screen's own progress stays on the screen).
//
// Main thread only; the list and the model outlive the binder.
class BusyFlagBinder : public QObject
{
    Q_OBJECT

public:
    BusyFlagBinder(ActivityList &activities, ReaderModel &model, QObject *parent = nullptr);
    ~BusyFlagBinder() override;

private:
    void update();

    ActivityList &m_activities;
    ReaderModel &m_model;
};

}  // namespace pvx
