#pragma once

#include "common/RecordListModel.h"
#include "proposal/JurisdictionMatch.h"

namespace pvx {

// The matches one paragraph card lists, in the order the card shows them (the card decides the
// order and hands the list over); one row per match.
class JurisdictionMatchListModel : public RecordListModel<JurisdictionMatch>
{
    Q_OBJECT

public:
    enum Role {
        IdRole = FirstOwnRole,
        JurisdictionRole,  // raw value
        CodeRole,          // also the display text
        TitleRole,
        ContentRole,
        DbParagraphIdRole,  // invalid when the match has none
        MatchTypeRole,      // "PRO" or "CONTRA"
    };
    Q_ENUM(Role)

    using RecordListModel::RecordListModel;

protected:
    QVariant recordData(const JurisdictionMatch &item, int row, int role) const override;
    QHash<int, QByteArray> ownRoleNames() const override;
};

}  // namespace pvx
