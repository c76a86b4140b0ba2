#pragma once

#include "common/RecordListModel.h"
#include "legaldb/CheckLogEntry.h"

namespace pvx {

// The lines of the update check's log, one row per line in the order written. The updater's log
// is the contents: each line written announces one inserted row.
class CheckLogModel : public RecordListModel<CheckLogEntry>
{
    Q_OBJECT

public:
    enum Role {
        IdRole = FirstOwnRole,
        LineRole,     // also the display text
        IsErrorRole,  // a failure line, shown in red
    };
    Q_ENUM(Role)

    using RecordListModel::RecordListModel;

protected:
    QVariant recordData(const CheckLogEntry &item, int row, int role) const override;
    QHash<int, QByteArray> ownRoleNames() const override;
};

}  // namespace pvx
