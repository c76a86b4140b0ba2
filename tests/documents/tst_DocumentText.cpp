/*
 * Checks the text and the errors that come out of PDF, DOCX, plain text and other documents. The
 * usual path is to write bytes or drawn pages into one temporary directory, read the file back
 * through extractDocumentText or the reader of a single format, and compare the exact string or
 * the error's domain, code and description. The directory serves the whole run, so a file stays
 * there for later tests and is replaced when its name is used again. The codes expected are -10
 * for a PDF that cannot be opened, -11 for an unsupported type, -12 for TXT and -13 for DOCX.
 */
#include "DocumentFixtures.h"

#include "common/DomainError.h"
#include "documents/DocumentFormat.h"
#include "documents/DocumentText.h"
#include "documents/KWZipWriter.h"
#include "documents/PdfPageTexts.h"
#include "platform/PdfDocument.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <functional>
#include <numeric>
#include <stdexcept>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_DocumentText {

using namespace pvx;

namespace {

// Runs `read` and returns the error it throws; fails the test when it throws nothing.
std::optional<DomainError> errorOf(const std::function<void()> &read)
{
    // Only DomainError is caught, and any other exception passes through to the caller. A read
    // that succeeds gives nullopt, which the tests turn into a failure with QVERIFY before they
    // look at the error.
    try {
        read();
    } catch (const DomainError &error) {
        return error;
    }
    return std::nullopt;
}

}  // namespace

// Qt Test runs the private slots as tests and pairs each one with the slot of the same name ending
// in _data, running it once per row. Helpers therefore stay outside the slots section, or they
// would be taken for tests.
class TestDocumentText : public QObject
{
    Q_OBJECT

private:
    // The directory and its files are removed when the test object is destroyed.
    QTemporaryDir m_dir;

    // Only builds the name and creates nothing, which is how the tests for missing files get their
    // paths.
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Pages from blank to nearly full, in no order of length, so that threads reading them finish
    // out of order.
    static QStringList unevenPages(int count)
    {
        QStringList pages;
        for (int i = 0; i < count; ++i) {
            QStringList lines;
            // The line count jumps about: pages 0 to 3 get 0, 17, 5 and 22 lines. As 17 and 29
            // share no factor, a blank page comes at every 29th index (0, 29, 58, 87), and the
            // longest page has 28 lines, which still fit on the A4 page that writeTextPdf draws.
            for (int line = 0; line < (i * 17) % 29; ++line)
                lines.append(QStringLiteral("Page %1 line %2 of the file").arg(i + 1).arg(line + 1));
            pages.append(lines.join(u'\n'));
        }
        return pages;
    }

    // Returns the full path so that the call can stand directly inside the call of a reader.
    QString write(const QString &name, const QByteArray &bytes) const
    {
        fixtures::writeFile(path(name), bytes);
        return path(name);
    }

private Q_SLOTS:
    // When this check fails, Qt Test skips the remaining tests, so none of them runs without a
    // place for its files.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // --- Formats -------------------------------------------------------------------------------

    void formatByExtension_data()
    {
        // These names belong to no files made by the test, so the answer has to come from the name
        // alone. The extension is expected in lower case and without its dot, even where the
        // format is other.
        QTest::addColumn<QString>("name");
        QTest::addColumn<DocumentFormat>("format");
        QTest::addColumn<QString>("extension");
        QTest::newRow("pdf in capitals") << "REPORT.PDF" << DocumentFormat::pdf << "pdf";
        QTest::newRow("docx") << "level.docx" << DocumentFormat::docx << "docx";
        QTest::newRow("doc") << "old.Doc" << DocumentFormat::doc << "doc";
        QTest::newRow("png") << "scan.png" << DocumentFormat::picture << "png";
        QTest::newRow("jpg") << "photo.JPG" << DocumentFormat::picture << "jpg";
        QTest::newRow("jpeg") << "photo.jpeg" << DocumentFormat::picture << "jpeg";
        QTest::newRow("tiff is left to the rich-text reader") << "scan.tiff" << DocumentFormat::other << "tiff";
        QTest::newRow("txt") << "notes.txt" << DocumentFormat::text << "txt";
        QTest::newRow("rtf") << "letter.rtf" << DocumentFormat::other << "rtf";
        QTest::newRow("last dot counts") << "archive.pdf.txt" << DocumentFormat::text << "txt";
        QTest::newRow("no extension") << "drop_file" << DocumentFormat::other << "";
        QTest::newRow("hidden file without extension") << ".pdf" << DocumentFormat::other << "";
        QTest::newRow("folder with a dot") << "case.pdf/notes" << DocumentFormat::other << "";
    }

    void formatByExtension()
    {
        QFETCH(QString, name);
        QFETCH(DocumentFormat, format);
        QFETCH(QString, extension);
        QCOMPARE(documentFormat(name), format);
        QCOMPARE(documentExtension(name), extension);
    }

    void pdfByContent()
    {
        // The name has no extension, so only the leading bytes can identify the file.
        const QString pdf = path(QStringLiteral("drop_file"));
        fixtures::writeTextPdf(pdf, {QStringLiteral("Text")});
        QVERIFY(startsAsPDF(pdf));
        // Four bytes of the header are not enough, a .pdf name does not make up for other content,
        // and a missing file gives false instead of an error.
        QVERIFY(!startsAsPDF(write(QStringLiteral("almost"), "%PDF")));
        QVERIFY(!startsAsPDF(write(QStringLiteral("text.pdf"), "plain text")));
        QVERIFY(!startsAsPDF(path(QStringLiteral("missing"))));
    }

    // The pages one by one, for readers that join them in a way of their own.
    void pdfPageTexts()
    {
        const QString file = path(QStringLiteral("pages.pdf"));
        fixtures::writeTextPdf(file, {QStringLiteral("Budapest"), QString(), QStringLiteral("2024")});
        const std::shared_ptr<PdfDocument> document = openPDFDocument(file);
        QVERIFY(document);
        const QStringList pages = extractPDFPageTexts(file, *document);
        // The blank page keeps its place as an entry, so an index in the list is a page number;
        // extractPDFText drops such pages.
        QCOMPARE(pages.size(), 3);
        QVERIFY(pages.at(0).trimmed() == QStringLiteral("Budapest"));
        QVERIFY(pages.at(1).trimmed().isEmpty());
        QVERIFY(pages.at(2).trimmed() == QStringLiteral("2024"));

        // A file that is no PDF is reported by an exception, not by a null pointer.
        const auto error = errorOf([&] { openPDFDocument(write(QStringLiteral("fake.pdf"), "not a pdf")); });
        QVERIFY(error);
        QCOMPARE(error->code(), -10);
    }

    // --- TXT -----------------------------------------------------------------------------------

    void txtEncodings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        // The rows follow the order of the attempts: UTF-8, then Windows-1250, then ISO 8859-2.
        // The spaces in front and the two line feeds at the end must survive. In the next row the
        // literal is split after \x8A because the following "a" would otherwise be read as another
        // hex digit.
        QTest::newRow("UTF-8, untrimmed")
            << QByteArray("  \xC3\x81rv\xC3\xADzt\xC5\xB1r\xC5\x91 t\xC3\xBCk\xC3\xB6r\n\n")
            << QStringLiteral(u"  Árvíztűrő tükör\n\n");
        // 0x8A is Š in Windows-1250 but a C1 control in ISO 8859-2: the second attempt wins.
        QTest::newRow("Windows-1250") << QByteArray("\x8A"
                                                    "ajt\xF3: \xE1rv\xEDzt\xFBr\xF5 t\xFCk\xF6r")
                                      << QStringLiteral(u"Šajtó: árvíztűrő tükör");
        // 0x81 is undefined in Windows-1250, so only ISO 8859-2 reads this one.
        QTest::newRow("ISO 8859-2") << QByteArray("t\xFCk\xF6rf\xFAr\xF3g\xE9p\x81")
                                    << QStringLiteral(u"tükörfúrógép\u0081");
        // An empty file is a valid text and no error; QCOMPARE takes a null and an empty QString
        // as equal.
        QTest::newRow("empty") << QByteArray() << QString();
    }

    void txtEncodings()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        QCOMPARE(extractDocumentText(write(QStringLiteral("note.txt"), bytes)), expected);
    }

    void txtThatCannotBeReadIsMinus12()
    {
        const auto error = errorOf([&] { extractDocumentText(path(QStringLiteral("missing.txt"))); });
        QVERIFY(error);
        QCOMPARE(error->domain(), QStringLiteral("Parlavox"));
        QCOMPARE(error->code(), -12);
        QCOMPARE(error->description(), QStringLiteral("Cannot read TXT."));
    }

    // --- PDF -----------------------------------------------------------------------------------

    void pdfTextLayerSkipsBlankPages()
    {
        // The extension is compared in lower case.
        const QString file = path(QStringLiteral("REPORT.PDF"));
        // The blank page in the middle must leave no trace: one blank line separates the first and
        // third pages, not two.
        fixtures::writeTextPdf(file,
                               {QStringLiteral("First page\nsecond line"), QString(), QStringLiteral("Third page")});
        QCOMPARE(extractDocumentText(file), QStringLiteral("First page\nsecond line\n\nThird page"));
        QCOMPARE(extractPDFText(file), QStringLiteral("First page\nsecond line\n\nThird page"));
    }

    // Long documents are read by several threads, each page going to whichever is free; pages of
    // very different lengths still come out in order, and blank ones still vanish.
    void longPdfKeepsPageOrder()
    {
        // Four of the 90 pages are blank (0, 29, 58 and 87), so 86 are expected in the joined
        // text.
        const QStringList pages = unevenPages(90);
        QStringList expected;
        for (const QString &page : pages)
            if (!page.isEmpty())
                expected.append(page);
        const QString file = path(QStringLiteral("long.pdf"));
        fixtures::writeTextPdf(file, pages);
        QCOMPARE(extractPDFText(file), expected.join(QStringLiteral("\n\n")));

        // Here the blank pages count, so the sizes match and both lists can be compared index by
        // index. The temporary pointer from openPDFDocument lives until the call has finished,
        // which keeps the document valid while it is read.
        const QStringList read = extractPDFPageTexts(file, *openPDFDocument(file));
        QCOMPARE(read.size(), pages.size());
        for (qsizetype i = 0; i < pages.size(); ++i)
            QCOMPARE(read.at(i).trimmed(), pages.at(i));
    }

    // Pages reach the receiver one at a time and in order; when it throws, reading stops, the
    // readers on other threads are waited for and the error reaches the caller.
    void pageReaderHandsPagesInOrderAndStopsOnError()
    {
        const QStringList pages = unevenPages(80);
        const QString file = path(QStringLiteral("order.pdf"));
        fixtures::writeTextPdf(file, pages);
        const std::shared_ptr<PdfDocument> document = openPDFDocument(file);

        QList<int> order;
        // Counts the receiver calls running at this moment. It is atomic because the calls might
        // come from different threads, and overlapping calls are what the test looks for.
        std::atomic<int> inside = 0;
        bool overlapped = false;
        readPDFPageTexts(file, *document, [&](int page, std::optional<QString> text) {
            // fetch_add returns the count from before, so anything but 0 means that another call
            // had not yet finished.
            overlapped = overlapped || inside.fetch_add(1) != 0;
            order.append(page);
            // A missing or wrong text is noted as -1 in the order, which makes the comparison
            // below fail. A QVERIFY in here would only return from the lambda and let the test go
            // on.
            if (!text || text->trimmed() != pages.at(page))
                order.append(-1);
            inside.fetch_sub(1);
        });
        QVERIFY(!overlapped);
        QList<int> expected(pages.size());
        std::iota(expected.begin(), expected.end(), 0);
        QCOMPARE(order, expected);

        order.clear();
        // The exception must arrive with its own type, not wrapped in a DomainError. The same
        // document is read a second time, so an earlier full read must not use it up.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 readPDFPageTexts(file, *document, [&](int page, std::optional<QString>) {
                                     // The page is noted before the throw, so page 30 is still in
                                     // the list.
                                     order.append(page);
                                     if (page == 30)
                                         throw std::runtime_error("stop");
                                 }));
        // Cutting the list to 31 entries leaves 0 to 30; a page handed over after the error would
        // make the order longer than this.
        expected.resize(31);
        QCOMPARE(order, expected);
    }

    void scannedPdfIsRecognisedPageByPage()
    {
        const QString file = path(QStringLiteral("scan.pdf"));
        // The pages hold pictures only, so the expected words can come from nothing but
        // recognition. Lines within a page are joined by one line feed and pages by a blank line,
        // as for a text layer.
        fixtures::writeScannedPdf(
            file,
            {QStringLiteral("Parlavox reads scanned pages\nSecond line of text"), QStringLiteral("Another page here")});
        QCOMPARE(extractPDFText(file),
                 QStringLiteral("Parlavox reads scanned pages\nSecond line of text\n\nAnother page here"));
    }

    void pdfWithoutAnyTextIsEmpty()
    {
        const QString file = path(QStringLiteral("blank.pdf"));
        // With neither text nor a picture on the pages the result is empty, and no error is
        // thrown.
        fixtures::writeTextPdf(file, {QString(), QString()});
        QCOMPARE(extractPDFText(file), QString());
    }

    void badPdfs_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("missing") << QStringLiteral("nothing-here.pdf");
        QTest::newRow("not a PDF") << QStringLiteral("garbage.pdf");
        QTest::newRow("empty") << QStringLiteral("empty.pdf");
        // This one is a stored file named by its full path, unlike the other rows, which name
        // files in the temporary directory.
        QTest::newRow("password") << QStringLiteral(PVX_TEST_DATA "/documents/locked.pdf");
    }

    void badPdfs()
    {
        QFETCH(QString, file);
        // Both files are written anew for each row, so a row can be run by itself. The garbage
        // begins with a proper PDF header, so a look at the first bytes would accept it and the
        // failure has to come from opening it.
        write(QStringLiteral("garbage.pdf"), QByteArray("%PDF-1.7\n\x01\x02 this is not a document", 34));
        write(QStringLiteral("empty.pdf"), QByteArray());
        // PVX_TEST_DATA has to be an absolute path, or the locked file would be looked for in the
        // temporary directory and the row would only test a missing file.
        const QString full = QDir::isAbsolutePath(file) ? file : path(file);
        const auto error = errorOf([&] { extractDocumentText(full); });
        QVERIFY(error);
        QCOMPARE(error->code(), -10);
        QCOMPARE(error->description(), QStringLiteral("Cannot open PDF."));
    }

    // A PDF cut off anywhere is an error or whatever text survived, never a crash or a hang.
    void truncatedPdfs()
    {
        const QString whole = path(QStringLiteral("whole.pdf"));
        fixtures::writeTextPdf(whole, {QStringLiteral("Some text that gets cut"), QStringLiteral("Page two")});
        QFile file(whole);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The cuts leave 10 bytes, a third, half, and all but the last 40 bytes, where a PDF keeps
        // its end marker and the position of its cross-reference table. The 10 is converted
        // because the braced list needs a single element type.
        for (qsizetype cut : {qsizetype(10), bytes.size() / 3, bytes.size() / 2, bytes.size() - 40}) {
            const QString part = write(QStringLiteral("cut.pdf"), bytes.left(cut));
            try {
                const QString text = extractPDFText(part);
                // "text" stands on the first page and "two" on the second, so either page may be
                // the one that survived.
                QVERIFY(text.isEmpty() || text.contains(QStringLiteral("text"))
                        || text.contains(QStringLiteral("two")));
            } catch (const DomainError &error) {
                QCOMPARE(error.code(), -10);
            }
        }
    }

    // --- DOCX ----------------------------------------------------------------------------------

    void docxReadsParagraphsTabsBreaksAndEntities()
    {
        // The first paragraph covers an entity, a non-ASCII letter and a tab between two texts,
        // the second a line break inside a run. A break and a paragraph end both come out as one
        // line feed, and none follows the last paragraph.
        const QString file = write(QStringLiteral("letter.docx"),
                                   fixtures::docxPackage(fixtures::wordDocumentXml(
                                       {QStringLiteral("<w:t>Kiss &amp; T\u00f3th</w:t><w:tab/><w:t>Kft.</w:t>"),
                                        QStringLiteral("<w:t>line one</w:t><w:br/><w:t>line two</w:t>")})));
        QCOMPARE(extractDocumentText(file), QStringLiteral(u"Kiss & Tóth\tKft.\nline one\nline two"));
    }

    // Text the rich-text reader does not take (here: outside any run) leaves it blank; the raw
    // route strips the markup and leaves entities as written.
    void docxFallsBackToTheDocumentPart()
    {
        const QByteArray xml = "<?xml version=\"1.0\"?><w:document "
                               "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>"
                               "<w:p>  A &amp; B </w:p><w:p>Second</w:p></w:body></w:document>";
        // The expected text loses the two spaces at its start but keeps the one before the line
        // feed, so whitespace is trimmed around the whole result and not around each paragraph.
        const QString file = write(QStringLiteral("odd.docx"), fixtures::docxPackage(xml));
        QCOMPARE(extractDOCXText(file), QStringLiteral("A &amp; B \nSecond"));
    }

    // Without its end records libzip cannot open the package; the local headers still carry it.
    void docxWithDamagedDirectoryUsesLocalHeaders()
    {
        // A ZIP end record without a comment takes 22 bytes, so chopping 30 removes it and damages
        // the directory before it, while the entries themselves stay whole.
        QByteArray package = fixtures::docxPackage(
            fixtures::wordDocumentXml({QStringLiteral("<w:t>Still here</w:t>"), QStringLiteral("<w:t>Two</w:t>")}));
        package.chop(30);
        const QString file = write(QStringLiteral("damaged.docx"), package);
        QCOMPARE(extractDOCXText(file), QStringLiteral("Still here\nTwo"));
    }

    void docxFailures_data()
    {
        QTest::addColumn<QByteArray>("package");
        QTest::newRow("no document part")
            << KWZipWriter::makeArchive({{QStringLiteral("word/styles.xml"), QByteArray("<w:styles/>")}});
        // 0xE9 opens a three-byte sequence in UTF-8 and "<" cannot continue it. Unlike a TXT file,
        // the document part gets no second attempt in another encoding.
        QTest::newRow("invalid UTF-8") << fixtures::docxPackage(QByteArray("<w:p>caf\xE9</w:p>"));
        // The length is given because the data starts with a zero byte, at which a plain C string
        // would end.
        QTest::newRow("not a zip") << QByteArray("\x00\x01 binary, no package", 22);
        // The part name is matched exactly, so a different case counts as a missing part.
        QTest::newRow("name differs in case")
            << KWZipWriter::makeArchive({{QStringLiteral("Word/Document.xml"), QByteArray("<w:p>x</w:p>")}});
    }

    void docxFailures()
    {
        QFETCH(QByteArray, package);
        const QString file = write(QStringLiteral("bad.docx"), package);
        const auto error = errorOf([&] { extractDocumentText(file); });
        QVERIFY(error);
        QCOMPARE(error->domain(), QStringLiteral("Parlavox"));
        QCOMPARE(error->code(), -13);
        QCOMPARE(error->description(), QStringLiteral("Cannot read DOCX content."));
    }

    void docxThatCannotBeLoadedPassesTheFileError()
    {
        // A file that cannot be loaded keeps its own error domain, which sets it apart from the
        // -13 for a package that was loaded but has no usable content.
        const auto error = errorOf([&] { extractDOCXText(path(QStringLiteral("absent.docx"))); });
        QVERIFY(error);
        QCOMPARE(error->domain(), QStringLiteral("File"));
        QVERIFY(error->description().contains(QStringLiteral("absent.docx")));
    }

    // --- other types through the rich-text reader ---------------------------------------------

    void otherTypes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        // The escape \'f5 is ő in code page 1250, so the expected word is right only if the reader
        // follows the \ansicpg1250 setting. The last \par adds no line feed at the end.
        QTest::newRow("rtf") << QStringLiteral("memo.rtf")
                             << QByteArray("{\\rtf1\\ansi\\ansicpg1250 {\\fonttbl\\f0 Arial;}\\f0 "
                                           "Els\\'f5 bekezd\\'e9s\\par M\\'e1sodik\\par}")
                             << QStringLiteral(u"Első bekezdés\nMásodik");
        QTest::newRow("html") << QStringLiteral("page.HTM")
                              << QByteArray("<html><body><p>Hello &amp; welcome</p><p>Second</p></body></html>")
                              << QStringLiteral("Hello & welcome\nSecond");
        // Recognised by content, whatever the name says.
        QTest::newRow("rtf without extension")
            << QStringLiteral("memo") << QByteArray("{\\rtf1\\ansi Plain\\par}") << QStringLiteral("Plain");
        // Headings and paragraphs each become a line, and text:tab becomes a tab character.
        QTest::newRow("odt") << QStringLiteral("notes.odt")
                             << fixtures::odtPackage("<text:h>Title</text:h><text:p>Body<text:tab/>text</text:p>")
                             << QStringLiteral("Title\nBody\ttext");
    }

    void otherTypes()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        QCOMPARE(extractDocumentText(write(name, bytes)), expected);
    }

    // DOC goes to the rich-text reader (antiword), whatever case its extension is in.
    void docThroughTheRichTextReader()
    {
        QFile source(QStringLiteral(PVX_TEST_DATA "/documents/letter.doc"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        // The copy gets a name in capitals; the expected text is the content of the stored
        // letter.doc and has to change along with it.
        const QString file = write(QStringLiteral("LETTER.DOC"), source.readAll());
        QCOMPARE(extractDocumentText(file), QStringLiteral(u"Első bekezdés\tegy\nMásodik bekezdés & vége"));
    }

    void unsupportedTypes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        // The explicit length keeps the zero bytes, the first of which would otherwise end the
        // data.
        const QByteArray binary("\x00\x01\x02\x03\xFF\xFE\x00\x00", 8);
        // The dot in the message belongs to the extension, so it stands alone when there is none.
        QTest::newRow("no extension") << QStringLiteral("blob") << binary
                                      << QStringLiteral("Unsupported document type: .");
        QTest::newRow("upper case") << QStringLiteral("IMAGE.BIN") << binary
                                    << QStringLiteral("Unsupported document type: .bin");
        // An RTF that yields no text is reported as unsupported, whereas an empty TXT or a PDF of
        // blank pages gives an empty string.
        QTest::newRow("empty rtf") << QStringLiteral("empty.rtf") << QByteArray()
                                   << QStringLiteral("Unsupported document type: .rtf");
        QTest::newRow("missing") << QStringLiteral("gone.doc") << QByteArray()
                                 << QStringLiteral("Unsupported document type: .doc");
        // The data opens with the OLE signature but has no structure behind it, so the first bytes
        // look right and the reading itself has to fail.
        QTest::newRow("damaged doc") << QStringLiteral("old.doc")
                                     << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 not really OLE")
                                     << QStringLiteral("Unsupported document type: .doc");
    }

    void unsupportedTypes()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        const QString file = path(name);
        // This file must stay absent; writing even empty bytes would turn the row into a test of
        // an empty file.
        if (name != u"gone.doc")
            write(name, bytes);
        const auto error = errorOf([&] { extractDocumentText(file); });
        QVERIFY(error);
        QCOMPARE(error->domain(), QStringLiteral("Parlavox"));
        QCOMPARE(error->code(), -11);
        QCOMPARE(error->description(), expected);
    }
};

// Drawing the fixtures needs Qt's fonts and images, so this program runs with a GUI application
// object.
PVX_GUI_TEST_MAIN(TestDocumentText)

} // namespace tst_DocumentText

#include "tst_DocumentText.moc"
