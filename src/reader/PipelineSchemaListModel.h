#pragma once

#include "common/RecordListModel.h"
#include "reader/PipelineSchema.h"

namespace pvx {

// The saved pipeline presets, one row per readable preset in stored order.
class PipelineSchemaListModel : public RecordListModel<PipelineSchema>
{
    Q_OBJECT

public:
    enum Role {
        IdRole = FirstOwnRole,
        NameRole,  // also the display text
        TranslateEnabledRole,
        TtsEnabledRole,
        DictaphoneAutoTranscribeRole,
        SendTranscribedToLegalRole,
        SendWorkingToLegalRole,
        MediaImportAutoTranscribeRole,
        ScannerAutoTranslateRole,
    };
    Q_ENUM(Role)

    using RecordListModel::RecordListModel;

protected:
    QVariant recordData(const PipelineSchema &item, int row, int role) const override;
    QHash<int, QByteArray> ownRoleNames() const override;
};

}  // namespace pvx
