#include "reader/TranscriptionRun.h"

#include "localization/UIStr.h"

namespace pvx {

const ReaderRun::Descriptor TranscriptionRun::kind{
    .stage = ReaderModel::WorkStage::transcribing,
    .isBusy = &ReaderModel::isTranscribing,
    .setBusy = &ReaderModel::setIsTranscribing,
    .busyChanged = &ReaderModel::isTranscribingChanged,
    .alreadyRunningText = &UIStr::transcriptionAlreadyRunning,
    .errorPrefix = u"Transcribe error: ",
    .cancelledDescription = u"Transcribe cancelled.",
    .failureReturnsToIdle = true,
};

TranscriptionRun::TranscriptionRun(ReaderModel &model, QObject *parent) : ReaderRun(model, kind, parent) {}

}  // namespace pvx
