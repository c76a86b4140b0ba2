#pragma once

#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>

#include <functional>

class QAbstractItemModel;
class QBoxLayout;
class QWidget;

namespace pvx {

// Keeps one widget per row of a list model in a box layout, for rows that are rich cards rather than
// uniform lines. It follows the model's row signals: an inserted row gets a widget of its own, a removed
// row loses its widget, a moved row moves its widget, a changed row is made afresh, and only a reset
// rebuilds the whole list. Widgets that are taken out are hidden at once and deleted later, since the
// button that asked for the change may be inside the row.
//
// The rows occupy the layout from `firstPosition` on; the layout may hold other items before them.
// `rowsChanged` runs after every change, for what depends on the whole list (an empty-list line, the
// dividers between rows).
class ModelRowLayout : public QObject
{
    Q_OBJECT

public:
    using MakeRow = std::function<QWidget *(const QModelIndex &index)>;
    // Brings a row's widget up to date in place and says whether it could; a row it cannot update
    // is made afresh.
    using UpdateRow = std::function<bool(QWidget *widget, const QModelIndex &index)>;

    // With showRowsWithList, rows made while the list is not on screen are left to show with it
    // rather than shown at once (they count as hidden until then). A row shown on its own before
    // the widgets around it is styled first, and its wrapped lines can come out at other heights
    // than when everything is styled together; a list made before its card is on screen asks
    // for this.
    ModelRowLayout(QAbstractItemModel *model, QBoxLayout *layout, MakeRow makeRow, QObject *parent,
                   int firstPosition = 0, bool showRowsWithList = false);

    QAbstractItemModel *model() const { return m_model; }
    int count() const { return int(m_rows.size()); }
    QWidget *rowWidget(int row) const { return m_rows.value(row); }

    // Run after each change of the rows.
    void setRowsChanged(std::function<void()> rowsChanged);
    // Changed rows are updated in place with this rather than made afresh (a card keeps what the
    // user opened in it).
    void setUpdateRow(UpdateRow updateRow);
    // Makes every row afresh.
    void rebuild();
    // Brings every row up to date in place where it can (a setting every row depends on changed).
    void refreshRows();

private:
    void insertRows(int first, int last);
    void removeRows(int first, int last);
    void moveRows(int first, int last, int destination);
    void remakeRows(int first, int last);
    void showRow(QWidget *widget);
    void discard(QWidget *widget);
    void changed();

    QPointer<QAbstractItemModel> m_model;
    QBoxLayout *m_layout;
    MakeRow m_makeRow;
    int m_firstPosition;
    QList<QWidget *> m_rows;
    UpdateRow m_updateRow;
    bool m_showRowsWithList;
    std::function<void()> m_rowsChanged;
};

}  // namespace pvx
