// The PDF module: PdfEngine.h's documents read with Poppler's Qt interface. The program opens this
// module when it opens its first PDF, so Poppler and the libraries it links are not loaded at start.

#include "platform/PdfEngine.h"

#include <poppler-qt6.h>

#include <QColor>
#include <QPainter>

#include <cmath>
#include <memory>
#include <mutex>

namespace {

// Poppler reports every oddity of a damaged file on stderr; the caller learns what matters from
// the result, so the chatter is dropped.
void silencePoppler()
{
    static std::once_flag once;
    std::call_once(once, [] { Poppler::setDebugErrorFunction([](const QString &, const QVariant &) {}, QVariant()); });
}

class PopplerDocument final : public pvx::PdfEngineDocument
{
public:
    explicit PopplerDocument(std::unique_ptr<Poppler::Document> document) : m_document(std::move(document)) {}

    int pageCount() const override { return std::max(0, m_document->numPages()); }

    std::optional<QString> pageText(int index) const override
    {
        if (index < 0 || index >= pageCount())
            return std::nullopt;
        const std::unique_ptr<Poppler::Page> page = m_document->page(index);
        if (!page)
            return std::nullopt;
        // Words come in reading order; words of one line are chained by nextWord(), so the end of a
        // chain is the end of a line.
        QString text;
        const std::vector<std::unique_ptr<Poppler::TextBox>> words = page->textList();
        for (const std::unique_ptr<Poppler::TextBox> &word : words) {
            text += word->text();
            if (word->nextWord())
                text += word->hasSpaceAfter() ? QStringLiteral(" ") : QString();
            else
                text += u'\n';
        }
        if (text.endsWith(u'\n'))
            text.chop(1);
        return text;
    }

    QSizeF pageSize(int index) const override
    {
        if (index < 0 || index >= pageCount())
            return {};
        const std::unique_ptr<Poppler::Page> page = m_document->page(index);
        return page ? page->pageSizeF() : QSizeF();
    }

    QImage renderPage(int index, double scale, qint64 maxPixels) const override
    {
        if (index < 0 || index >= pageCount() || !(scale > 0))
            return {};
        const std::unique_ptr<Poppler::Page> page = m_document->page(index);
        if (!page)
            return {};
        const QSizeF points = page->pageSizeF();
        if (!(points.width() > 0) || !(points.height() > 0))
            return {};
        const double pixels = points.width() * scale * points.height() * scale;
        if (pixels > double(maxPixels))
            scale *= std::sqrt(double(maxPixels) / pixels);
        QImage image = page->renderToImage(72.0 * scale, 72.0 * scale);
        if (image.isNull())
            return {};
        if (image.hasAlphaChannel()) {
            // Recognisers read transparent pixels as black; put the page on white paper.
            QImage opaque(image.size(), QImage::Format_RGB32);
            opaque.fill(Qt::white);
            QPainter painter(&opaque);
            painter.drawImage(0, 0, image);
            painter.end();
            return opaque;
        }
        return image;
    }

private:
    std::unique_ptr<Poppler::Document> m_document;
};

}  // namespace

// Named by pvx::pdfEngineOpenSymbol.
extern "C" Q_DECL_EXPORT pvx::PdfEngineDocument *pvx_pdf_engine_open(const QString &filePath)
{
    silencePoppler();
    std::unique_ptr<Poppler::Document> document = Poppler::Document::load(filePath);
    if (!document || document->isLocked())
        return nullptr;
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    document->setPaperColor(Qt::white);
    return new PopplerDocument(std::move(document));
}
static_assert(std::is_same_v<decltype(pvx_pdf_engine_open), pvx::PdfEngineOpen>);
