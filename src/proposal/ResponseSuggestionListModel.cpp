/*
 * Turns the suggested reply types and the current choice into list rows, and answers a view's role
 * queries from one row at a time.
 */
#include "proposal/ResponseSuggestionListModel.h"

namespace pvx {

void ResponseSuggestionListModel::setSuggestions(const QList<DocumentResponseType> &types,
                                                 DocumentResponseType selected)
{
    QList<SuggestedResponse> rows;
    rows.reserve(types.size());
    // If the chosen type is not in the list, no row is marked.
    for (const DocumentResponseType type : types)
        rows.append({type, type == selected});
    setItems(rows);
}

QVariant ResponseSuggestionListModel::recordData(const SuggestedResponse &item, int, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case RawValueRole:
        return toRaw(item.type);
    case IsSelectedRole:
        return item.isSelected;
    default:
        return {};
    }
}

// A role added to the enum needs both a name here and a case in recordData, which answers unlisted
// roles with an invalid QVariant.
QHash<int, QByteArray> ResponseSuggestionListModel::ownRoleNames() const
{
    return {{RawValueRole, "rawValue"}, {IsSelectedRole, "isSelected"}};
}

}  // namespace pvx

#include "moc_ResponseSuggestionListModel.cpp"
