#pragma once

#include "crossref/UCCCrossRefViewState.h"

#include <QObject>

#include <chrono>
#include <functional>

namespace pvx {

// The entry detail's copy button: puts an entry's copy text on the clipboard and shows the
// confirmation for a while. Main thread only.
class GlossaryCopy : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds feedbackDuration{1800};

    // Runs `block` once after `delay` on the main thread; the default is a single-shot timer.
    using Scheduler = std::function<void(std::chrono::milliseconds delay, std::function<void()> block)>;

    explicit GlossaryCopy(UCCCrossRefViewState &state, Scheduler scheduler = {}, QObject *parent = nullptr);

    // Another way to run the reset (tests step it by hand).
    void setScheduler(Scheduler scheduler) { m_scheduler = std::move(scheduler); }

    // Replaces the clipboard's contents with the entry's copy text in the window's language.
    void copyGlossaryEntry(const LegalGlossaryEntry &entry);
    // Copies, shows the confirmation and schedules its end. A reset is never cancelled: a second
    // copy within the duration is confirmed only until the first copy's reset.
    void copyGlossaryEntryWithFeedback(const LegalGlossaryEntry &entry);

private:
    UCCCrossRefViewState &m_state;
    Scheduler m_scheduler;
};

}  // namespace pvx
