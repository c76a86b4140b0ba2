#pragma once

#include "common/RecordListModel.h"

#include <QStringList>
#include <QUrl>

namespace pvx {

// The player's track queue, one row per file in play order, with the track that plays marked.
// The reader model's queue is the contents; a new current track announces the row it left and
// the row it reached, nothing else.
class TrackQueueModel : public RecordListModel<QUrl>
{
    Q_OBJECT

public:
    enum Role {
        UrlRole = FirstOwnRole,
        TitleRole,      // the file name, also the display text
        IsCurrentRole,  // the queue's current track
    };
    Q_ENUM(Role)

    using RecordListModel::RecordListModel;

    // The file names of the queue in play order: the track list's titles.
    QStringList titles() const;

    int currentRow() const { return m_currentRow; }
    void setCurrentRow(int row);

protected:
    QVariant recordData(const QUrl &item, int row, int role) const override;
    QHash<int, QByteArray> ownRoleNames() const override;

private:
    int m_currentRow = 0;
};

}  // namespace pvx
