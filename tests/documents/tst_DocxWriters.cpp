/*
 * Checks the two DOCX builders of KWDocumentIO by opening the packages they return and comparing
 * names, parts and parsed paragraphs with expected values. The sections builder is tested on
 * titles, label and value fields and coloured lists; the text builder on an optional title and a
 * body split into lines, with a look at what it leaves in the work folder. Most tests follow one
 * path: build an archive, list its entries, parse word/document.xml, then compare paragraph texts
 * or run formatting. The tests with a _data method run once per row of it. Where time stamps are
 * compared, a shared fixed clock makes them predictable.
 */
#include "common/AppPaths.h"
#include "documents/DocumentText.h"
#include "documents/KWDocumentIO.h"
#include "support/DocxInspection.h"
#include "support/FixedClock.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrent>
#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_DocxWriters {

using namespace pvx;

using Paragraphs = QList<docx::Paragraph>;

namespace {

// These three samples hold letters outside Latin-1, such as ő, ł and Cyrillic, so text that went
// through an 8-bit encoding on its way would not compare equal.
const QString hungarian = QStringLiteral(u"Árvíztűrő tükörfúrógép – ő, ű");
const QString polish = QStringLiteral(u"Zażółć gęślą jaźń – ł");
const QString russian = QStringLiteral(u"Съешь же ещё этих мягких французских булок, жёлтый");

// Gives the builders a constant time, so that the stamps in docProps/core.xml can be compared as
// text.
test::FixedClock &fixedClock()
{
    // The 42 milliseconds are there to show the padding: the expected stamp ends in 07.042Z, with
    // three digits. The static object outlives each call, so handing out a reference to it is
    // valid.
    static test::FixedClock clock(QDateTime(QDate(2026, 3, 1), QTime(9, 5, 7, 42), QTimeZone::utc()));
    return clock;
}

// Keeps the order of the entries in the archive, which sectionsPackageIsExact compares and
// textParagraphs sorts away.
QStringList names(const QList<docx::Entry> &entries)
{
    QStringList result;
    for (const docx::Entry &entry : entries)
        result.append(entry.name);
    return result;
}

// Gives one string per paragraph, and an empty one for a paragraph without text, so spacers show
// up in the expected lists as QString().
QStringList texts(const Paragraphs &paragraphs)
{
    QStringList result;
    for (const docx::Paragraph &paragraph : paragraphs)
        result.append(paragraph.text());
    return result;
}

// Lists what builds have in the work folder at this moment, by the prefix pvxd-. Files, folders,
// hidden and system entries all count, so a leftover of an unusual kind is seen too.
QStringList leftoverBuildItems()
{
    return QDir(AppPaths::workDir())
        .entryList({QStringLiteral("pvxd-*")}, QDir::AllEntries | QDir::Hidden | QDir::System);
}

}  // namespace

// The tests share only the temporary folder and the clock, and none needs the result of another,
// so they can run alone or in a different order.
class TestDocxWriters : public QObject
{
    Q_OBJECT

private:
    // Removed with its contents when the test object goes. Tests that write here must use
    // different file names: levél.docx, blocker and part.xml are taken.
    QTemporaryDir m_dir;

private Q_SLOTS:
    // Qt Test runs this first and skips the tests if it fails, so they can use m_dir without
    // checking it again.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // --- in-memory sections package --------------------------------------------------------------

    void sectionsPackageIsExact()
    {
        // One field and one section with one item are the smallest input that yields each kind of
        // paragraph: title, spacer, field, spacer, section header, bullet, spacer.
        const QByteArray archive = KWDocumentIO::buildSectionsDOCX(
            QStringLiteral("Tényállás"), {{QStringLiteral("Ügyszám"), QStringLiteral("P.1/2026")}},
            {{QStringLiteral("Bizonyítékok"), QStringLiteral("1E88E5"), {QStringLiteral("Szerződés")}}}, fixedClock());
        QString error;
        const QList<docx::Entry> entries = docx::entries(archive, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // The order counts here as well as the set of names, with [Content_Types].xml in front.
        // There is no docProps/app.xml, unlike in the text package.
        QCOMPARE(names(entries),
                 QStringList({QStringLiteral("[Content_Types].xml"), QStringLiteral("_rels/.rels"),
                              QStringLiteral("word/_rels/document.xml.rels"), QStringLiteral("docProps/core.xml"),
                              QStringLiteral("word/document.xml")}));
        const QString decl = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n");
        // The part is compared character by character, so a change in white space, attribute order
        // or run property order fails here even if a word processor would show the same page. In
        // w:sz the unit is half a point, so 28 is 14 pt; the page size is in twentieths of a
        // point, and 11906 by 16838 is A4.
        const QString expectedDocument = decl
            + QStringLiteral(u"<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">\n"
                             "  <w:body>\n"
                             "<w:p><w:r><w:rPr><w:b/><w:color w:val=\"000000\"/><w:sz w:val=\"28\"/><w:szCs "
                             "w:val=\"28\"/></w:rPr><w:t xml:space=\"preserve\">Tényállás</w:t></w:r></w:p>"
                             "<w:p><w:r><w:t></w:t></w:r></w:p>"
                             "<w:p><w:r><w:rPr><w:color w:val=\"808080\"/><w:sz w:val=\"20\"/><w:b/></w:rPr>"
                             "<w:t xml:space=\"preserve\">Ügyszám: </w:t></w:r>"
                             "<w:r><w:rPr><w:color w:val=\"222222\"/><w:sz w:val=\"20\"/></w:rPr>"
                             "<w:t xml:space=\"preserve\">P.1/2026</w:t></w:r></w:p>"
                             "<w:p><w:r><w:t></w:t></w:r></w:p>"
                             "<w:p><w:r><w:rPr><w:b/><w:color w:val=\"1E88E5\"/><w:sz w:val=\"22\"/><w:szCs "
                             "w:val=\"22\"/></w:rPr><w:t xml:space=\"preserve\">Bizonyítékok</w:t></w:r></w:p>"
                             "<w:p><w:r><w:rPr><w:color w:val=\"1E88E5\"/><w:sz w:val=\"20\"/></w:rPr>"
                             "<w:t xml:space=\"preserve\">• </w:t></w:r>"
                             "<w:r><w:rPr><w:color w:val=\"222222\"/><w:sz w:val=\"20\"/></w:rPr>"
                             "<w:t xml:space=\"preserve\">Szerződés</w:t></w:r></w:p>"
                             "<w:p><w:r><w:t></w:t></w:r></w:p>\n"
                             "    <w:sectPr>\n"
                             "      <w:pgSz w:w=\"11906\" w:h=\"16838\"/>\n"
                             "      <w:pgMar w:top=\"1440\" w:right=\"1440\" w:bottom=\"1440\" w:left=\"1440\" "
                             "w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/>\n"
                             "    </w:sectPr>\n"
                             "  </w:body>\n"
                             "</w:document>");
        QCOMPARE(QString::fromUtf8(docx::entry(entries, QStringLiteral("word/document.xml"))), expectedDocument);

        // Created and modified carry the same stamp, both taken from the fixed clock.
        const QString expectedCore =
            decl
            + QStringLiteral(
                u"<cp:coreProperties "
                "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
                "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\" "
                "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
                "  <dc:title>Tényállás</dc:title>\n"
                "  <dc:creator>Parlavox</dc:creator>\n"
                "  <dcterms:created xsi:type=\"dcterms:W3CDTF\">2026-03-01T09:05:07.042Z</dcterms:created>\n"
                "  <dcterms:modified xsi:type=\"dcterms:W3CDTF\">2026-03-01T09:05:07.042Z</dcterms:modified>\n"
                "</cp:coreProperties>");
        QCOMPARE(QString::fromUtf8(docx::entry(entries, QStringLiteral("docProps/core.xml"))), expectedCore);

        // The content types and the relationships must agree with the parts present: app.xml is
        // not declared, and the relationship id rId3, which the text package does have, is absent.
        const QByteArray types = docx::entry(entries, QStringLiteral("[Content_Types].xml"));
        QVERIFY(types.contains("PartName=\"/docProps/core.xml\""));
        QVERIFY(!types.contains("app.xml"));
        QVERIFY(!docx::entry(entries, QStringLiteral("_rels/.rels")).contains("rId3"));
        QVERIFY(docx::unzipTestFailure(archive).isEmpty());
    }

    // Each row gives the input and the text of every paragraph expected from it, spacers included.
    // An empty title writes neither a title paragraph nor the spacer below it.
    void sectionsContent_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QList<KWDocumentIO::FieldPair>>("fields");
        QTest::addColumn<QList<KWDocumentIO::DocSection>>("sections");
        QTest::addColumn<QStringList>("paragraphs");

        // The only section has no items, so not even its header is written, and with no title and
        // no fields there is nothing that would bring a spacer.
        QTest::newRow("nothing to write: only the section properties")
            << QString() << QList<KWDocumentIO::FieldPair>()
            << QList<KWDocumentIO::DocSection>{{QStringLiteral("Üres"), QStringLiteral("FF0000"), {}}} << QStringList();
        // Bíróság has no value and gives no line. Fél gives "Fél: Kovács", and one spacer closes
        // the group of fields.
        QTest::newRow("empty value: no line, spacer stays")
            << QString()
            << QList<KWDocumentIO::FieldPair>{{QStringLiteral("Bíróság"), QString()},
                                              {QStringLiteral("Fél"), QStringLiteral("Kovács")}}
            << QList<KWDocumentIO::DocSection>() << QStringList{QStringLiteral("Fél: Kovács"), QString()};
        // The spacer depends on whether the list of fields has members, not on whether one of them
        // was printed.
        QTest::newRow("only empty values still give the spacer")
            << QString() << QList<KWDocumentIO::FieldPair>{{QStringLiteral("Bíróság"), QString()}}
            << QList<KWDocumentIO::DocSection>() << QStringList{QString()};
        // Six paragraphs come out: title, spacer, the header of the second section, its two
        // bullets and the closing spacer. The empty list of fields adds no spacer of its own.
        QTest::newRow("sections without items are left out")
            << QStringLiteral("Cím") << QList<KWDocumentIO::FieldPair>()
            << QList<KWDocumentIO::DocSection>{{QStringLiteral("Üres"), QStringLiteral("FF0000"), {}},
                                               {russian, QStringLiteral("00AA00"), {polish, hungarian}}}
            << QStringList{QStringLiteral("Cím"),
                           QString(),
                           russian,
                           QStringLiteral(u"• ") + polish,
                           QStringLiteral(u"• ") + hungarian,
                           QString()};
        // Input is plain text even when it looks escaped. "A &lt; B" has to be stored as "A
        // &amp;lt; B" so that the parser gives back the five characters of "&lt;" and "A" and "B"
        // around them, not a less-than sign. The sequence ]]> may not stand unescaped in XML text,
        // which is why it is tried too.
        QTest::newRow("entities are escaped again, markup stays text")
            << QStringLiteral("A &lt; B")
            << QList<KWDocumentIO::FieldPair>{{QStringLiteral("<b>"), QStringLiteral("\"x\" & 'y'")}}
            << QList<KWDocumentIO::DocSection>{{QStringLiteral("</w:t>"),
                                                QStringLiteral("123456"),
                                                {QStringLiteral("]]>&amp;")}}}
            << QStringList{QStringLiteral("A &lt; B"),
                           QString(),
                           QStringLiteral("<b>: \"x\" & 'y'"),
                           QString(),
                           QStringLiteral("</w:t>"),
                           QStringLiteral(u"• ]]>&amp;"),
                           QString()};
        // XML 1.0 allows only tab, line feed and carriage return below U+0020, and excludes
        // U+FFFE, U+FFFF and lone surrogates. A single one left in would make the whole part
        // unreadable. The literal "a\x01" is cut before the b because a hex escape takes every hex
        // digit that follows, so "\x01b" would be one character.
        QTest::newRow("characters XML cannot hold are dropped")
            << QStringLiteral("a\x01"
                              "b")
            << QList<KWDocumentIO::FieldPair>{{QStringLiteral("c\x0B"), QStringLiteral(u"d\uFFFEe\uFFFF")}}
            << QList<KWDocumentIO::DocSection>{{QString(QChar(0xD800)) + QStringLiteral("h"),
                                                QStringLiteral("000000"),
                                                {QStringLiteral("tab\tkept\x1F")}}}
            << QStringList{
                   QStringLiteral("ab"),           QString(), QStringLiteral("c: de"), QString(), QStringLiteral("h"),
                   QStringLiteral(u"• tab\tkept"), QString()};
    }

    // Goes through the parser instead of comparing raw XML, so the rows state only what a reader
    // of the document would see.
    void sectionsContent()
    {
        QFETCH(QString, title);
        QFETCH(QList<KWDocumentIO::FieldPair>, fields);
        QFETCH(QList<KWDocumentIO::DocSection>, sections);
        QFETCH(QStringList, paragraphs);

        const QByteArray archive = KWDocumentIO::buildSectionsDOCX(title, fields, sections, fixedClock());
        QString error;
        const QList<docx::Entry> entries = docx::entries(archive, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(docx::unzipTestFailure(archive).isEmpty());
        const docx::Document document = docx::parseDocument(docx::entry(entries, QStringLiteral("word/document.xml")));
        // Checked before the paragraphs, so that malformed XML is reported with the parser's
        // message and not as a puzzling difference between lists.
        QVERIFY2(document.parseError.isEmpty(), qPrintable(document.parseError));
        QCOMPARE(texts(document.paragraphs), paragraphs);
        QCOMPARE(document.pageWidth, QStringLiteral("11906"));
        QCOMPARE(document.pageHeight, QStringLiteral("16838"));
        // For the title with a control character this expects "ab", the filtered text, and for an
        // empty title an empty element text.
        const QByteArray core = docx::entry(entries, QStringLiteral("docProps/core.xml"));
        // The core title is the title as the title paragraph shows it.
        QCOMPARE(docx::elementText(core, QStringLiteral("dc:title")), title.isEmpty() ? QString() : paragraphs.first());
    }

    // Looks at the formatting of the runs, which sectionsContent ignores. Two sections with
    // different colours show that a colour does not carry over from one to the next.
    void sectionColoursAndSizes()
    {
        const QByteArray archive = KWDocumentIO::buildSectionsDOCX(
            QStringLiteral("T"), {{QStringLiteral("L"), QStringLiteral("V")}},
            {{QStringLiteral("Piros"), QStringLiteral("C62828"), {QStringLiteral("egy")}},
             {QStringLiteral("Zöld"), QStringLiteral("2E7D32"), {QStringLiteral("kettő"), QStringLiteral("három")}}});
        const docx::Document document =
            docx::parseDocument(docx::entry(docx::entries(archive), QStringLiteral("word/document.xml")));
        // Title, spacer, field and spacer are 0 to 3; the first section has its header at 4, a
        // bullet at 5 and a spacer at 6; the second has its header at 7, bullets at 8 and 9 and a
        // spacer at 10. The indexes used below rest on this count.
        QCOMPARE(document.paragraphs.size(), 11);
        const docx::Run title = document.paragraphs.at(0).runs.at(0);
        QVERIFY(title.bold);
        QCOMPARE(title.color, QStringLiteral("000000"));
        QCOMPARE(title.size, QStringLiteral("28"));
        QCOMPARE(title.complexSize, QStringLiteral("28"));
        // A field is one paragraph of two runs: the bold grey label, then the value in a darker
        // colour and not bold.
        const docx::Paragraph field = document.paragraphs.at(2);
        QCOMPARE(field.runs.size(), 2);
        QVERIFY(field.runs.at(0).bold);
        QCOMPARE(field.runs.at(0).color, QStringLiteral("808080"));
        QCOMPARE(field.runs.at(1).color, QStringLiteral("222222"));
        QVERIFY(!field.runs.at(1).bold);
        // Pairs the index of a section header with the colour that the header and its bullet sign
        // must have.
        struct Expected
        {
            int index;
            QString color;
        };
        for (const Expected &header : {Expected{4, QStringLiteral("C62828")}, Expected{7, QStringLiteral("2E7D32")}}) {
            const docx::Run run = document.paragraphs.at(header.index).runs.at(0);
            QVERIFY(run.bold);
            QCOMPARE(run.color, header.color);
            QCOMPARE(run.size, QStringLiteral("22"));
            // The first bullet stands directly below its header. Its run 0 is the bullet sign in
            // the section's colour, and run 1 is the item's text in the colour used for field
            // values.
            const docx::Paragraph bullet = document.paragraphs.at(header.index + 1);
            QCOMPARE(bullet.runs.at(0).color, header.color);
            QCOMPARE(bullet.runs.at(0).size, QStringLiteral("20"));
            QCOMPARE(bullet.runs.at(1).color, QStringLiteral("222222"));
        }
    }

    // --- text package through the work folder ------------------------------------------------

    void textParagraphs_data()
    {
        // The title is optional because a missing title and a blank one differ: both leave out the
        // title paragraph, but they give different titles in the properties.
        QTest::addColumn<std::optional<QString>>("title");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("paragraphs");
        QTest::addColumn<QString>("coreTitle");

        // A CR LF pair is one line break, so the body gives "egy", an empty line and "kettő". The
        // empty string before "egy" is the spacer below the title. The title paragraph is trimmed,
        // while the core title keeps its spaces and line feed.
        QTest::newRow("title and CR LF pairs")
            << std::optional<QString>(QStringLiteral("  Levél \n")) << QStringLiteral("egy\r\n\r\nkettő")
            << QStringList{QStringLiteral("Levél"), QString(), QStringLiteral("egy"), QString(),
                           QStringLiteral(u"kettő")}
            << QStringLiteral("  Levél \n");
        QTest::newRow("no title: Parlavox, no title paragraph")
            << std::optional<QString>() << QStringLiteral("szöveg") << QStringList{QStringLiteral(u"szöveg")}
            << QStringLiteral("Parlavox");
        QTest::newRow("blank title: kept in the properties only")
            << std::optional<QString>(QStringLiteral("   ")) << QStringLiteral("x") << QStringList{QStringLiteral("x")}
            << QStringLiteral("   ");
        // Even without a title and text the document has one paragraph, so its body is not left
        // without any.
        QTest::newRow("empty body is one empty line")
            << std::optional<QString>() << QString() << QStringList{QString()} << QStringLiteral("Parlavox");
        // Only the line feeds split this body, into three lines. The middle one holds nothing but
        // two control characters and becomes an empty paragraph once they are dropped; the outer
        // spaces of the others stay.
        QTest::newRow("lines are not trimmed, lone CR stays, controls dropped")
            << std::optional<QString>(QStringLiteral("a<b>&amp;"))
            << QStringLiteral("  behúzott\rsor\n\x02\x1B\nvége  ")
            << QStringList{QStringLiteral("a<b>&amp;"), QString(), QStringLiteral(u"  behúzott\nsor"), QString(),
                           QStringLiteral(u"vége  ")}
            << QStringLiteral("a<b>&amp;");
        QTest::newRow("three scripts") << std::optional<QString>(hungarian) << polish + QStringLiteral("\n") + russian
                                       << QStringList{hungarian, QString(), polish, russian} << hungarian;
    }

    // Checks the package as a whole for each row: the traces in the work folder, the set of parts,
    // the paragraphs, the run formatting and the properties.
    void textParagraphs()
    {
        QFETCH(std::optional<QString>, title);
        QFETCH(QString, body);
        QFETCH(QStringList, paragraphs);
        QFETCH(QString, coreTitle);

        // Compared before and after rather than with an empty list, so items that were there
        // already do not fail this test, while one left by this build does.
        const QStringList before = leftoverBuildItems();
        const QByteArray archive = KWDocumentIO::buildTextDOCX(title, body, fixedClock());
        QCOMPARE(leftoverBuildItems(), before);

        QString error;
        const QList<docx::Entry> entries = docx::entries(archive, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(docx::unzipTestFailure(archive).isEmpty());
        // Sorted because the order of the parts is not a promise of this package. By character
        // code "[" comes before "_", and both come before the lower-case names.
        QStringList parts = names(entries);
        parts.sort();
        QCOMPARE(parts,
                 QStringList({QStringLiteral("[Content_Types].xml"), QStringLiteral("_rels/.rels"),
                              QStringLiteral("docProps/app.xml"), QStringLiteral("docProps/core.xml"),
                              QStringLiteral("word/_rels/document.xml.rels"), QStringLiteral("word/document.xml")}));

        const docx::Document document = docx::parseDocument(docx::entry(entries, QStringLiteral("word/document.xml")));
        QVERIFY2(document.parseError.isEmpty(), qPrintable(document.parseError));
        // A lone CR inside a text is read back as a line feed by any XML parser.
        QCOMPARE(texts(document.paragraphs), paragraphs);
        // The same rule as the expected lists follow: a title of spaces only gives no title
        // paragraph. The value is read only if the optional holds one.
        const bool titled = title && !title->trimmed().isEmpty();
        if (titled)
            QVERIFY(document.paragraphs.at(0).runs.at(0).bold);
        // Starts behind the title paragraph if there is one. The remaining runs must set neither
        // bold nor colour, so the title's formatting does not spill into the body.
        for (qsizetype i = titled ? 1 : 0; i < document.paragraphs.size(); ++i) {
            for (const docx::Run &run : document.paragraphs.at(i).runs)
                QVERIFY(!run.bold && run.color.isEmpty());
        }
        QCOMPARE(document.pageWidth, QStringLiteral("11906"));
        QCOMPARE(document.pageHeight, QStringLiteral("16838"));

        const QByteArray core = docx::entry(entries, QStringLiteral("docProps/core.xml"));
        // This is the title as it was passed in, spaces included, or Parlavox if there was none.
        QCOMPARE(docx::elementText(core, QStringLiteral("dc:title")), coreTitle);
        QCOMPARE(docx::elementText(core, QStringLiteral("cp:lastModifiedBy")), QStringLiteral("Parlavox"));
        QCOMPARE(docx::elementText(core, QStringLiteral("dcterms:modified")),
                 QStringLiteral("2026-03-01T09:05:07.042Z"));
        QCOMPARE(
            docx::elementText(docx::entry(entries, QStringLiteral("docProps/app.xml")), QStringLiteral("Application")),
            QStringLiteral("Parlavox"));
        // The relationship that goes with the extra part docProps/app.xml; sectionsPackageIsExact
        // checks that it is absent there.
        QVERIFY(docx::entry(entries, QStringLiteral("_rels/.rels")).contains("Id=\"rId3\""));
    }

    // A round trip with the program's own reader: what buildTextDOCX writes must come back from
    // extractDOCXText in all three scripts.
    void textPackageReadsBackAsText()
    {
        const QString path = m_dir.filePath(QStringLiteral("levél.docx"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(KWDocumentIO::buildTextDOCX(
            QStringLiteral("Cím"), hungarian + QStringLiteral("\r\n") + polish + QStringLiteral("\n") + russian));
        // Closing flushes what QFile still buffers. Without it the reader below could find a
        // truncated archive.
        file.close();
        // Only the presence of each text is required, so the reader is free in how it separates
        // paragraphs.
        const QString text = extractDOCXText(path);
        for (const QString &expected : {QStringLiteral(u"Cím"), hungarian, polish, russian})
            QVERIFY2(text.contains(expected), qPrintable(text));
    }

    // Pins the exact XML of the paragraphs. The spacer below the title and the blank line of the
    // body have the same form, one run with empty text, and both keep their place. Text before the
    // body element is not compared.
    void paragraphLayout()
    {
        const QString xml = KWDocumentIO::docxParagraphXML(QStringLiteral("T"), QStringLiteral("a\r\n\r\nb"));
        QVERIFY2(
            xml.contains(QStringLiteral("  <w:body>\n<w:p>\n  <w:r>\n    <w:rPr><w:b/></w:rPr>\n"
                                        "    <w:t xml:space=\"preserve\">T</w:t>\n  </w:r>\n</w:p>\n"
                                        "<w:p>\n  <w:r><w:t xml:space=\"preserve\"></w:t></w:r>\n</w:p>\n"
                                        "<w:p>\n  <w:r>\n    <w:t xml:space=\"preserve\">a</w:t>\n  </w:r>\n</w:p>\n"
                                        "<w:p>\n  <w:r><w:t xml:space=\"preserve\"></w:t></w:r>\n</w:p>\n"
                                        "<w:p>\n  <w:r>\n    <w:t xml:space=\"preserve\">b</w:t>\n  </w:r>\n</w:p>\n"
                                        "    <w:sectPr>\n")),
            qPrintable(xml));
    }

    // Six builds run on the thread pool and may overlap. Each has its own number as title, so two
    // builds sharing a path would show as a wrong number, a failed build or a damaged archive.
    void overlappingBuildsUseTheirOwnPaths()
    {
        QList<QFuture<QByteArray>> builds;
        for (int i = 0; i < 6; ++i)
            builds.append(QtConcurrent::run(
                [i] { return KWDocumentIO::buildTextDOCX(QString::number(i), QStringLiteral("x")); }));
        for (int i = 0; i < builds.size(); ++i) {
            // Here result() waits for the build, so after the loop all six have ended and the look
            // at the work folder cannot catch one still at work.
            const docx::Document document = docx::parseDocument(
                docx::entry(docx::entries(builds[i].result()), QStringLiteral("word/document.xml")));
            QCOMPARE(document.paragraphs.at(0).text(), QString::number(i));
        }
        // Stricter than the comparison in textParagraphs: nothing with the prefix may be there at
        // all, whoever left it.
        QVERIFY(leftoverBuildItems().isEmpty());
    }

    // The descriptions are compared whole, so the prefix of each kind of error and the detail
    // behind it are both fixed.
    void errorDescriptions()
    {
        QCOMPARE(KWDocumentIO::DocError::writeFailed(QStringLiteral("empty docx")).description(),
                 QStringLiteral("Write failed: empty docx"));
        QCOMPARE(KWDocumentIO::DocError::readFailed(QStringLiteral("x")).description(),
                 QStringLiteral("Read failed: x"));
        QCOMPARE(KWDocumentIO::DocError::unsupported(QStringLiteral("y")).description(),
                 QStringLiteral("Unsupported: y"));
    }

    void writeUTF8FileReportsTheFileName()
    {
        // A folder that is a file cannot be made, not even by root.
        const QString blocker = m_dir.filePath(QStringLiteral("blocker"));
        // Opening for writing creates the file, and the temporary QFile closes it at the end of
        // the statement. An empty file then stands where the writer would need a folder.
        QFile(blocker).open(QIODevice::WriteOnly);
        const QString target = blocker + QStringLiteral("/part.xml");
        try {
            KWDocumentIO::writeUTF8File(QStringLiteral("x"), target);
            QFAIL("no error");
        } catch (const KWDocumentIO::DocError &error) {
            // The message names only the last part of the path, part.xml, and not the folder it
            // was meant for.
            QCOMPARE(error.description(), QStringLiteral("Write failed: write part.xml"));
        }
        const QString written = m_dir.filePath(QStringLiteral("part.xml"));
        KWDocumentIO::writeUTF8File(hungarian, written);
        QFile file(written);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()), hungarian);
        // Masks out the owner's bits and expects nothing to remain, so neither the group nor
        // others may read the written file.
        QCOMPARE(file.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    }
};

// These tests need no windows, so they run without a GUI application.
PVX_GUILESS_TEST_MAIN(TestDocxWriters)

} // namespace tst_DocxWriters

#include "tst_DocxWriters.moc"
