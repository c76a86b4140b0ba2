#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>

#include <optional>

// What passes between PdfDocument and the PDF module (libpvx_module_pdf.so), which holds the PDF
// library and is opened when the first PDF is (SharedLibraries.h). Everything here is defined in
// this header, so that neither side needs anything of the other but the one function below.

namespace pvx {

// One PDF file opened by the module. PdfDocument's promises are kept here: the indexes, scale and
// maxPixels mean what they mean there; one object is used by one thread at a time, separate
// objects may be used on separate threads at once.
class PdfEngineDocument
{
public:
    // Defined here, so the module and the program agree on how an object is deleted.
    virtual ~PdfEngineDocument() = default;

    virtual int pageCount() const = 0;
    virtual std::optional<QString> pageText(int index) const = 0;
    virtual QSizeF pageSize(int index) const = 0;
    virtual QImage renderPage(int index, double scale, qint64 maxPixels) const = 0;

protected:
    PdfEngineDocument() = default;
    PdfEngineDocument(const PdfEngineDocument &) = default;
    PdfEngineDocument &operator=(const PdfEngineDocument &) = default;
};

// The function the module exports under pdfEngineOpenSymbol: the file opened, owned by the caller;
// null when the file is missing, is no PDF, is damaged beyond repair or needs a password.
using PdfEngineOpen = PdfEngineDocument *(const QString &filePath);
inline constexpr char pdfEngineOpenSymbol[] = "pvx_pdf_engine_open";

// The module's name for platformModulePath().
inline constexpr char pdfEngineModule[] = "pdf";

}  // namespace pvx
