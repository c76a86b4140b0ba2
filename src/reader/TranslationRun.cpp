#include "reader/TranslationRun.h"

#include "localization/UIStr.h"

namespace pvx {

const ReaderRun::Descriptor TranslationRun::kind{
    .stage = ReaderModel::WorkStage::translating,
    .isBusy = &ReaderModel::isTranslating,
    .setBusy = &ReaderModel::setIsTranslating,
    .busyChanged = &ReaderModel::isTranslatingChanged,
    .alreadyRunningText = &UIStr::translationAlreadyRunning,
    .errorPrefix = u"Translate error: ",
    .cancelledDescription = u"Translate cancelled.",
    .failureReturnsToIdle = true,
};

TranslationRun::TranslationRun(ReaderModel &model, QObject *parent) : ReaderRun(model, kind, parent) {}

}  // namespace pvx
