/*
 * Recognises one image and turns a standard exception into a logged warning and an empty text, so
 * that one bad page does not stop a run over several.
 */
#include "scanner/PageTextRecognition.h"

#include <QLoggingCategory>

#include <exception>

Q_LOGGING_CATEGORY(lcPageText, "pvx.scanner.ocr")

namespace pvx {

QCoro::Task<QString> PageTextRecognition::recognizeText(QImage image, TextRecognizer recognizer)
{
    if (image.isNull() || image.width() == 0 || image.height() == 0)
        co_return QString();
    try {
        auto recognition = recognizer.recognizeInBackground(image);
        QString text = co_await std::move(recognition);
        co_return text;
    } catch (const std::exception &error) {
        qCWarning(lcPageText) << "page recognition failed:" << error.what();
    }
    co_return QString();
}

}  // namespace pvx
