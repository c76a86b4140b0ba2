#pragma once

#include "activity/Activity.h"
#include "reader/ReaderModel.h"

#include <QObject>
#include <QString>
#include <QStringView>

#include <exception>
#include <functional>

namespace pvx {

// Base of the reader's long runs (transcription, translation, speech). Each run class derives from
// it with the Descriptor of its kind, owns its task and cancel flag, and writes its progress and
// results to the ReaderModel it was made for. The model keeps only the observable state; it has no
// method per run and no switch over the kinds.
//
// A run's start follows one shape:
//
//     if (input is missing) { refuseStart(message); return; }      // errorMessage only
//     if (!beginRun(firstStatus, [&] { reset the output }))        // refused while the same kind
//         return;                                                  // is active
//     startTask(body);
//
// and its body calls throwIfCancelled() before each chunk, block or part, ends with endRun() on
// success and with failRun(error, failedStatus) on an error (its cancellation included). The body
// holds a QPointer to the run and checks it after every co_await. The start operation is a public
// function of the run class, named as the operation is named.
//
// A second start while a run of the same kind is active is refused: two runs of one kind would
// write the same texts, blocks, work folder and cancel flag at once. A follow-up start that must
// not be lost waits for the active run instead (runWhenIdle).
//
// ReaderModel::stopAll raises the cancel flag of every run made for the model. The model outlives
// its runs. Main thread only.
//
// Each run has its activity (activity()), of the descriptor's process: it runs exactly while the
// model's busy flag of the kind is up, its detail is the model's status line and its progress the
// first percentage written there (the three kinds share the one line). A failure ends it with the
// model's error message; a run stopped on request ends it without an error. Cancelling the
// activity raises the run's cancel flag.
class ReaderRun : public QObject
{
    Q_OBJECT

public:
    // What sets one kind of run apart from the others.
    struct Descriptor
    {
        // The stage the run shows while it works.
        ReaderModel::WorkStage stage;
        // The model's busy flag of the kind: getter, setter and change signal.
        bool (ReaderModel::*isBusy)() const;
        void (ReaderModel::*setBusy)(bool);
        void (ReaderModel::*busyChanged)();
        // The status line of a start refused because a run of the kind is active, in the
        // interface language.
        QString (*alreadyRunningText)(AppLanguage);
        // The English prefix before an error's description in errorMessage.
        QStringView errorPrefix;
        // The description of the error the run raises when it finds its cancel flag set.
        QStringView cancelledDescription;
        // After a failure the stage returns to idle whatever it shows; otherwise only while it
        // still shows the run's own stage, as after a success.
        bool failureReturnsToIdle;
        // The process the status window's board shows for the kind.
        WatchedProcess process;
    };

    ReaderRun(ReaderModel &model, const Descriptor &descriptor, QObject *parent = nullptr);
    ~ReaderRun() override;

    ReaderModel &model() const { return m_model; }
    const Descriptor &descriptor() const { return m_descriptor; }
    Activity &activity() { return m_activity; }

    // The model's busy flag of the kind is up.
    bool isActive() const;

    // The plain cancel flag, read by the run between two requests. Set by stopAll and by the
    // media conversion card's cancel buttons; cleared by the next start.
    bool isCancelRequested() const { return m_cancelRequested; }
    void setCancelRequested(bool requested) { m_cancelRequested = requested; }

    // --- The conventions of a run -------------------------------------------------------------

    // The run's input is missing: only errorMessage changes.
    void refuseStart(const QString &message);

    // While a run of the kind is active: writes the status line that tells the user so and
    // answers true, changing nothing else. A start whose checks copy or rebuild model state asks
    // this first, so a refused start leaves that state alone too.
    bool refuseWhileActive();

    // Clears errorMessage and the cancel flag, sets the run's stage and busy flag, lets
    // `resetOutput` clear what the run rebuilds, and writes `firstStatus`. While a run of the kind
    // is active it changes nothing but the status line, which tells the user the run is already
    // going, and answers false; the caller then starts no task.
    bool beginRun(const QString &firstStatus, const std::function<void()> &resetOutput = {});

    // Throws the run's cancellation error (domain "Parlavox", code -999) when its flag is set.
    void throwIfCancelled() const;

    // The failure path: the stage as the descriptor says, errorMessage = the prefix + the error's
    // description, statusLine = `failedStatus`, then the end step.
    void failRun(const std::exception_ptr &error, const QString &failedStatus);

    // The end step: the stage returns to idle only while it still shows the run's own stage, then
    // the busy flag is cleared.
    void endRun();

    // Calls `action` now when no run of the kind is active, else once its busy flag drops. For
    // follow-up starts that must happen (the final translation of a finished transcript). When the
    // awaited run ends with its cancel flag raised, the action is dropped.
    void runWhenIdle(std::function<void()> action);

private:
    void showStatusLine();

    ReaderModel &m_model;
    const Descriptor m_descriptor;
    bool m_cancelRequested = false;
    Activity m_activity;
};

}  // namespace pvx
