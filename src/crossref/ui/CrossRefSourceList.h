#pragma once

#include <QListView>
#include <QStyledItemDelegate>

#include <functional>

namespace pvx {

class UCCCrossRefSelection;

// A list of the source pane (the sections of an article or the Hungarian hits) over a
// UCCParagraphListModel. Rows are painted from the model's roles; a click chooses the row as the
// source and the arrow keys run the selection's keyboard model. The view itself never moves the
// focus or scrolls to a row: its own current row plays no part.
class CrossRefSourceList : public QListView
{
    Q_OBJECT

public:
    enum class Kind { sections, hits };

    using FocusChanged = std::function<void(bool)>;

    CrossRefSourceList(Kind kind, UCCCrossRefSelection &selection, FocusChanged focusChanged, QWidget *parent);

    Kind kind() const { return m_kind; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Kind m_kind;
    UCCCrossRefSelection &m_selection;
    FocusChanged m_focusChanged;
};

// Paints a section row (number column, title of up to two lines, Geneva check mark) or a Hungarian
// hit row (code tag and number, title of up to two lines), with the row backgrounds of the source
// lists and an indented divider below each row. Rows are as tall as their text at the list's width.
class CrossRefRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    CrossRefRowDelegate(CrossRefSourceList::Kind kind, QListView *view);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    void paintSection(QPainter *painter, const QRect &row, const QModelIndex &index) const;
    void paintHit(QPainter *painter, const QRect &row, const QModelIndex &index) const;
    int rowWidth() const;
    // The title's lines at a width, at most two, the second elided.
    static QStringList titleLines(const QString &title, const QFont &font, int width);

    CrossRefSourceList::Kind m_kind;
    QListView *m_view;
};

}  // namespace pvx
