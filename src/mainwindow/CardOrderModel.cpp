/*
 * Presents the card order as list rows and turns a view's drag into a request to the owner. A drag
 * leaves as text with row numbers, comes back through the drop check and, like a direct row move,
 * ends in move(), which calls the handler. The model does not reorder its own rows there: the
 * owner is expected to set the new items before the handler returns, since success is judged by
 * comparing the items before and after.
 */
#include "mainwindow/CardOrderModel.h"

#include <QColor>
#include <QMimeData>

namespace pvx {

CardOrderModel::CardOrderModel(AppLanguage language, QObject *parent) : RecordListModel(parent), m_language(language) {}

void CardOrderModel::setLanguage(AppLanguage language)
{
    if (language == m_language)
        return;
    m_language = language;
    // Symbols, colours and raw values do not depend on the language, so just the two roles that
    // read the title are announced.
    announceAllChanged({Qt::DisplayRole, TitleRole});
}

Qt::ItemFlags CardOrderModel::flags(const QModelIndex &index) const
{
    // Drops land between rows (the list's root), never on a card.
    if (!index.isValid())
        return m_moveHandler ? Qt::ItemIsDropEnabled : Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (m_moveHandler)
        result |= Qt::ItemIsDragEnabled;
    return result;
}

Qt::DropActions CardOrderModel::supportedDropActions() const
{
    return Qt::MoveAction;
}

bool CardOrderModel::moveRows(const QModelIndex &sourceParent, int sourceRow, int count,
                              const QModelIndex &destinationParent, int destinationChild)
{
    // Cards are a flat list, so a valid parent on either side is refused. destinationChild may
    // equal rowCount(), which means behind the last row.
    if (sourceParent.isValid() || destinationParent.isValid() || count <= 0 || sourceRow < 0
        || sourceRow + count > rowCount() || destinationChild < 0 || destinationChild > rowCount())
        return false;
    // Onto itself: Qt's move rules refuse it, and the order would not change.
    if (destinationChild >= sourceRow && destinationChild <= sourceRow + count)
        return false;
    // The block becomes single offsets for the handler: sourceRow 2 with count 2 gives {2, 3}.
    // Moving that block to 2, 3 or 4 was refused above.
    QList<int> offsets;
    for (int row = sourceRow; row < sourceRow + count; ++row)
        offsets.append(row);
    return move(offsets, destinationChild);
}

QStringList CardOrderModel::mimeTypes() const
{
    return {rowsMimeType};
}

QMimeData *CardOrderModel::mimeData(const QModelIndexList &indexes) const
{
    // Rows 0 and 2 travel as the text "0,2". Without a usable index there is no drag data, and the
    // null result tells the view so.
    QStringList rows;
    for (const QModelIndex &index : indexes) {
        if (checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            rows.append(QString::number(index.row()));
    }
    if (rows.isEmpty())
        return nullptr;
    auto *data = new QMimeData;
    data->setData(rowsMimeType, rows.join(QLatin1Char(',')).toLatin1());
    return data;
}

bool CardOrderModel::canDropMimeData(const QMimeData *data, Qt::DropAction action, int, int,
                                     const QModelIndex &parent) const
{
    return m_moveHandler && action == Qt::MoveAction && !parent.isValid() && !draggedRows(data).isEmpty();
}

bool CardOrderModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                                  const QModelIndex &parent)
{
    if (action == Qt::IgnoreAction)
        return true;
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    // A drop past the last row, or on the list's empty space (row -1), lands at the end.
    return move(draggedRows(data), row < 0 || row > rowCount() ? rowCount() : row);
}

QList<int> CardOrderModel::draggedRows(const QMimeData *data) const
{
    if (!data || !data->hasFormat(rowsMimeType))
        return {};
    // An empty payload splits into one empty part, which fails the number check and so moves
    // nothing.
    QList<int> rows;
    const QList<QByteArray> parts = data->data(rowsMimeType).split(',');
    for (const QByteArray &part : parts) {
        bool ok = false;
        const int row = part.toInt(&ok);
        // Data from another list, or from before the rows changed, moves nothing.
        if (!ok || row < 0 || row >= rowCount())
            return {};
        rows.append(row);
    }
    return rows;
}

bool CardOrderModel::move(const QList<int> &offsets, int destination)
{
    if (!m_moveHandler || offsets.isEmpty())
        return false;
    // A copy taken before the call, so that a handler which leaves the order as it was gives
    // false. A handler that delivered the new items later would also be reported as no move.
    const QList<CardType> before = items();
    m_moveHandler(offsets, destination);
    return items() != before;
}

QVariant CardOrderModel::recordData(const CardType &item, int, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case TitleRole:
        return title(item, m_language);
    case CardTypeRole:
        return toRaw(item);
    case SymbolRole:
        return symbol(item);
    case AccentColorRole:
        return accentColor(item);
    default:
        return {};
    }
}

QHash<int, QByteArray> CardOrderModel::ownRoleNames() const
{
    return {{CardTypeRole, "cardType"}, {TitleRole, "title"}, {SymbolRole, "symbol"}, {AccentColorRole, "accentColor"}};
}

}  // namespace pvx

#include "moc_CardOrderModel.cpp"
