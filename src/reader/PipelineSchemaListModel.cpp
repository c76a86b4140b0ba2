/*
 * Maps each preset field to a model role and gives the roles the names views use; a new field
 * needs an entry in both functions as well as in the Role enum.
 */
#include "reader/PipelineSchemaListModel.h"

namespace pvx {

QVariant PipelineSchemaListModel::recordData(const PipelineSchema &item, int, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return item.name;
    case IdRole:
        // Handed out as a QUuid, not as the text form that toJson writes.
        return item.id;
    case TranslateEnabledRole:
        return item.translateEnabled;
    case TtsEnabledRole:
        return item.ttsEnabled;
    case DictaphoneAutoTranscribeRole:
        return item.dictaphoneAutoTranscribe;
    case SendTranscribedToLegalRole:
        return item.sendTranscribedToLegal;
    case SendWorkingToLegalRole:
        return item.sendWorkingToLegal;
    case MediaImportAutoTranscribeRole:
        return item.mediaImportAutoTranscribe;
    case ScannerAutoTranslateRole:
        return item.scannerAutoTranslate;
    // Roles without a field here, such as decoration or tooltip, get an invalid QVariant, which
    // views take as no data.
    default:
        return {};
    }
}

// These names are what QML delegates bind to, so renaming one breaks its bindings.
QHash<int, QByteArray> PipelineSchemaListModel::ownRoleNames() const
{
    return {{IdRole, "id"},
            {NameRole, "name"},
            {TranslateEnabledRole, "translateEnabled"},
            {TtsEnabledRole, "ttsEnabled"},
            {DictaphoneAutoTranscribeRole, "dictaphoneAutoTranscribe"},
            {SendTranscribedToLegalRole, "sendTranscribedToLegal"},
            {SendWorkingToLegalRole, "sendWorkingToLegal"},
            {MediaImportAutoTranscribeRole, "mediaImportAutoTranscribe"},
            {ScannerAutoTranslateRole, "scannerAutoTranslate"}};
}

}  // namespace pvx

#include "moc_PipelineSchemaListModel.cpp"
