#pragma once

#include "common/RecordListModel.h"
#include "legaldb/LegalCodeValidity.h"

namespace pvx {

// The rows of the validity report, one per cited act in report order. The state's validity list
// is the contents: when the check of one act ends, that act's row alone is announced.
class ValidityReportModel : public RecordListModel<LegalCodeValidity>
{
    Q_OBJECT

public:
    enum Role {
        CodeRole = FirstOwnRole,
        NameRole,         // also the display text
        YearRole,         // invalid when unknown
        NjtURLRole,       // invalid when none
        LastCheckedRole,  // invalid when never checked
        NjtModifiedRole,  // invalid when none
        StatusRole,       // the status's raw value
    };
    Q_ENUM(Role)

    using RecordListModel::RecordListModel;

protected:
    QVariant recordData(const LegalCodeValidity &item, int row, int role) const override;
    QHash<int, QByteArray> ownRoleNames() const override;
};

}  // namespace pvx
