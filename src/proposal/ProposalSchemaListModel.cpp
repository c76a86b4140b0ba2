/*
 * Supplies the values of a preset's row: recordData maps a role to a field, and ownRoleNames gives
 * the same roles their names, so the two must be extended together.
 */
#include "proposal/ProposalSchemaListModel.h"

#include <QStringList>

namespace pvx {

QVariant ProposalSchemaListModel::recordData(const ProposalSchema &item, int, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return item.name;
    case IdRole:
        return item.id;
    case CaseTypeRole:
        return item.caseType.toRaw();
    case PositionModeRole:
        return toRaw(item.positionMode);
    case JurisdictionsRole: {
        // The enumerators are turned into texts so that a view can use them as a plain string
        // list; an empty selection gives an empty list.
        QStringList raw;
        for (LegalJurisdiction jurisdiction : item.jurisdictions)
            raw << toRaw(jurisdiction);
        return raw;
    }
    case UseClaudeAIRole:
        return item.useClaudeAI;
    default:
        return {};
    }
}

QHash<int, QByteArray> ProposalSchemaListModel::ownRoleNames() const
{
    return {{IdRole, "id"},
            {NameRole, "name"},
            {CaseTypeRole, "caseType"},
            {PositionModeRole, "positionMode"},
            {JurisdictionsRole, "jurisdictions"},
            {UseClaudeAIRole, "useClaudeAI"}};
}

}  // namespace pvx

#include "moc_ProposalSchemaListModel.cpp"
