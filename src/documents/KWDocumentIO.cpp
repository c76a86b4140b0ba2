/*
 * Builds PDF and DOCX files as byte arrays. Both PDF routes end in paginate, which sets up an A4
 * writer over a memory buffer and hands it to paintPages, where the document is laid out for the
 * device and drawn line by line. Both DOCX routes assemble XML strings from the small helpers in
 * the anonymous namespace and pack them with KWZipWriter, one purely in memory, the other through
 * files in a work folder that is removed on leaving. Text has to pass xmlEscaped exactly once
 * before it reaches the paragraph helpers. Failures leave as DocError, or as DomainError for some
 * steps on the work folder.
 */
#include "documents/KWDocumentIO.h"

#include "common/AppPaths.h"
#include "common/AtomicFile.h"
#include "common/DomainError.h"
#include "common/Text.h"
#include "documents/KWZipWriter.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStringEncoder>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>

#include <memory>
#include <stdexcept>

// The layout scales fixed line distances by the paint device's resolution over this one.
Q_GUI_EXPORT int qt_defaultDpiY();

namespace pvx {

// --- errors --------------------------------------------------------------------------------------

KWDocumentIO::DocError::DocError(Kind kind, QString message) : m_kind(kind), m_message(std::move(message)) {}

QString KWDocumentIO::DocError::description() const
{
    // There is no default case, so a compiler can point out a kind added later. The return below
    // the switch serves a value outside the enumerators and gives the bare message.
    switch (m_kind) {
    case Kind::unsupported:
        return QStringLiteral("Unsupported: ") + m_message;
    case Kind::readFailed:
        return QStringLiteral("Read failed: ") + m_message;
    case Kind::writeFailed:
        return QStringLiteral("Write failed: ") + m_message;
    }
    return m_message;
}

namespace {

using DocError = KWDocumentIO::DocError;

// --- PDF -----------------------------------------------------------------------------------------

constexpr qreal pageWidthPoints = 595;
// A4 is 210 x 297 mm, about 595.28 x 841.89 points, rounded here to whole points.
constexpr qreal pageHeightPoints = 842;

// Liberation Sans stands in for the system font; DejaVu Sans covers what it lacks. Both are
// embedded as subsets by the PDF writer.
QFont systemFont(qreal pointSize, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

// The black is set explicitly so that this text does not depend on a palette or on the painter's
// pen.
QTextCharFormat textFormat(const QFont &font)
{
    QTextCharFormat format;
    format.setFont(font);
    format.setForeground(QColor(Qt::black));
    return format;
}

// Lays the document out on A4 pages with the given margins and draws them into one PDF.
QByteArray paginate(QTextDocument &document, const QMarginsF &margins, const QString &title)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        throw DocError::writeFailed(QStringLiteral("CGDataConsumer"));
    {
        // The inner scope destroys the writer while the buffer it writes to is still open. The
        // bytes are examined only after both are finished.
        QPdfWriter writer(&buffer);
        if (!title.isEmpty())
            writer.setTitle(title);
        // ExactMatch keeps the size as given instead of snapping it to a nearby standard size. The
        // page margins are zero so that the painter's origin is the corner of the sheet; the real
        // margins come in through textRect alone and would count twice if they were set here too.
        writer.setPageLayout(QPageLayout(
            QPageSize(QSizeF(pageWidthPoints, pageHeightPoints), QPageSize::Point, QString(), QPageSize::ExactMatch),
            QPageLayout::Portrait, QMarginsF()));
        // With 36 points on every side the rectangle is 595 - 72 = 523 points wide and 842 - 72 =
        // 770 points high, starting at (36, 36).
        const QRectF textRect(margins.left(), margins.top(), pageWidthPoints - margins.left() - margins.right(),
                              pageHeightPoints - margins.top() - margins.bottom());
        KWDocumentIO::paintPages(document, writer, textRect);
    }
    buffer.close();
    if (bytes.isEmpty())
        throw DocError::writeFailed(QStringLiteral("empty pdf"));
    return bytes;
}

// --- DOCX ----------------------------------------------------------------------------------------

const QString xmlDeclaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n");

// Tab, line feed and carriage return are the only control characters below 0x20 that pass. The gap
// from 0xD800 to 0xDFFF shuts out surrogates, so a caller that walks UTF-16 units has to recognise
// valid pairs itself before asking.
bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

// Converting to UTC makes the ISO text end in "Z", so the stamp means the same moment in any time
// zone.
QString timestamp(const Clock &clock)
{
    return clock.now().toUTC().toString(Qt::ISODateWithMs);
}

// Declares the type of each part. The flag must agree with the one given to
// packageRelationshipsXML and with whether docProps/app.xml is really among the entries, since a
// declared part has to exist in the package.
QString contentTypesXML(bool withAppProperties)
{
    QString xml =
        xmlDeclaration
        + QStringLiteral(
            "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">\n"
            "  <Default Extension=\"rels\" "
            "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>\n"
            "  <Default Extension=\"xml\" ContentType=\"application/xml\"/>\n"
            "  <Override PartName=\"/word/document.xml\" "
            "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>\n"
            "  <Override PartName=\"/docProps/core.xml\" "
            "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>\n");
    if (withAppProperties)
        xml +=
            QStringLiteral("  <Override PartName=\"/docProps/app.xml\" "
                           "ContentType=\"application/vnd.openxmlformats-officedocument.extended-properties+xml\"/>\n");
    return xml + QStringLiteral("</Types>");
}

// Entry point of the package: a reader finds the main document and the property parts through
// these targets, which are relative to the package root. Ids must stay unique within the list.
QString packageRelationshipsXML(bool withAppProperties)
{
    QString xml = xmlDeclaration
        + QStringLiteral(
                      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">\n"
                      "  <Relationship Id=\"rId1\" "
                      "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                      "Target=\"word/document.xml\"/>\n"
                      "  <Relationship Id=\"rId2\" "
                      "Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties\" "
                      "Target=\"docProps/core.xml\"/>\n");
    if (withAppProperties)
        xml += QStringLiteral(
            "  <Relationship Id=\"rId3\" "
            "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties\" "
            "Target=\"docProps/app.xml\"/>\n");
    return xml + QStringLiteral("</Relationships>");
}

// The list is empty because the document part refers to no other part: no styles, numbering,
// images or links.
QString documentRelationshipsXML()
{
    return xmlDeclaration
        + QStringLiteral("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"/>");
}

// The text route also names the DCMI types and the last editor.
QString corePropertiesXML(const QString &escapedTitle, const QString &stamp, bool textRoute)
{
    // The title is inserted as it is, so it must be escaped already. One stamp serves as both
    // creation and modification time.
    QString xml = xmlDeclaration
        + QStringLiteral("<cp:coreProperties "
                         "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
                         "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
                         "xmlns:dcterms=\"http://purl.org/dc/terms/\" ");
    if (textRoute)
        xml += QStringLiteral("xmlns:dcmitype=\"http://purl.org/dc/dcmitype/\" ");
    xml += QStringLiteral("xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n");
    xml += QStringLiteral("  <dc:title>") + escapedTitle + QStringLiteral("</dc:title>\n");
    xml += QStringLiteral("  <dc:creator>Parlavox</dc:creator>\n");
    if (textRoute)
        xml += QStringLiteral("  <cp:lastModifiedBy>Parlavox</cp:lastModifiedBy>\n");
    xml += QStringLiteral("  <dcterms:created xsi:type=\"dcterms:W3CDTF\">") + stamp
        + QStringLiteral("</dcterms:created>\n");
    xml += QStringLiteral("  <dcterms:modified xsi:type=\"dcterms:W3CDTF\">") + stamp
        + QStringLiteral("</dcterms:modified>\n");
    return xml + QStringLiteral("</cp:coreProperties>");
}

QString appPropertiesXML()
{
    return xmlDeclaration
        + QStringLiteral(
               "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\" "
               "xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\">\n"
               "  <Application>Parlavox</Application>\n"
               "</Properties>");
}

// The document part around the paragraphs: A4 in twips, one-inch margins.
QString documentXML(const QString &paragraphs)
{
    // The paragraphs must be finished XML. The section properties have to be the last child of the
    // body, which is why they follow the text. A twip is 1/1440 inch, so 210 mm / 25.4 x 1440
    // gives 11906.
    return xmlDeclaration
        + QStringLiteral("<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">\n"
                         "  <w:body>\n")
        + paragraphs
        + QStringLiteral("\n"
                         "    <w:sectPr>\n"
                         "      <w:pgSz w:w=\"11906\" w:h=\"16838\"/>\n"
                         "      <w:pgMar w:top=\"1440\" w:right=\"1440\" w:bottom=\"1440\" w:left=\"1440\" "
                         "w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/>\n"
                         "    </w:sectPr>\n"
                         "  </w:body>\n"
                         "</w:document>");
}

// The conversion to QByteArray is what runs the encoder, so the error can only be asked for
// afterwards; with auto instead of QByteArray nothing would be encoded yet at the check. An
// unpaired surrogate followed by more text is such an error, where QString::toUtf8 would put in a
// replacement silently. No byte order mark is written.
QByteArray encodeUTF8(const QString &text, const QString &failure)
{
    QStringEncoder encoder(QStringEncoder::Utf8);
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        throw DocError::writeFailed(failure);
    return bytes;
}

// Properties must be finished XML and the text already escaped. Without xml:space="preserve" a
// word processor may drop blanks at the ends, such as the one after the bullet or after a label's
// colon.
QString run(const QString &properties, const QString &escapedText)
{
    return QStringLiteral("<w:r><w:rPr>") + properties + QStringLiteral("</w:rPr><w:t xml:space=\"preserve\">")
        + escapedText + QStringLiteral("</w:t></w:r>");
}

QString color(const QString &hex)
{
    return QStringLiteral("<w:color w:val=\"") + hex + QStringLiteral("\"/>");
}

// Word-processing XML counts font sizes in half points: 20 is 10 pt, 22 is 11 pt and 28 is 14 pt.
QString size(int halfPoints)
{
    return QStringLiteral("<w:sz w:val=\"%1\"/>").arg(halfPoints);
}

// Complex scripts such as Arabic or Hebrew take their size from this separate element, so a
// heading that sets only the other one would keep the default size there.
QString complexSize(int halfPoints)
{
    return QStringLiteral("<w:szCs w:val=\"%1\"/>").arg(halfPoints);
}

const QString bold = QStringLiteral("<w:b/>");
// Stands for a blank line between groups of the sections route.
const QString compactEmptyParagraph = QStringLiteral("<w:p><w:r><w:t></w:t></w:r></w:p>");

// Paragraphs of the text route carry line feeds and indentation inside them.
QString textParagraph(const QString &escapedText, bool isBold)
{
    // The run properties come before the text element, as the format demands. The line feeds and
    // indentation lie outside the text element and so do not show up in the document.
    return QStringLiteral("<w:p>\n  <w:r>\n") + (isBold ? QStringLiteral("    <w:rPr><w:b/></w:rPr>\n") : QString())
        + QStringLiteral("    <w:t xml:space=\"preserve\">") + escapedText + QStringLiteral("</w:t>\n  </w:r>\n</w:p>");
}

const QString textEmptyParagraph = QStringLiteral("<w:p>\n  <w:r><w:t xml:space=\"preserve\"></w:t></w:r>\n</w:p>");

DomainError fileError(int code, const QString &message)
{
    return DomainError(QStringLiteral("File"), code, message);
}

}  // namespace

// --- PDF writers ---------------------------------------------------------------------------------

QByteArray KWDocumentIO::renderTextPDF(const QString &title, const QString &body)
{
    QTextDocument document;
    const QTextCharFormat titleFormat = textFormat(systemFont(18, true));
    const QTextCharFormat bodyFormat = textFormat(systemFont(12, false));
    document.setDefaultFont(bodyFormat.font());
    QTextOption option = document.defaultTextOption();
    // A word too long for the line, such as a long link, is broken in the middle instead of
    // running past the right margin. paintPages starts from this option and only adds to it, so
    // the wrapping survives.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);

    // Two points between lines, whatever the resolution the layout measures in.
    QTextBlockFormat paragraph;
    // The layout multiplies this distance by device resolution / default resolution. With a
    // default of 96 the value is 2.667; on a 1200 dpi device it becomes 2.667 x 12.5 = 33.3 dots,
    // which is 2 points at 16.67 dots per point.
    paragraph.setLineHeight(2.0 * qt_defaultDpiY() / 72.0, QTextBlockFormat::LineDistanceHeight);

    QTextCursor cursor(&document);
    // Set before any text goes in, because each line feed in inserted text starts a block that
    // takes over the current block's format.
    cursor.setBlockFormat(paragraph);
    const QString trimmedTitle = text::trimmed(title);
    if (!trimmedTitle.isEmpty()) {
        cursor.setBlockCharFormat(titleFormat);
        // The first line feed ends the title paragraph, the second leaves an empty one, so the
        // body starts in the third block.
        cursor.insertText(trimmedTitle + QStringLiteral("\n\n"), titleFormat);
    } else {
        cursor.setBlockCharFormat(bodyFormat);
    }
    QString lines = body;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    cursor.insertText(lines, bodyFormat);
    // The title is only drawn as text here; the empty string leaves the PDF's own title field
    // unset.
    return paginate(document, QMarginsF(36, 36, 36, 36), QString());
}

QByteArray KWDocumentIO::renderAttributedPDF(const QTextDocument &styledText, const QMarginsF &marginsPoints,
                                             const QString &title)
{
    // paintPages changes the margin, text option, page size and layout of the document it gets, so
    // it works on a copy and the caller's document stays as it was.
    std::unique_ptr<QTextDocument> document(styledText.clone());
    return paginate(*document, marginsPoints, title);
}

// The document's own pagination keeps every line whole: a line that would cross the bottom of
// the rectangle starts the next page, so nothing is lost or repeated at a page boundary.
void KWDocumentIO::paintPages(QTextDocument &document, QPagedPaintDevice &device, const QRectF &textRectPoints)
{
    // The layout works in device dots while callers speak in points. At 1200 dpi a point is 16.67
    // dots, so a width of 523 points becomes about 8717 dots.
    const qreal dotsPerPointX = device.logicalDpiX() / 72.0;
    const qreal dotsPerPointY = device.logicalDpiY() / 72.0;
    // The device is set first so that fonts are measured in its resolution. The document margin
    // goes to zero because the rectangle already excludes the page margins, and design metrics
    // keep glyph widths from being rounded to a pixel grid.
    document.documentLayout()->setPaintDevice(&device);
    document.setDocumentMargin(0);
    QTextOption option = document.defaultTextOption();
    option.setUseDesignMetrics(true);
    document.setDefaultTextOption(option);
    const QRectF textRect(textRectPoints.left() * dotsPerPointX, textRectPoints.top() * dotsPerPointY,
                          textRectPoints.width() * dotsPerPointX, textRectPoints.height() * dotsPerPointY);
    // A layout page is the text rectangle, not the sheet. Page n therefore covers the heights from
    // n x height to (n + 1) x height in document coordinates, which the translation and the page
    // number below both rely on.
    document.setPageSize(textRect.size());

    QPainter painter;
    if (!painter.begin(&device))
        throw DocError::writeFailed(QStringLiteral("CGContext"));
    // Each laid-out line is drawn once, on the page that holds it. The layout's own draw is not
    // used: it also draws the line above the visible region, which puts the last line of a
    // paragraph that continues on the next page into both pages' text layers.
    int page = 0;
    // Moves the document up by the pages already done. In points, with top 36 and height 770, page
    // 1 is shifted by 36 - 770 = -734, so a line at 770 lands at 36.
    const auto setUpPage = [&] {
        painter.translate(textRect.left(), textRect.top() - page * textRect.height());
        // Text without a colour of its own is black on the page, whatever the UI palette.
        painter.setPen(Qt::black);
    };
    const auto nextPage = [&] {
        // Translations add up, so the old page's one is undone before the new one is applied. One
        // saved state is open while a page is being drawn; the restore after the loops closes the
        // last.
        painter.restore();
        device.newPage();
        ++page;
        painter.save();
        setUpPage();
    };
    painter.save();
    setUpPage();
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout *lines = block.layout();
        if (!block.isVisible() || !lines)
            continue;
        // The origin is the block's place in the whole document, while the line positions are
        // relative to the block; their sum gives the height that decides the page.
        const QPointF origin = layout->blockBoundingRect(block).topLeft();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            // A line pushed to the next page starts at that page's top edge; its middle decides
            // the page beyond any rounding.
            const qreal middle = origin.y() + line.y() + line.height() / 2;
            // In points with height 770, a 14-point line at the top of page 2 starts at 1540. Its
            // middle, 1547, divides to 2.009 and gives page 2, while a top rounded to 1539.99
            // would give page 1. The maximum is there because a paged device cannot go back to an
            // earlier page.
            const int linePage = std::max(page, int(middle / textRect.height()));
            while (page < linePage)
                nextPage();
            line.draw(&painter, origin);
        }
    }
    // Pages after the last drawn line still count, so the output has as many pages as the layout.
    // An empty document has one page and adds none here.
    while (page + 1 < document.pageCount())
        nextPage();
    painter.restore();
    // Ending the painter completes the output, which paginate needs before it looks at the bytes.
    painter.end();
}

// --- DOCX writers --------------------------------------------------------------------------------

QString KWDocumentIO::withoutXmlForbiddenCharacters(const QString &text)
{
    QString clean;
    clean.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A valid pair is kept whole and the index skips its second half: U+1F600 arrives as D83D
        // DE00 and both units are copied. A lone D83D fails this test and the next one and is
        // dropped.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            clean.append(c);
            clean.append(text.at(++i));
        } else if (!c.isSurrogate() && isXmlChar(c.unicode())) {
            clean.append(c);
        }
    }
    return clean;
}

QString KWDocumentIO::xmlEscaped(const QString &text)
{
    QString clean = withoutXmlForbiddenCharacters(text);
    // Were the ampersand replaced later, the "&lt;" made from "<" would turn into "&amp;lt;". For
    // the same reason, text escaped twice shows its entities to the reader.
    clean.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    clean.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    clean.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    clean.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    clean.replace(QLatin1Char('\''), QStringLiteral("&apos;"));
    return clean;
}

QString KWDocumentIO::docxBulletParagraph(const QString &escapedItem, const QString &hexColor)
{
    // The bullet is an ordinary character in the section's colour, not a list format, so the
    // package needs no numbering part.
    return QStringLiteral("<w:p>") + run(color(hexColor) + size(20), QStringLiteral(u"\u2022 "))
        + run(color(QStringLiteral("222222")) + size(20), escapedItem) + QStringLiteral("</w:p>");
}

QByteArray KWDocumentIO::buildSectionsDOCX(const QString &title, const QList<FieldPair> &fields,
                                           const QList<DocSection> &sections, const Clock &clock)
{
    QString paragraphs;
    // The title is tested as it is, without trimming, so a title of blanks still gets its
    // paragraph here, unlike in docxParagraphXML.
    if (!title.isEmpty()) {
        paragraphs += QStringLiteral("<w:p>")
            + run(bold + color(QStringLiteral("000000")) + size(28) + complexSize(28), xmlEscaped(title))
            + QStringLiteral("</w:p>") + compactEmptyParagraph;
    }
    if (!fields.isEmpty()) {
        for (const FieldPair &field : fields) {
            if (field.value.isEmpty())
                continue;
            paragraphs += QStringLiteral("<w:p>")
                + run(color(QStringLiteral("808080")) + size(20) + bold, xmlEscaped(field.label) + QStringLiteral(": "))
                + run(color(QStringLiteral("222222")) + size(20), xmlEscaped(field.value)) + QStringLiteral("</w:p>");
        }
        // The blank line depends on the list having pairs, not on any being shown: pairs whose
        // values are all empty still leave this one paragraph.
        paragraphs += compactEmptyParagraph;
    }
    for (const DocSection &section : sections) {
        if (section.items.isEmpty())
            continue;
        paragraphs += QStringLiteral("<w:p>")
            + run(bold + color(section.hexColor) + size(22) + complexSize(22), xmlEscaped(section.header))
            + QStringLiteral("</w:p>");
        for (const QString &item : section.items)
            paragraphs += docxBulletParagraph(xmlEscaped(item), section.hexColor);
        paragraphs += compactEmptyParagraph;
    }

    const QString stamp = timestamp(clock);
    const QString utf8 = QStringLiteral("utf8");
    // Both flags are false because this package carries no docProps/app.xml. The content types and
    // the relationships must change together with this list.
    const QList<KWZipWriter::Entry> entries{
        {QStringLiteral("[Content_Types].xml"), encodeUTF8(contentTypesXML(false), utf8)},
        {QStringLiteral("_rels/.rels"), encodeUTF8(packageRelationshipsXML(false), utf8)},
        {QStringLiteral("word/_rels/document.xml.rels"), encodeUTF8(documentRelationshipsXML(), utf8)},
        {QStringLiteral("docProps/core.xml"), encodeUTF8(corePropertiesXML(xmlEscaped(title), stamp, false), utf8)},
        {QStringLiteral("word/document.xml"), encodeUTF8(documentXML(paragraphs), utf8)},
    };
    // The archive writer reports exceeded ZIP limits as std::length_error; turning it into
    // DocError keeps that type from reaching callers.
    try {
        return KWZipWriter::makeArchive(entries);
    } catch (const std::length_error &error) {
        throw DocError::writeFailed(QString::fromUtf8(error.what()));
    }
}

QString KWDocumentIO::docxParagraphXML(const std::optional<QString> &title, const QString &body)
{
    QStringList paragraphs;
    if (title) {
        const QString trimmedTitle = text::trimmed(*title);
        if (!trimmedTitle.isEmpty()) {
            paragraphs.append(textParagraph(xmlEscaped(trimmedTitle), true));
            paragraphs.append(textEmptyParagraph);
        }
    }
    QString lines = body;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Empty pieces are kept, so "a\n\nb" gives three paragraphs and an empty body gives one empty
    // paragraph.
    for (const QString &line : lines.split(QLatin1Char('\n'))) {
        const QString escaped = xmlEscaped(line);
        // The test is made on the escaped text, so a line that held nothing but forbidden
        // characters also becomes an empty paragraph.
        paragraphs.append(escaped.isEmpty() ? textEmptyParagraph : textParagraph(escaped, false));
    }
    return documentXML(paragraphs.join(QLatin1Char('\n')));
}

void KWDocumentIO::writeUTF8File(const QString &text, const QString &filePath)
{
    // Encoding comes first, so text that cannot be encoded fails before the file is touched.
    const QByteArray bytes = encodeUTF8(text, QStringLiteral("utf8 encode"));
    if (!AtomicFile::writeBytes(filePath, bytes, AtomicFile::Access::ownerOnly))
        throw DocError::writeFailed(QStringLiteral("write ") + QFileInfo(filePath).fileName());
}

void KWDocumentIO::removeTempItems(const QString &workFolder, const QString &packageFile)
{
    // Everything below the folder goes, so the path must be one made for a single call. It must
    // not be empty either, as QDir takes an empty path for the current directory.
    QDir(workFolder).removeRecursively();
    QFile::remove(packageFile);
}

QByteArray KWDocumentIO::buildTextDOCX(const std::optional<QString> &title, const QString &body, const Clock &clock)
{
    // The package is put together in the private work folder, not the shared temporary folder, so
    // no other user can read the document text or plant a file at one of these names.
    const QString tempFolder = AppPaths::workDir();
    if (tempFolder.isEmpty())
        throw fileError(QFileDevice::OpenError, QStringLiteral("The temporary folder couldn\u2019t be created."));
    const QString workFolder = AppPaths::uniqueWorkPath(QStringLiteral("pvxd-docx-"), QString(), tempFolder);
    const QString packageFile = AppPaths::uniqueWorkPath(QStringLiteral("pvxd-"), QStringLiteral(".docx"), tempFolder);
    // Set up before anything is created, so each later throw and the normal return both remove the
    // tree and the package. File objects declared further down are destroyed earlier and have
    // closed their files by then.
    struct Cleanup
    {
        QString folder;
        QString package;
        ~Cleanup() { removeTempItems(folder, package); }
    } cleanup{workFolder, packageFile};

    QDir dir;
    // The empty string stands for the work folder itself. The subfolders must exist before the
    // parts are written, since the part names contain them.
    for (const QString &folder : {QString(), QStringLiteral("/_rels"), QStringLiteral("/word"),
                                  QStringLiteral("/word/_rels"), QStringLiteral("/docProps")}) {
        if (!dir.mkpath(workFolder + folder))
            throw fileError(QFileDevice::WriteError,
                            QStringLiteral("The folder \u201c%1\u201d couldn\u2019t be created.")
                                .arg(QFileInfo(workFolder + folder).fileName()));
    }

    // A title that is given but empty stays empty in the properties; only a missing one is
    // replaced by the application name.
    const QString coreTitle = title ? xmlEscaped(*title) : QStringLiteral("Parlavox");
    const QString stamp = timestamp(clock);
    // The order of this list is the order in the archive. The flags are true because
    // docProps/app.xml is included, and docxParagraphXML gets the raw title because it escapes for
    // itself.
    const QList<std::pair<QString, QString>> parts{
        {QStringLiteral("[Content_Types].xml"), contentTypesXML(true)},
        {QStringLiteral("_rels/.rels"), packageRelationshipsXML(true)},
        {QStringLiteral("word/_rels/document.xml.rels"), documentRelationshipsXML()},
        {QStringLiteral("docProps/core.xml"), corePropertiesXML(coreTitle, stamp, true)},
        {QStringLiteral("docProps/app.xml"), appPropertiesXML()},
        {QStringLiteral("word/document.xml"), docxParagraphXML(title, body)},
    };
    for (const auto &[name, xml] : parts)
        writeUTF8File(xml, workFolder + QLatin1Char('/') + name);

    // Pack the tree as it stands on disk, part by part in the order written, stored.
    QList<KWZipWriter::Entry> entries;
    for (const auto &part : parts) {
        QFile file(workFolder + QLatin1Char('/') + part.first);
        if (!file.open(QIODevice::ReadOnly))
            throw DocError::writeFailed(QStringLiteral("zip: ") + part.first + QStringLiteral(": ")
                                        + file.errorString());
        entries.append({part.first, file.readAll()});
    }
    QByteArray archive;
    try {
        archive = KWZipWriter::makeArchive(entries);
    } catch (const std::length_error &error) {
        throw DocError::writeFailed(QStringLiteral("zip: ") + QString::fromUtf8(error.what()));
    }
    {
        // NewOnly: never write through a file or link that appeared at the package's name.
        QFile package(packageFile);
        // A short write counts as a failure, and the flush brings out errors that buffering would
        // otherwise hide until the file is closed. The scope closes the file before it is opened
        // again for reading.
        if (!package.open(QIODevice::WriteOnly | QIODevice::NewOnly) || package.write(archive) != archive.size()
            || !package.flush())
            throw DocError::writeFailed(QStringLiteral("zip: ") + package.errorString());
    }

    QFile package(packageFile);
    if (!package.open(QIODevice::ReadOnly))
        throw fileError(int(package.error()),
                        QStringLiteral("The file \u201c%1\u201d couldn\u2019t be opened: %2")
                            .arg(QFileInfo(packageFile).fileName(), package.errorString()));
    QByteArray bytes = package.readAll();
    // readAll has no failure result of its own and may return only part of the data, so the error
    // state is checked before the bytes are used.
    if (package.error() != QFileDevice::NoError)
        throw fileError(int(package.error()),
                        QStringLiteral("The file \u201c%1\u201d couldn\u2019t be read: %2")
                            .arg(QFileInfo(packageFile).fileName(), package.errorString()));
    if (bytes.isEmpty())
        throw DocError::writeFailed(QStringLiteral("empty docx"));
    return bytes;
}

}  // namespace pvx
