/*
 * Gives the program PDF reading through an engine in a separately loaded module. The first open
 * resolves the module's exported function and keeps it for later ones. Each opened file becomes an
 * engine object owned by its PdfDocument, which passes the queries straight on.
 */
#include "platform/PdfDocument.h"

#include "platform/PdfEngine.h"
#include "platform/SharedLibraries.h"

#include <QLoggingCategory>

namespace pvx {

namespace {

Q_LOGGING_CATEGORY(lcPdf, "pvx.pdf")

// The module's open function; null when the module could not be loaded, which is said once.
PdfEngineOpen *engineOpen()
{
    // A static local is initialised once, even when threads arrive together. A failed load is kept
    // as well, so later calls return null without another try.
    static PdfEngineOpen *const open = [] {
        SharedLibraries module{platformModulePath(QLatin1String(pdfEngineModule))};
        PdfEngineOpen *function = nullptr;
        if (!module.resolveInto(function, pdfEngineOpenSymbol))
            qCWarning(lcPdf).noquote() << QStringLiteral("PDF files cannot be read:") << module.failure();
        return function;
    }();
    return open;
}

}  // namespace

PdfDocument::PdfDocument(std::unique_ptr<PdfEngineDocument> document) : m_document(std::move(document)) {}

PdfDocument::~PdfDocument() = default;

std::unique_ptr<PdfDocument> PdfDocument::open(const QString &filePath)
{
    PdfEngineOpen *const openFile = engineOpen();
    if (!openFile)
        return nullptr;
    std::unique_ptr<PdfEngineDocument> document(openFile(filePath));
    if (!document)
        return nullptr;
    // The document is not null from here on, which the methods below rely on. std::make_unique
    // cannot reach the private constructor.
    return std::unique_ptr<PdfDocument>(new PdfDocument(std::move(document)));
}

int PdfDocument::pageCount() const
{
    return m_document->pageCount();
}

std::optional<QString> PdfDocument::pageText(int index) const
{
    return m_document->pageText(index);
}

QSizeF PdfDocument::pageSize(int index) const
{
    return m_document->pageSize(index);
}

QImage PdfDocument::renderPage(int index, double scale, qint64 maxPixels) const
{
    return m_document->renderPage(index, scale, maxPixels);
}

}  // namespace pvx
