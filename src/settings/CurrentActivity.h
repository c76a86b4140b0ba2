#pragma once

#include "reader/ReaderModel.h"

#include <QString>

namespace pvx {

class ActivityList;

// What the settings sheet's activity card says about the reading pipeline: busy while a
// transcription or translation runs or the stage is anything but idle, with the text of the first
// that applies. The texts are the same in every interface language.
struct CurrentActivity
{
    bool active = false;
    QString text;  // empty while idle

    static CurrentActivity of(bool isTranscribing, bool isTranslating, ReaderModel::WorkStage stage);
    static CurrentActivity of(const ReaderModel &model);
    // The transcription and translation from the activity list (a run of the kind is running).
    static CurrentActivity of(const ActivityList &activities, ReaderModel::WorkStage stage);

    friend bool operator==(const CurrentActivity &, const CurrentActivity &) = default;
};

}  // namespace pvx
