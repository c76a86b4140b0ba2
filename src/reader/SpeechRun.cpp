#include "reader/SpeechRun.h"

#include "localization/UIStr.h"

namespace pvx {

const ReaderRun::Descriptor SpeechRun::kind{
    .stage = ReaderModel::WorkStage::tts,
    .isBusy = &ReaderModel::isTTSRunning,
    .setBusy = &ReaderModel::setIsTTSRunning,
    .busyChanged = &ReaderModel::isTTSRunningChanged,
    .alreadyRunningText = &UIStr::ttsAlreadyRunning,
    .errorPrefix = u"TTS error: ",
    .cancelledDescription = u"TTS cancelled.",
    .failureReturnsToIdle = false,
};

SpeechRun::SpeechRun(ReaderModel &model, QObject *parent) : ReaderRun(model, kind, parent) {}

}  // namespace pvx
