#pragma once

#include "proposal/letter/StyledText.h"

#include <QTextCursor>

class QTextDocument;

namespace pvx {

// Appends styled text to the end of a document. A line feed ends a paragraph, and so do a
// carriage return and U+2029; CR LF ends one. A paragraph takes the paragraph format of the style
// of what is written first into it, its own line feed for an empty paragraph, so every paragraph
// is aligned and spaced like the text that opens it.
class StyledTextWriter
{
public:
    explicit StyledTextWriter(QTextDocument &document);

    void append(const QString &text, const TextStyle &style);
    void append(const StyledText &runs);

private:
    void beginParagraph(const TextStyle &style);

    QTextCursor m_cursor;
    bool m_paragraphBegun = false;
    bool m_afterCarriageReturn = false;
};

}  // namespace pvx
