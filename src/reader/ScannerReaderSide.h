#pragma once

#include "scanner/ScannerCardState.h"

namespace pvx {

class ReaderPipeline;

// The scanner card's calls into the reading pipeline: the model's interface language, scanner
// busy flag and error line, and the intake's hand-off of scanned text. The pipeline must outlive
// whoever keeps the calls.
ScannerCardState::ReaderSide scannerReaderSide(ReaderPipeline &pipeline);

}  // namespace pvx
