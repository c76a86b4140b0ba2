/*
 * Feeds an Activity from the model's signals. The activity gets isDictaphoneActive as its test for
 * running, and showTime writes the clock text into its detail whenever a time, the playback flag
 * or the running state changes.
 */
#include "reader/DictaphoneActivity.h"

#include "reader/ReaderModel.h"

#include <cmath>

namespace pvx {

DictaphoneActivity::DictaphoneActivity(ReaderModel &model, QObject *parent) : QObject(parent), m_model(model)
{
    // The two signals are those of the two values isDictaphoneActive reads; a further condition
    // there needs its signal here.
    m_activity.followBusy(&m_model, [this] { return isDictaphoneActive(m_model); },
                          {&ReaderModel::stageChanged, &ReaderModel::isDictaphonePlayingBackChanged});
    const auto shown = {&ReaderModel::isDictaphonePlayingBackChanged, &ReaderModel::dictaphoneRecordingTimeChanged,
                        &ReaderModel::dictaphonePlaybackRemainingChanged};
    for (auto change : shown)
        connect(&m_model, change, this, &DictaphoneActivity::showTime);
    // showTime drops times that arrive while the activity is not running, so the start itself must
    // trigger it too.
    connect(&m_activity, &Activity::isRunningChanged, this, &DictaphoneActivity::showTime);
}

DictaphoneActivity::~DictaphoneActivity() = default;

bool DictaphoneActivity::isDictaphoneActive(const ReaderModel &model)
{
    return model.stage() == ReaderModel::WorkStage::dictating || model.isDictaphonePlayingBack();
}

QString DictaphoneActivity::clockText(double seconds)
{
    // Converting a NaN, an infinity or a value beyond the integer's range is undefined; beyond a
    // hundred million hours the clock would no longer be a time anyone reads anyway.
    qint64 s = 0;
    if (std::isfinite(seconds) && seconds >= 0 && seconds < 360000000000.0)
        s = static_cast<qint64>(std::trunc(seconds));
    // For 3725.9 s, s is 3725: 1 hour, 125 / 60 = 2 minutes and 5 seconds, shown as 01:02:05. Two
    // digits are a minimum, so 100 hours give 100:00:00.
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg((s % 3600) / 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

void DictaphoneActivity::showTime()
{
    if (!m_activity.isRunning())
        return;
    m_activity.setDetail(clockText(m_model.isDictaphonePlayingBack() ? m_model.dictaphonePlaybackRemaining()
                                                                      : m_model.dictaphoneRecordingTime()));
}

}  // namespace pvx

#include "moc_DictaphoneActivity.cpp"
