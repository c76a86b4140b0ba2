#pragma once

#include "crossref/UCCCrossRefViewState.h"

#include <QObject>

namespace pvx {

class UCCCrossRefSearch;
class UCCCrossRefSources;

// What the user does in the cross-reference window's lists: picking an article, choosing a section
// or a Hungarian hit as the source (which looks up its counterparts), the arrow keys of the three
// lists, and submitting the Hungarian search. Main thread only.
class UCCCrossRefSelection : public QObject
{
    Q_OBJECT

public:
    enum class Move { up, down, left, right };

    UCCCrossRefSelection(UCCCrossRefViewState &state, UCCCrossRefSources &sources, UCCCrossRefSearch &search,
                         QObject *parent = nullptr);

    // The article picker: a new choice (none for the placeholder row) loads its sections.
    void selectArticle(const std::optional<LegalCode> &article);

    // A click on a row: the row becomes the list's keyboard position and the source, the target list
    // empties and its counterparts are looked up. A row outside the list does nothing.
    void chooseSection(int row);
    void chooseHit(int row);

    // The arrow keys of a focused list. In the section and hit lists up and down choose the row they
    // land on as the source, also when the position stays (first or last row), so the look-up runs
    // again; a position left over from a longer list lands on the last row. In the target list they
    // only move the highlight. Left, right and an empty list do nothing.
    void moveInSections(Move move);
    void moveInHits(Move move);
    void moveInTargets(Move move);

    // Return in the search field: a text of spaces and tabs only does nothing; anything else clears
    // the hits, the source and the targets and searches Hungarian law.
    void submitSearch();

private:
    void chooseSource(const LegalParagraph &paragraph);
    // The position after a move in a list of `count` rows, or -1 when the move does nothing.
    static int movedIndex(int index, int count, Move move);

    UCCCrossRefViewState &m_state;
    UCCCrossRefSources &m_sources;
    UCCCrossRefSearch &m_search;
};

}  // namespace pvx
