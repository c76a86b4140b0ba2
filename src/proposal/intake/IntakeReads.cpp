#include "proposal/intake/IntakeReads.h"

#include "common/Error.h"
#include "documents/DocumentFormat.h"
#include "documents/DocumentText.h"
#include "platform/HeifImage.h"
#include "platform/PdfDocument.h"

#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <exception>

namespace pvx {

namespace {

// A PDF as the document readers open it; none when it cannot be opened.
std::shared_ptr<PdfDocument> openedPDF(const QString &filePath)
{
    try {
        return openPDFDocument(filePath);
    } catch (const Error &) {
        return nullptr;
    }
}

// The whole text layer of a PDF, each page's text followed by a line feed, trimmed; empty when
// there is none.
QString pdfTextLayer(const QString &filePath, const PdfDocument &document)
{
    QString text;
    for (const QString &page : extractPDFPageTexts(filePath, document)) {
        text += page;
        text += QLatin1Char('\n');
    }
    return text.trimmed();
}

// The picture formats of scans and photos, as the image reader names them. Only these are taken
// for pictures by their content: other formats the reader knows are text themselves (XPM, XBM and
// the plain PBM family start with a "#define" or a "P1").
bool isScanPictureFormat(const QByteArray &format)
{
    for (const char *known : {"png", "jpeg", "jpg", "tiff", "tif", "bmp", "gif", "webp", "heic", "heif"})
        if (format == known)
            return true;
    return false;
}

// Names of picture files, for a picture that does not decode (a damaged HEIC or TIFF): such a file
// is no text either.
bool isPictureExtension(const QString &extension)
{
    for (const char *known : {"png", "jpg", "jpeg", "tif", "tiff", "bmp", "gif", "webp", "heic", "heif"})
        if (extension == QLatin1String(known))
            return true;
    return false;
}

// Whether decoded bytes are text: no control characters but tabs, line and page breaks (and a
// DOS end-of-file mark at the very end). The fallback encodings give a character for every byte,
// so a picture or any other binary file decodes without fail, to control characters among others
// ("II*\0..." for a TIFF); the document readers refuse such files for their NUL bytes.
bool isPlainText(const QString &text)
{
    QStringView body(text);
    if (body.endsWith(QChar(0x1A)))
        body.chop(1);
    for (const QChar c : body) {
        if (c.category() == QChar::Other_Control && c != u'\t' && c != u'\n' && c != u'\r' && c != u'\f' && c != u'\v')
            return false;
    }
    return true;
}

// The limits of a HEIF picture, which is read whole and decoded from memory: those of the scanner
// card's page reader.
constexpr qint64 kMaximumHeifBytes = 256ll * 1024 * 1024;
constexpr qint64 kMaximumHeifPixels = 120'000'000;

bool startsAsHeif(const QString &filePath)
{
    QFile file(filePath);
    return file.open(QIODevice::ReadOnly) && HeifImage::isHeif(file.read(64));
}

QImage readHeif(const QString &filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaximumHeifBytes)
        return {};
    return HeifImage::read(file.readAll(), kMaximumHeifPixels);
}

}  // namespace

QImage readPicturePage(const QString &filePath, int index)
{
    if (startsAsHeif(filePath))
        return index == 0 ? readHeif(filePath) : QImage();
    QImageReader reader(filePath);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    if (index > 0 && !reader.jumpToImage(index))
        return {};
    return reader.read();
}

DocumentRead readMainDocument(const QString &filePath)
{
    DocumentRead read;
    const DocumentFormat format = documentFormat(filePath);
    if (format == DocumentFormat::pdf) {
        std::shared_ptr<PdfDocument> document = openedPDF(filePath);
        if (!document) {
            read.outcome = DocumentRead::Outcome::unreadable;
            return read;
        }
        read.text = pdfTextLayer(filePath, *document);
        if (!read.text.isEmpty()) {
            read.outcome = DocumentRead::Outcome::text;
            return read;
        }
        read.outcome = DocumentRead::Outcome::pdfPages;
        read.pdf = std::move(document);
        return read;
    }
    if (format == DocumentFormat::docx || format == DocumentFormat::doc) {
        try {
            read.text = readAttributedDocument(filePath).trimmed();
        } catch (const std::exception &) {
            read.outcome = DocumentRead::Outcome::docxFailed;
            return read;
        }
        read.outcome = read.text.isEmpty() ? DocumentRead::Outcome::docxEmpty : DocumentRead::Outcome::text;
        return read;
    }
    if (format == DocumentFormat::picture) {
        QImageReader reader(filePath);
        reader.setAutoTransform(false);
        const QImage image = reader.read();
        if (image.isNull()) {
            read.outcome = DocumentRead::Outcome::unreadable;
            return read;
        }
        read.outcome = DocumentRead::Outcome::image;
        read.image = image;
    }
    return read;
}

BackgroundRead readBackground(const QString &filePath)
{
    BackgroundRead read;
    if (documentFormat(filePath) == DocumentFormat::pdf || startsAsPDF(filePath)) {
        std::shared_ptr<PdfDocument> document = openedPDF(filePath);
        if (!document)
            return read;
        read.text = pdfTextLayer(filePath, *document);
        if (!read.text.isEmpty()) {
            read.outcome = BackgroundRead::Outcome::text;
            return read;
        }
        if (document->pageCount() > 0) {
            read.outcome = BackgroundRead::Outcome::pdfPages;
            read.pdf = std::move(document);
        }
        return read;
    }
    try {
        read.text = readAttributedDocument(filePath);
        read.outcome = BackgroundRead::Outcome::text;
    } catch (const std::exception &) {
        read.outcome = BackgroundRead::Outcome::unreadable;
    }
    return read;
}

FactsRead readFactsDocument(const QString &filePath)
{
    FactsRead read;
    if (documentFormat(filePath) == DocumentFormat::pdf || startsAsPDF(filePath)) {
        std::shared_ptr<PdfDocument> document = openedPDF(filePath);
        if (!document)
            return read;
        read.text = pdfTextLayer(filePath, *document);
        read.outcome = FactsRead::Outcome::text;
        if (read.text.isEmpty() && document->pageCount() > 0) {
            read.outcome = FactsRead::Outcome::pdfPages;
            read.pdf = std::move(document);
        }
        return read;
    }
    // A picture by its content, whatever its name says. HEIC and HEIF hold one page here: the
    // primary image.
    if (startsAsHeif(filePath)) {
        if (readHeif(filePath).isNull()) {
            read.outcome = FactsRead::Outcome::unreadablePicture;
            return read;
        }
        read.outcome = FactsRead::Outcome::picturePages;
        read.pictureCount = 1;
        return read;
    }
    QImageReader reader(filePath);
    reader.setDecideFormatFromContent(true);
    if (reader.canRead() && isScanPictureFormat(reader.format())) {
        // Every page of a multi-page TIFF; the first frame of an animation. A picture whose first
        // page does not decode is damaged, and no text either.
        const int count = reader.format().startsWith("tif") ? std::max(1, reader.imageCount()) : 1;
        reader.setAutoTransform(false);
        if (reader.read().isNull()) {
            read.outcome = FactsRead::Outcome::unreadablePicture;
            return read;
        }
        read.outcome = FactsRead::Outcome::picturePages;
        read.pictureCount = count;
        return read;
    }
    if (isPictureExtension(documentExtension(filePath))) {
        read.outcome = FactsRead::Outcome::unreadablePicture;
        return read;
    }
    // Any other file is read as the text reader reads a .txt file. It fails for a file that cannot
    // be read (then nothing is known of it) or whose bytes decode in no encoding (no text).
    QString text;
    try {
        text = readTextDocument(filePath);
    } catch (const Error &) {
        QFile file(filePath);
        if (file.open(QIODevice::ReadOnly))
            read.outcome = FactsRead::Outcome::notText;
        return read;
    }
    if (!isPlainText(text)) {
        read.outcome = FactsRead::Outcome::notText;
        return read;
    }
    read.outcome = FactsRead::Outcome::text;
    read.text = text;
    return read;
}

}  // namespace pvx
