/*
 * Puts the window's content together: first the state and the operations that work on it, then the
 * header and a stack of two pages that receive them by reference. The current mode lives in the
 * state alone. A request for another mode goes to the controller, and the state's directionChanged
 * signal comes back here to turn the page and is then passed on to the view's own listeners.
 */
#include "crossref/ui/UCCCrossRefView.h"

#include "crossref/GlossaryCopy.h"
#include "crossref/GlossaryQueries.h"
#include "crossref/LatinTermFinder.h"
#include "crossref/UCCCrossRefController.h"
#include "crossref/UCCCrossRefSearch.h"
#include "crossref/UCCCrossRefSelection.h"
#include "crossref/UCCCrossRefSources.h"
#include "crossref/UCCCrossRefViewState.h"
#include "crossref/ui/CrossRefHeader.h"
#include "crossref/ui/CrossRefSourcePane.h"
#include "crossref/ui/CrossRefStyle.h"
#include "crossref/ui/CrossRefTargetPane.h"
#include "crossref/ui/CrossRefTextPane.h"
#include "crossref/ui/GlossaryBrowser.h"

#include <QShowEvent>
#include <QSplitter>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace pvx {

UCCCrossRefView::UCCCrossRefView(UserDefaults &defaults, InterfaceLanguage &language,
                                 const LegalDatabaseService &database, const PromptManager *prompts, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("uccCrossRefView"));
    setMinimumSize(minimumContentSize);
    // The background is filled from the palette's Window colour; the same palette is given to the
    // glossary frame below, so both pages match.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, CrossRefStyle::windowBackground());
    setPalette(colours);

    // The operations are children of the state, so they go with it and no read they started can
    // reach a state that is gone.
    m_state = new UCCCrossRefViewState(language, this);
    // The order matters, because each constructor takes references to objects made before it: the
    // search needs the sources, the selection needs both, and the controller needs the sources and
    // the glossary. Moving one up would dereference a null pointer.
    m_sources = new UCCCrossRefSources(*m_state, database, m_state);
    m_search = new UCCCrossRefSearch(*m_state, database, *m_sources, m_state);
    m_selection = new UCCCrossRefSelection(*m_state, *m_sources, *m_search, m_state);
    m_glossary = new GlossaryQueries(*m_state, database, m_state);
    m_glossaryCopy = new GlossaryCopy(*m_state, {}, m_state);
    m_latinTermFinder = new LatinTermFinder(*m_state, database, prompts, m_state);
    m_controller = new UCCCrossRefController(*m_state, defaults, *m_sources, *m_glossary, m_state);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_header = new CrossRefHeader(*m_state, *m_controller, this);
    column->addWidget(m_header);
    column->addWidget(CrossRefStyle::divider(this));

    // Shows one page at a time. It has no parent until the column takes it over in addLayout, so
    // the pages are created as children of the view.
    m_content = new QStackedLayout;
    // The glossary browser fills this frame.
    m_glossaryFrame = new QWidget(this);
    m_glossaryFrame->setObjectName(QStringLiteral("crossRefGlossaryFrame"));
    m_glossaryFrame->setAutoFillBackground(true);
    m_glossaryFrame->setPalette(colours);
    auto *glossaryColumn = new QVBoxLayout(m_glossaryFrame);
    glossaryColumn->setContentsMargins(0, 0, 0, 0);
    m_glossaryBrowser = new GlossaryBrowser(*m_state, *m_controller, *m_glossary, *m_glossaryCopy, *m_latinTermFinder,
                                            language, m_glossaryFrame);
    glossaryColumn->addWidget(m_glossaryBrowser);
    m_content->addWidget(m_glossaryFrame);

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("crossRefSplitter"));
    // Keeps a pane from being dragged down to nothing; it stops at its minimum width.
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setHandleWidth(1);
    m_splitter->setStyleSheet(QStringLiteral("QSplitter::handle { background: rgba(255, 255, 255, 0.12); }"));
    m_sourcePane = new CrossRefSourcePane(*m_state, *m_selection, m_splitter);
    m_textPane = new CrossRefTextPane(*m_state, m_splitter);
    m_targetPane = new CrossRefTargetPane(*m_state, *m_selection, m_splitter);
    m_splitter->addWidget(m_sourcePane);
    m_splitter->addWidget(m_textPane);
    m_splitter->addWidget(m_targetPane);
    // Factor 0 lets the source pane keep its width when the window grows, while text and targets
    // share the extra space in proportion to their ideal widths.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, CrossRefTextPane::idealPaneWidth);
    m_splitter->setStretchFactor(2, CrossRefTargetPane::idealPaneWidth);
    // The sizes count as proportions: the splitter scales them to the width it really gets.
    m_splitter->setSizes(
        {CrossRefSourcePane::idealPaneWidth, CrossRefTextPane::idealPaneWidth, CrossRefTargetPane::idealPaneWidth});
    m_content->addWidget(m_splitter);
    column->addLayout(m_content, 1);

    // The page is turned before the signal goes out, so a listener already finds the right page
    // showing.
    connect(m_state, &UCCCrossRefViewState::directionChanged, this, [this] {
        followDirection();
        Q_EMIT directionChanged();
    });
    // The starting mode brings no change signal, so the first page is chosen by hand.
    followDirection();
}

UCCCrossRefView::~UCCCrossRefView() = default;

UCCCrossRefView::Direction UCCCrossRefView::direction() const
{
    return m_state->direction();
}

// Only passes the request on; the page turns when the state reports the change, by the same path
// as any other change of mode.
void UCCCrossRefView::setDirection(Direction direction)
{
    m_controller->selectDirection(direction);
}

void UCCCrossRefView::applyLaunchDirection()
{
    m_controller->applyLaunchDirection();
}

// Glossary is the one mode with a page of its own; every other direction shares the three panes.
void UCCCrossRefView::followDirection()
{
    m_content->setCurrentWidget(m_state->direction() == Direction::glossary ? m_glossaryFrame : m_splitter);
}

// A show made by the program is not spontaneous, one from the window system is. The constructor
// does not apply the launch mode, so the first show does, and so does each later one after a hide.
void UCCCrossRefView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Coming on screen, not a repaint of a window restored from the task bar.
    if (!event->spontaneous())
        applyLaunchDirection();
}

}  // namespace pvx

#include "moc_UCCCrossRefView.cpp"
