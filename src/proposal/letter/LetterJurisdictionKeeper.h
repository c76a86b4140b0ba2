#pragma once

#include <QObject>
#include <QPointer>

namespace pvx {

class ProposalState;

// Keeps the letter's jurisdiction among the case's selected jurisdictions while the letter editor
// is up (a body, or a letter being drafted): when the editor comes up, and after every change of
// the selection while it is up, syncLetterJurisdiction runs. A choice of the letter's jurisdiction
// itself is never undone.
//
// This is the state's own rule, not a widget's: the letter tab only shows the result, so building
// that tab (at once or when it is first shown) changes nothing in the state.
//
// Main thread only. Does nothing once the state is gone.
class LetterJurisdictionKeeper : public QObject
{
    Q_OBJECT

public:
    // Applies the rule at once when the editor is already up.
    explicit LetterJurisdictionKeeper(ProposalState &state, QObject *parent = nullptr);

    // What the letter tab shows: the editor (true) or its empty state.
    static bool editorShown(const ProposalState &state);

private:
    void followEditor();
    void followSelection();

    QPointer<ProposalState> m_state;
    bool m_editorShown = false;
};

}  // namespace pvx
