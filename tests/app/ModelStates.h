#pragma once

#include "reader/ReaderModel.h"

#include <QString>
#include <QStringList>

namespace pvx::test {

// Sets the model's process flags and stage from a comma-separated list such as
// "transcribing,proposal,stage=dictating"; every flag not named is cleared and the stage is idle
// unless named.
inline void applyModelState(ReaderModel &model, const QString &state)
{
    const QStringList parts = state.split(u',', Qt::SkipEmptyParts);
    model.setIsTranscribing(parts.contains(u"transcribing"));
    model.setIsTranslating(parts.contains(u"translating"));
    model.setIsTTSRunning(parts.contains(u"tts"));
    model.setIsPlayerPlaying(parts.contains(u"player"));
    model.setIsProposalRunning(parts.contains(u"proposal"));
    model.setIsDictaphonePlayingBack(parts.contains(u"playback"));
    model.setIsScannerRunning(parts.contains(u"scanner"));
    ReaderModel::WorkStage stage = ReaderModel::WorkStage::idle;
    for (const QString &part : parts) {
        if (part.startsWith(u"stage="))
            stage = ReaderModel::workStageFromRaw(QStringView(part).mid(6)).value_or(ReaderModel::WorkStage::idle);
    }
    model.setStage(stage);
}

}  // namespace pvx::test
