/*
 * Maps each role of a match to a field in recordData and to a name in ownRoleNames; the two must
 * list the same roles.
 */
#include "proposal/JurisdictionMatchListModel.h"

namespace pvx {

QVariant JurisdictionMatchListModel::recordData(const JurisdictionMatch &item, int, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case CodeRole:
        return item.code;
    case IdRole:
        return item.id;
    case JurisdictionRole:
        // Handed out as the raw text, not the enum, so a view can compare or show it directly.
        return toRaw(item.jurisdiction);
    case TitleRole:
        return item.title;
    case ContentRole:
        return item.content;
    case DbParagraphIdRole:
        // Without an id the value is an invalid QVariant, which a view can tell from an id of 0.
        return item.dbParagraphId ? QVariant(*item.dbParagraphId) : QVariant();
    case MatchTypeRole:
        return toRaw(item.matchType);
    default:
        return {};
    }
}

QHash<int, QByteArray> JurisdictionMatchListModel::ownRoleNames() const
{
    return {{IdRole, "id"},
            {JurisdictionRole, "jurisdiction"},
            {CodeRole, "code"},
            {TitleRole, "title"},
            {ContentRole, "content"},
            {DbParagraphIdRole, "dbParagraphId"},
            {MatchTypeRole, "matchType"}};
}

}  // namespace pvx

#include "moc_JurisdictionMatchListModel.cpp"
