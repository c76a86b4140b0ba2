/*
 * Builds the glossary's left column and keeps it in step with the shared view state. User input is
 * written to the state, or passed to the controller or the language object, and what the widgets
 * show comes back through the state's change signals, each of which runs one or more of the follow
 * methods. Those methods read the current values afresh, so they can be called in any number and
 * from one another. The widgets have to exist before the first follow call, because the methods
 * use the pointers set by the make methods without a null check. The state, controller and
 * language are held by reference and must outlive the widget.
 */
#include "crossref/ui/GlossarySidebar.h"

#include "common/Icons.h"
#include "common/SystemColors.h"
#include "common/ui/Style.h"
#include "crossref/GlossaryCategories.h"
#include "crossref/GlossaryEntryListModel.h"
#include "crossref/UCCCrossRefController.h"
#include "crossref/UCCCrossRefViewState.h"
#include "crossref/ui/CrossRefStyle.h"
#include "crossref/ui/GlossaryWidgets.h"
#include "localization/InterfaceLanguage.h"
#include "localization/UIStr.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace pvx {

using State = UCCCrossRefViewState;
using UIStr::LabelKey;

namespace {

// One row of the language menu. The code is compared with the stored setting and saved as the
// item's data, while the flag and the name are UTF-16 literals that become a QString where they
// are used.
struct LanguageItem
{
    const char *code;
    const char16_t *flag;
    const char16_t *name;
};

// The language menu's fixed items; any other stored code is shown as English.
constexpr std::array<LanguageItem, 4> languageItems = {{
    {"hu", u"🇭🇺", u"Magyar"},
    {"en", u"🇬🇧", u"English"},
    {"de", u"🇩🇪", u"Deutsch"},
    {"pl", u"🇵🇱", u"Polski"},
}};

// Finds the row for a stored code by exact, case-sensitive comparison: "de" gives Deutsch, while
// "DE", an empty string or "fr" falls through to the default. The result refers to the constant
// table, so it stays valid for the whole run.
const LanguageItem &languageItem(const QString &code)
{
    for (const LanguageItem &item : languageItems) {
        if (code == QLatin1String(item.code))
            return item;
    }
    // Index 1 is the English row; a change to the table's order has to be carried over to this
    // number.
    return languageItems[1];
}

// A one-pixel line: the fixed side is the height for a horizontal line and the width for a
// vertical one, and the layout stretches the other side. The parent owns it.
QWidget *separator(Qt::Orientation orientation, QWidget *parent)
{
    auto *line = new QWidget(parent);
    line->setObjectName(QStringLiteral("glossarySeparator"));
    if (orientation == Qt::Horizontal)
        line->setFixedHeight(1);
    else
        line->setFixedWidth(1);
    Style::setFill(line, Style::white(0.07));
    return line;
}

// A menu item's symbol; the name stays on the item as its "symbol" property.
void setItemSymbol(QAction *item, const QString &symbol)
{
    // An empty name sets a null icon, which also takes away a checkmark left from an earlier
    // choice.
    item->setIcon(symbol.isEmpty() ? QIcon() : Icons::icon(symbol));
    item->setProperty("symbol", symbol);
}

}  // namespace

// Works in three steps whose order matters: build the widgets, connect the state's signals, then
// pull in the current values. The signals report changes only, so without the last step the column
// would stay blank until something in the state changed.
GlossarySidebar::GlossarySidebar(UCCCrossRefViewState &state, UCCCrossRefController &controller,
                                 InterfaceLanguage &language, QWidget *parent)
    : QWidget(parent), m_state(state), m_controller(controller), m_language(language)
{
    setObjectName(QStringLiteral("glossarySidebar"));
    // The limits let a surrounding layout or splitter resize the column between 270 and 400
    // pixels; sizeHint() asks for 310.
    setMinimumWidth(minimumWidth);
    setMaximumWidth(maximumWidth);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(makeHeader());
    m_filterBar = makeFilterBar();
    column->addWidget(m_filterBar);
    m_listSeparator = separator(Qt::Horizontal, this);
    column->addWidget(m_listSeparator);
    // The list area and the analysis area both have stretch 1, but followMode() hides one of them,
    // so the visible one gets all the height left below the header.
    column->addWidget(makeListArea(), 1);

    // The term finder fills this area.
    m_analysisArea = new QScrollArea(this);
    m_analysisArea->setObjectName(QStringLiteral("glossaryAnalysisArea"));
    m_analysisArea->setWidgetResizable(true);
    m_analysisArea->setFrameShape(QFrame::NoFrame);
    Style::setTransparentScrollArea(m_analysisArea);
    column->addWidget(m_analysisArea, 1);

    // A change of language goes through retranslate(), which also refreshes the category menu, the
    // language menu and the entry count, as their texts depend on the language too.
    connect(&m_state, &State::uiLanguageRawChanged, this, &GlossarySidebar::retranslate);
    connect(&m_state, &State::corpusAnalysisModeChanged, this, &GlossarySidebar::followMode);
    connect(&m_state, &State::glossaryQueryChanged, this, &GlossarySidebar::followQuery);
    connect(&m_state, &State::isLoadingGlossaryChanged, this, &GlossarySidebar::followLoading);
    connect(&m_state, &State::glossaryEntriesChanged, this, &GlossarySidebar::followEntries);
    connect(&m_state, &State::glossaryCategoriesChanged, this, &GlossarySidebar::rebuildCategoryMenu);
    connect(&m_state, &State::glossaryCategoryChanged, this, &GlossarySidebar::followCategory);
    // A query emptied by any means (deleting the text, the clear button) lists again without a filter.
    connect(&m_state, &State::glossaryQueryChanged, this, [this] {
        // A query with text in it starts no refresh here; that waits for the Return key in the
        // search field.
        if (m_state.glossaryQuery().isEmpty())
            m_controller.startGlossaryListRefresh();
    });

    // The category items must exist before their texts are set. rebuildCategoryMenu() creates them
    // from the codes already in the state, and retranslate() then fills in the fixed labels that
    // no other method sets.
    rebuildCategoryMenu();
    retranslate();
    followMode();
    followQuery();
    followEntries();
}

// Only the width is replaced; the height is still the one that the layout works out from the
// contents.
QSize GlossarySidebar::sizeHint() const
{
    return {idealWidth, QWidget::sizeHint().height()};
}

// Creates the part that stays visible in both modes, apart from the search box at its end, which
// followMode() hides during analysis. The texts are left empty here and come from retranslate().
QWidget *GlossarySidebar::makeHeader()
{
    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("glossaryHeaderPanel"));
    Style::setFill(header, Style::white(0.04));
    auto *column = new QVBoxLayout(header);
    column->setContentsMargins(14, 14, 14, 12);
    column->setSpacing(10);

    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(10);
    m_iconTile = new GlossaryIconTile(header);
    titleRow->addWidget(m_iconTile, 0, Qt::AlignVCenter);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(1);
    m_title = CrossRefStyle::plainLabel(QStringLiteral("glossaryTitle"), Style::pixelFont(15, QFont::Bold),
                                        Style::white(0.95), header);
    m_subtitle = CrossRefStyle::plainLabel(QStringLiteral("glossarySubtitle"), CrossRefStyle::caption(),
                                           CrossRefStyle::secondary(), header);
    titles->addWidget(m_title);
    titles->addWidget(m_subtitle);
    titleRow->addLayout(titles, 1);
    column->addLayout(titleRow);

    auto *pills = new QHBoxLayout;
    pills->setSpacing(6);
    m_browsePill = new GlossaryModePill(QStringLiteral("books.vertical"), QStringLiteral("glossaryBrowsePill"), header);
    m_analysisPill = new GlossaryModePill(QStringLiteral("sparkles"), QStringLiteral("glossaryAnalysisPill"), header);
    // A click changes the mode in the state and leaves the pills as they are. They are repainted
    // by followMode() when the state reports the change, so a mode set from elsewhere looks the
    // same as one set by a click.
    connect(m_browsePill, &QAbstractButton::clicked, this, [this] { m_state.setCorpusAnalysisMode(false); });
    connect(m_analysisPill, &QAbstractButton::clicked, this, [this] { m_state.setCorpusAnalysisMode(true); });
    pills->addWidget(m_browsePill);
    pills->addWidget(m_analysisPill);
    column->addLayout(pills);

    m_searchBox = makeSearchBox(header);
    column->addWidget(m_searchBox);
    return header;
}

// Puts the symbol, the text field, the spinner and the clear button in one rounded box. The
// spinner and the clear button share the right end: followLoading() shows at most one of them at a
// time.
QWidget *GlossarySidebar::makeSearchBox(QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("glossarySearchBox"));
    box->setAttribute(Qt::WA_StyledBackground);
    Style::setRoundedBox(box, Style::white(0.06), 8, Style::white(0.12));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(9, 4, 6, 4);
    row->setSpacing(6);
    auto *glass = new QLabel(box);
    glass->setObjectName(QStringLiteral("glossarySearchSymbol"));
    glass->setPixmap(
        Icons::tintedPixmap(QStringLiteral("magnifyingglass"), 12, CrossRefStyle::secondary(), devicePixelRatioF()));
    row->addWidget(glass);
    m_searchField = new QLineEdit(box);
    m_searchField->setObjectName(QStringLiteral("glossarySearchField"));
    m_searchField->setFrame(false);
    Style::setTransparentView(m_searchField, true);
    // textEdited is sent for the user's typing but not for setText(). followQuery() can therefore
    // write the state's query into the field without sending it back to the state.
    connect(m_searchField, &QLineEdit::textEdited, this,
            [this](const QString &text) { m_state.setGlossaryQuery(text); });
    // Return starts a refresh even when the text is unchanged, so it can also be used to load the
    // list again.
    connect(m_searchField, &QLineEdit::returnPressed, this, [this] { m_controller.startGlossaryListRefresh(); });
    row->addWidget(m_searchField, 1);
    m_searchSpinner = new CrossRefSpinner(12, QStringLiteral("glossarySearchSpinner"), box);
    row->addWidget(m_searchSpinner);
    m_clearButton = new QToolButton(box);
    m_clearButton->setObjectName(QStringLiteral("glossaryClearButton"));
    m_clearButton->setAutoRaise(true);
    m_clearButton->setCursor(Qt::PointingHandCursor);
    m_clearButton->setIcon(Icons::tintedIcon(QStringLiteral("xmark.circle.fill"), 12, CrossRefStyle::secondary()));
    m_clearButton->setIconSize(QSize(12, 12));
    Style::setTextButton(m_clearButton);
    // The field itself isn't touched here: the emptied query reaches it through followQuery(),
    // which also hides this button again.
    connect(m_clearButton, &QToolButton::clicked, this, [this] {
        m_state.setGlossaryQuery(QString());
        m_controller.startGlossaryListRefresh();
    });
    row->addWidget(m_clearButton);
    return box;
}

// Creates the row with the two menus and the entry count. The category menu gets its items later,
// from rebuildCategoryMenu(), because its codes come from the state; the language items are fixed
// and are added here once.
QWidget *GlossarySidebar::makeFilterBar()
{
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("glossaryFilterBar"));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(6);

    m_categoryButton = new GlossaryMenuButton(QStringLiteral("glossaryCategoryMenuButton"), bar);
    m_categoryButton->setLeadingSymbol(QStringLiteral("line.3.horizontal.decrease"));
    m_categoryMenu = new QMenu(m_categoryButton);
    m_categoryMenu->setObjectName(QStringLiteral("glossaryCategoryMenu"));
    // setMenu() takes no ownership. The menu is deleted with the button because the button is its
    // parent, and the same holds for the language menu below.
    m_categoryButton->setMenu(m_categoryMenu);
    row->addWidget(m_categoryButton, 1);

    m_languageButton = new GlossaryMenuButton(QStringLiteral("glossaryLanguageMenuButton"), bar);
    m_languageMenu = new QMenu(m_languageButton);
    m_languageMenu->setObjectName(QStringLiteral("glossaryLanguageMenu"));
    m_languageButton->setMenu(m_languageMenu);
    for (const LanguageItem &item : languageItems) {
        const QString code = QLatin1String(item.code);
        QAction *action =
            m_languageMenu->addAction(QString::fromUtf16(item.flag) + QLatin1Char(' ') + QString::fromUtf16(item.name));
        action->setObjectName(QStringLiteral("glossaryLanguageItem_") + code);
        // followLanguageMenu() reads this code back to find out which item gets the checkmark.
        action->setData(code);
        // The code is captured by value, since the handler runs long after the loop has ended. It
        // asks the language object for the change and leaves the menu alone; the checkmark moves
        // when the state reports a new language code.
        connect(action, &QAction::triggered, this,
                [this, code] { m_language.setLanguage(AppLanguage::fromCodeOrHungarian(code)); });
    }
    row->addWidget(m_languageButton);
    row->addStretch(0);

    m_count = CrossRefStyle::plainLabel(QStringLiteral("glossaryEntryCount"), CrossRefStyle::monospaced(10),
                                        CrossRefStyle::secondary(), bar);
    row->addWidget(m_count);
    m_countSpinner = new CrossRefSpinner(10, QStringLiteral("glossaryCountSpinner"), bar);
    row->addWidget(m_countSpinner);
    return bar;
}

// Stacks the entry list and the no-results page, so that followLoading() can switch between them
// without moving the rest of the column.
QWidget *GlossarySidebar::makeListArea()
{
    m_listStack = new QStackedWidget(this);
    m_listStack->setObjectName(QStringLiteral("glossaryListStack"));

    m_model = new GlossaryEntryListModel(m_state, GlossaryEntryListModel::List::entries, this);
    m_list = new QListView(m_listStack);
    m_list->setObjectName(QStringLiteral("glossaryEntryList"));
    m_list->setModel(m_model);
    // A view doesn't own its delegate, so the list is given as the parent to have it deleted along
    // with the list.
    m_list->setItemDelegate(new GlossaryRowDelegate(m_list));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSpacing(0);
    // The view may measure one row and use that size for all of them. This holds because the
    // delegate returns the same height for every row; a delegate with rows of different heights
    // would need this turned off.
    m_list->setUniformItemSizes(true);
    // The view keeps no selection of its own. The chosen entry lives in the state, and the
    // delegate learns of it through the model's SelectedRole, so there is no second selection that
    // could differ from it.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setStyleSheet(QStringLiteral("QListView { background: transparent; padding-top: 6px; }"));
    m_list->viewport()->setCursor(Qt::PointingHandCursor);
    // A click turns the row into its entry and stores that in the state; the row number is used at
    // once and not kept, so a later reload of the list can't make it point to another entry.
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            m_state.setSelectedGlossaryEntry(m_model->entryAt(index.row()));
    });
    m_listStack->addWidget(m_list);

    m_emptyState = new QWidget(m_listStack);
    m_emptyState->setObjectName(QStringLiteral("glossaryEmptyState"));
    auto *column = new QVBoxLayout(m_emptyState);
    column->addStretch(1);
    auto *symbol = new QLabel(m_emptyState);
    symbol->setObjectName(QStringLiteral("glossaryEmptySymbol"));
    symbol->setPixmap(Icons::tintedPixmap(QStringLiteral("text.book.closed"), 32,
                                          Style::withAlpha(SystemColors::indigo(), 0.4), devicePixelRatioF()));
    column->addWidget(symbol, 0, Qt::AlignHCenter);
    m_emptyText = CrossRefStyle::plainLabel(QStringLiteral("glossaryNoResults"), CrossRefStyle::caption(),
                                            CrossRefStyle::secondary(), m_emptyState);
    column->addWidget(m_emptyText, 0, Qt::AlignHCenter);
    column->addStretch(1);
    m_listStack->addWidget(m_emptyState);
    return m_listStack;
}

// Sets every text that depends on the language, then calls the follow methods for the texts that
// also depend on other values. It needs the category menu and the list area to be built already.
void GlossarySidebar::retranslate()
{
    const AppLanguage language = m_state.textLanguage();
    m_title->setText(UIStr::label(LabelKey::glossaryTitle, language));
    // The subtitle depends on both the language and the mode, so it is set here and in
    // followMode(); a new text for one mode has to be added in both places.
    m_subtitle->setText(UIStr::label(m_state.corpusAnalysisMode() ? LabelKey::glossarySubtitleAnalysis
                                                                  : LabelKey::glossarySubtitleBrowse,
                                     language));
    m_browsePill->setText(UIStr::label(LabelKey::glossaryPillBrowse, language));
    m_analysisPill->setText(UIStr::label(LabelKey::glossaryPillAnalysis, language));
    m_searchField->setPlaceholderText(UIStr::label(LabelKey::glossarySearchPlaceholder, language));
    m_emptyText->setText(UIStr::label(LabelKey::glossaryNoResults, language));
    followCategory();
    followLanguageMenu();
    followEntries();
}

// Shows one mode and hides the other. The search box, filter bar, separator and list go together
// for browsing, and the analysis area takes their place. Hidden widgets keep their contents, so
// the query and the list are still there on the way back.
void GlossarySidebar::followMode()
{
    const bool analysis = m_state.corpusAnalysisMode();
    m_iconTile->setSymbol(analysis ? QStringLiteral("sparkles") : QStringLiteral("books.vertical.fill"));
    m_browsePill->setSelected(!analysis);
    m_analysisPill->setSelected(analysis);
    m_subtitle->setText(UIStr::label(analysis ? LabelKey::glossarySubtitleAnalysis : LabelKey::glossarySubtitleBrowse,
                                     m_state.textLanguage()));
    m_searchBox->setVisible(!analysis);
    m_filterBar->setVisible(!analysis);
    m_listSeparator->setVisible(!analysis);
    m_listStack->setVisible(!analysis);
    m_analysisArea->setVisible(analysis);
}

void GlossarySidebar::followQuery()
{
    // Writes only when the texts differ. setText() moves the cursor to the end and clears the undo
    // history, so without this test a letter typed in the middle of a word would throw the cursor
    // to the end.
    if (m_searchField->text() != m_state.glossaryQuery())
        m_searchField->setText(m_state.glossaryQuery());
    // The clear button depends on whether the query is empty, so it has to be worked out again
    // here.
    followLoading();
}

// Works out everything that depends on loading, the query and the entries together, which is why
// followQuery() and followEntries() both end here. Example: loading with no entries and the query
// "lien" shows the search spinner and the blank list, and hides the clear button and the count
// spinner. If loading ends with still no entries, the clear button and the no-results page appear.
void GlossarySidebar::followLoading()
{
    const bool loading = m_state.isLoadingGlossary();
    m_searchSpinner->setVisible(loading);
    m_clearButton->setVisible(!loading && !m_state.glossaryQuery().isEmpty());
    // This spinner stands beside the count, which is hidden at zero entries, so it runs only when
    // there is a count to stand beside.
    m_countSpinner->setVisible(loading && !m_state.glossaryEntries().isEmpty());
    // A refresh from an empty list shows the (empty) list, not the no-results text, until it ends.
    const bool showList = !m_state.glossaryEntries().isEmpty() || loading;
    m_listStack->setCurrentWidget(showList ? static_cast<QWidget *>(m_list) : m_emptyState);
}

// Updates the count and then the list page, since an empty list may have to give way to the
// no-results page. At zero the label is hidden, though its text is still set.
void GlossarySidebar::followEntries()
{
    const qsizetype count = m_state.glossaryEntries().size();
    m_count->setVisible(count > 0);
    m_count->setText(UIStr::label(LabelKey::glossaryEntryCount, m_state.textLanguage()).arg(count));
    followLoading();
}

// Takes a code, or no value for all categories. The state is set before the refresh starts; the
// other way round, the refresh would begin while the state still held the former category.
void GlossarySidebar::chooseCategory(const std::optional<QString> &category)
{
    m_state.setGlossaryCategory(category);
    m_controller.startGlossaryListRefresh();
}

void GlossarySidebar::rebuildCategoryMenu()
{
    // Only when the codes change: an item is never deleted from inside its own trigger.
    m_categoryMenu->clear();
    // The items start without text because followCategory() sets it, in the current language, at
    // the end of this method. This one gets no data, and that is how followCategory() tells it
    // from the categories.
    QAction *all = m_categoryMenu->addAction(QString());
    all->setObjectName(QStringLiteral("glossaryAllCategoriesItem"));
    connect(all, &QAction::triggered, this, [this] { chooseCategory(std::nullopt); });
    m_categoryMenu->addSeparator();
    for (const QString &code : m_state.glossaryCategories()) {
        QAction *item = m_categoryMenu->addAction(QString());
        item->setObjectName(QStringLiteral("glossaryCategoryItem_") + code);
        item->setData(code);
        // The handler holds its own copy of the code, so it doesn't depend on the state's list,
        // which may be replaced while the menu exists.
        connect(item, &QAction::triggered, this, [this, code] { chooseCategory(code); });
    }
    followCategory();
}

// Sets the texts and checkmarks of the existing items and the look of the button, without adding
// or removing items. It can therefore run safely while one of those items is being triggered, as
// happens when chooseCategory() changes the state.
void GlossarySidebar::followCategory()
{
    const AppLanguage language = m_state.textLanguage();
    const std::optional<QString> chosen = m_state.glossaryCategory();
    for (QAction *item : m_categoryMenu->actions()) {
        if (item->isSeparator())
            continue;
        if (item->data().isNull()) {
            item->setText(UIStr::label(LabelKey::glossaryAllCategories, language));
            setItemSymbol(item, chosen ? QStringLiteral("line.3.horizontal.decrease") : QStringLiteral("checkmark"));
        } else {
            const QString code = item->data().toString();
            // A code from the database is shown as it is: an "&" in it is no mnemonic.
            item->setText(glossaryCategoryDisplayName(code, language).replace(QLatin1Char('&'), QStringLiteral("&&")));
            // With no category chosen, the comparison of the empty optional with a code is false,
            // so no category item gets the checkmark and the item for all categories has it
            // instead.
            setItemSymbol(item, chosen == code ? QStringLiteral("checkmark") : QString());
        }
    }

    if (chosen) {
        const QColor colour = glossaryCategoryColor(*chosen);
        // The name goes in without doubling "&", unlike in the menu: the button paints its text
        // itself and doesn't treat "&" as a mnemonic there.
        m_categoryButton->setText(glossaryCategoryDisplayName(*chosen, language));
        m_categoryButton->setColours(Style::withAlpha(colour, 0.18), Style::withAlpha(colour, 0.45));
    } else {
        // Without a category the button has a shorter label than the menu item and the neutral
        // colours that it was created with.
        m_categoryButton->setText(UIStr::label(LabelKey::glossaryAllShort, language));
        m_categoryButton->setColours(Style::white(0.08), Style::white(0.12));
    }
    m_categoryButton->updateGeometry();
}

// Marks the item that matches the stored code exactly and shows the language on the button. With
// an unlisted code such as "fr" no item is marked, while the button still shows the English flag
// and name from languageItem().
void GlossarySidebar::followLanguageMenu()
{
    const QString stored = m_state.uiLanguageRaw();
    for (QAction *item : m_languageMenu->actions())
        setItemSymbol(item, item->data().toString() == stored ? QStringLiteral("checkmark") : QString());
    const LanguageItem &shown = languageItem(stored);
    m_languageButton->setLeadingText(QString::fromUtf16(shown.flag));
    m_languageButton->setText(QString::fromUtf16(shown.name));
    m_languageButton->updateGeometry();
}

}  // namespace pvx

#include "moc_GlossarySidebar.cpp"
