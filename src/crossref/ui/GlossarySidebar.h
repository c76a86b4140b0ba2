#pragma once

#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QScrollArea;
class QStackedWidget;
class QToolButton;

namespace pvx {

class CrossRefSpinner;
class GlossaryEntryListModel;
class GlossaryIconTile;
class GlossaryMenuButton;
class GlossaryModePill;
class InterfaceLanguage;
class UCCCrossRefController;
class UCCCrossRefViewState;

// The glossary browser's left column: title and mode pills, and in the browse mode the search box,
// the category and language menus with the entry count, and the entry list (or its empty state);
// in the analysis mode the term finder's scroll area. It keeps no state of its own.
class GlossarySidebar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int minimumWidth = 270;
    static constexpr int idealWidth = 310;
    static constexpr int maximumWidth = 400;

    GlossarySidebar(UCCCrossRefViewState &state, UCCCrossRefController &controller, InterfaceLanguage &language,
                    QWidget *parent = nullptr);

    QSize sizeHint() const override;

    // The term finder's place in the analysis mode.
    QScrollArea *analysisArea() const { return m_analysisArea; }

private:
    QWidget *makeHeader();
    QWidget *makeSearchBox(QWidget *parent);
    QWidget *makeFilterBar();
    QWidget *makeListArea();

    void retranslate();
    void followMode();
    void followQuery();
    void followLoading();
    void followEntries();
    void rebuildCategoryMenu();
    void followCategory();
    void followLanguageMenu();
    void chooseCategory(const std::optional<QString> &category);

    UCCCrossRefViewState &m_state;
    UCCCrossRefController &m_controller;
    InterfaceLanguage &m_language;

    GlossaryIconTile *m_iconTile = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_subtitle = nullptr;
    GlossaryModePill *m_browsePill = nullptr;
    GlossaryModePill *m_analysisPill = nullptr;
    QWidget *m_searchBox = nullptr;
    QLineEdit *m_searchField = nullptr;
    CrossRefSpinner *m_searchSpinner = nullptr;
    QToolButton *m_clearButton = nullptr;
    QWidget *m_filterBar = nullptr;
    GlossaryMenuButton *m_categoryButton = nullptr;
    QMenu *m_categoryMenu = nullptr;
    GlossaryMenuButton *m_languageButton = nullptr;
    QMenu *m_languageMenu = nullptr;
    QLabel *m_count = nullptr;
    CrossRefSpinner *m_countSpinner = nullptr;
    QWidget *m_listSeparator = nullptr;
    QStackedWidget *m_listStack = nullptr;
    QListView *m_list = nullptr;
    GlossaryEntryListModel *m_model = nullptr;
    QWidget *m_emptyState = nullptr;
    QLabel *m_emptyText = nullptr;
    QScrollArea *m_analysisArea = nullptr;
};

}  // namespace pvx
