/*
 * Boils the state of the reading pipeline down to a busy flag and one text. The overloads for a
 * model and for an activity list only gather two flags and a stage; the three-argument one
 * decides.
 */
#include "settings/CurrentActivity.h"

#include "activity/ActivityList.h"
#include "localization/UIStr.h"

namespace pvx {

CurrentActivity CurrentActivity::of(bool isTranscribing, bool isTranslating, ReaderModel::WorkStage stage)
{
    using Stage = ReaderModel::WorkStage;
    // The flags outrank the stage: transcribing while the stage is importingAudio shows
    // activityTranscribing, and with both flags set transcription wins.
    if (isTranscribing)
        return {true, UIStr::label(UIStr::LabelKey::activityTranscribing, AppLanguage::hu)};
    if (isTranslating)
        return {true, UIStr::label(UIStr::LabelKey::activityTranslating, AppLanguage::hu)};
    switch (stage) {
    case Stage::idle:
        return {};
    case Stage::dictating:
        return {true, UIStr::label(UIStr::LabelKey::activityRecording, AppLanguage::hu)};
    case Stage::importingAudio:
    case Stage::importingDocument:
        return {true, UIStr::label(UIStr::LabelKey::activityImporting, AppLanguage::hu)};
    case Stage::transcribing:
    case Stage::translating:
    case Stage::tts:
        break;
    }
    // Reached when the stage is busy but its flag is not set, so Stage::translating with
    // isTranslating false gives activityRunning.
    return {true, UIStr::label(UIStr::LabelKey::activityRunning, AppLanguage::hu)};
}

CurrentActivity CurrentActivity::of(const ReaderModel &model)
{
    return of(model.isTranscribing(), model.isTranslating(), model.stage());
}

CurrentActivity CurrentActivity::of(const ActivityList &activities, ReaderModel::WorkStage stage)
{
    return of(activities.isRunning(WatchedProcess::transcribe), activities.isRunning(WatchedProcess::translate), stage);
}

}  // namespace pvx
