#pragma once

#include "platform/TextRecognizer.h"

#include <QImage>
#include <QString>

#include <QCoro/QCoroTask>

namespace pvx {

// The text of one page image, for the scanner card.
class PageTextRecognition
{
public:
    // The recognised lines in reading order, joined by one line feed each, not trimmed; an empty
    // text for an image without text, a null image, or a recogniser that cannot start (the page
    // then simply has no text). Recognition runs off the main thread.
    static QCoro::Task<QString> recognizeText(QImage image, TextRecognizer recognizer = TextRecognizer());
};

}  // namespace pvx
