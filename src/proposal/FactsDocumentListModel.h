#pragma once

#include "common/RecordListModel.h"
#include "proposal/UploadedDoc.h"

namespace pvx {

// The further documents of the facts feature, one row per document in the order they were added.
// The state's document list is the contents: when one document's facts arrive or its extraction
// starts, that row alone is announced.
class FactsDocumentListModel : public RecordListModel<UploadedDoc>
{
    Q_OBJECT

public:
    enum Role {
        IdRole = FirstOwnRole,
        FilenameRole,  // also the display text
        TextRole,
        FileURLRole,       // invalid when the document has no file
        HasTenyallasRole,  // the document's facts have been extracted
        IsExtractingRole,
    };
    Q_ENUM(Role)

    using RecordListModel::RecordListModel;

protected:
    QVariant recordData(const UploadedDoc &item, int row, int role) const override;
    QHash<int, QByteArray> ownRoleNames() const override;
};

}  // namespace pvx
