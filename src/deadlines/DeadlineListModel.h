#pragma once

#include "common/RecordListModel.h"
#include "deadlines/Deadline.h"

namespace pvx {

// A list of deadlines as the views show it: the record under RecordRole, its name as the display
// text.
class DeadlineListModel : public RecordListModel<Deadline>
{
    Q_OBJECT

public:
    using RecordListModel<Deadline>::RecordListModel;

protected:
    QVariant recordData(const Deadline &item, int row, int role) const override;
};

}  // namespace pvx
