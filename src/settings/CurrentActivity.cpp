#include "settings/CurrentActivity.h"

#include "activity/ActivityList.h"

namespace pvx {

CurrentActivity CurrentActivity::of(bool isTranscribing, bool isTranslating, ReaderModel::WorkStage stage)
{
    using Stage = ReaderModel::WorkStage;
    if (isTranscribing)
        return {true, QStringLiteral("Átírás folyamatban…")};
    if (isTranslating)
        return {true, QStringLiteral("Fordítás folyamatban…")};
    switch (stage) {
    case Stage::idle:
        return {};
    case Stage::dictating:
        return {true, QStringLiteral("Felvétel folyamatban…")};
    case Stage::importingAudio:
    case Stage::importingDocument:
        return {true, QStringLiteral("Importálás folyamatban…")};
    case Stage::transcribing:
    case Stage::translating:
    case Stage::tts:
        break;
    }
    return {true, QStringLiteral("Folyamat aktív…")};
}

CurrentActivity CurrentActivity::of(const ReaderModel &model)
{
    return of(model.isTranscribing(), model.isTranslating(), model.stage());
}

CurrentActivity CurrentActivity::of(const ActivityList &activities, ReaderModel::WorkStage stage)
{
    return of(activities.isRunning(WatchedProcess::transcribe), activities.isRunning(WatchedProcess::translate),
              stage);
}

}  // namespace pvx
