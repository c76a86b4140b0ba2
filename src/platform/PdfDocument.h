#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>

namespace pvx {

class PdfEngineDocument;

// A PDF file opened for reading through Poppler: page count, the text layer of a page and page
// images. One object is used by one thread at a time; separate objects may be used on separate
// threads at once. Poppler is in a module of ours (PdfEngine.h), opened with the first open().
class PdfDocument
{
public:
    // Nothing when the file is missing, is no PDF, is damaged beyond repair or needs a password, or
    // when the PDF module cannot be loaded (a warning with the loader's reason is logged once).
    static std::unique_ptr<PdfDocument> open(const QString &filePath);
    ~PdfDocument();

    int pageCount() const;

    // The page's text layer in reading order, one line per text line; empty when the page has no
    // text; nothing when the index yields no page.
    std::optional<QString> pageText(int index) const;

    // The page size in points; empty when the index yields no page.
    QSizeF pageSize(int index) const;

    // The page drawn on white at `scale` pixels per point (2 gives 144 dpi); a null image when the
    // page cannot be drawn. A page that would exceed `maxPixels` is drawn at the largest scale
    // that fits instead, so an absurd page box cannot exhaust memory.
    QImage renderPage(int index, double scale, qint64 maxPixels = defaultMaxPixels) const;

    static constexpr qint64 defaultMaxPixels = qint64(48) * 1000 * 1000;

private:
    explicit PdfDocument(std::unique_ptr<PdfEngineDocument> document);

    std::unique_ptr<PdfEngineDocument> m_document;
};

}  // namespace pvx
