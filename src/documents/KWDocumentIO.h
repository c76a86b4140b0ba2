#pragma once

#include "common/Clock.h"
#include "common/Error.h"

#include <QByteArray>
#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QString>

#include <optional>

class QPagedPaintDevice;
class QTextDocument;

namespace pvx {

// Writers of the exported documents: text laid out on A4 pages as PDF, and word-processing
// packages (DOCX) of a title with plain paragraphs or of coloured bullet sections.
//
// Every writer is synchronous and touches no shared state, so it may run on any thread; callers
// on the main thread run them through QtConcurrent. PDF pages are 595 x 842 points; the fonts are
// embedded (subsets), so any Latin, Cyrillic or Greek text the fonts cover renders in any viewer.
class KWDocumentIO
{
public:
    class DocError : public Error
    {
    public:
        enum class Kind { unsupported, readFailed, writeFailed };

        DocError(Kind kind, QString message);

        static DocError unsupported(QString message) { return {Kind::unsupported, std::move(message)}; }
        static DocError readFailed(QString message) { return {Kind::readFailed, std::move(message)}; }
        static DocError writeFailed(QString message) { return {Kind::writeFailed, std::move(message)}; }

        Kind kind() const { return m_kind; }
        const QString &message() const { return m_message; }

        // "Unsupported: ", "Read failed: " or "Write failed: " followed by the message.
        QString description() const override;

    private:
        Kind m_kind;
        QString m_message;
    };

    // One coloured section of bullet items. hexColor is six hexadecimal digits RRGGBB without "#";
    // it goes into the XML as it is.
    struct DocSection
    {
        QString header;
        QString hexColor;
        QList<QString> items;
    };

    struct FieldPair
    {
        QString label;
        QString value;
    };

    // --- PDF -------------------------------------------------------------------------------------

    // A bold 18 pt title (left out when blank), an empty line, then the body at 12 pt, in the text
    // rectangle inset 36 points on every side; CR LF in the body becomes one line break. An empty
    // title and body give one blank page. Throws DocError (writeFailed).
    static QByteArray renderTextPDF(const QString &title, const QString &body);

    // Lays out an already styled document (fonts, colours and paragraph formats chosen by the
    // caller, sizes in points) in the text rectangle inside the page margins (in points; 40 on
    // every side unless given). The text of every line is drawn with its character formats;
    // paragraph backgrounds, frame and table borders and list markers are not. A title, when
    // given, becomes the PDF's document title. The document itself is not changed. Throws
    // DocError (writeFailed).
    static QByteArray renderAttributedPDF(const QTextDocument &styledText,
                                          const QMarginsF &marginsPoints = QMarginsF(40, 40, 40, 40),
                                          const QString &title = QString());

    // Lays the document out in pages of the text rectangle (in points, from the painter's origin
    // on the device's page) and draws each line once onto the paged device, a PDF writer or a
    // printer. The document is laid out for the device and keeps that layout. Throws DocError
    // (writeFailed) when the device cannot be painted on.
    static void paintPages(QTextDocument &document, QPagedPaintDevice &device, const QRectF &textRectPoints);

    // --- DOCX ------------------------------------------------------------------------------------

    // A package made entirely in memory: the title, the label/value lines (pairs with an empty
    // value left out) and every section that has items, as coloured bullets. Throws DocError.
    static QByteArray buildSectionsDOCX(const QString &title, const QList<FieldPair> &fields,
                                        const QList<DocSection> &sections, const Clock &clock = Clock::system());

    // A package of a bold title and one paragraph per line of the body, built as a folder tree in
    // the private work folder and packed from there; nothing of the tree survives the call. The
    // document title is "Parlavox" when no title is given. Throws DocError or, when the work folder
    // cannot be made or the package cannot be read back, a DomainError of the domain "File".
    static QByteArray buildTextDOCX(const std::optional<QString> &title, const QString &body,
                                    const Clock &clock = Clock::system());

    // The complete word/document.xml of buildTextDOCX.
    static QString docxParagraphXML(const std::optional<QString> &title, const QString &body);

    // One bullet paragraph of buildSectionsDOCX; the item text must already be escaped.
    static QString docxBulletParagraph(const QString &escapedItem, const QString &hexColor);

    // Writes the text as UTF-8, atomically and readable by the owner only. Throws DocError
    // (writeFailed "write " plus the file name).
    static void writeUTF8File(const QString &text, const QString &filePath);

    // Removes the work folder and then the package file; failures are ignored.
    static void removeTempItems(const QString &workFolder, const QString &packageFile);

    // Text made safe for XML character data and attribute values: characters that XML 1.0 does
    // not allow (most C0 controls, unpaired surrogates, U+FFFE, U+FFFF) are removed, then "&",
    // "<", ">", the double quote and the apostrophe become entities, the ampersand first.
    static QString xmlEscaped(const QString &text);

    // The text without the characters that XML 1.0 does not allow (most C0 controls, unpaired
    // surrogates, U+FFFE, U+FFFF); the first step of xmlEscaped.
    static QString withoutXmlForbiddenCharacters(const QString &text);
};

}  // namespace pvx
