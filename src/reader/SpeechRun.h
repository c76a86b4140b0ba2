#pragma once

#include "reader/ReaderRun.h"

namespace pvx {

// The text-to-speech run over the canonical blocks. While it works the stage is tts and
// isTTSRunning is up; its errors read "TTS error: " and the description. A failure leaves a
// stage that another operation set meanwhile.
class SpeechRun : public ReaderRun
{
    Q_OBJECT

public:
    static const Descriptor kind;

    explicit SpeechRun(ReaderModel &model, QObject *parent = nullptr);
};

}  // namespace pvx
