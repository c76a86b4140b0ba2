/*
 * Turns document files into plain text. extractDocumentText chooses a reader by extension: text
 * files are decoded, PDFs go through their text layer and then page recognition, and DOCX files
 * through the rich-text reader and then the package's own XML. Other formats have the rich-text
 * reader alone. In both two-stage readers the second stage runs only when the first gave nothing
 * but blank text or, for DOCX, threw an Error.
 */
#include "documents/DocumentText.h"

#include "common/DomainError.h"
#include "common/Text.h"
#include "documents/DocumentFormat.h"
#include "documents/PdfPageTexts.h"
#include "documents/ZipEntryReader.h"
#include "platform/PdfDocument.h"
#include "platform/RichTextReader.h"
#include "platform/TextDecoder.h"
#include "platform/TextRecognizer.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace pvx {

namespace {

// The extension is used only in the message for unsupportedDocument; the other codes ignore it.
DomainError documentError(DocumentTextError code, const QString &extension = {})
{
    switch (code) {
    case cannotOpenPDF:
        return DomainError(DomainError::appDomain, code, QStringLiteral("Cannot open PDF."));
    case unsupportedDocument:
        return DomainError(DomainError::appDomain, code, QStringLiteral("Unsupported document type: .") + extension);
    case cannotReadTXT:
        return DomainError(DomainError::appDomain, code, QStringLiteral("Cannot read TXT."));
    case cannotReadDOCX:
        break;
    }
    return DomainError(DomainError::appDomain, cannotReadDOCX, QStringLiteral("Cannot read DOCX content."));
}

// Markup stripped character by character: "<" opens a tag, ">" closes it, nothing else is
// interpreted.
QString strippedMarkup(const QString &xml)
{
    QString out;
    out.reserve(xml.size());
    bool insideTag = false;
    for (const QChar c : xml) {
        // A ">" outside any tag is dropped as well, since it only clears the flag. Entities stay
        // as written.
        if (c == u'<')
            insideTag = true;
        else if (c == u'>')
            insideTag = false;
        else if (!insideTag)
            out += c;
    }
    return out;
}

}  // namespace

QString readAttributedDocument(const QString &filePath)
{
    return RichTextReader::read(filePath);
}

QString readTextDocument(const QString &filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        throw documentError(cannotReadTXT);
    const QByteArray bytes = file.readAll();
    // readAll returns what it got even when reading fails, so only the error state tells a broken
    // read from a short or empty file.
    if (file.error() != QFileDevice::NoError)
        throw documentError(cannotReadTXT);
    if (std::optional<QString> text = TextDecoder::decodeWithFallbacks(bytes))
        return *text;
    throw documentError(cannotReadTXT);
}

std::shared_ptr<PdfDocument> openPDFDocument(const QString &filePath)
{
    std::shared_ptr<PdfDocument> document = PdfDocument::open(filePath);
    // Turns a null result into the error, so callers can use the returned document without a
    // check.
    if (!document)
        throw documentError(cannotOpenPDF);
    return document;
}

QStringList extractPDFPageTexts(const QString &filePath, const PdfDocument &document)
{
    QStringList texts;
    texts.reserve(document.pageCount());
    // A page without text still adds an empty string, so an index in the list remains the page's
    // index.
    readPDFPageTexts(filePath, document,
                     [&texts](int, std::optional<QString> text) { texts.append(text ? std::move(*text) : QString()); });
    return texts;
}

QString extractDocumentText(const QString &filePath)
{
    switch (documentFormat(filePath)) {
    case DocumentFormat::text:
        return readTextDocument(filePath);
    case DocumentFormat::pdf:
        return extractPDFText(filePath);
    case DocumentFormat::docx:
        return extractDOCXText(filePath);
    case DocumentFormat::doc:
    case DocumentFormat::picture:
    case DocumentFormat::other:
        break;
    }
    const QString extension = documentExtension(filePath);
    QString text;
    // A reader that throws leaves text empty, so failure and an empty result meet in the one check
    // below.
    try {
        text = readAttributedDocument(filePath);
    } catch (const Error &) {
        // Whatever the reader could not do, the user learns the document type is not supported.
    }
    // Tests for empty, not blank: text of white space alone is returned as it is.
    if (text.isEmpty())
        throw documentError(unsupportedDocument, extension);
    return text;
}

QString extractPDFText(const QString &filePath)
{
    const std::shared_ptr<PdfDocument> document = openPDFDocument(filePath);

    // Each page's text goes into the result as soon as it is read, so no page is kept twice and
    // a long document costs little more than its text.
    QString joined;
    readPDFPageTexts(filePath, *document, [&joined](int, std::optional<QString> text) {
        if (!text)
            return;
        const QString trimmed = text::trimmed(*text);
        if (trimmed.isEmpty())
            return;
        // The separator goes in only before a later piece, and blank pages have already returned:
        // pages "A", blank and "B" give "A", one blank line, "B".
        if (!joined.isEmpty())
            joined += QStringLiteral("\n\n");
        joined += trimmed;
    });
    // Every piece holds more than white space, so the text is blank only when there is none.
    if (!joined.isEmpty())
        return joined;

    // No text layer anywhere: a scan. One page image at a time, released before the next.
    QStringList pages;
    const int pageCount = document->pageCount();
    const TextRecognizer recognizer;
    for (int i = 0; i < pageCount; ++i) {
        QString recognised;
        try {
            // Two pixels per point make 144 pixels per inch, the number given to recognize below;
            // change both together.
            const QImage image = document->renderPage(i, 2.0);
            if (image.isNull())
                continue;
            recognised = recognizer.recognize(image, 144);
        } catch (const Error &) {
            continue;  // a page that cannot be recognised contributes nothing
        }
        // Trimming serves only the test; the page is kept as recognised, with its outer white
        // space.
        if (!text::trimmed(recognised).isEmpty())
            pages.append(recognised);
    }
    // With no page recognised this is an empty string, not an error.
    return pages.join(QStringLiteral("\n\n"));
}

QString extractDOCXText(const QString &filePath)
{
    try {
        QString text = readAttributedDocument(filePath);
        // Blank text counts as a failure too and falls through to the package. Text that passes is
        // returned untrimmed, unlike the result of the second way.
        if (!text::trimmed(text).isEmpty())
            return text;
    } catch (const Error &) {
        // The package's main part is read directly below.
    }

    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        throw DomainError(QStringLiteral("File"), int(file.error()),
                          QStringLiteral("The file \u201c%1\u201d couldn\u2019t be opened: %2")
                              .arg(QFileInfo(filePath).fileName(), file.errorString()));
    const QByteArray archive = file.readAll();
    // Checked before unpacking, so a failed read is reported as a file error and not as a DOCX
    // without content.
    if (file.error() != QFileDevice::NoError)
        throw DomainError(QStringLiteral("File"), int(file.error()),
                          QStringLiteral("The file \u201c%1\u201d couldn\u2019t be read: %2")
                              .arg(QFileInfo(filePath).fileName(), file.errorString()));

    const std::optional<QByteArray> entry = readZipEntry(archive, QStringLiteral("word/document.xml"));
    if (!entry)
        throw documentError(cannotReadDOCX);
    std::optional<QString> xml = TextDecoder::decode(*entry, TextDecoder::Encoding::utf8);
    if (!xml)
        throw documentError(cannotReadDOCX);
    // Must run before the markup is stripped, which would remove the paragraph ends. Paragraphs
    // "A" and "B" become two lines, and the final trim takes off the last line feed.
    xml->replace(QStringLiteral("</w:p>"), QStringLiteral("\n"));
    return text::trimmed(strippedMarkup(*xml));
}

}  // namespace pvx
