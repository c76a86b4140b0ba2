/*
 * Listens to the state and runs syncLetterJurisdiction when the letter editor comes up or the
 * selection changes while it is up. m_editorShown remembers the last seen condition, which lets
 * followEditor tell an appearance from any other letter change.
 */
#include "proposal/letter/LetterJurisdictionKeeper.h"

#include "proposal/ProposalState.h"
#include "proposal/letter/LetterJurisdiction.h"

namespace pvx {

LetterJurisdictionKeeper::LetterJurisdictionKeeper(ProposalState &state, QObject *parent)
    : QObject(parent), m_state(&state)
{
    for (auto signal : {&ProposalState::letterDocumentChanged, &ProposalState::isGeneratingLetterChanged})
        connect(&state, signal, this, &LetterJurisdictionKeeper::followEditor);
    connect(&state, &ProposalState::selectedJurisdictionsChanged, this, &LetterJurisdictionKeeper::followSelection);
    // No signal announces an editor that is already up; m_editorShown starts as false, so this
    // call counts as its appearance.
    followEditor();
}

bool LetterJurisdictionKeeper::editorShown(const ProposalState &state)
{
    return !state.letterDocument().bodyText.isEmpty() || state.isGeneratingLetter();
}

void LetterJurisdictionKeeper::followEditor()
{
    if (!m_state)
        return;
    const bool shown = editorShown(*m_state);
    // With the editor already up, picking another jurisdiction gives shown = true and appears =
    // false, so the choice stays.
    const bool appears = shown && !m_editorShown;
    // Set first: the sync writes the letter, which calls this again.
    m_editorShown = shown;
    if (appears)
        syncLetterJurisdiction(*m_state, m_state->selectedJurisdictions());
}

void LetterJurisdictionKeeper::followSelection()
{
    if (m_state && m_editorShown)
        syncLetterJurisdiction(*m_state, m_state->selectedJurisdictions());
}

}  // namespace pvx

#include "moc_LetterJurisdictionKeeper.cpp"
