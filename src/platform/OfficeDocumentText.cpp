/*
 * Pulls plain text out of the main XML part of a word-processor file with a streaming parser, so
 * no document tree is built. Two independent readers share one pattern: they walk the tokens, keep
 * depth counters that tell whether the current place counts as text, append to one string and end
 * a paragraph with a line feed. Damaged XML or text past the size limit gives nothing at all
 * rather than the part read so far.
 */
#include "platform/OfficeDocumentText.h"

#include "platform/RichTextReader.h"

#include <QXmlStreamReader>

#include <algorithm>
#include <utility>

namespace pvx {

namespace {

// Elements are matched by namespace URI and local name, so the prefix a file binds to a namespace
// does not matter. A Word file uses either of the first two.
constexpr auto wordMain = QLatin1StringView("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
constexpr auto wordStrict = QLatin1StringView("http://purl.oclc.org/ooxml/wordprocessingml/main");
constexpr auto odfText = QLatin1StringView("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
constexpr auto odfOffice = QLatin1StringView("urn:oasis:names:tc:opendocument:xmlns:office:1.0");

// Paragraphs end in "\n" while collecting; the last one's is dropped at the end.
QString finishParagraphs(QString text)
{
    // Only one line feed goes: "a\n\n", a paragraph followed by an empty one, becomes "a\n".
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

}  // namespace

// word/document.xml: the text runs (w:t), tabs and breaks inside runs, one line per paragraph.
// Deleted text, field codes and everything outside the runs are left out.
std::optional<QString> docxDocumentText(const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    QString text;
    // A counter rather than a flag, because a run can hold a text box with runs of its own; after
    // an inner run closes, the outer one still counts.
    int runDepth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token != QXmlStreamReader::StartElement && token != QXmlStreamReader::EndElement)
            continue;
        const QStringView ns = reader.namespaceUri();
        if (ns != wordMain && ns != wordStrict)
            continue;
        const QStringView name = reader.name();
        if (token == QXmlStreamReader::EndElement) {
            if (name == u"r")
                runDepth = std::max(0, runDepth - 1);
            else if (name == u"p")
                text += u'\n';
            continue;
        }
        if (name == u"r") {
            ++runDepth;
        } else if (name == u"t" && runDepth > 0) {
            // This reads past the closing tag, so the loop never sees the end of a t element.
            // Deleted text and field codes sit in elements of other names, which match no branch
            // here.
            text += reader.readElementText(QXmlStreamReader::SkipChildElements);
        } else if (runDepth > 0 && name == u"tab") {
            // The run check matters here: tab stops in paragraph properties are also named tab,
            // but stand outside runs and are no text.
            text += u'\t';
        } else if (runDepth > 0 && (name == u"br" || name == u"cr")) {
            text += u'\n';
        } else if (runDepth > 0 && name == u"noBreakHyphen") {
            text += u'-';
        }
        if (text.size() > RichTextReader::sizeLimit)
            return std::nullopt;
    }
    // The loop also ends when the parser meets an error, so only this check tells a cut-off
    // document from a complete one.
    if (reader.hasError())
        return std::nullopt;
    return finishParagraphs(std::move(text));
}

// content.xml of an OpenDocument text: paragraphs and headings of the body, one line each, with
// tabs, line breaks and runs of spaces; white space in the XML collapses as ODF says. Comments and
// tracked deletions are left out.
std::optional<QString> odtDocumentText(const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    QString text;
    int bodyDepth = 0;
    int paragraphDepth = 0;
    // The end of the collected text is the only state, so white space collapses across chunks and
    // spans too: "a " followed by " b" gives "a b". At the start of a paragraph it is dropped.
    const auto appendCollapsed = [&text](QStringView chunk) {
        for (QChar c : chunk) {
            const bool space = c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
            if (!space) {
                text += c;
            } else if (!text.isEmpty() && !text.endsWith(u' ') && !text.endsWith(u'\n') && !text.endsWith(u'\t')) {
                text += u' ';
            }
        }
    };
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::Characters) {
            if (bodyDepth > 0 && paragraphDepth > 0)
                appendCollapsed(reader.text());
        } else if (token == QXmlStreamReader::StartElement) {
            const QStringView ns = reader.namespaceUri();
            const QStringView name = reader.name();
            if (ns == odfOffice && name == u"body") {
                ++bodyDepth;
            } else if (ns == odfOffice && name == u"annotation") {
                // A comment holds paragraphs of its own, which would otherwise break into the
                // surrounding one. Skipping consumes the end tag as well, so the depth counters
                // stay balanced.
                reader.skipCurrentElement();
            } else if (ns == odfText && bodyDepth > 0) {
                if (name == u"p" || name == u"h") {
                    ++paragraphDepth;
                } else if (name == u"tracked-changes") {
                    reader.skipCurrentElement();
                } else if (paragraphDepth > 0 && name == u"tab") {
                    text += u'\t';
                } else if (paragraphDepth > 0 && name == u"line-break") {
                    text += u'\n';
                } else if (paragraphDepth > 0 && name == u"s") {
                    bool ok = false;
                    // A missing or malformed count means one space; c="3" gives three, 0 gives one
                    // and 5000 gives 1000. The cap bounds what a single element can add before the
                    // size check below. These spaces bypass the collapsing.
                    const int count = reader.attributes().value(QString(odfText), QStringLiteral("c")).toInt(&ok);
                    text += QString(ok ? std::clamp(count, 1, 1000) : 1, u' ');
                }
            }
        } else if (token == QXmlStreamReader::EndElement) {
            const QStringView ns = reader.namespaceUri();
            const QStringView name = reader.name();
            if (ns == odfOffice && name == u"body") {
                bodyDepth = std::max(0, bodyDepth - 1);
            } else if (ns == odfText && bodyDepth > 0 && (name == u"p" || name == u"h") && paragraphDepth > 0) {
                --paragraphDepth;
                // Stops at the previous paragraph's line feed, so a paragraph of spaces alone
                // becomes an empty line.
                while (text.endsWith(u' '))
                    text.chop(1);
                text += u'\n';
            }
        }
        if (text.size() > RichTextReader::sizeLimit)
            return std::nullopt;
    }
    if (reader.hasError())
        return std::nullopt;
    return finishParagraphs(std::move(text));
}

}  // namespace pvx
