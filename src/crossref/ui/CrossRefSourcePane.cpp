/*
 * Builds the left pane as two stacked pages and keeps them in step with the window's state. Input
 * goes out through the selection (choosing an article, submitting a search) or through a setter of
 * the state (query text, list focus). The state's change signals then lead back to the follow
 * methods, which read the state afresh and set the widgets from it. Those methods remember nothing
 * between calls, so they may run repeatedly and in any order, but only once both pages have been
 * built.
 */
#include "crossref/ui/CrossRefSourcePane.h"

#include "common/ui/Style.h"
#include "crossref/UCCArticleListModel.h"
#include "crossref/UCCCrossRefSelection.h"
#include "crossref/UCCCrossRefViewState.h"
#include "crossref/UCCParagraphListModel.h"
#include "crossref/ui/CrossRefSourceList.h"
#include "crossref/ui/CrossRefStyle.h"
#include "localization/UIStr.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace pvx {

using State = UCCCrossRefViewState;
using UIStr::LabelKey;

// The order matters here: the page makers attach the models, and the follow methods use the
// widgets of both pages. Models therefore come first, then pages, then connections and the first
// refresh.
CrossRefSourcePane::CrossRefSourcePane(UCCCrossRefViewState &state, UCCCrossRefSelection &selection, QWidget *parent)
    : QWidget(parent), m_state(state), m_selection(selection)
{
    setObjectName(QStringLiteral("crossRefSourcePane"));
    setMinimumWidth(minimumPaneWidth);
    setMaximumWidth(maximumPaneWidth);
    // Automatic filling paints with the palette's Window role, so the list background is put into
    // that role below.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, CrossRefStyle::controlBackground());
    setPalette(colours);

    m_articleModel = new UCCArticleListModel(state, this);
    m_sectionModel = new UCCParagraphListModel(state, UCCParagraphListModel::List::sections, this);
    m_hitModel = new UCCParagraphListModel(state, UCCParagraphListModel::List::hits, this);

    m_pages = new QStackedLayout(this);
    m_uccPage = makeUccPage();
    m_searchPage = makeSearchPage();
    m_pages->addWidget(m_uccPage);
    m_pages->addWidget(m_searchPage);

    connect(&m_state, &State::uiLanguageRawChanged, this, &CrossRefSourcePane::retranslate);
    connect(&m_state, &State::directionChanged, this, &CrossRefSourcePane::followDirection);
    connect(&m_state, &State::selectedArticleChanged, this, &CrossRefSourcePane::followArticles);
    // A model reset makes the combo box drop its current row, so the selected article has to be
    // looked up and set again.
    connect(m_articleModel, &QAbstractItemModel::modelReset, this, &CrossRefSourcePane::followArticles);
    // Loading decides both whether the picker or its spinner shows and whether an empty section
    // list counts as a final answer, so both methods run.
    connect(&m_state, &State::isLoadingLeftChanged, this, [this] {
        followArticles();
        followSections();
    });
    connect(&m_state, &State::uccSectionsChanged, this, &CrossRefSourcePane::followSections);
    // The braced list deduces one pointer type for its entries, so a signal added here must have
    // the same signature as the others.
    for (auto changed : {&State::searchQueryChanged, &State::searchResultsChanged, &State::isSearchingChanged})
        connect(&m_state, changed, this, &CrossRefSourcePane::followSearch);
    // The signals report later changes only, so the state as it stands now is read once by hand.
    retranslate();
    followDirection();
    followArticles();
    followSections();
    followSearch();
}

QWidget *CrossRefSourcePane::makeUccPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("crossRefUccSourcePage"));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *articleBlock = new QVBoxLayout;
    articleBlock->setSpacing(4);
    m_articleCaption = CrossRefStyle::captionLabel(QStringLiteral("crossRefArticleCaption"), page);
    m_articleCaption->setContentsMargins(10, 8, 10, 0);
    articleBlock->addWidget(m_articleCaption);
    // The spinner takes the picker's place while the articles or sections load.
    auto *pickerRow = new QHBoxLayout;
    pickerRow->setContentsMargins(8, 0, 8, 6);
    m_articleSpinner = new CrossRefSpinner(16, QStringLiteral("crossRefArticleSpinner"), page);
    pickerRow->addWidget(m_articleSpinner, 0, Qt::AlignLeft | Qt::AlignVCenter);
    m_picker = new QComboBox(page);
    m_picker->setObjectName(QStringLiteral("crossRefArticlePicker"));
    m_picker->setModel(m_articleModel);
    // Long article names are shortened in the closed picker; the open list shows them whole.
    m_picker->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The picker asks for room for about 8 characters instead of its longest entry, so a long
    // article name cannot force the pane wider.
    m_picker->setMinimumContentsLength(8);
    m_picker->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The activated signal comes from a choice by the user and not from setCurrentIndex, so
    // followArticles can move the picker without selecting the article a second time.
    connect(m_picker, &QComboBox::activated, this,
            [this](int row) { m_selection.selectArticle(m_articleModel->articleAt(row)); });
    pickerRow->addWidget(m_picker, 1);
    articleBlock->addLayout(pickerRow);
    column->addLayout(articleBlock);

    column->addWidget(CrossRefStyle::divider(page));

    m_sectionsCaption = CrossRefStyle::captionLabel(QStringLiteral("crossRefSectionsCaption"), page);
    m_sectionsCaption->setContentsMargins(10, 6, 10, 4);
    column->addWidget(m_sectionsCaption);
    m_sectionList = new CrossRefSourceList(
        CrossRefSourceList::Kind::sections, m_selection,
        [this](bool focused) { m_state.setSectionListFocused(focused); }, page);
    m_sectionList->setModel(m_sectionModel);
    column->addWidget(m_sectionList, 1);
    m_noSections = CrossRefStyle::plainLabel(QStringLiteral("crossRefNoSectionsNotice"), CrossRefStyle::caption(),
                                             CrossRefStyle::secondary(), page);
    m_noSections->setContentsMargins(16, 8, 16, 8);
    m_noSections->setWordWrap(true);
    column->addWidget(m_noSections);
    // While the section list is hidden nothing else in the column expands. This spacer then takes
    // the spare height and keeps the notice directly under its caption. With the list visible, its
    // stretch of 1 wins over this 0.
    column->addStretch(0);
    return page;
}

QWidget *CrossRefSourcePane::makeSearchPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("crossRefSearchSourcePage"));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *searchBlock = new QVBoxLayout;
    searchBlock->setSpacing(6);
    m_searchCaption = CrossRefStyle::captionLabel(QStringLiteral("crossRefSearchCaption"), page);
    m_searchCaption->setContentsMargins(10, 8, 10, 0);
    searchBlock->addWidget(m_searchCaption);
    auto *fieldRow = new QHBoxLayout;
    fieldRow->setContentsMargins(8, 0, 8, 6);
    fieldRow->setSpacing(6);
    m_searchField = new QLineEdit(page);
    m_searchField->setObjectName(QStringLiteral("crossRefSearchField"));
    m_searchField->setClearButtonEnabled(false);
    Style::setTextField(m_searchField, Style::white(0.06), Style::white(0.18), 5, QStringLiteral("3px 6px"), {},
                        CrossRefStyle::accent());
    // The textEdited signal fires for typing but not for setText, so the write in followSearch
    // does not come back here as a new query.
    connect(m_searchField, &QLineEdit::textEdited, this, [this](const QString &text) { m_state.setSearchQuery(text); });
    // Typing just stores the query in the state; Return is what hands it to the selection as a
    // search.
    connect(m_searchField, &QLineEdit::returnPressed, this, [this] { m_selection.submitSearch(); });
    fieldRow->addWidget(m_searchField, 1);
    m_searchSpinner = new CrossRefSpinner(11, QStringLiteral("crossRefSearchSpinner"), page);
    fieldRow->addWidget(m_searchSpinner, 0, Qt::AlignVCenter);
    searchBlock->addLayout(fieldRow);
    column->addLayout(searchBlock);

    column->addWidget(CrossRefStyle::divider(page));

    m_hitList = new CrossRefSourceList(
        CrossRefSourceList::Kind::hits, m_selection, [this](bool focused) { m_state.setSearchListFocused(focused); },
        page);
    m_hitList->setModel(m_hitModel);
    column->addWidget(m_hitList, 1);
    m_searchNotice = CrossRefStyle::plainLabel(QStringLiteral("crossRefSearchNotice"), CrossRefStyle::caption(),
                                               CrossRefStyle::secondary(), page);
    m_searchNotice->setAlignment(Qt::AlignCenter);
    m_searchNotice->setWordWrap(true);
    m_searchNotice->setContentsMargins(12, 0, 12, 0);
    // The notice has the same stretch as the hit list and shows when the list does not, so it
    // fills the list's area and its centred text stands in the middle.
    column->addWidget(m_searchNotice, 1);
    return page;
}

void CrossRefSourcePane::retranslate()
{
    const AppLanguage language = m_state.textLanguage();
    m_articleCaption->setText(UIStr::label(LabelKey::crossRefArticleCaption, language));
    m_sectionsCaption->setText(UIStr::label(LabelKey::crossRefSectionsCaption, language));
    m_noSections->setText(UIStr::label(LabelKey::crossRefNoSections, language));
    m_searchCaption->setText(UIStr::label(LabelKey::crossRefSearchCaption, language));
    m_searchField->setPlaceholderText(UIStr::label(LabelKey::crossRefSearchPlaceholder, language));
    // The search notice picks its text by the query as well as the language, so it is left to the
    // method that knows both.
    followSearch();
}

void CrossRefSourcePane::followDirection()
{
    // Any direction other than huToUCC shows the article page, the glossary direction included.
    m_pages->setCurrentWidget(m_state.direction() == UCCCrossRefDirection::huToUCC ? m_searchPage : m_uccPage);
}

void CrossRefSourcePane::followArticles()
{
    const bool loading = m_state.isLoadingLeft();
    m_articleSpinner->setVisible(loading);
    m_picker->setVisible(!loading);
    // The row is set even while the picker is hidden, so it is already right when loading ends and
    // the picker returns.
    m_picker->setCurrentIndex(m_articleModel->rowOf(m_state.selectedArticle()));
}

void CrossRefSourcePane::followSections()
{
    // With no sections the empty list stays up as long as loading runs, and the notice replaces it
    // once loading has ended. This keeps the notice from flashing up between two articles.
    const bool listed = !m_state.uccSections().isEmpty() || m_state.isLoadingLeft();
    m_sectionList->setVisible(listed);
    m_noSections->setVisible(!listed);
}

void CrossRefSourcePane::followSearch()
{
    // Typed text comes back here through the state's signal. Setting the same text again would
    // throw the cursor to the end, which would disturb typing in the middle of a query.
    if (m_searchField->text() != m_state.searchQuery())
        m_searchField->setText(m_state.searchQuery());
    m_searchSpinner->setVisible(m_state.isSearching());
    // A running search with no hits yet keeps the list up, so the notice waits for the outcome.
    const bool listed = !m_state.searchResults().isEmpty() || m_state.isSearching();
    m_hitList->setVisible(listed);
    m_searchNotice->setVisible(!listed);
    const AppLanguage language = m_state.textLanguage();
    m_searchNotice->setText(UIStr::label(
        m_state.searchQuery().isEmpty() ? LabelKey::crossRefSearchPrompt : LabelKey::crossRefNoResults, language));
}

}  // namespace pvx

#include "moc_CrossRefSourcePane.cpp"
