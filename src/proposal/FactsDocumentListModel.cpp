/*
 * Answers the view's questions about one UploadedDoc: recordData picks the field for a role, and
 * ownRoleNames gives each role its name. A new role needs an entry in both.
 */
#include "proposal/FactsDocumentListModel.h"

namespace pvx {

QVariant FactsDocumentListModel::recordData(const UploadedDoc &item, int, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case FilenameRole:
        return item.filename;
    case IdRole:
        return item.id;
    case TextRole:
        return item.text;
    case FileURLRole:
        // An empty URL becomes an invalid QVariant, so a view can test for a missing file.
        return item.fileURL.isEmpty() ? QVariant() : QVariant(item.fileURL);
    case HasTenyallasRole:
        // Only the presence of the facts is exposed, not their content.
        return item.tenyallas.has_value();
    case IsExtractingRole:
        return item.isExtracting;
    default:
        return {};
    }
}

QHash<int, QByteArray> FactsDocumentListModel::ownRoleNames() const
{
    return {{IdRole, "id"},           {FilenameRole, "filename"},         {TextRole, "text"},
            {FileURLRole, "fileURL"}, {HasTenyallasRole, "hasTenyallas"}, {IsExtractingRole, "isExtracting"}};
}

}  // namespace pvx

#include "moc_FactsDocumentListModel.cpp"
