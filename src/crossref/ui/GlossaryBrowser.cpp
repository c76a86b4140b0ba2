/*
 * Puts the glossary sidebar and the entry detail side by side and places the term finder's pane
 * inside the sidebar. The two sides are not connected to each other here; both are given the same
 * view state.
 */
#include "crossref/ui/GlossaryBrowser.h"

#include "common/ui/Style.h"
#include "crossref/ui/GlossaryDetail.h"
#include "crossref/ui/GlossarySidebar.h"
#include "crossref/ui/LatinTermPane.h"

#include <QHBoxLayout>
#include <QScrollArea>

namespace pvx {

GlossaryBrowser::GlossaryBrowser(UCCCrossRefViewState &state, UCCCrossRefController &controller,
                                 GlossaryQueries &glossary, GlossaryCopy &copy, LatinTermFinder &finder,
                                 InterfaceLanguage &language, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("glossaryBrowser"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_sidebar = new GlossarySidebar(state, controller, language, this);
    row->addWidget(m_sidebar, 0);
    // Created without a parent because setWidget() on the next line hands it to the scroll area,
    // which then owns it. The sidebar must therefore exist first.
    m_latinTermPane = new LatinTermPane(state, finder);
    m_sidebar->analysisArea()->setWidget(m_latinTermPane);
    auto *separator = new QWidget(this);
    separator->setObjectName(QStringLiteral("glossaryBrowserSeparator"));
    separator->setFixedWidth(1);
    Style::setFill(separator, Style::white(0.07));
    row->addWidget(separator);
    m_detail = new GlossaryDetail(state, glossary, copy, this);
    row->addWidget(m_detail, 1);
}

}  // namespace pvx

#include "moc_GlossaryBrowser.cpp"
