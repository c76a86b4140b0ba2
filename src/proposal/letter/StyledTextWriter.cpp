/*
 * Turns styled runs into paragraphs of a QTextDocument through a cursor placed at its end. Text
 * collects until a paragraph end or the end of the run and then goes in as one insertion. Two
 * flags live on between calls: whether the open paragraph already has its format, and whether the
 * last character was a carriage return.
 */
#include "proposal/letter/StyledTextWriter.h"

#include <QTextDocument>

#include <utility>

namespace pvx {

StyledTextWriter::StyledTextWriter(QTextDocument &document) : m_cursor(&document)
{
    m_cursor.movePosition(QTextCursor::End);
}

void StyledTextWriter::beginParagraph(const TextStyle &style)
{
    if (m_paragraphBegun)
        return;
    m_cursor.setBlockFormat(style.paragraph);
    m_cursor.setBlockCharFormat(style.character);
    m_paragraphBegun = true;
}

void StyledTextWriter::append(const QString &text, const TextStyle &style)
{
    QString pending;
    const auto flush = [&] {
        // An empty stretch must not begin a paragraph, or its style would claim the format from
        // the text that follows.
        if (pending.isEmpty())
            return;
        beginParagraph(style);
        m_cursor.insertText(pending, style.character);
        pending.clear();
    };
    for (const QChar c : text) {
        // The flag outlives the call: a run "a\r" followed by a run "\nb" still gives two
        // paragraphs, not three.
        const bool afterCarriageReturn = std::exchange(m_afterCarriageReturn, false);
        switch (c.unicode()) {
        case u'\n':
            // The CR before it already ended the paragraph.
            if (afterCarriageReturn)
                break;
            [[fallthrough]];
        case u'\r':
        case QChar::ParagraphSeparator:
            flush();
            beginParagraph(style);
            // The new block's format is provisional: with the flag cleared below, the next text or
            // line end replaces it.
            m_cursor.insertBlock(style.paragraph, style.character);
            m_paragraphBegun = false;
            m_afterCarriageReturn = c == u'\r';
            break;
        case 0xFDD0:
        case 0xFDD1:
            // The document's own frame marks; as text they would open and close frames.
            pending += QChar(QChar::ReplacementCharacter);
            break;
        default:
            pending += c;
            break;
        }
    }
    flush();
}

void StyledTextWriter::append(const StyledText &runs)
{
    for (const StyledRun &run : runs)
        append(run.text, run.style);
}

}  // namespace pvx
