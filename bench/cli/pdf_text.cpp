// pvx_pdf_text FILE.pdf
//
// Writes the text of a PDF to standard output as the application reads it (extractPDFText: the
// text layer, read by up to two threads; a page without one is drawn and recognised). The
// counterpart of `pdftotext -enc UTF-8 FILE.pdf -` in bench/compare.
#include "documents/DocumentText.h"

#include <QCoreApplication>
#include <QStringView>

#include <algorithm>
#include <cstdio>
#include <exception>

namespace {

// The text as UTF-8 a slice at a time, as pdftotext writes it page by page: a second copy of the
// whole text would be counted against our reading.
void writeUtf8(QStringView text)
{
    constexpr qsizetype slice = 64 * 1024;
    while (!text.isEmpty()) {
        qsizetype size = std::min(slice, text.size());
        if (size < text.size() && text.at(size - 1).isHighSurrogate())
            --size;  // keep a surrogate pair in one slice
        const QByteArray bytes = text.first(size).toUtf8();
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
        text = text.sliced(size);
    }
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: pvx_pdf_text FILE.pdf\n");
        return 2;
    }
    try {
        writeUtf8(pvx::extractPDFText(QString::fromLocal8Bit(argv[1])));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "pvx_pdf_text: %s\n", error.what());
        return 1;
    }
    return 0;
}
