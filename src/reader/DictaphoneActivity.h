#pragma once

#include "activity/Activity.h"

#include <QObject>
#include <QString>

namespace pvx {

class ReaderModel;

// The dictaphone as an activity, read from what the dictaphone card publishes on the model: it
// runs while the stage is dictating or a recording plays back, and its detail is the recording
// time, or the time left of the playback, as "hh:mm:ss". It has no canceller: stopping everything
// leaves the dictaphone alone, which stops only from its own card.
//
// Main thread only; the model outlives it.
class DictaphoneActivity : public QObject
{
    Q_OBJECT

public:
    explicit DictaphoneActivity(ReaderModel &model, QObject *parent = nullptr);
    ~DictaphoneActivity() override;

    Activity &activity() { return m_activity; }

    // Whether the model shows the dictaphone at work.
    static bool isDictaphoneActive(const ReaderModel &model);
    // "hh:mm:ss" of whole seconds (rounded toward zero); a value that is not finite, negative or
    // too large gives 00:00:00.
    static QString clockText(double seconds);

private:
    void showTime();

    ReaderModel &m_model;
    Activity m_activity{WatchedProcess::dictaphone};
};

}  // namespace pvx
