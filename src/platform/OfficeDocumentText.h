#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace pvx {

// The text of the main XML part of an office package, for the rich-text reader. Both give one
// line per paragraph and nothing when the XML is damaged or the text grows past the reader's size
// limit.

// word/document.xml: the text runs (w:t), tabs and breaks inside runs. Deleted text, field codes
// and everything outside the runs are left out.
std::optional<QString> docxDocumentText(const QByteArray &xml);

// content.xml of an OpenDocument text: paragraphs and headings of the body, with tabs, line
// breaks and runs of spaces; white space in the XML collapses as ODF says. Comments and tracked
// deletions are left out.
std::optional<QString> odtDocumentText(const QByteArray &xml);

}  // namespace pvx
