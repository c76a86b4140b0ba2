#pragma once

#include "crossref/UCCCrossRefViewState.h"

#include <QObject>

namespace pvx {

class GlossaryQueries;
class UCCCrossRefSources;
class UserDefaults;

// The cross-reference window's mode: the hand-over from the main window when the window comes on
// screen, the mode tabs, what a switch resets and which loads it starts. Main thread only.
class UCCCrossRefController : public QObject
{
    Q_OBJECT

public:
    using Direction = UCCCrossRefDirection;

    // The hand-over mode is read from and removed in `defaults`.
    UCCCrossRefController(UCCCrossRefViewState &state, UserDefaults &defaults, UCCCrossRefSources &sources,
                          GlossaryQueries &glossary, QObject *parent = nullptr);

    // Run each time the window's content comes on screen, and when a main-window tile asks the open
    // window for a mode: applies a stored mode (the raw value of a mode switches to it and is
    // removed; any other text stays; a window that holds a selection is switched as by
    // selectDirection), then starts the articles, Geneva index and category loads, and the glossary
    // list in the glossary mode.
    void applyLaunchDirection();
    // A mode tab: nothing for the current mode; otherwise switches, resets the selection and starts
    // what the new mode shows first.
    void selectDirection(Direction direction);
    // Clears the selection, the searches and the term finder of the modes being left.
    void resetSelectionState();
    // Refreshes the glossary list for the search text (trimmed of spaces and tabs) and category.
    void startGlossaryListRefresh();

private:
    // Whether anything a mode switch clears is set: a source, an article or its sections, the
    // Hungarian search, targets, or the term finder's input and results.
    bool holdsSelection() const;

    UCCCrossRefViewState &m_state;
    UserDefaults &m_defaults;
    UCCCrossRefSources &m_sources;
    GlossaryQueries &m_glossary;
};

}  // namespace pvx
