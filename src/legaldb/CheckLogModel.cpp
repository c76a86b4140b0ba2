/*
 * Serves log entries to a view role by role: display and line roles give the same text, and an
 * unhandled role gives an invalid QVariant.
 */
#include "legaldb/CheckLogModel.h"

namespace pvx {

QVariant CheckLogModel::recordData(const CheckLogEntry &item, int, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case LineRole:
        return item.line;
    case IdRole:
        return item.id;
    case IsErrorRole:
        return item.isError;
    default:
        return {};
    }
}

QHash<int, QByteArray> CheckLogModel::ownRoleNames() const
{
    return {{IdRole, "id"}, {LineRole, "line"}, {IsErrorRole, "isError"}};
}

}  // namespace pvx

#include "moc_CheckLogModel.cpp"
