/*
 * Mirrors the top-level rows of a model as widgets in a box layout. The model's signals lead to
 * functions that change m_rows and the layout in step, so that the widget of row r sits at layout
 * position m_firstPosition + r. Resets and layout changes go through rebuild(), and each path ends
 * in changed(), which tells the owner of the list.
 */
#include "common/ui/ModelRowLayout.h"

#include <QAbstractItemModel>
#include <QBoxLayout>
#include <QWidget>

namespace pvx {

ModelRowLayout::ModelRowLayout(QAbstractItemModel *model, QBoxLayout *layout, MakeRow makeRow, QObject *parent,
                               int firstPosition, bool showRowsWithList)
    : QObject(parent), m_model(model), m_layout(layout), m_makeRow(std::move(makeRow)), m_firstPosition(firstPosition),
      m_showRowsWithList(showRowsWithList)
{
    connect(model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &parent, int first, int last) {
        if (!parent.isValid())
            insertRows(first, last);
    });
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &parent, int first, int last) {
                if (!parent.isValid())
                    removeRows(first, last);
            });
    // The widgets go before the removal, but the callback waits until the model has dropped the
    // rows, so that a row count read in it agrees with count().
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { changed(); });
    connect(model, &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex &source, int first, int last, const QModelIndex &, int destination) {
                if (!source.isValid())
                    moveRows(first, last, destination);
            });
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                if (!topLeft.parent().isValid())
                    remakeRows(topLeft.row(), bottomRight.row());
            });
    connect(model, &QAbstractItemModel::modelReset, this, &ModelRowLayout::rebuild);
    connect(model, &QAbstractItemModel::layoutChanged, this, &ModelRowLayout::rebuild);
    rebuild();
}

void ModelRowLayout::setRowsChanged(std::function<void()> rowsChanged)
{
    m_rowsChanged = std::move(rowsChanged);
    // Runs the new callback at once, since the constructor has already built the rows at a time
    // when there was none to tell.
    changed();
}

void ModelRowLayout::setUpdateRow(UpdateRow updateRow)
{
    m_updateRow = std::move(updateRow);
}

void ModelRowLayout::refreshRows()
{
    if (!m_rows.isEmpty())
        remakeRows(0, int(m_rows.size()) - 1);
}

void ModelRowLayout::rebuild()
{
    for (QWidget *widget : std::as_const(m_rows))
        discard(widget);
    m_rows.clear();
    // insertRows() reports the change itself; an empty model, or one already destroyed, still has
    // to be reported as an empty list.
    if (m_model && m_model->rowCount() > 0)
        insertRows(0, m_model->rowCount() - 1);
    else
        changed();
}

void ModelRowLayout::insertRows(int first, int last)
{
    for (int row = first; row <= last; ++row) {
        QWidget *widget = m_makeRow(m_model->index(row, 0));
        m_rows.insert(row, widget);
        m_layout->insertWidget(m_firstPosition + row, widget);
        showRow(widget);
    }
    changed();
}

void ModelRowLayout::removeRows(int first, int last)
{
    // Backwards, so that taking one row does not shift those still to be taken.
    for (int row = last; row >= first; --row)
        discard(m_rows.takeAt(row));
}

void ModelRowLayout::moveRows(int first, int last, int destination)
{
    // The destination counts rows before the move, as Qt's move signals do.
    QList<QWidget *> moved = m_rows.mid(first, last - first + 1);
    m_rows.remove(first, moved.size());
    // Moving rows 1 and 2 to destination 4 gives 2, since the two are already out of the list. A
    // move upwards needs no correction.
    const int to = destination > last ? destination - int(moved.size()) : destination;
    for (int i = 0; i < moved.size(); ++i) {
        m_rows.insert(to + i, moved.at(i));
        m_layout->removeWidget(moved.at(i));
    }
    // A second pass, because the layout positions match m_rows again only once all the moved
    // widgets have left the layout.
    for (int i = 0; i < moved.size(); ++i)
        m_layout->insertWidget(m_firstPosition + to + i, moved.at(i));
    changed();
}

void ModelRowLayout::remakeRows(int first, int last)
{
    for (int row = first; row <= last && row < m_rows.size(); ++row) {
        // A row updated in place keeps its widget and its position; the rest of the loop is for
        // rows without an updater or whose updater returned false.
        if (m_updateRow && m_updateRow(m_rows.at(row), m_model->index(row, 0)))
            continue;
        discard(m_rows.at(row));
        QWidget *widget = m_makeRow(m_model->index(row, 0));
        m_rows[row] = widget;
        m_layout->insertWidget(m_firstPosition + row, widget);
        showRow(widget);
    }
    changed();
}

void ModelRowLayout::showRow(QWidget *widget)
{
    // A layout not yet set on a widget has no parent widget; the row is then shown at once.
    const QWidget *list = m_layout->parentWidget();
    if (!m_showRowsWithList || !list || list->isVisible())
        widget->show();
}

void ModelRowLayout::discard(QWidget *widget)
{
    if (!widget)
        return;
    m_layout->removeWidget(widget);
    widget->hide();
    // Without a parent the widget no longer counts among the list's children while it waits for
    // the event loop to delete it.
    widget->setParent(nullptr);
    widget->deleteLater();
}

void ModelRowLayout::changed()
{
    if (m_rowsChanged)
        m_rowsChanged();
}

}  // namespace pvx

#include "moc_ModelRowLayout.cpp"
