/*
 * Presents a list of URLs as rows with a title, an address and a current mark. The mark is not
 * stored per item but computed by comparing the row with m_currentRow, so setCurrentRow must
 * announce both rows whose answer changes.
 */
#include "reader/TrackQueueModel.h"

#include <utility>

namespace pvx {

void TrackQueueModel::setCurrentRow(int row)
{
    if (row == m_currentRow)
        return;
    // The new row is stored before either announcement, so a view that reads back at once gets the
    // new state. Moving from 2 to 4 announces both rows; a value outside the list, such as -1,
    // leaves no row marked.
    const int previous = std::exchange(m_currentRow, row);
    const int count = rowCount();
    if (previous >= 0 && previous < count)
        announceChanged(previous, previous, {IsCurrentRole});
    if (row >= 0 && row < count)
        announceChanged(row, row, {IsCurrentRole});
}

QStringList TrackQueueModel::titles() const
{
    QStringList result;
    result.reserve(rowCount());
    for (const QUrl &url : items())
        result.append(url.fileName());
    return result;
}

QVariant TrackQueueModel::recordData(const QUrl &item, int row, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case TitleRole:
        return item.fileName();
    case UrlRole:
        return item;
    case IsCurrentRole:
        return row == m_currentRow;
    default:
        return {};
    }
}

QHash<int, QByteArray> TrackQueueModel::ownRoleNames() const
{
    return {{UrlRole, "url"}, {TitleRole, "title"}, {IsCurrentRole, "isCurrent"}};
}

}  // namespace pvx

#include "moc_TrackQueueModel.cpp"
