/*
 * Gives the deadline's name as display text and an empty value for other roles.
 */
#include "deadlines/DeadlineListModel.h"

namespace pvx {

QVariant DeadlineListModel::recordData(const Deadline &item, int row, int role) const
{
    Q_UNUSED(row);
    if (role == Qt::DisplayRole)
        return item.name;
    return {};
}

}  // namespace pvx

#include "moc_DeadlineListModel.cpp"
