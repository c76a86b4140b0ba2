#pragma once

#include "common/RecordListModel.h"
#include "proposal/ProposalSchema.h"

namespace pvx {

// The saved presets of the proposal screen as last loaded, one row per preset in stored order.
class ProposalSchemaListModel : public RecordListModel<ProposalSchema>
{
    Q_OBJECT

public:
    enum Role {
        IdRole = FirstOwnRole,
        NameRole,           // also the display text
        CaseTypeRole,       // raw value
        PositionModeRole,   // "PRO" or "CONTRA"
        JurisdictionsRole,  // raw values in the preset's order
        UseClaudeAIRole,
    };
    Q_ENUM(Role)

    using RecordListModel::RecordListModel;

protected:
    QVariant recordData(const ProposalSchema &item, int row, int role) const override;
    QHash<int, QByteArray> ownRoleNames() const override;
};

}  // namespace pvx
