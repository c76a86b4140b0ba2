#pragma once

#include "common/RecordListModel.h"
#include "proposal/DocumentResponseType.h"

namespace pvx {

// One suggested response as the suggestion card offers it: the type and whether it is the one
// chosen now.
struct SuggestedResponse
{
    DocumentResponseType type = DocumentResponseType::eszrevetel;
    bool isSelected = false;

    bool operator==(const SuggestedResponse &) const = default;
};

// The responses suggested for the detected document, in the order they are suggested. The state's
// suggestion list and its chosen response are the contents: choosing another response announces
// the two rows whose mark moved, not the list.
class ResponseSuggestionListModel : public RecordListModel<SuggestedResponse>
{
    Q_OBJECT

public:
    enum Role {
        RawValueRole = FirstOwnRole,  // also the display text
        IsSelectedRole,
    };
    Q_ENUM(Role)

    using RecordListModel::RecordListModel;

    // Takes the suggested types and the chosen one.
    void setSuggestions(const QList<DocumentResponseType> &types, DocumentResponseType selected);

protected:
    QVariant recordData(const SuggestedResponse &item, int row, int role) const override;
    QHash<int, QByteArray> ownRoleNames() const override;
};

}  // namespace pvx
