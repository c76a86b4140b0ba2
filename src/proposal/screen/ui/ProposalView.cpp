#include "proposal/screen/ui/ProposalView.h"

#include "common/ui/CurrentPageStack.h"
#include "common/ui/FocusPlace.h"
#include "common/ui/SheetPresentation.h"
#include "common/ui/Style.h"
#include "common/ui/Visibility.h"
#include "legaldb/ValidityCheckService.h"
#include "localization/UIStr.h"
#include "proposal/ProposalState.h"
#include "proposal/facts/ParagraphsActions.h"
#include "proposal/facts/TenyallasActions.h"
#include "proposal/facts/ui/ParagraphsTab.h"
#include "proposal/letter/LetterActions.h"
#include "proposal/letter/LetterSpellCheck.h"
#include "proposal/letter/ui/LetterTab.h"
#include "proposal/screen/ProposalScreen.h"
#include "proposal/screen/ui/CaseContextSheet.h"
#include "proposal/screen/ui/DocumentTab.h"
#include "proposal/screen/ui/ResponseChooser.h"
#include "proposal/screen/ui/SaveSchemaSheet.h"
#include "proposal/screen/ui/SchemaSheet.h"
#include "proposal/ui/ProposalStyle.h"
#include "reader/ReaderModel.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace pvx {

using namespace proposalstyle;

ProposalView::ProposalView(ProposalScreen &screen, ValidityCheckProvider validity, QWidget *parent)
    : QWidget(parent), m_screen(&screen),
      m_factsActions(std::make_unique<TenyallasActions>(screen, screen.prompts())),
      m_paragraphsActions(std::make_unique<ParagraphsActions>(screen, screen.prompts(), screen.database())),
      // The service is asked for off the main thread, where the check reads; the first check makes it.
      m_letterActions(std::make_unique<LetterActions>(
          screen.state(),
          [validity = std::move(validity)](const QString &text) { return validity().extractCodeReferences(text); })),
      m_spellCheck(std::make_unique<LetterSpellCheck>(screen.state(), screen.prompts()))
{
    // The letter tab's checks run for this screen like its other operations.
    screen.addActivity(m_letterActions->activity());
    screen.addActivity(m_spellCheck->activity());
    build();
}

ProposalView::~ProposalView()
{
    // The sheets observe the state: they go before it.
    delete m_caseContext;
    delete m_schemas;
    delete m_saveSchema;
    delete m_chooser;
    delete m_stack;
}

ReaderModel &ProposalView::model() const
{
    return m_screen->model();
}

ProposalState &ProposalView::state() const
{
    return m_screen->state();
}

CaseContextSheet *ProposalView::caseContextSheet() const
{
    return static_cast<CaseContextSheet *>(m_caseContext);
}

SchemaSheet *ProposalView::schemaSheet() const
{
    return static_cast<SchemaSheet *>(m_schemas);
}

SaveSchemaSheet *ProposalView::saveSchemaSheet() const
{
    return static_cast<SaveSchemaSheet *>(m_saveSchema);
}

void ProposalView::setShowsTitle(bool shows)
{
    m_showsTitle = shows;
    refresh();
}

void ProposalView::build()
{
    setObjectName(QStringLiteral("proposalView"));
    setAttribute(Qt::WA_StyledBackground);
    Style::setRoundedBox(this, controlBackground(), -1);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    column->addWidget(buildHeader());
    column->addWidget(buildTabBar());
    auto *divider = new QFrame(this);
    divider->setFixedHeight(1);
    Style::setLine(divider, Style::scaledAlpha(secondary(), 0.25));
    column->addWidget(divider);

    column->addWidget(buildPages(), 1);

    // The chooser is built when first asked for; a placeholder (never shown) holds its place in
    // the focus chain until then.
    m_chooserPlace = makeFocusPlace(QStringLiteral("pendingResponseChooser"), this);

    ProposalState &s = state();
    for (auto signal : {&ProposalState::activeTabChanged, &ProposalState::analysisCompleteChanged,
                        &ProposalState::detectedDocTypeChanged})
        connect(&s, signal, this, &ProposalView::refresh);
    for (auto signal : {&ProposalState::showCaseContextSheetChanged, &ProposalState::showSchemaSheetChanged,
                        &ProposalState::showSaveSchemaSheetChanged})
        connect(&s, signal, this, &ProposalView::followSheets);
    connect(&s, &ProposalState::showSuggestionSheetChanged, this, &ProposalView::followChooser);
    connect(&model(), &ReaderModel::uiLanguageChanged, this, &ProposalView::refresh);
    refresh();
    followSheets();
    followChooser();
}

// Builds the chooser, in its placeholder's place, the first time it is to be shown; from then on it
// follows the state itself.
void ProposalView::followChooser()
{
    if (m_chooser || !state().showSuggestionSheet())
        return;
    m_chooser = new ResponseChooser(*m_screen, this);
    takeFocusPlace(m_chooser, m_chooserPlace);
    delete m_chooserPlace;
    m_chooserPlace = nullptr;
}

// The title row: the accent, the title and, once the analysis is complete, the detected category.
QWidget *ProposalView::buildHeader()
{
    m_header = new QWidget(this);
    m_header->setObjectName(QStringLiteral("proposalHeader"));
    auto *header = new QHBoxLayout(m_header);
    header->setContentsMargins(14, 8, 14, 8);
    header->setSpacing(8);
    auto *accent = new QFrame(this);
    accent->setFixedSize(4, 18);
    Style::setRoundedBox(accent, purple(), 2);
    header->addWidget(accent);
    m_accent = accent;
    m_title = label({}, 11, QFont::DemiBold, secondary(), this);
    m_title->setObjectName(QStringLiteral("proposalTitle"));
    QFont titleFont = m_title->font();
    titleFont.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    m_title->setFont(titleFont);
    header->addWidget(m_title);
    header->addStretch();
    m_badge = new QWidget(this);
    auto *badge = new QHBoxLayout(m_badge);
    badge->setContentsMargins(0, 0, 0, 0);
    badge->setSpacing(5);
    auto *dot = new QFrame(m_badge);
    dot->setFixedSize(7, 7);
    Style::setRoundedBox(dot, green(), 3);
    badge->addWidget(dot);
    m_category = label({}, 10, QFont::Normal, secondary(), m_badge);
    m_category->setObjectName(QStringLiteral("detectedCategory"));
    badge->addWidget(m_category);
    header->addWidget(m_badge);
    return m_header;
}

// One button per tab, each above the bar that marks the active one.
QWidget *ProposalView::buildTabBar()
{
    auto *tabBar = new QWidget(this);
    tabBar->setObjectName(QStringLiteral("proposalTabBar"));
    tabBar->setAttribute(Qt::WA_StyledBackground);
    Style::setRoundedBox(tabBar, Style::scaledAlpha(windowBackground(), 0.6), -1);
    auto *tabRow = new QHBoxLayout(tabBar);
    tabRow->setContentsMargins(14, 0, 14, 0);
    tabRow->setSpacing(0);
    for (const ProposalState::ProposalTab tab : allCases<ProposalState::ProposalTab>()) {
        auto *cell = new QWidget(tabBar);
        auto *cellColumn = new QVBoxLayout(cell);
        cellColumn->setContentsMargins(0, 6, 0, 6);
        cellColumn->setSpacing(3);
        QPushButton *button = flatButton(QStringLiteral("tab_") + toRaw(tab), cell);
        Style::setBorderless(button);
        auto *bar = new QFrame(cell);
        bar->setFixedHeight(2);
        cellColumn->addWidget(button);
        cellColumn->addWidget(bar);
        connect(button, &QPushButton::clicked, this, [this, tab] { state().setActiveTab(tab); });
        tabRow->addWidget(cell, 1);
        m_tabs.append(button);
        m_tabBars.append(bar);
    }
    return tabBar;
}

QWidget *ProposalView::buildPages()
{
    // The card grows with the shown tab; the main window's page is the one thing that scrolls.
    m_stack = new CurrentPageStack(this);
    const QList<ProposalState::ProposalTab> tabs = allCases<ProposalState::ProposalTab>();
    for (int i = 0; i < tabs.size(); ++i) {
        if (tabs[i] == state().activeTab()) {
            m_pages.append(makePage(i));
            m_stack->addWidget(m_pages.last());
        } else {
            m_pages.append(nullptr);
            m_stack->addWidget(makeFocusPlace(QStringLiteral("pendingTab_") + toRaw(tabs[i]), m_stack));
        }
    }
    return m_stack;
}

QWidget *ProposalView::makePage(int index)
{
    switch (allCases<ProposalState::ProposalTab>().at(index)) {
    case ProposalState::ProposalTab::document:
        m_documentTab = new DocumentTab(*m_screen, *m_factsActions, m_stack);
        return m_documentTab;
    case ProposalState::ProposalTab::paragraphs:
        m_paragraphsTab = new ParagraphsTab(*m_paragraphsActions, m_stack);
        return m_paragraphsTab;
    case ProposalState::ProposalTab::letter:
        m_letterTab = new LetterTab(state(), model(), *m_letterActions, *m_spellCheck, m_stack);
        return m_letterTab;
    }
    return nullptr;
}

// Shows the tab's page, building it in its placeholder's place first when it is shown for the
// first time.
void ProposalView::showPage(int index)
{
    if (!m_pages[index]) {
        QWidget *placeholder = m_stack->widget(index);
        QWidget *page = makePage(index);
        m_pages[index] = page;
        m_stack->insertWidget(index, page);
        // Before the page shows: a focus inside the page left moves along the chain.
        takeFocusPlace(page, placeholder);
        m_stack->setCurrentIndex(index);
        m_stack->removeWidget(placeholder);
        delete placeholder;
        // A new page settles its heights over a few layout passes; the first of them now, so it
        // settles as soon as a page that was built before and only shown.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    m_stack->setCurrentIndex(index);
}

void ProposalView::refresh()
{
    const AppLanguage language = model().uiLanguage();
    const ProposalState &s = state();
    m_title->setText(UIStr::label(UIStr::LabelKey::proposalTitle, language).toUpper());
    setShown(m_badge, s.analysisComplete());
    setShown(m_accent, m_showsTitle);
    setShown(m_title, m_showsTitle);
    // Nothing left to show in the header: no empty band over the tabs.
    setShown(m_header, m_showsTitle || s.analysisComplete());
    m_category->setText(toRaw(s.detectedDocType()));
    const QList<UIStr::LabelKey> titles{UIStr::LabelKey::tabDocument, UIStr::LabelKey::tabParagraphs,
                                        UIStr::LabelKey::tabLetter};
    const QList<ProposalState::ProposalTab> tabs = allCases<ProposalState::ProposalTab>();
    for (int i = 0; i < tabs.size(); ++i) {
        const bool active = tabs[i] == s.activeTab();
        m_tabs[i]->setText(UIStr::label(titles[i], language));
        m_tabs[i]->setFont(proposalstyle::font(12, active ? QFont::DemiBold : QFont::Normal));
        Style::setTextButton(m_tabs[i], active ? purple() : secondary());
        Style::setLine(m_tabBars[i], active ? purple() : QColor(Qt::transparent));
        if (active)
            showPage(i);
    }
}

template<typename Sheet>
void ProposalView::followSheet(QDialog *&sheet, bool shown, void (ProposalState::*clear)(bool))
{
    if (shown && !sheet) {
        sheet = new Sheet(*m_screen, this);
        SheetPresentation::apply(sheet);
        // Closing the sheet in any way clears its flag, so the control that opened it opens it again.
        connect(sheet, &QDialog::finished, this, [this, clear] { (state().*clear)(false); });
        sheet->open();
    } else if (!shown && sheet) {
        QDialog *closing = sheet;
        sheet = nullptr;
        closing->hide();
        closing->deleteLater();
    }
}

void ProposalView::followSheets()
{
    const ProposalState &s = state();
    followSheet<CaseContextSheet>(m_caseContext, s.showCaseContextSheet(), &ProposalState::setShowCaseContextSheet);
    followSheet<SchemaSheet>(m_schemas, s.showSchemaSheet(), &ProposalState::setShowSchemaSheet);
    followSheet<SaveSchemaSheet>(m_saveSchema, s.showSaveSchemaSheet(), &ProposalState::setShowSaveSchemaSheet);
}

}  // namespace pvx

#include "moc_ProposalView.cpp"
