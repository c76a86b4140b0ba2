#pragma once

#include "common/UserDefaults.h"
#include "activity/Activity.h"
#include "activity/ActivityList.h"
#include "app/BusyFlagBinder.h"
#include "reader/DictaphoneActivity.h"
#include "reader/QueuePlayer.h"
#include "reader/ReaderModel.h"
#include "reader/ReaderPipeline.h"
#include "reader/SpeechRun.h"
#include "reader/TranscriptionRun.h"
#include "reader/TranslationRun.h"

#include <QString>
#include <QStringList>

namespace pvx::test {

// What the status item reads, wired as the application wires it: the model, its reading pipeline
// (whose runs, player and dictaphone activities follow the model's flags), one activity of a
// proposal screen's operation, the list of all of them and the binder that derives the model's
// proposal flag from the list.
struct Board
{
    ReaderModel model{pvx::UserDefaults::shared()};
    ReaderPipeline pipeline{model};
    Activity proposal{WatchedProcess::proposal};
    ActivityList activities;
    BusyFlagBinder flags{activities, model};

    Board()
    {
        activities.add(pipeline.transcription().activity());
        activities.add(pipeline.translation().activity());
        activities.add(pipeline.speech().activity());
        activities.add(pipeline.player().activity());
        activities.add(pipeline.dictaphone().activity());
        activities.add(proposal);
    }

    // Sets the model's process flags and stage from a comma-separated list such as
    // "transcribing,proposal,stage=dictating", and runs the proposal activity when "proposal" is
    // named; every flag not named is cleared and the stage is idle unless named.
    void apply(const QString &state)
    {
        const QStringList parts = state.split(u',', Qt::SkipEmptyParts);
        model.setIsTranscribing(parts.contains(u"transcribing"));
        model.setIsTranslating(parts.contains(u"translating"));
        model.setIsTTSRunning(parts.contains(u"tts"));
        model.setIsPlayerPlaying(parts.contains(u"player"));
        model.setIsDictaphonePlayingBack(parts.contains(u"playback"));
        model.setIsScannerRunning(parts.contains(u"scanner"));
        ReaderModel::WorkStage stage = ReaderModel::WorkStage::idle;
        for (const QString &part : parts) {
            if (part.startsWith(u"stage="))
                stage = ReaderModel::workStageFromRaw(QStringView(part).mid(6)).value_or(ReaderModel::WorkStage::idle);
        }
        model.setStage(stage);
        if (parts.contains(u"proposal"))
            proposal.start();
        else
            proposal.finish();
    }
};

}  // namespace pvx::test
