#pragma once

#include "common/RecordListModel.h"
#include "dictaphone/DictaphoneRecording.h"

#include <optional>

namespace pvx {

// The dictaphone's recordings, newest first, as the card's list shows them. Rows are only ever
// added at the top, renamed or removed; a recording that is listed is never replaced by another.
class DictaphoneRecordingListModel : public RecordListModel<DictaphoneRecording>
{
    Q_OBJECT

public:
    enum Role {
        IdRole = FirstOwnRole,
        UrlRole,
        DateRole,
        DurationRole,
        // The duration as the row writes it (formatTime).
        DurationTextRole,
    };

    using RecordListModel::RecordListModel;

    void insertAtTop(const DictaphoneRecording &recording);
    // False when no row has that id.
    bool rename(const QUuid &id, const QString &name);
    bool remove(const QUuid &id);
    std::optional<DictaphoneRecording> recording(const QUuid &id) const;
    int rowOf(const QUuid &id) const;

protected:
    QVariant recordData(const DictaphoneRecording &item, int row, int role) const override;
    QHash<int, QByteArray> ownRoleNames() const override;
};

}  // namespace pvx
