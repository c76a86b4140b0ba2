// pvx_ocr_page IMAGE DPI
//
// Recognises the text of one page image as the application does (TextRecognizer, the built-in
// languages, LSTM engine) and writes it to standard output. The counterpart of
// `tesseract IMAGE - -l hun+eng+deu+pol --oem 1 --dpi DPI` in bench/compare; like the tool, it
// loads the language models once per process.
#include "platform/TextRecognizer.h"

#include <QCoreApplication>
#include <QImage>

#include <cstdio>
#include <exception>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: pvx_ocr_page IMAGE DPI\n");
        return 2;
    }
    const QImage image(QString::fromLocal8Bit(argv[1]));
    if (image.isNull()) {
        std::fprintf(stderr, "pvx_ocr_page: cannot read %s\n", argv[1]);
        return 1;
    }
    try {
        const pvx::TextRecognizer recognizer(pvx::TextRecognizer::builtInLanguages());
        const QByteArray text = recognizer.recognize(image, QByteArray(argv[2]).toInt()).toUtf8();
        std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
        std::fputc('\n', stdout);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "pvx_ocr_page: %s\n", error.what());
        return 1;
    }
    return 0;
}
