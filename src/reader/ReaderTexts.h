#pragma once

#include "localization/AppLanguage.h"

#include <QString>

#include <exception>

namespace pvx {

// The three runs of the reading pipeline that have a busy flag, a cancel flag and a stage of
// their own.
enum class PipelineRun { transcription, translation, tts };

// One status text in the four languages the pipeline speaks besides English. Every other
// interface language, auto and en included, gets the English form.
struct LocalizedText
{
    QString hu;
    QString de;
    QString pl;
    QString ru;
    QString other;

    QString in(AppLanguage language) const;
};

namespace readertext {

// What the stop-all command leaves in the status line.
QString stopped(AppLanguage language);

// The status line of a start that is refused because the same run is still active.
QString runAlreadyActive(PipelineRun run, AppLanguage language);

// The English prefix a run puts before the description of its error in the error message.
QString errorPrefix(PipelineRun run);

// The description of the error a run raises when it finds its cancel flag set.
QString cancelledDescription(PipelineRun run);

// The user-facing description of a caught error: Error::description() for the application's own
// errors, what() for other standard exceptions, a fixed text otherwise.
QString describe(const std::exception_ptr &error);

}  // namespace readertext

}  // namespace pvx
