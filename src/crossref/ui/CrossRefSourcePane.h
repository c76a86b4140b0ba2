#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QStackedLayout;

namespace pvx {

class CrossRefSourceList;
class CrossRefSpinner;
class UCCArticleListModel;
class UCCCrossRefSelection;
class UCCCrossRefViewState;
class UCCParagraphListModel;

// The left pane of the cross-reference window: in the two UCC modes the article picker above the
// article's sections, in the Hungarian mode the search of Hungarian law above its hits. Choosing a
// section or a hit makes it the source. A view over the window's state; it keeps nothing itself.
class CrossRefSourcePane : public QWidget
{
    Q_OBJECT

public:
    static constexpr int minimumPaneWidth = 220;
    static constexpr int idealPaneWidth = 280;
    static constexpr int maximumPaneWidth = 380;

    CrossRefSourcePane(UCCCrossRefViewState &state, UCCCrossRefSelection &selection, QWidget *parent);

    UCCParagraphListModel *sectionModel() const { return m_sectionModel; }
    UCCParagraphListModel *hitModel() const { return m_hitModel; }

private:
    QWidget *makeUccPage();
    QWidget *makeSearchPage();
    void retranslate();
    void followDirection();
    void followArticles();
    void followSections();
    void followSearch();

    UCCCrossRefViewState &m_state;
    UCCCrossRefSelection &m_selection;
    UCCArticleListModel *m_articleModel = nullptr;
    UCCParagraphListModel *m_sectionModel = nullptr;
    UCCParagraphListModel *m_hitModel = nullptr;
    QStackedLayout *m_pages = nullptr;
    QWidget *m_uccPage = nullptr;
    QWidget *m_searchPage = nullptr;

    QLabel *m_articleCaption = nullptr;
    QComboBox *m_picker = nullptr;
    CrossRefSpinner *m_articleSpinner = nullptr;
    QLabel *m_sectionsCaption = nullptr;
    CrossRefSourceList *m_sectionList = nullptr;
    QLabel *m_noSections = nullptr;

    QLabel *m_searchCaption = nullptr;
    QLineEdit *m_searchField = nullptr;
    CrossRefSpinner *m_searchSpinner = nullptr;
    CrossRefSourceList *m_hitList = nullptr;
    QLabel *m_searchNotice = nullptr;
};

}  // namespace pvx
