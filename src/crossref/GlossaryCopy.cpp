/*
 * Builds an entry's copy text in the state's current text language, puts it on the clipboard, then
 * raises a confirmation flag in the shared view state and hands the scheduler a block that lowers
 * it 1800 ms later.
 */
#include "crossref/GlossaryCopy.h"

#include "common/Clipboard.h"
#include "crossref/GlossaryEntryTexts.h"

#include <QPointer>
#include <QTimer>

namespace pvx {

GlossaryCopy::GlossaryCopy(UCCCrossRefViewState &state, Scheduler scheduler, QObject *parent)
    : QObject(parent), m_state(state), m_scheduler(std::move(scheduler))
{
    // An empty std::function throws when called, so a missing scheduler is replaced here by a real
    // timer.
    if (!m_scheduler) {
        m_scheduler = [](std::chrono::milliseconds delay, std::function<void()> block) {
            QTimer::singleShot(delay, std::move(block));
        };
    }
}

void GlossaryCopy::copyGlossaryEntry(const LegalGlossaryEntry &entry)
{
    Clipboard::instance().setText(GlossaryEntryTexts::copyText(entry, m_state.textLanguage()));
}

void GlossaryCopy::copyGlossaryEntryWithFeedback(const LegalGlossaryEntry &entry)
{
    copyGlossaryEntry(entry);
    m_state.setShowCopiedFeedback(true);
    // The window (and its state) may be closed before the reset runs.
    m_scheduler(feedbackDuration, [state = QPointer<UCCCrossRefViewState>(&m_state)] {
        if (state)
            state->setShowCopiedFeedback(false);
    });
}

}  // namespace pvx

#include "moc_GlossaryCopy.cpp"
