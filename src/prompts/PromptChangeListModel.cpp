/*
 * Turns one PromptItem into the values a view asks for by role, and names those same roles for
 * delegates. A role added to the enum needs a case in recordData as well as an entry in
 * ownRoleNames.
 */
#include "prompts/PromptChangeListModel.h"

namespace pvx {

namespace {

// These words are identifiers for delegates to compare with, so they stay untranslated. A value
// outside the enumerators also ends as "unchanged".
QString statusName(PreviewContent::PromptItem::Status status)
{
    switch (status) {
    case PreviewContent::PromptItem::Status::new_:
        return QStringLiteral("new");
    case PreviewContent::PromptItem::Status::changed:
        return QStringLiteral("changed");
    case PreviewContent::PromptItem::Status::unchanged:
        break;
    }
    return QStringLiteral("unchanged");
}

}  // namespace

QVariant PromptChangeListModel::recordData(const PreviewContent::PromptItem &item, int, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case LabelRole:
        return item.label;
    case TextRole:
        return item.text;
    case PreviousTextRole:
        // The invalid variant keeps a prompt without a predecessor apart from one whose earlier
        // text was empty.
        return item.previous ? QVariant(*item.previous) : QVariant();
    case StatusRole:
        return statusName(item.status());
    case CharacterCountRole:
        return qint64(item.characterCount());
    case PreviewRole:
        return item.preview();
    default:
        return {};
    }
}

QHash<int, QByteArray> PromptChangeListModel::ownRoleNames() const
{
    return {{LabelRole, "label"},
            {TextRole, "text"},
            {PreviousTextRole, "previousText"},
            {StatusRole, "status"},
            {CharacterCountRole, "characterCount"},
            {PreviewRole, "preview"}};
}

}  // namespace pvx

#include "moc_PromptChangeListModel.cpp"
