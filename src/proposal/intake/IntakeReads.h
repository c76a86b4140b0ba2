#pragma once

#include <QImage>
#include <QString>

#include <memory>

namespace pvx {

class PdfDocument;

// The file reads of the proposal intake, run off the main thread: what a file of the main
// document, of the case history or of the facts holds, read through the document readers. What
// the intake then does with it (texts, error lines, page recognition) is its own.

// What a main-document read found.
struct DocumentRead
{
    enum class Outcome { nothing, unreadable, text, docxFailed, docxEmpty, pdfPages, image };
    Outcome outcome = Outcome::nothing;
    QString text;
    std::shared_ptr<PdfDocument> pdf;
    QImage image;
};

// The main document by its format: a PDF's text layer or its pages, a DOCX or DOC through the
// rich-text reader, a PNG or JPEG picture; nothing for anything else.
DocumentRead readMainDocument(const QString &filePath);

// What a case-history read found.
struct BackgroundRead
{
    enum class Outcome { unchanged, unreadable, text, pdfPages };
    Outcome outcome = Outcome::unchanged;
    QString text;
    std::shared_ptr<PdfDocument> pdf;
};

// The case history: a PDF (by its name or its content) through its text layer or its pages;
// anything else through the rich-text reader, untrimmed.
BackgroundRead readBackground(const QString &filePath);

// What a facts-document read found.
struct FactsRead
{
    enum class Outcome { text, pdfPages, picturePages, unreadablePicture, notText, unreadable };
    Outcome outcome = Outcome::unreadable;
    QString text;
    std::shared_ptr<PdfDocument> pdf;  // a PDF without a text layer, for the page recognition
    int pictureCount = 0;              // the pages of a picture file (a TIFF may hold several)
};

// A facts document: a PDF (by its name or its content) through its text layer or its pages, a
// picture (by its content) for the page recognition, anything else as a text file.
FactsRead readFactsDocument(const QString &filePath);

// Page `index` of a picture file as the page recognition draws it: a HEIC or HEIF (told by its
// content) through libheif, as the scanner card reads it, since Qt's image plugins on Debian read
// neither; any other picture through Qt's image reader. Null when the page does not decode.
QImage readPicturePage(const QString &filePath, int index);

}  // namespace pvx
