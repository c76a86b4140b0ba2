#pragma once

#include <QString>

namespace pvx {

// The one table by which the document readers tell formats apart: the file name's extension,
// lowercased ("report.PDF" is a PDF; "notes" and ".profile" have no extension).
enum class DocumentFormat {
    pdf,      // "pdf"
    docx,     // "docx"
    doc,      // "doc"
    picture,  // "png", "jpg", "jpeg": a page to recognise
    text,     // "txt"
    other,    // anything else, or no extension: left to the rich-text reader
};

DocumentFormat documentFormat(const QString &filePath);

// The lowercased extension as the table reads it; empty when the name has none.
QString documentExtension(const QString &filePath);

// Whether the file begins like a PDF ("%PDF-"), whatever its name says (a dropped file without an
// extension). False when it cannot be read.
bool startsAsPDF(const QString &filePath);

}  // namespace pvx
