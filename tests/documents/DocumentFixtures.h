#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

// Documents made by code for the document tests: PDFs with and without a text layer, images of
// text and word-processing packages.
namespace pvx::fixtures {

// One A4 page per entry, each line of an entry a line of real text; an empty entry is a blank
// page.
void writeTextPdf(const QString &path, const QStringList &pages);

// The same pages as pictures only: every page is one image of its text, no text layer.
void writeScannedPdf(const QString &path, const QStringList &pages);

// Black text on white, one line per "\n", large and clean enough for recognition.
QImage textImage(const QString &text, int pixelSize = 40);

// word/document.xml with one paragraph (one run) per entry; the entries are inserted as XML as
// they are, so they may carry markup such as <w:tab/>.
QByteArray wordDocumentXml(const QStringList &paragraphXml);

// A DOCX package holding the given document part (and the usual content types and relations).
QByteArray docxPackage(const QByteArray &documentXml);

// An OpenDocument text package with the given office:text content.
QByteArray odtPackage(const QByteArray &officeTextXml);

void writeFile(const QString &path, const QByteArray &bytes);

}  // namespace pvx::fixtures
