#pragma once

#include "reader/ReaderRun.h"

namespace pvx {

// The block-by-block translation of the canonical text. While it works the stage is translating
// and isTranslating is up; its errors read "Translate error: " and the description.
class TranslationRun : public ReaderRun
{
    Q_OBJECT

public:
    static const Descriptor kind;

    explicit TranslationRun(ReaderModel &model, QObject *parent = nullptr);
};

}  // namespace pvx
