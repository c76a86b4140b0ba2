#pragma once

#include "common/RecordListModel.h"
#include "prompts/PreviewContent.h"

namespace pvx {

// One list of prompt texts in the import preview (a module's fields or the global prompts), one
// row per text with its status against the bundle in force. The preview hands over the list it
// derived; a list derived again after an approval announces only the rows whose text or status
// changed.
class PromptChangeListModel : public RecordListModel<PreviewContent::PromptItem>
{
    Q_OBJECT

public:
    enum Role {
        LabelRole = FirstOwnRole,  // also the display text
        TextRole,
        PreviousTextRole,  // invalid when the bundle in force lacks the prompt
        StatusRole,        // "new", "changed" or "unchanged"
        CharacterCountRole,
        PreviewRole,
    };
    Q_ENUM(Role)

    using RecordListModel::RecordListModel;

protected:
    QVariant recordData(const PreviewContent::PromptItem &item, int row, int role) const override;
    QHash<int, QByteArray> ownRoleNames() const override;
};

}  // namespace pvx
