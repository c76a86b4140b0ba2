#include "reader/ReaderRun.h"

#include "activity/StatusLineProgress.h"
#include "common/DomainError.h"
#include "common/Error.h"

#include <memory>

namespace pvx {

ReaderRun::ReaderRun(ReaderModel &model, const Descriptor &descriptor, QObject *parent)
    : QObject(parent), m_model(model), m_descriptor(descriptor), m_activity(descriptor.process)
{
    connect(&m_model, &ReaderModel::stopRequested, this, [this] { m_cancelRequested = true; });
    m_activity.setCanceller([this] { m_cancelRequested = true; });
    m_activity.followBusy(&m_model, [this] { return isActive(); }, {m_descriptor.busyChanged});
    connect(&m_activity, &Activity::isRunningChanged, this, &ReaderRun::showStatusLine);
    connect(&m_model, &ReaderModel::statusLineChanged, this, &ReaderRun::showStatusLine);
}

void ReaderRun::showStatusLine()
{
    if (!m_activity.isRunning())
        return;
    m_activity.setDetail(m_model.statusLine());
    m_activity.setProgress(StatusLineProgress::fractionFromStatusLine(m_model.statusLine()));
}

ReaderRun::~ReaderRun() = default;

bool ReaderRun::isActive() const
{
    return (m_model.*m_descriptor.isBusy)();
}

void ReaderRun::refuseStart(const QString &message)
{
    m_model.setErrorMessage(message);
}

bool ReaderRun::refuseWhileActive()
{
    if (!isActive())
        return false;
    m_model.setStatusLine(m_descriptor.alreadyRunningText(m_model.uiLanguage()));
    return true;
}

bool ReaderRun::beginRun(const QString &firstStatus, const std::function<void()> &resetOutput)
{
    if (refuseWhileActive())
        return false;
    m_model.setErrorMessage(QString());
    m_cancelRequested = false;
    m_model.setStage(m_descriptor.stage);
    (m_model.*m_descriptor.setBusy)(true);
    if (resetOutput)
        resetOutput();
    m_model.setStatusLine(firstStatus);
    return true;
}

void ReaderRun::throwIfCancelled() const
{
    if (m_cancelRequested)
        throw DomainError(DomainError::appDomain, -999, m_descriptor.cancelledDescription.toString());
}

void ReaderRun::failRun(const std::exception_ptr &error, const QString &failedStatus)
{
    if (m_descriptor.failureReturnsToIdle)
        m_model.setStage(ReaderModel::WorkStage::idle);
    m_model.setErrorMessage(m_descriptor.errorPrefix.toString() + errorDescription(error));
    m_model.setStatusLine(failedStatus);
    // A run the user stopped did not fail: its activity ends without an error to show.
    if (m_cancelRequested)
        m_activity.abort();
    else
        m_activity.fail(m_model.errorMessage());
    endRun();
}

void ReaderRun::endRun()
{
    if (m_model.stage() == m_descriptor.stage)
        m_model.setStage(ReaderModel::WorkStage::idle);
    (m_model.*m_descriptor.setBusy)(false);
}

void ReaderRun::runWhenIdle(std::function<void()> action)
{
    if (!action)
        return;
    if (!isActive()) {
        action();
        return;
    }
    // One-shot: the connection removes itself on the first drop of the busy flag, and goes with
    // the run.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(&m_model, m_descriptor.busyChanged, this, [this, connection, action = std::move(action)] {
        if (isActive())
            return;
        QObject::disconnect(*connection);
        // A run ended by a stop request (stopAll, a cancel button) takes its follow-up with it: the
        // user asked the pipeline to stop, not to go on with the next start.
        if (m_cancelRequested)
            return;
        action();
    });
}

}  // namespace pvx

#include "moc_ReaderRun.cpp"
