#pragma once

#include <QFrame>
#include <QScrollArea>
#include <QWidget>

#include <functional>

class QLabel;
class QStackedLayout;

namespace pvx {

class CrossRefSpinner;
class ElidedLabel;
class ModelRowLayout;
class UCCCrossRefSelection;
class UCCCrossRefViewState;
class UCCParagraphListModel;

// One counterpart in the target list: code tag, number and code name, the title when it has one,
// and the whole content, selectable. Its background shows the keyboard position and the shading of
// every second row.
class CrossRefTargetRow : public QFrame
{
    Q_OBJECT

public:
    CrossRefTargetRow(const QModelIndex &index, bool geneva, QWidget *parent);

    // Brings the background up to date; false when the row's record changed (it is made afresh).
    bool update(const QModelIndex &index);
    qint64 paragraphId() const { return m_id; }

private:
    void paintBackground(bool keyboard, bool shaded);

    qint64 m_id = 0;
};

// The scrolling target list. It takes the keyboard focus (also through the texts inside it, which
// take it on a click to select) and reports it; the arrow keys move the highlight only.
class CrossRefTargetList : public QScrollArea
{
    Q_OBJECT

public:
    CrossRefTargetList(UCCCrossRefViewState &state, UCCCrossRefSelection &selection, UCCParagraphListModel *model,
                       QWidget *parent);
    ~CrossRefTargetList() override;

    ModelRowLayout *rows() const { return m_rows; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool handleKey(QKeyEvent *event);
    void followFocus();

    UCCCrossRefViewState &m_state;
    UCCCrossRefSelection &m_selection;
    ModelRowLayout *m_rows = nullptr;
    QMetaObject::Connection m_focusConnection;
};

// The right pane of the cross-reference window: what was found for the source (Hungarian paragraphs,
// Geneva articles or UCC sections), with a count, a loading state and the empty states.
class CrossRefTargetPane : public QWidget
{
    Q_OBJECT

public:
    static constexpr int minimumPaneWidth = 300;
    static constexpr int idealPaneWidth = 460;

    CrossRefTargetPane(UCCCrossRefViewState &state, UCCCrossRefSelection &selection, QWidget *parent);

    UCCParagraphListModel *model() const { return m_model; }
    CrossRefTargetList *list() const { return m_list; }

private:
    void refresh();

    UCCCrossRefViewState &m_state;
    UCCParagraphListModel *m_model = nullptr;
    QLabel *m_title = nullptr;
    CrossRefSpinner *m_headerSpinner = nullptr;
    QLabel *m_count = nullptr;
    QStackedLayout *m_body = nullptr;
    QWidget *m_loading = nullptr;
    QLabel *m_loadingLabel = nullptr;
    CrossRefTargetList *m_list = nullptr;
    QWidget *m_empty = nullptr;
    QLabel *m_emptyMessage = nullptr;
    QLabel *m_genevaNote = nullptr;
    QLabel *m_searchedTerms = nullptr;
};

}  // namespace pvx
