/*
 * Carries the running state of the proposal activities into the ReaderModel, and the model's
 * status line back into those activities, through one update that runs on either side's change
 * signal.
 */
#include "app/BusyFlagBinder.h"

#include "activity/Activity.h"
#include "activity/ActivityList.h"
#include "reader/ReaderModel.h"

namespace pvx {

BusyFlagBinder::BusyFlagBinder(ActivityList &activities, ReaderModel &model, QObject *parent)
    : QObject(parent), m_activities(activities), m_model(model)
{
    connect(&activities, &ActivityList::changed, this, &BusyFlagBinder::update);
    connect(&model, &ReaderModel::statusLineChanged, this, &BusyFlagBinder::update);
    // The signals report later changes only, so the starting state is set here.
    update();
}

BusyFlagBinder::~BusyFlagBinder() = default;

void BusyFlagBinder::update()
{
    bool proposalRunning = false;
    for (Activity *activity : m_activities.activities()) {
        if (!activity->isRunning() || activity->kind() != WatchedProcess::proposal)
            continue;
        proposalRunning = true;
        // Setting an unchanged detail sends nothing, so this settles after one round.
        activity->setDetail(m_model.statusLine());
    }
    // Written on every pass, so the flag also drops when the list is empty.
    m_model.setIsProposalRunning(proposalRunning);
}

}  // namespace pvx

#include "moc_BusyFlagBinder.cpp"
