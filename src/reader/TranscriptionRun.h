#pragma once

#include "reader/ReaderRun.h"

namespace pvx {

// The transcription of the selected audio file. While it works the stage is transcribing and
// isTranscribing is up; its errors read "Transcribe error: " and the description.
class TranscriptionRun : public ReaderRun
{
    Q_OBJECT

public:
    static const Descriptor kind;

    explicit TranscriptionRun(ReaderModel &model, QObject *parent = nullptr);
};

}  // namespace pvx
