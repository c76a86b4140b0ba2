#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace pvx {

class PdfDocument;

// Plain text out of document files. Errors are pvx::DomainError of the "Parlavox" domain:
enum DocumentTextError {
    cannotOpenPDF = -10,        // "Cannot open PDF."
    unsupportedDocument = -11,  // "Unsupported document type: ." plus the lowercased extension
    cannotReadTXT = -12,        // "Cannot read TXT."
    cannotReadDOCX = -13,       // "Cannot read DOCX content."
};

// The text of a document, by the file name's extension (case-insensitive): txt, pdf and docx
// have readers of their own; anything else goes to the rich-text reader and fails with -11 when
// that yields nothing. Synchronous and possibly slow (a scanned PDF is recognised page by page):
// call it off the main thread.
QString extractDocumentText(const QString &filePath);

// The text layer, pages joined with a blank line; a PDF without one is drawn page by page at
// 2 pixels per point and recognised on the device. Empty when nothing is found; -10 when the file
// cannot be opened as a PDF (missing, damaged, password-protected).
QString extractPDFText(const QString &filePath);

// The PDF for callers that go on with its pages themselves (the page recognition of the proposal
// screen); -10 when it cannot be opened, as for extractPDFText.
std::shared_ptr<PdfDocument> openPDFDocument(const QString &filePath);

// The text layer of every page in page order, as the page gives it (empty for a page without one).
// A long document is read by two threads at once; filePath is the document's file.
QStringList extractPDFPageTexts(const QString &filePath, const PdfDocument &document);

// A text file decoded as UTF-8, else Windows-1250, else ISO 8859-2, untrimmed; -12 when it cannot
// be read or decodes in none of them.
QString readTextDocument(const QString &filePath);

// The rich-text reader's text; when that is blank, the raw text of word/document.xml (one line
// per paragraph, markup stripped, entities left as written). -13 when the package has no readable
// document part; a file that cannot be loaded at all throws its file error (domain "File").
QString extractDOCXText(const QString &filePath);

// The text of a word-processing document of any format the platform's rich-text reader knows,
// recognised by content, with its paragraph structure. Throws the reader's error.
QString readAttributedDocument(const QString &filePath);

}  // namespace pvx
