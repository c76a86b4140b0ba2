/*
 * Builds the set of callbacks through which the scanner card reaches the reader. The lambdas hold
 * references to the pipeline's model and intake, not copies, so each call acts on the live
 * objects, and the language is read anew every time.
 */
#include "reader/ScannerReaderSide.h"

#include "reader/ReaderIntake.h"
#include "reader/ReaderModel.h"
#include "reader/ReaderPipeline.h"

namespace pvx {

ScannerCardState::ReaderSide scannerReaderSide(ReaderPipeline &pipeline)
{
    ReaderModel &model = pipeline.model();
    ReaderIntake &intake = pipeline.intake();
    return ScannerCardState::ReaderSide{
        .language = [&model] { return model.uiLanguage(); },
        .setScannerRunning = [&model](bool running) { model.setIsScannerRunning(running); },
        .setErrorMessage = [&model](const QString &message) { model.setErrorMessage(message); },
        .applyScannerText = [&intake](const QString &text,
                                      ScanDestination destination) { intake.applyScannerText(text, destination); },
    };
}

}  // namespace pvx
