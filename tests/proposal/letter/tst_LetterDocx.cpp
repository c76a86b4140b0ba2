/*
 * Checks that the XML and the zip package made from a proposal letter match expected output, from
 * the visible frame down to single text runs. The expected documents are assembled from literal
 * XML pieces in the anonymous namespace, so letterDocumentXML is compared with text built apart
 * from it. The tests go from one complete letter, through body lines set in an otherwise empty
 * frame and the emphasis splitter alone, to the finished package, which is unzipped, parsed and
 * matched with letterDocumentXML again. A fixed clock supplies the date line, so results do not
 * depend on the day of the run.
 */
#include "common/Clock.h"
#include "support/FixedClock.h"
#include "support/DocxInspection.h"
#include "proposal/ProposalLetterDocument.h"
#include "proposal/letter/LetterDocx.h"
#include "support/TestMain.h"

#include <QXmlStreamReader>
#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_LetterDocx {

using namespace pvx;

namespace {

// The instant is 23:30 UTC on 4 March, which is already 00:30 on 5 March in Budapest (UTC+1 before
// summer time). The expected date line says 5 March, so a letter dated by the UTC day would fail.
test::FixedClock budapestClock()
{
    return test::FixedClock(QDateTime(QDate(2025, 3, 4), QTime(23, 30), QTimeZone::utc()), QTimeZone("Europe/Budapest"));
}

// Literal pieces of the expected XML.
const QString justified =
    QStringLiteral("<w:p><w:pPr><w:jc w:val=\"both\"/><w:spacing w:after=\"0\" w:line=\"276\" w:lineRule=\"auto\"/>"
                   "</w:pPr>");
// Same spacing as justified: with the auto rule w:line counts in 240ths of a line, so 276 / 240 =
// 1.15 lines. Both pieces leave the paragraph open for runs and need paragraphEnd after them.
const QString rightAligned =
    QStringLiteral("<w:p><w:pPr><w:jc w:val=\"right\"/><w:spacing w:after=\"0\" w:line=\"276\" w:lineRule=\"auto\"/>"
                   "</w:pPr>");
// Already closed, so paragraphEnd must not follow it. It serves both as separator and as the form
// of a blank body line.
const QString empty = QStringLiteral("<w:p><w:pPr><w:spacing w:after=\"0\"/></w:pPr></w:p>");
// Leaves the run properties open: the size and then the marks must come next, before textStart
// closes them. The documents are compared as exact text, so this order counts.
const QString fonts = QStringLiteral("<w:r><w:rPr><w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\"/>");
// The size is in half-points: 22 is 11 points, and 24 is 12.
const QString size11 = QStringLiteral("<w:sz w:val=\"22\"/><w:szCs w:val=\"22\"/>");
const QString size12 = QStringLiteral("<w:sz w:val=\"24\"/><w:szCs w:val=\"24\"/>");
// Without the preserve attribute a reader may drop blanks at the ends of a run, and the body
// writes a blank between words as a run of its own.
const QString textStart = QStringLiteral("</w:rPr><w:t xml:space=\"preserve\">");
const QString runEnd = QStringLiteral("</w:t></w:r>");
const QString paragraphEnd = QStringLiteral("</w:p>");

// The argument goes in as it stands, so callers spell out the XML entities themselves; the
// expected text thus owes nothing to the escaping being tested.
QString plainRun(const QString &escaped)
{
    return fonts + size11 + textStart + escaped + runEnd;
}

QString boldRun(const QString &escaped)
{
    return fonts + size11 + QStringLiteral("<w:b/>") + textStart + escaped + runEnd;
}

QString italicRun(const QString &escaped)
{
    return fonts + size11 + QStringLiteral("<w:i/>") + textStart + escaped + runEnd;
}

QString headingParagraph(const QString &escaped)
{
    return justified + fonts + size12 + QStringLiteral("<w:b/><w:i/><w:u w:val=\"single\"/>") + textStart + escaped
        + runEnd + paragraphEnd;
}

// One plain run per UTF-16 unit: right for the ASCII and precomposed Hungarian text of the table.
QString charRuns(const QString &text)
{
    // Nothing is escaped here either, so the text must hold no markup characters. An emoji outside
    // the 16-bit range would be torn into two surrogate runs, which is why the rows with emoji
    // write out their runs one by one.
    QString runs;
    for (QChar c : text)
        runs += plainRun(QString(c));
    return runs;
}

const QString documentHead =
    QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                   "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">\n"
                   "  <w:body>\n");
// Page lengths are in twentieths of a point: 11906 by 16838 is A4, and the margins come to about
// 2.5 cm at top and bottom and 3 cm at the sides.
const QString documentTail =
    QStringLiteral("\n    <w:sectPr>\n"
                   "      <w:pgSz w:w=\"11906\" w:h=\"16838\"/>\n"
                   "      <w:pgMar w:top=\"1418\" w:right=\"1701\" w:bottom=\"1418\" w:left=\"1701\" w:header=\"709\" "
                   "w:footer=\"709\"/>\n"
                   "    </w:sectPr>\n"
                   "  </w:body>\n"
                   "</w:document>");

// The frame of a Hungarian letter whose head fields are all empty, around the body paragraphs and
// the empty paragraph after them.
QString emptyHeadDocument(const QStringList &bodyParagraphs)
{
    // Seven paragraphs precede the body. The separators after the sender, date, recipient and
    // reference blocks stay even when those blocks have no text, hence three empty paragraphs in a
    // row between date and salutation.
    const QStringList before{empty, justified + plainRun(QStringLiteral("Budapest, 2025. március 05.")) + paragraphEnd,
                             empty, empty,
                             empty, justified + plainRun(QStringLiteral("Tisztelt Cím!")) + paragraphEnd,
                             empty};
    // With no sender name the letter ends at the signature line of 25 underscores. The blank
    // between body and closing is not added here: the caller passes it as the last of
    // bodyParagraphs.
    const QStringList after{rightAligned + plainRun(QStringLiteral("Tisztelettel,")) + paragraphEnd, empty,
                            rightAligned + plainRun(QString(25, QLatin1Char('_'))) + paragraphEnd};
    return documentHead + (before + bodyParagraphs + after).join(QLatin1Char('\n')) + documentTail;
}

// Checks that the part is well-formed XML and returns the namespace and name of its root.
QString rootOf(const QByteArray &xml, QString *error)
{
    // Reading goes on after the root is known, because malformed XML further down is reported only
    // when the reader gets there. atEnd() also turns true on an error, which ends the loop. The
    // error string is written only on failure, so it must be empty on entry.
    QXmlStreamReader reader(xml);
    QString root;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && root.isEmpty())
            root = reader.namespaceUri().toString() + QLatin1Char(' ') + reader.name().toString();
    }
    if (reader.hasError())
        *error = reader.errorString();
    return root;
}

// Documents compared line by line, so a failure names the paragraph that differs.
QStringList linesOf(const QString &xml)
{
    return xml.split(QLatin1Char('\n'));
}

}  // namespace

class TestLetterDocx : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Shows the whole order of a letter with a filled head, closing with the sender's name under
    // the signature line. Names and labels are bold, the values after labels plain. Head texts are
    // one run each, whereas the body gives four: "A", "b" and the blank as plain runs, then "c" as
    // one bold run.
    void smallLetterDocument()
    {
        ProposalLetterDocument letter;
        letter.senderName = QStringLiteral("Kiss & Társa");
        letter.recipientName = QStringLiteral("Hivatal");
        letter.referenceNumber = QStringLiteral("A/1");
        letter.subject = QStringLiteral("\"Idézet\"");
        letter.bodyText = QStringLiteral("Ab **c**");
        const test::FixedClock clock = budapestClock();

        const QString expected = documentHead + justified + boldRun(QStringLiteral("Kiss &amp; Társa")) + paragraphEnd
            + QLatin1Char('\n') + empty + QLatin1Char('\n') + justified
            + plainRun(QStringLiteral("Budapest, 2025. március 05.")) + paragraphEnd + QLatin1Char('\n') + empty
            + QLatin1Char('\n') + justified + boldRun(QStringLiteral("Hivatal")) + paragraphEnd + QLatin1Char('\n')
            + empty + QLatin1Char('\n') + justified + boldRun(QStringLiteral("Hivatkozási szám: "))
            + plainRun(QStringLiteral("A/1")) + paragraphEnd + QLatin1Char('\n') + justified
            + boldRun(QStringLiteral("Tárgy: ")) + plainRun(QStringLiteral("&quot;Idézet&quot;")) + paragraphEnd
            + QLatin1Char('\n') + empty + QLatin1Char('\n') + justified + plainRun(QStringLiteral("Tisztelt Cím!"))
            + paragraphEnd + QLatin1Char('\n') + empty + QLatin1Char('\n') + justified + plainRun(QStringLiteral("A"))
            + plainRun(QStringLiteral("b")) + plainRun(QStringLiteral(" ")) + boldRun(QStringLiteral("c"))
            + paragraphEnd + QLatin1Char('\n') + empty + QLatin1Char('\n') + rightAligned
            + plainRun(QStringLiteral("Tisztelettel,")) + paragraphEnd + QLatin1Char('\n') + empty + QLatin1Char('\n')
            + rightAligned + plainRun(QStringLiteral("_________________________")) + paragraphEnd + QLatin1Char('\n')
            + rightAligned + boldRun(QStringLiteral("Kiss &amp; Társa")) + paragraphEnd + documentTail;
        QCOMPARE(linesOf(letterDocumentXML(letter, clock)), linesOf(expected));
    }

    // Each row lists only the paragraphs its body must give; bodyLines adds the frame. A character
    // that is dropped still keeps its run, so the six characters of the escaping row give six
    // runs, the last with no text.
    void bodyLines_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("paragraphs");

        // Lines are split at line feeds and empty pieces are kept: an empty body is still one
        // paragraph, and a trailing line feed adds another.
        QTest::newRow("empty body") << QString() << QStringList{empty};
        QTest::newRow("trailing line feed")
            << QStringLiteral("Ok\n") << QStringList{justified + charRuns(QStringLiteral("Ok")) + paragraphEnd, empty};
        QTest::newRow("spaces and tabs only") << QStringLiteral(" \t\u00a0 ") << QStringList{empty};
        // The hashes and the blanks around the title are removed, whether or not a blank follows
        // the hashes. What remains is one run taken literally, so emphasis marks inside a heading
        // stay visible.
        QTest::newRow("hash heading") << QStringLiteral("## Indoklás")
                                      << QStringList{headingParagraph(QStringLiteral("Indoklás"))};
        QTest::newRow("hashes without blank")
            << QStringLiteral("  ###Indoklás  ") << QStringList{headingParagraph(QStringLiteral("Indoklás"))};
        QTest::newRow("heading keeps asterisks")
            << QStringLiteral("# **Kérelem**") << QStringList{headingParagraph(QStringLiteral("**Kérelem**"))};

        // The prefix with its dash is 12 characters, so 12 + 46 + 1 = 59 and 12 + 47 + 1 = 60. The
        // two rows differ by one letter and pin the limit: at 59 the line is still a heading, at
        // 60 it is an ordinary paragraph. The size check guards this sum if the prefix is edited.
        const QString title59 = QStringLiteral("Tényállás – ") + QString(46, QLatin1Char('a')) + QLatin1Char('.');
        QCOMPARE(title59.size(), 59);
        QTest::newRow("title of 59 characters") << title59 << QStringList{headingParagraph(title59)};
        const QString title60 = QStringLiteral("Tényállás – ") + QString(47, QLatin1Char('a')) + QLatin1Char('.');
        QTest::newRow("title of 60 characters is a paragraph")
            << title60 << QStringList{justified + charRuns(title60) + paragraphEnd};
        QTest::newRow("title with em dash") << QStringLiteral("Előzmények — tények.")
                                            << QStringList{headingParagraph(QStringLiteral("Előzmények — tények."))};
        // The numeral stays in the heading text. The blank after the full stop decides: without
        // it, as in the next row, the line is body text.
        QTest::newRow("section number") << QStringLiteral("II. Jogi **indokolás**")
                                        << QStringList{headingParagraph(QStringLiteral("II. Jogi **indokolás**"))};
        QTest::newRow("no section without blank")
            << QStringLiteral("II.Jogi") << QStringList{justified + charRuns(QStringLiteral("II.Jogi")) + paragraphEnd};

        QTest::newRow("unclosed bold") << QStringLiteral("**nincs")
                                       << QStringList{justified + charRuns(QStringLiteral("**nincs")) + paragraphEnd};
        // Two underscores side by side do not make an empty italic span. The first is plain text,
        // the second opens italic up to the next underscore, and the last has no partner left and
        // is plain again.
        QTest::newRow("double underscores")
            << QStringLiteral("__szó__")
            << QStringList{justified + plainRun(QStringLiteral("_")) + italicRun(QStringLiteral("szó"))
                           + plainRun(QStringLiteral("_")) + paragraphEnd};
        QTest::newRow("marks do not nest")
            << QStringLiteral("**a_b_** _c_")
            << QStringList{justified + boldRun(QStringLiteral("a_b_")) + plainRun(QStringLiteral(" "))
                           + italicRun(QStringLiteral("c")) + paragraphEnd};
        // Apostrophes stay; characters XML 1.0 forbids are dropped before the replacements.
        QTest::newRow("escaping") << QStringLiteral("&<>\"'\x01")
                                  << QStringList{justified + plainRun(QStringLiteral("&amp;"))
                                                 + plainRun(QStringLiteral("&lt;")) + plainRun(QStringLiteral("&gt;"))
                                                 + plainRun(QStringLiteral("&quot;")) + plainRun(QStringLiteral("'"))
                                                 + plainRun(QString()) + paragraphEnd};
        // Only the line feed ends a line. The carriage return stays as a run of its own, and a
        // line holding nothing else is a normal paragraph, not the empty one that spaces and tabs
        // give.
        QTest::newRow("carriage returns stay in their lines")
            << QStringLiteral("a\r\n\r\nb")
            << QStringList{justified + plainRun(QStringLiteral("a")) + plainRun(QStringLiteral("\r")) + paragraphEnd,
                           justified + plainRun(QStringLiteral("\r")) + paragraphEnd,
                           justified + plainRun(QStringLiteral("b")) + paragraphEnd};
        // A run must hold a whole grapheme: the accented e is two UTF-16 units, the thumb with its
        // skin tone four, the flag of two regional indicators four. A cut inside one would part
        // the accent or break the emoji up.
        QTest::newRow("one run per user-perceived character")
            << QStringLiteral(u"e\u0301👍🏽🇭🇺")
            << QStringList{justified + plainRun(QStringLiteral(u"e\u0301")) + plainRun(QStringLiteral(u"👍🏽"))
                           + plainRun(QStringLiteral(u"🇭🇺")) + paragraphEnd};
    }

    void bodyLines()
    {
        QFETCH(QString, body);
        QFETCH(QStringList, paragraphs);
        ProposalLetterDocument letter;
        letter.bodyText = body;
        const test::FixedClock clock = budapestClock();
        // The empty paragraph added here is the blank between body and closing, which the rows
        // leave out.
        QCOMPARE(linesOf(letterDocumentXML(letter, clock)),
                 linesOf(emptyHeadDocument(paragraphs + QStringList{empty})));
    }

    // Expected runs are written as marks, colon, text: "B:a b" is bold, "I:a" italic, ":a" plain.
    // A marked span arrives as one run and plain text as one run per grapheme, so "**a b** c"
    // gives three.
    void emphasisRuns_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("runs");
        QTest::newRow("empty") << QString() << QStringList();
        QTest::newRow("bold then plain") << QStringLiteral(
            "**a b** c") << QStringList{QStringLiteral("B:a b"), QStringLiteral(":") + u' ', QStringLiteral(":c")};
        // Unlike a pair of underscores, two adjacent pairs of asterisks do form a span, and it
        // yields a bold run with empty text.
        QTest::newRow("empty bold span") << QStringLiteral("****x")
                                         << QStringList{QStringLiteral("B:"), QStringLiteral(":x")};
        QTest::newRow("unclosed bold") << QStringLiteral("**a")
                                       << QStringList{QStringLiteral(":*"), QStringLiteral(":*"), QStringLiteral(":a")};
        QTest::newRow("italic") << QStringLiteral("_a_b") << QStringList{QStringLiteral("I:a"), QStringLiteral(":b")};
        QTest::newRow("unclosed italic") << QStringLiteral("_a")
                                         << QStringList{QStringLiteral(":_"), QStringLiteral(":a")};
        QTest::newRow("single asterisk") << QStringLiteral(
            "a*b") << QStringList{QStringLiteral(":a"), QStringLiteral(":*"), QStringLiteral(":b")};
        QTest::newRow("combining and emoji")
            << QStringLiteral(u"o\u0308\u0301👨‍👩‍👧")
            << QStringList{QStringLiteral(u":o\u0308\u0301"), QStringLiteral(":👨‍👩‍👧")};
    }

    void emphasisRuns()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, runs);
        QStringList seen;
        // The callback records what it is given and returns the size, so one call shows both the
        // order of the runs and that the result is the returned strings joined with nothing
        // between them.
        const QString joined =
            letterEmphasisRuns(text, [&](const QString &run, bool bold, bool italic, bool underline, int size) {
                QString marks;
                if (bold)
                    marks += QLatin1Char('B');
                if (italic)
                    marks += QLatin1Char('I');
                // No row expects a U, so an underlined run would fail the comparison.
                if (underline)
                    marks += QLatin1Char('U');
                seen.append(marks + QLatin1Char(':') + run);
                return QString::number(size) + QLatin1Char(';');
            });
        QCOMPARE(seen, runs);
        QCOMPARE(joined, QStringLiteral("22;").repeated(runs.size()));
    }

    // Sender and subject are filled in, yet neither may appear: a body opening with "T. Bíróság!"
    // is written alone, without date, salutation or signature, and followed by one empty
    // paragraph. That opening is not taken for a numbered heading either.
    void courtFilingHasNoFrame()
    {
        ProposalLetterDocument letter;
        letter.senderName = QStringLiteral("Küldő");
        letter.subject = QStringLiteral("Tárgy");
        letter.bodyText = QStringLiteral("T. Bíróság!");
        const test::FixedClock clock = budapestClock();
        QCOMPARE(linesOf(letterDocumentXML(letter, clock)),
                 linesOf(documentHead + justified + charRuns(QStringLiteral("T. Bíróság!")) + paragraphEnd
                         + QLatin1Char('\n') + empty + documentTail));
    }

    void packageReadsBack_data()
    {
        QTest::addColumn<ProposalLetterDocument>("letter");
        QTest::addColumn<int>("paragraphCount");

        // The frame without head texts has 7 + 3 paragraphs; the empty body and the blank after it
        // bring the count to 12.
        QTest::newRow("empty letter") << ProposalLetterDocument() << 12;

        // Markup characters and characters XML forbids in every field.
        const QString hostile =
            QStringLiteral("<&>\"' \x01\x0b\x1f\xfffe ") + QChar(0xD800) + QStringLiteral(u"ő 👍🏽");
        // The lone 0xD800 above is half a surrogate pair, as unfit for XML as the control
        // characters, while the emoji after it are proper pairs.
        ProposalLetterDocument everywhere;
        for (QString *field :
             {&everywhere.senderName, &everywhere.senderAddress, &everywhere.senderContact, &everywhere.recipientName,
              &everywhere.recipientAddress, &everywhere.referenceNumber, &everywhere.subject, &everywhere.bodyText})
            *field = hostile;
        everywhere.jurisdiction = LegalJurisdiction::russia;
        // The frame of smallLetterDocument has 17 paragraphs with a one-line body; the sender's
        // address and contact and the recipient's address add one each, making 20. The text holds
        // no line feed, so the body stays one paragraph.
        QTest::newRow("hostile fields") << everywhere << 20;

        ProposalLetterDocument longBody;
        QStringList lines;
        for (int i = 0; i < 10000; ++i)
            lines.append(i % 3 == 0 ? QStringLiteral("# Rész %1").arg(i) : QStringLiteral("**%1** _x_").arg(i));
        longBody.bodyText = lines.join(QStringLiteral("\r\n"));
        // Each line is one paragraph despite the CR LF endings, and the 11 others are those of the
        // empty frame plus the blank after the body.
        QTest::newRow("10,000 lines") << longBody << 10011;
    }

    void packageReadsBack()
    {
        QFETCH(ProposalLetterDocument, letter);
        QFETCH(int, paragraphCount);
        const test::FixedClock clock = budapestClock();
        const std::optional<QByteArray> package = buildLetterDocx(letter, clock);
        QVERIFY(package);

        QString zipError;
        const QList<docx::Entry> entries = docx::entries(*package, &zipError);
        QVERIFY2(zipError.isEmpty(), qPrintable(zipError));
        QStringList names;
        for (const docx::Entry &entry : entries)
            names.append(entry.name);
        // Names are compared in order first, because the loop below pairs entries with roots by
        // index. A missing or extra entry ends the test here, before roots.at() could go out of
        // range.
        QCOMPARE(names,
                 (QStringList{QStringLiteral("[Content_Types].xml"), QStringLiteral("_rels/.rels"),
                              QStringLiteral("word/document.xml"), QStringLiteral("word/_rels/document.xml.rels"),
                              QStringLiteral("word/styles.xml"), QStringLiteral("word/settings.xml"),
                              QStringLiteral("docProps/core.xml")}));

        const QString main = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
        const QString relationships = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
        const QStringList roots{
            QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types Types"),
            relationships + QStringLiteral(" Relationships"),
            main + QStringLiteral(" document"),
            relationships + QStringLiteral(" Relationships"),
            main + QStringLiteral(" styles"),
            main + QStringLiteral(" settings"),
            QStringLiteral("http://schemas.openxmlformats.org/package/2006/metadata/core-properties "
                           "coreProperties")};
        for (int i = 0; i < entries.size(); ++i) {
            QString error;
            QCOMPARE(rootOf(entries.at(i).data, &error), roots.at(i));
            QVERIFY2(error.isEmpty(), qPrintable(entries.at(i).name + QStringLiteral(": ") + error));
            QVERIFY(entries.at(i).data.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"));
        }
        // The stored part has been through UTF-8, so a lone surrogate left in the XML would not
        // survive the round trip and the two strings would differ.
        QCOMPARE(QString::fromUtf8(docx::entry(entries, QStringLiteral("word/document.xml"))),
                 letterDocumentXML(letter, clock));
        QCOMPARE(
            docx::elementText(docx::entry(entries, QStringLiteral("docProps/core.xml")), QStringLiteral("dc:creator")),
            QStringLiteral("Parlavox"));

        const docx::Document document = docx::parseDocument(docx::entry(entries, QStringLiteral("word/document.xml")));
        QCOMPARE(document.paragraphs.size(), paragraphCount);
        QCOMPARE(document.pageWidth, QStringLiteral("11906"));
        QCOMPARE(document.pageHeight, QStringLiteral("16838"));
        const QString failure = docx::unzipTestFailure(*package);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    void hostileFieldsReadBackAsText()
    {
        ProposalLetterDocument letter;
        letter.senderName = QStringLiteral("A&B <x> \"q\" 'a'\x02");
        letter.bodyText = QStringLiteral("T. Bíróság! <&>'\x07");
        const test::FixedClock clock = budapestClock();
        const QString xml = letterDocumentXML(letter, clock);
        // The markup around the text uses double quotes only, so an apostrophe found here comes
        // from the letter's own text and was written unescaped.
        QVERIFY(xml.contains(QStringLiteral("'")));
        QVERIFY(!xml.contains(QStringLiteral("&apos;")));
        const docx::Document document = docx::parseDocument(xml.toUtf8());
        QVERIFY2(document.parseError.isEmpty(), qPrintable(document.parseError));
        // The body is the first paragraph because its opening leaves out the head. Entities are
        // resolved by the parser, and the control character is gone.
        QCOMPARE(document.paragraphs.first().text(), QStringLiteral("T. Bíróság! <&>'"));
    }
};

PVX_GUILESS_TEST_MAIN(TestLetterDocx)

} // namespace tst_LetterDocx

#include "tst_LetterDocx.moc"
