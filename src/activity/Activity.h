#pragma once

#include "activity/WatchedProcess.h"
#include "common/Property.h"
#include "localization/AppLanguage.h"
#include "localization/UIStr.h"

#include <QColor>
#include <QObject>
#include <QString>

#include <functional>
#include <initializer_list>
#include <optional>

namespace pvx {

// One long operation as the rest of the application sees it, in the manner of KDE's KJob: what it
// is called, its symbol and colour, whether it runs, how far it got, one line of detail, the error
// of its last failure, a way to cancel it and a signal when it ends.
//
// The operation owns its activity for its whole life and drives it: start() when it begins,
// setProgress() and setDetail() while it works, and one of finish(), fail() or abort() when it
// ends. Everyone else only observes it (usually through an ActivityList) and may call cancel(),
// which reaches the operation's own cancel or stop through the canceller the operation set.
//
// An activity with a WatchedProcess kind is one of the processes the status window's board shows;
// one without (a database update, a scan) is listed but has no card there.
//
// Main thread only.
class Activity : public QObject
{
    Q_OBJECT

public:
    // A fraction where 1 means done; not clamped. None while the progress is not known.
    using Progress = std::optional<double>;
    // The title in an interface language, for activities whose title is not a label key.
    using TitleText = QString (*)(AppLanguage);

    PVX_READONLY_PROPERTY(bool, isRunning, setIsRunning, false);
    // Never NaN or infinite: such a value is stored as none.
    PVX_PROPERTY_OWN_SETTER(Progress, progress, setProgress);
    // One line telling what the operation does right now; possibly empty.
    PVX_PROPERTY(QString, detail, setDetail);
    // The error text of the last failure; empty after a success and again from the next start.
    PVX_READONLY_PROPERTY(QString, error, setError);

public:
    // Title, symbol and accent of the kind's row.
    explicit Activity(WatchedProcess kind, QObject *parent = nullptr);
    // An activity the board does not show.
    Activity(UIStr::LabelKey titleKey, const QString &symbolName, const QColor &accent, QObject *parent = nullptr);
    Activity(TitleText title, const QString &symbolName, const QColor &accent, QObject *parent = nullptr);
    ~Activity() override;

    const std::optional<WatchedProcess> &kind() const { return m_kind; }
    // The label key of the title; none for a title given as a text function.
    const std::optional<UIStr::LabelKey> &titleKey() const { return m_titleKey; }
    // The title in that interface language.
    QString title(AppLanguage language) const;
    // The symbol name of the Icons table.
    const QString &symbolName() const { return m_symbolName; }
    const QColor &accent() const { return m_accent; }

    // --- The operation's side ---------------------------------------------------------------

    // What cancel() calls; set once by the owner (its cancel flag, its stop).
    void setCanceller(std::function<void()> canceller) { m_canceller = std::move(canceller); }

    // Running from now on: the error, progress and detail of an earlier run are cleared.
    // Nothing happens while it already runs.
    void start();
    // Ended with success. Nothing happens while it does not run.
    void finish();
    // Ended with a failure that the operation shows as `error` (an empty text counts as no text
    // to show). Nothing happens while it does not run. An activity that follows a busy flag ends
    // when the flag drops.
    void fail(const QString &error);
    // Ended because someone asked it to stop: not a success, but no error either. An activity that
    // follows a busy flag ends when the flag drops.
    void abort();

    // Runs exactly while `isBusy` answers true, asked again after each of `changes` of `source`:
    // start() when it turns true, and when it turns false the end the operation announced with
    // fail() or abort() while it was still busy, else finish(). For operations whose busy flags
    // live on a state object: they announce a failure before they drop the flag, and the activity
    // ends only when nothing of the operation is busy any more.
    template<typename Source>
    void followBusy(Source *source, std::function<bool()> isBusy, std::initializer_list<void (Source::*)()> changes)
    {
        m_followsBusy = true;
        for (auto change : changes)
            connect(source, change, this, [this, isBusy] { busyNow(isBusy()); });
        busyNow(isBusy());
    }

    // --- Everyone's side ------------------------------------------------------------------

    // Whether cancel() reaches the operation.
    bool canCancel() const { return bool(m_canceller); }
    // Asks the operation to stop, through its canceller; nothing while it does not run. The
    // operation ends the activity itself when it has stopped.
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void started();
    // The run ended: success, or the error text (empty for an abort).
    void finished(bool success, const QString &error);

private:
    struct Outcome
    {
        bool success = true;
        QString error;
    };

    void end(const Outcome &outcome);
    void busyNow(bool busy);

    std::optional<WatchedProcess> m_kind;
    std::optional<UIStr::LabelKey> m_titleKey;
    TitleText m_titleText = nullptr;
    QString m_symbolName;
    QColor m_accent;
    std::function<void()> m_canceller;
    bool m_followsBusy = false;
    bool m_busy = false;
    // The end announced while the followed flag is still up.
    std::optional<Outcome> m_announced;
};

}  // namespace pvx
