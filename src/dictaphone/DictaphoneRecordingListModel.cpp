/*
 * Keeps the recordings list in the base model and edits it by copy: each change is made on a
 * copied list or record and handed back through setItems or setItem. Rows are found by id through
 * rowOf, and views read fields through roles. DictaphoneRecordingStore listens to the model's
 * change signals to save the list.
 */
#include "dictaphone/DictaphoneRecordingListModel.h"

#include "dictaphone/DictaphoneFormat.h"

namespace pvx {

void DictaphoneRecordingListModel::insertAtTop(const DictaphoneRecording &recording)
{
    QList<DictaphoneRecording> list = items();
    list.prepend(recording);
    setItems(list);
}

bool DictaphoneRecordingListModel::rename(const QUuid &id, const QString &name)
{
    const int row = rowOf(id);
    if (row < 0)
        return false;
    DictaphoneRecording renamed = at(row);
    // Only the name changes; id, url, date and duration stay as copied. An empty name is accepted
    // as given.
    renamed.name = name;
    setItem(row, renamed);
    return true;
}

bool DictaphoneRecordingListModel::remove(const QUuid &id)
{
    const int row = rowOf(id);
    if (row < 0)
        return false;
    QList<DictaphoneRecording> list = items();
    list.removeAt(row);
    setItems(list);
    return true;
}

std::optional<DictaphoneRecording> DictaphoneRecordingListModel::recording(const QUuid &id) const
{
    const int row = rowOf(id);
    if (row < 0)
        return std::nullopt;
    return at(row);
}

// Linear search from the top: the first match wins, and -1 means no row, which callers test before
// using the index.
int DictaphoneRecordingListModel::rowOf(const QUuid &id) const
{
    const QList<DictaphoneRecording> &list = items();
    for (qsizetype row = 0; row < list.size(); ++row) {
        if (list.at(row).id == id)
            return int(row);
    }
    return -1;
}

QVariant DictaphoneRecordingListModel::recordData(const DictaphoneRecording &item, int row, int role) const
{
    Q_UNUSED(row)
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return item.name;
    case IdRole:
        return item.id;
    case UrlRole:
        return item.url;
    case DateRole:
        return item.date;
    case DurationRole:
        return item.duration;
    // For display only; DurationRole gives the unformatted seconds.
    case DurationTextRole:
        return formatTime(item.duration);
    default:
        return {};
    }
}

// A new role needs an entry here and a case in recordData.
QHash<int, QByteArray> DictaphoneRecordingListModel::ownRoleNames() const
{
    return {{IdRole, "recordingId"},
            {UrlRole, "url"},
            {DateRole, "date"},
            {DurationRole, "duration"},
            {DurationTextRole, "durationText"}};
}

}  // namespace pvx

#include "moc_DictaphoneRecordingListModel.cpp"
