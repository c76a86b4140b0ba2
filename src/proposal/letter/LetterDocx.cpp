/*
 * Builds a word-processor package in memory from a letter: fixed XML parts plus one generated
 * document part, zipped together. letterDocumentXML lays the letter out as a list of paragraphs,
 * with address block, salutation and signature unless the body is a court filing. Body lines go
 * through bodyParagraph, which chooses between blank, heading and text, and text is cut into runs
 * by its emphasis marks. All letter text reaches the XML through letterRunXML, which escapes it;
 * the helpers above that level join finished XML and escape nothing.
 */
#include "proposal/letter/LetterDocx.h"

#include "common/Regex.h"
#include "common/Text.h"
#include "documents/KWDocumentIO.h"
#include "documents/KWZipWriter.h"
#include "proposal/JurisdictionTexts.h"
#include "proposal/ProposalLetterDocument.h"
#include "proposal/letter/LetterLinePatterns.h"
#include "proposal/letter/LetterPlainText.h"

#include <QStringList>

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <exception>
#include <memory>

namespace pvx {

namespace {

// Sizes are in half-points, the unit of w:sz: 22 is 11 pt and 24 is 12 pt.
constexpr int bodySize = 22;
constexpr int headingSize = 24;

// Values for w:jc, where "both" means justified.
const QString both = QStringLiteral("both");
const QString right = QStringLiteral("right");
// Stands for a blank line. It sets only the space after, so its line height comes from the
// defaults in styles.
const QString emptyParagraph = QStringLiteral("<w:p><w:pPr><w:spacing w:after=\"0\"/></w:pPr></w:p>");
const QString docxSignatureRule(25, QLatin1Char('_'));

// Run text: the characters XML 1.0 forbids are dropped first, so no field can make a part that
// word processors refuse; then the four replacements, the ampersand first.
QString escapedRunText(const QString &text)
{
    QString escaped = KWDocumentIO::withoutXmlForbiddenCharacters(text);
    // Done later, this would escape the ampersands of the other replacements: "<" would become
    // "&lt;" and then "&amp;lt;".
    escaped.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    escaped.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    escaped.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    escaped.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    return escaped;
}

// Wraps finished runs in a paragraph. The runs go in as they are, so they must already be escaped
// XML, as letterRunXML returns them. A line value of 276 with the "auto" rule is in 240ths of a
// line, so 1.15 lines; with no space after, gaps between blocks come from emptyParagraph alone.
QString paragraph(const QString &alignment, const QString &runs)
{
    return QStringLiteral("<w:p><w:pPr><w:jc w:val=\"") + alignment
        + QStringLiteral("\"/><w:spacing w:after=\"0\" w:line=\"276\" w:lineRule=\"auto\"/></w:pPr>") + runs
        + QStringLiteral("</w:p>");
}

// Puts the whole text in one run without looking for emphasis marks, so asterisks or underscores
// in a name or address appear as typed.
QString plainParagraph(const QString &text, bool bold = false, const QString &alignment = both)
{
    return paragraph(alignment, letterRunXML(text, bold, false, false, bodySize));
}

// The end of each user-perceived character, found by ICU's character break rules.
class CharacterBreaks
{
public:
    // The text is aliased, not copied, so the caller's string must outlive this object and stay
    // unchanged. The first argument tells ICU not to count on a terminating zero; the length is
    // passed instead.
    explicit CharacterBreaks(const QString &text)
        : m_size(text.size()), m_text(false, reinterpret_cast<const char16_t *>(text.utf16()), int32_t(text.size()))
    {
        UErrorCode status = U_ZERO_ERROR;
        m_iterator.reset(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        // Without break rules the iterator is dropped, and next() then moves on by one UTF-16 unit
        // at a time.
        if (U_FAILURE(status))
            m_iterator.reset();
        else
            m_iterator->setText(m_text);
    }

    // The end of the character that begins (or continues) at offset.
    qsizetype next(qsizetype offset) const
    {
        if (!m_iterator)
            return offset + 1;
        // following() gives the first boundary beyond the offset, so the result is always greater
        // than the offset and a loop over it ends. For "e" plus a combining accent at offset 0 it
        // is 2, which keeps the two together.
        const int32_t end = m_iterator->following(int32_t(offset));
        return end == icu::BreakIterator::DONE ? m_size : qsizetype(end);
    }

private:
    qsizetype m_size;
    icu::UnicodeString m_text;  // read-only alias of the caller's text
    // Declared after m_text, so it is destroyed first; the iterator works on that text.
    std::unique_ptr<icu::BreakIterator> m_iterator;
};

bool isHeading(const QString &trimmed)
{
    // The length limit applies to the title pattern alone: 59 passes and 60 does not, so a long
    // line that matches it stays body text. A leading "#" or a section match makes a heading at
    // any length.
    return trimmed.startsWith(QLatin1Char('#')) || (letterTitlePattern().matches(trimmed) && text::length(trimmed) < 60)
        || letterSectionPattern().matches(trimmed);
}

QString bodyParagraph(const QString &line)
{
    const QString trimmed = text::trimmedSpacesAndTabs(line);
    // Blank lines of the body are kept as empty paragraphs, since paragraphs themselves have no
    // space after them.
    if (trimmed.isEmpty())
        return emptyParagraph;
    // A heading becomes a single bold, italic, underlined run at the larger size and does not pass
    // through letterEmphasisRuns.
    if (isHeading(trimmed))
        return paragraph(
            both, letterRunXML(letterHeadingMarks().replaceAll(trimmed, QString()), true, true, true, headingSize));
    return paragraph(both, letterEmphasisRuns(trimmed));
}

QByteArray fixedPart(const char *xml)
{
    // The declaration must be the very first thing in a part, so the constants below begin
    // directly with their root element.
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n") + xml;
}

// Gives the type of the parts in the archive, by extension or by an override for one name.
// Override names start with a slash, unlike the entry names in buildLetterDocx; a part renamed or
// added there needs a matching change here.
const char contentTypes[] =
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">\n"
    "  <Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>\n"
    "  <Default Extension=\"xml\" ContentType=\"application/xml\"/>\n"
    "  <Override PartName=\"/word/document.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>\n"
    "  <Override PartName=\"/word/styles.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>\n"
    "  <Override PartName=\"/word/settings.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml\"/>\n"
    "  <Override PartName=\"/docProps/core.xml\" "
    "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>\n"
    "</Types>";

// Leads a reader from the package to the main document and the core properties. Targets are
// relative to the package root.
const char packageRelationships[] =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">\n"
    "  <Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"word/document.xml\"/>\n"
    "  <Relationship Id=\"rId2\" "
    "Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties\" "
    "Target=\"docProps/core.xml\"/>\n"
    "</Relationships>";

// Belongs to word/document.xml, so its targets are relative to the word folder: "styles.xml" means
// word/styles.xml.
const char documentRelationships[] =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">\n"
    "  <Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>\n"
    "  <Relationship Id=\"rId2\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings\" Target=\"settings.xml\"/>\n"
    "</Relationships>";

// The defaults repeat the font, size, alignment and spacing that letterRunXML and paragraph write
// directly. Direct formatting wins over styles, so a change of look has to be made in both places.
const char styles[] =
    "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">\n"
    "  <w:docDefaults>\n"
    "    <w:rPrDefault>\n"
    "      <w:rPr>\n"
    "        <w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\" w:cs=\"Times New Roman\"/>\n"
    "        <w:sz w:val=\"22\"/>\n"
    "        <w:szCs w:val=\"22\"/>\n"
    "        <w:lang w:val=\"hu-HU\"/>\n"
    "      </w:rPr>\n"
    "    </w:rPrDefault>\n"
    "    <w:pPrDefault>\n"
    "      <w:pPr>\n"
    "        <w:jc w:val=\"both\"/>\n"
    "        <w:spacing w:after=\"0\" w:line=\"276\" w:lineRule=\"auto\"/>\n"
    "      </w:pPr>\n"
    "    </w:pPrDefault>\n"
    "  </w:docDefaults>\n"
    "  <w:style w:type=\"paragraph\" w:styleId=\"Normal\">\n"
    "    <w:name w:val=\"Normal\"/>\n"
    "  </w:style>\n"
    "  <w:style w:type=\"paragraph\" w:styleId=\"SectionHeader\">\n"
    "    <w:name w:val=\"SectionHeader\"/>\n"
    "    <w:rPr>\n"
    "      <w:b/>\n"
    "      <w:i/>\n"
    "      <w:u w:val=\"single\"/>\n"
    "      <w:sz w:val=\"24\"/>\n"
    "    </w:rPr>\n"
    "  </w:style>\n"
    "</w:styles>";

// Tab stops are in twentieths of a point: 720 is 36 pt, half an inch.
const char settings[] = "<w:settings xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">\n"
                        "  <w:defaultTabStop w:val=\"720\"/>\n"
                        "</w:settings>";

const char coreProperties[] =
    "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
    "xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n"
    "  <dc:creator>Parlavox</dc:creator>\n"
    "</cp:coreProperties>";

}  // namespace

QString letterRunXML(const QString &text, bool bold, bool italic, bool underline, int size)
{
    // The size is filled in before the letter's text is joined on, so a "%1" typed in the letter
    // is left alone. Both size elements use the same marker, and one arg call fills both.
    QString run = QStringLiteral("<w:r><w:rPr><w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\"/>"
                                 "<w:sz w:val=\"%1\"/><w:szCs w:val=\"%1\"/>")
                      .arg(size);
    if (bold)
        run += QStringLiteral("<w:b/>");
    if (italic)
        run += QStringLiteral("<w:i/>");
    if (underline)
        run += QStringLiteral("<w:u w:val=\"single\"/>");
    // Without xml:space="preserve" a word processor may drop spaces at the ends of a run. Here a
    // run can be a single space, or a label ending in one.
    return run + QStringLiteral("</w:rPr><w:t xml:space=\"preserve\">") + escapedRunText(text)
        + QStringLiteral("</w:t></w:r>");
}

// Walks the text once and hands each piece to the run builder: "**" pairs give bold, "_" pairs
// italic, and anything else goes out one character at a time. "a **b** _c_" gives five runs: "a",
// a space, bold "b", a space, italic "c". Marks do not nest: the inside of a pair is not scanned
// again, so "**_a_**" is bold with its underscores showing.
QString letterEmphasisRuns(const QString &text, const LetterRunBuilder &run)
{
    const QString bold = QStringLiteral("**");
    const CharacterBreaks breaks(text);
    QString runs;
    qsizetype position = 0;
    while (position < text.size()) {
        const QStringView rest = QStringView(text).mid(position);
        if (rest.startsWith(bold)) {
            // The search starts behind the opening mark, so the mark cannot close itself. With no
            // closing mark the code falls through and the asterisk is written as plain text.
            const qsizetype close = text.indexOf(bold, position + 2);
            if (close >= 0) {
                runs += run(text.mid(position + 2, close - position - 2), true, false, false, bodySize);
                position = close + 2;
                continue;
            }
        }
        // Emphasis does not open on the first of two adjacent underscores. A line of nothing but
        // underscores therefore stays plain: each is followed by another, and the last finds no
        // closing one.
        if (rest.startsWith(u'_') && !rest.startsWith(u"__")) {
            const qsizetype close = text.indexOf(QLatin1Char('_'), position + 1);
            if (close >= 0) {
                runs += run(text.mid(position + 1, close - position - 1), false, true, false, bodySize);
                position = close + 1;
                continue;
            }
        }
        // Steps by whole user-perceived characters, so a letter and its combining marks are never
        // split between runs.
        const qsizetype end = breaks.next(position);
        runs += run(text.mid(position, end - position), false, false, false, bodySize);
        position = end;
    }
    return runs;
}

QString letterDocumentXML(const ProposalLetterDocument &letter, const Clock &clock)
{
    const LegalJurisdiction jurisdiction = letter.jurisdiction;
    // A court filing is written as its body alone; the address block, date, salutation and closing
    // below are for ordinary letters.
    const bool framed = !isCourtFiling(letter.bodyText);
    QStringList paragraphs;
    if (framed) {
        // Empty fields add no paragraph, but the blank ones between the blocks are always added. A
        // letter without sender details thus starts with a blank line and then the date.
        if (!letter.senderName.isEmpty())
            paragraphs.append(plainParagraph(letter.senderName, true));
        if (!letter.senderAddress.isEmpty())
            paragraphs.append(plainParagraph(letter.senderAddress));
        if (!letter.senderContact.isEmpty())
            paragraphs.append(plainParagraph(letter.senderContact));
        paragraphs.append(emptyParagraph);
        paragraphs.append(plainParagraph(letterDateLine(jurisdiction, clock)));
        paragraphs.append(emptyParagraph);
        if (!letter.recipientName.isEmpty())
            paragraphs.append(plainParagraph(letter.recipientName, true));
        if (!letter.recipientAddress.isEmpty())
            paragraphs.append(plainParagraph(letter.recipientAddress));
        paragraphs.append(emptyParagraph);
        // Label and value are separate runs so that only the label is bold; the space between them
        // belongs to the label's run.
        if (!letter.referenceNumber.isEmpty())
            paragraphs.append(paragraph(
                both,
                letterRunXML(letterReferenceLabel(jurisdiction) + QLatin1Char(' '), true, false, false, bodySize)
                    + letterRunXML(letter.referenceNumber, false, false, false, bodySize)));
        if (!letter.subject.isEmpty())
            paragraphs.append(paragraph(
                both,
                letterRunXML(letterSubjectLabel(jurisdiction) + QLatin1Char(' '), true, false, false, bodySize)
                    + letterRunXML(letter.subject, false, false, false, bodySize)));
        paragraphs.append(emptyParagraph);
        paragraphs.append(plainParagraph(letterSalutation(jurisdiction)));
        paragraphs.append(emptyParagraph);
    }
    // split keeps empty parts, so "a", a blank line and "b" give three paragraphs, and an empty
    // body gives one blank paragraph.
    for (const QString &line : letter.bodyText.split(QLatin1Char('\n')))
        paragraphs.append(bodyParagraph(line));
    paragraphs.append(emptyParagraph);
    if (framed) {
        paragraphs.append(plainParagraph(letterClosing(jurisdiction), false, right));
        paragraphs.append(emptyParagraph);
        // Written with plainParagraph, so the row of underscores is never read as emphasis marks.
        paragraphs.append(plainParagraph(docxSignatureRule, false, right));
        if (!letter.senderName.isEmpty())
            paragraphs.append(plainParagraph(letter.senderName, true, right));
    }

    // The page measures are twentieths of a point: 11906 by 16838 is A4, with margins of about 25
    // mm above and below and 30 mm at the sides. The section properties must stay the last element
    // of the body.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                          "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">\n"
                          "  <w:body>\n")
        + paragraphs.join(QLatin1Char('\n'))
        + QStringLiteral("\n"
                         "    <w:sectPr>\n"
                         "      <w:pgSz w:w=\"11906\" w:h=\"16838\"/>\n"
                         "      <w:pgMar w:top=\"1418\" w:right=\"1701\" w:bottom=\"1418\" w:left=\"1701\" "
                         "w:header=\"709\" w:footer=\"709\"/>\n"
                         "    </w:sectPr>\n"
                         "  </w:body>\n"
                         "</w:document>");
}

std::optional<QByteArray> buildLetterDocx(const ProposalLetterDocument &letter, const Clock &clock)
{
    try {
        // Run text holds no unpaired surrogate any more, so the UTF-8 form is exact.
        const QByteArray document = letterDocumentXML(letter, clock).toUtf8();
        // Entry names must agree with contentTypes and with the targets in the two relationship
        // parts, or a reader will not find the parts.
        return KWZipWriter::makeArchive({
            {QStringLiteral("[Content_Types].xml"), fixedPart(contentTypes)},
            {QStringLiteral("_rels/.rels"), fixedPart(packageRelationships)},
            {QStringLiteral("word/document.xml"), document},
            {QStringLiteral("word/_rels/document.xml.rels"), fixedPart(documentRelationships)},
            {QStringLiteral("word/styles.xml"), fixedPart(styles)},
            {QStringLiteral("word/settings.xml"), fixedPart(settings)},
            {QStringLiteral("docProps/core.xml"), fixedPart(coreProperties)},
        });
    } catch (const std::exception &) {
        // The archive's size limits (std::length_error) or memory: no package.
        return std::nullopt;
    }
}

}  // namespace pvx
