// pvx_pdf_text FILE.pdf
//
// Writes the text of a PDF to standard output as the application reads it (extractPDFText: the
// text layer, read by up to four threads; a page without one is drawn and recognised). The
// counterpart of `pdftotext -enc UTF-8 FILE.pdf -` in bench/compare.
#include "documents/DocumentText.h"

#include <QCoreApplication>

#include <cstdio>
#include <exception>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: pvx_pdf_text FILE.pdf\n");
        return 2;
    }
    try {
        const QByteArray text = pvx::extractPDFText(QString::fromLocal8Bit(argv[1])).toUtf8();
        std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "pvx_pdf_text: %s\n", error.what());
        return 1;
    }
    return 0;
}
