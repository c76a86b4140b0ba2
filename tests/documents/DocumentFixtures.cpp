/*
 * Makes test documents from plain strings. The two PDF builders share one page loop and differ in
 * what their callback paints: text drawn as glyphs, or one picture of the text made by textImage.
 * They write straight to a path, while the DOCX and ODT builders return the package as bytes,
 * which a test can store with writeFile. Text is measured and drawn with Qt fonts, so a
 * QGuiApplication must exist before the PDF and image functions are called.
 */
#include "DocumentFixtures.h"

#include "documents/KWZipWriter.h"

#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <stdexcept>

namespace pvx::fixtures {

namespace {

QFont fixtureFont(int pixelSize)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixelSize);
    return font;
}

template<typename DrawPage>
void writePdf(const QString &path, int pageCount, DrawPage drawPage)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(72);  // painter units are points
    QPainter painter(&writer);
    for (int i = 0; i < pageCount; ++i) {
        // The writer starts with its first page open, so asking for a new one at i = 0 would put a
        // blank page in front.
        if (i > 0)
            writer.newPage();
        drawPage(painter, i);
    }
    painter.end();
}

}  // namespace

void writeTextPdf(const QString &path, const QStringList &pages)
{
    writePdf(path, int(pages.size()), [&pages](QPainter &painter, int i) {
        painter.setFont(fixtureFont(14));
        int y = 100;
        // Blank lines are skipped and take no height, and an empty entry draws nothing. Baselines
        // start at 100 and step by 24, so 28 lines end at 748, inside the 842 points of an A4
        // page.
        for (const QString &line : pages[i].split(u'\n', Qt::SkipEmptyParts)) {
            painter.drawText(72, y, line);
            y += 24;
        }
    });
}

void writeScannedPdf(const QString &path, const QStringList &pages)
{
    writePdf(path, int(pages.size()), [&pages](QPainter &painter, int i) {
        const QImage image = textImage(pages[i], 40);
        // 200 dpi: the picture covers the page's upper part at its natural size.
        const double points = 72.0 / 200.0;
        // A pixel becomes 0.36 points, so 40-pixel letters come out at 14.4 points; an image wider
        // than about 1650 pixels would run past the 595-point page.
        painter.drawImage(QRectF(0, 0, image.width() * points, image.height() * points), image);
    });
}

QImage textImage(const QString &text, int pixelSize)
{
    const QFont font = fixtureFont(pixelSize);
    const QFontMetrics metrics(font);
    // Empty lines are kept here and take up height, and an empty text still counts as one line.
    const QStringList lines = text.split(u'\n');
    int width = 0;
    for (const QString &line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    const int lineHeight = metrics.height() * 3 / 2;
    // The margin is two letter sizes on each side: with 40 pixels, 80 left and right and 80 above
    // and below.
    QImage image(width + 2 * pixelSize * 2, int(lines.size()) * lineHeight + 4 * pixelSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    int y = 2 * pixelSize + metrics.ascent();
    for (const QString &line : lines) {
        painter.drawText(2 * pixelSize, y, line);
        y += lineHeight;
    }
    painter.end();
    return image;
}

QByteArray wordDocumentXml(const QStringList &paragraphXml)
{
    QByteArray body;
    for (const QString &paragraph : paragraphXml)
        body += "<w:p><w:r>" + paragraph.toUtf8() + "</w:r></w:p>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>"
        + body + "</w:body></w:document>";
}

QByteArray docxPackage(const QByteArray &documentXml)
{
    const QByteArray contentTypes =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/word/document.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
        "</Types>";
    const QByteArray relations =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
        "Target=\"word/document.xml\"/></Relationships>";
    return KWZipWriter::makeArchive({{QStringLiteral("[Content_Types].xml"), contentTypes},
                                     {QStringLiteral("_rels/.rels"), relations},
                                     {QStringLiteral("word/document.xml"), documentXml}});
}

QByteArray odtPackage(const QByteArray &officeTextXml)
{
    const QByteArray content =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\">"
        "<office:body><office:text>"
        + officeTextXml + "</office:text></office:body></office:document-content>";
    // OpenDocument wants the mimetype entry at the front of the archive, so it stays first in the
    // list.
    return KWZipWriter::makeArchive({{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text"},
                                     {QStringLiteral("content.xml"), content}});
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Old content is cut off on opening, so a shorter file can replace a longer one of the same
    // name; a failed open or a short write throws.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write fixture " + path.toStdString());
}

}  // namespace pvx::fixtures
