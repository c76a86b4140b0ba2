/*
 * Checks how a letter becomes a formatted QTextDocument, and the two helpers that split a line
 * into styled runs. letterAttributedText is tested through whole documents, which are written out
 * as short strings of text and format so that a table row can state them. inlineStyledText and
 * referenceHighlightedText are called directly with four marker styles that differ in point size.
 * The two views differ in one point: the document joins neighbouring runs of equal format into one
 * fragment, while the run lists keep them apart.
 */
#include "common/Clock.h"
#include "support/FixedClock.h"
#include "proposal/ProposalLetterDocument.h"
#include "proposal/letter/LetterStyledText.h"
#include "support/TestMain.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_LetterStyledText {

using namespace pvx;

namespace {

// 23:30 UTC on 4 March is 00:30 on 5 March in Budapest, which is why the expected letters are
// dated the 5th.
test::FixedClock budapestClock()
{
    return test::FixedClock(QDateTime(QDate(2025, 3, 4), QTime(23, 30), QTimeZone::utc()), QTimeZone("Europe/Budapest"));
}

// A character format in short: point size, then b(old), i(talic), u(nderlined).
QString describe(const QTextCharFormat &format)
{
    // A format without a point size reads as 0, so a size that was never set shows up as "0"
    // instead of passing for 11.
    QString text = QString::number(format.fontPointSize());
    if (format.fontWeight() >= QFont::Bold)
        text += QLatin1Char('b');
    if (format.fontItalic())
        text += QLatin1Char('i');
    if (format.fontUnderline())
        text += QLatin1Char('u');
    return text;
}

// The fragments of one paragraph as "text|format"; an empty paragraph as "|format" of its own.
QStringList fragmentsOf(const QTextBlock &block)
{
    QStringList fragments;
    // A fragment covers neighbouring text of one format. "**nincs vége" is therefore a single
    // entry here, although the unclosed mark and the text after it are separate runs in
    // inlineMarkup.
    for (auto it = block.begin(); !it.atEnd(); ++it)
        fragments.append(it.fragment().text() + QLatin1Char('|') + describe(it.fragment().charFormat()));
    if (fragments.isEmpty())
        fragments.append(QLatin1Char('|') + describe(block.charFormat()));
    return fragments;
}

// Every paragraph of the document, one line of fragments each.
QStringList paragraphsOf(const QTextDocument &document)
{
    QStringList paragraphs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        paragraphs.append(fragmentsOf(block).join(QLatin1Char(' ')));
    return paragraphs;
}

// The styles of the inline markup table, told apart by size.
TextStyle sized(qreal size)
{
    TextStyle style;
    style.character.setFontPointSize(size);
    return style;
}

const TextStyle plain = sized(1);
const TextStyle strong = sized(2);
const TextStyle emphasis = sized(3);
const TextStyle strongEmphasis = sized(4);

// Writes runs as "tag:text". The strong style with an added underline no longer equals strong, so
// it falls through to the test for underline and size 2 and becomes "S_". Any other style becomes
// "?" and fails the comparison.
QStringList tagged(const StyledText &runs)
{
    QStringList tags;
    for (const StyledRun &run : runs) {
        QString tag = run.style == plain                                                      ? QStringLiteral("P")
            : run.style == strong                                                             ? QStringLiteral("S")
            : run.style == emphasis                                                           ? QStringLiteral("E")
            : run.style == strongEmphasis                                                     ? QStringLiteral("SE")
            : run.style.character.fontUnderline() && run.style.character.fontPointSize() == 2 ? QStringLiteral("S_")
                                                                                              : QStringLiteral("?");
        tags.append(tag + QLatin1Char(':') + run.text);
    }
    return tags;
}

}  // namespace

class TestLetterStyledText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives one body line and the fragments it must produce. Size 11 marks running text
    // and size 12 in bold, italic and underlined marks a heading. Rows differ in whether markup is
    // resolved, whether outer blanks are kept and whether legal references turn bold.
    void bodyLineRules_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("fragments");

        QTest::newRow("double rule, marks kept")
            << QStringLiteral(" ═══ **Összegzés** ═══") << QStringList{QStringLiteral(" ═══ **Összegzés** ═══|11b")};
        // The hashes and the blanks at both ends go. The next row shows that a blank after the
        // hash is needed to make a heading.
        QTest::newRow("hash heading") << QStringLiteral("  ## Indoklás ")
                                      << QStringList{QStringLiteral("Indoklás|12biu")};
        QTest::newRow("hash without blank is a line")
            << QStringLiteral("#Indoklás") << QStringList{QStringLiteral("#Indoklás|11")};
        QTest::newRow("title") << QStringLiteral("Tényállás – előzmények.")
                               << QStringList{QStringLiteral("Tényállás – előzmények.|12biu")};
        // 12 characters up to the blank after the dash, 47 letters and the full stop make 60. At
        // that length the line is ordinary text, though it has the same form as the title above.
        const QString title60 = QStringLiteral("Tényállás – ") + QString(47, QLatin1Char('a')) + QLatin1Char('.');
        QTest::newRow("title of 60 characters is a line") << title60 << QStringList{title60 + QStringLiteral("|11")};
        // Heading and bold part end up with the same format, so one fragment is left once the
        // asterisks are gone.
        QTest::newRow("section number, marks resolved")
            << QStringLiteral("II. Jogi **indokolás**") << QStringList{QStringLiteral("II. Jogi indokolás|12biu")};
        // Like the double rule above, a level line turns bold as a whole and keeps its asterisks.
        QTest::newRow("level line") << QStringLiteral("SZINT 2: **x**")
                                    << QStringList{QStringLiteral("SZINT 2: **x**|11b")};
        // The defendant's data line: the plaintiff's would make the body a court filing.
        QTest::newRow("party data in italics")
            << QStringLiteral("  ALPERES adatai; **Kiss** _Anna_ Ptk. 6:519.§")
            << QStringList{QStringLiteral("ALPERES adatai; |11i"), QStringLiteral("Kiss|11bi"),
                           QStringLiteral(" Anna |11i"), QStringLiteral("Ptk. 6:519.§|11bi")};
        // With the full title of an act the bold part ends at the section number and leaves the
        // section sign outside.
        QTest::newRow("act citation in bold")
            << QStringLiteral("a 2016. évi CL. törvény 112. §-a szerint")
            << QStringList{QStringLiteral("a |11"), QStringLiteral("2016. évi CL. törvény 112.|11b"),
                           QStringLiteral(" §-a szerint|11")};
        // Inside a bold span a reference has no visible edge, so the fragment isn't split.
        QTest::newRow("bold span is bold throughout")
            << QStringLiteral("**a Ptk. 6:519. §-a alapján** kérem")
            << QStringList{QStringLiteral("a Ptk. 6:519. §-a alapján|11b"), QStringLiteral(" kérem|11")};
        QTest::newRow("unclosed bold") << QStringLiteral("**nincs vége")
                                       << QStringList{QStringLiteral("**nincs vége|11")};
        QTest::newRow("triple underscores") << QStringLiteral("___x___") << QStringList{QStringLiteral("x|11bi")};
        QTest::newRow("lone underscore") << QStringLiteral("_x") << QStringList{QStringLiteral("_x|11")};
        // Double underscores give bold and underline, a single pair gives italics, and the three
        // underscores of the row above give bold italics without a line.
        QTest::newRow("underlined") << QStringLiteral("__alá__ _dőlt_")
                                    << QStringList{QStringLiteral("alá|11bu"), QStringLiteral(" |11"),
                                                   QStringLiteral("dőlt|11i")};
        // Ordinary lines keep their leading blanks, unlike the heading and the party data.
        QTest::newRow("indent kept") << QStringLiteral("  behúzott") << QStringList{QStringLiteral("  behúzott|11")};
        QTest::newRow("empty line") << QString() << QStringList{QStringLiteral("|11")};
    }

    void bodyLineRules()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, fragments);
        ProposalLetterDocument letter;
        // The line stands between two plain neighbours, so the test also sees whether a rule
        // swallows or adds a paragraph.
        letter.bodyText = QStringLiteral("előtte\n") + line + QStringLiteral("\nutána");
        const test::FixedClock clock = budapestClock();
        const std::unique_ptr<QTextDocument> document = letterAttributedText(letter, clock);

        // Eight paragraphs of the head come before the body.
        const QTextBlock before = document->findBlockByNumber(8);
        QCOMPARE(before.text(), QStringLiteral("előtte"));
        const QTextBlock block = before.next();
        QCOMPARE(fragmentsOf(block), fragments);
        QCOMPARE(block.blockFormat().alignment(), Qt::AlignJustify);
        QCOMPARE(block.next().text(), QStringLiteral("utána"));
    }

    // Without names the head shrinks to the dated line and a general salutation. The line for the
    // sender's name after the signature rule stays as an empty paragraph.
    void emptyHeadFields()
    {
        ProposalLetterDocument letter;
        letter.bodyText = QStringLiteral("Első.\nMásodik.");
        const test::FixedClock clock = budapestClock();
        const std::unique_ptr<QTextDocument> document = letterAttributedText(letter, clock);
        QCOMPARE(document->toPlainText(),
                 QStringLiteral("\nBudapest, 2025. március 05.\n\n\n\nTisztelt Cím!\n\n\n"
                                "Első.\nMásodik.\n\n\nTisztelettel,\n\n\n"
                                "_________________________\n"));
        // 17 paragraphs: eight of the head, two of the body and one empty one make 11 times J, the
        // remaining six are R.
        QStringList alignments;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
            alignments.append(block.blockFormat().alignment() == Qt::AlignRight ? QStringLiteral("R")
                                                                                : QStringLiteral("J"));
        // Body and head justified; from the empty line before the closing on, right-aligned.
        QCOMPARE(alignments.join(QString()), QStringLiteral("JJJJJJJJJJJRRRRRR"));
    }

    void fullFrame()
    {
        ProposalLetterDocument letter;
        letter.senderName = QStringLiteral("Dr. Kovács Anna");
        letter.senderAddress = QStringLiteral("Budapest");
        letter.senderContact = QStringLiteral("anna@example.hu");
        letter.recipientName = QStringLiteral("Hivatal");
        letter.recipientAddress = QStringLiteral("Pécs");
        letter.referenceNumber = QStringLiteral("A/1");
        letter.subject = QStringLiteral("Fellebbezés");
        letter.bodyText = QStringLiteral("Szöveg.");
        // Changes the fixed texts and the date format to English, while subject and body stay as
        // they were typed.
        letter.jurisdiction = LegalJurisdiction::uk;
        const test::FixedClock clock = budapestClock();
        const std::unique_ptr<QTextDocument> document = letterAttributedText(letter, clock);
        // The head takes 15 entries, so "Szöveg." is paragraph 15 counted from zero. In a line
        // such as "Our Ref: |11b A/1|11" the blank after "11b" comes from paragraphsOf, which
        // joins fragments with it, and not from the letter.
        QCOMPARE(paragraphsOf(*document),
                 (QStringList{QStringLiteral("Dr. Kovács Anna|11b"),
                              QStringLiteral("Budapest|11"),
                              QStringLiteral("anna@example.hu|11"),
                              QStringLiteral("|11"),
                              QStringLiteral("05 March 2025|11"),
                              QStringLiteral("|11"),
                              QStringLiteral("Hivatal|11b"),
                              QStringLiteral("Pécs|11"),
                              QStringLiteral("|11"),
                              QStringLiteral("Our Ref: |11b A/1|11"),
                              QStringLiteral("Subject: |11b Fellebbezés|11"),
                              QStringLiteral("|11"),
                              QStringLiteral("Dear Sir or Madam,|11"),
                              QStringLiteral("|11"),
                              QStringLiteral("|11"),
                              QStringLiteral("Szöveg.|11"),
                              QStringLiteral("|11"),
                              QStringLiteral("|11"),
                              QStringLiteral("Yours faithfully,|11"),
                              QStringLiteral("|11"),
                              QStringLiteral("|11"),
                              QStringLiteral("_________________________|11"),
                              QStringLiteral("Dr. Kovács Anna|11b"),
                              QStringLiteral("|11b")}));
        // The last block is the empty paragraph at the end, so the one before it is the sender's
        // name.
        QCOMPARE(document->lastBlock().previous().blockFormat().alignment(), Qt::AlignRight);

        // One family, black, throughout.
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                QCOMPARE(format.fontFamilies().toStringList(), QStringList{QStringLiteral("Times New Roman")});
                QCOMPARE(format.foreground().color(), QColor(Qt::black));
            }
        }
    }

    // A body recognised as a court filing carries its own head and closing. Sender and subject are
    // set here to show that they are left out; the document holds the two body lines and two empty
    // paragraphs.
    void courtFilingHasNoFrame()
    {
        ProposalLetterDocument letter;
        letter.senderName = QStringLiteral("Dr. Kovács Anna");
        letter.subject = QStringLiteral("Tárgy");
        letter.bodyText = QStringLiteral("Fővárosi Törvényszék\nKp. 85. § szerinti kereset");
        const test::FixedClock clock = budapestClock();
        const std::unique_ptr<QTextDocument> document = letterAttributedText(letter, clock);
        QCOMPARE(document->toPlainText(), QStringLiteral("Fővárosi Törvényszék\nKp. 85. § szerinti kereset\n\n"));
    }

    // Compares text and formats of two letters that differ only in carriage returns. The heading
    // and the title must be recognised with "\r" behind them, including the last line, where no
    // line feed follows.
    void carriageReturnsEndNoExtraLines()
    {
        ProposalLetterDocument crlf;
        crlf.bodyText = QStringLiteral("## Cím\r\n\r\n**Félkövér** szöveg\r\nTényállás – előzmények.\r");
        ProposalLetterDocument lf;
        lf.bodyText = QStringLiteral("## Cím\n\n**Félkövér** szöveg\nTényállás – előzmények.");
        const test::FixedClock clock = budapestClock();
        QCOMPARE(paragraphsOf(*letterAttributedText(crlf, clock)), paragraphsOf(*letterAttributedText(lf, clock)));
    }

    void inlineMarkup_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("runs");
        QTest::newRow("empty") << QString() << QStringList();
        QTest::newRow("plain") << QStringLiteral("a * b") << QStringList{QStringLiteral("P:a * b")};
        // Strong emphasis takes the span as one run. The strong row below is split at the
        // reference into three runs that all have the strong style.
        QTest::newRow("strong emphasis, references not marked")
            << QStringLiteral("***Ptk. 1.§*** x") << QStringList{QStringLiteral("SE:Ptk. 1.§"), QStringLiteral("P: x")};
        QTest::newRow("unclosed triple") << QStringLiteral("___a")
                                         << QStringList{QStringLiteral("P:___"), QStringLiteral("P:a")};
        QTest::newRow("strong with a reference")
            << QStringLiteral("**a Ptk. 6:519.§ b**")
            << QStringList{QStringLiteral("S:a "), QStringLiteral("S:Ptk. 6:519.§"), QStringLiteral("S: b")};
        QTest::newRow("unclosed strong") << QStringLiteral("**a")
                                         << QStringList{QStringLiteral("P:**"), QStringLiteral("P:a")};
        // Only four styles are passed in, so the underline has to be added to the strong one by
        // inlineStyledText itself.
        QTest::newRow("underlined strong")
            << QStringLiteral("__u__ v") << QStringList{QStringLiteral("S_:u"), QStringLiteral("P: v")};
        QTest::newRow("emphasis inside a word")
            << QStringLiteral("x_y_z")
            << QStringList{QStringLiteral("P:x"), QStringLiteral("E:y"), QStringLiteral("P:z")};
        QTest::newRow("lone underscore") << QStringLiteral("_x")
                                         << QStringList{QStringLiteral("P:_"), QStringLiteral("P:x")};
        // Three asterisks are read first as an unclosed triple mark and kept as text. One is left,
        // and a single asterisk isn't markup, as "a * b" shows.
        QTest::newRow("four asterisks") << QStringLiteral("****x")
                                        << QStringList{QStringLiteral("P:***"), QStringLiteral("P:*x")};
        // Four asterisks don't count as an empty bold span; they come back as 3 + 1 characters, so
        // nothing the user typed gets lost.
        QTest::newRow("empty strong span")
            << QStringLiteral("****") << QStringList{QStringLiteral("P:***"), QStringLiteral("P:*")};
    }

    void inlineMarkup()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, runs);
        QCOMPARE(tagged(inlineStyledText(line, plain, strong, emphasis, strongEmphasis)), runs);
    }

    // Shows where a reference ends. An abbreviated act takes the section sign with its suffix, a
    // decree stops after the sign and leaves out a paragraph number set apart by a blank, and a
    // code includes the number that touches the sign.
    void references_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("runs");
        QTest::newRow("none") << QStringLiteral("nincs hivatkozás")
                              << QStringList{QStringLiteral("P:nincs hivatkozás")};
        QTest::newRow("act title") << QStringLiteral("a 2016. évi CL. törvény 112. §-a szerint")
                                   << QStringList{QStringLiteral("P:a "),
                                                  QStringLiteral("S:2016. évi CL. törvény 112."),
                                                  QStringLiteral("P: §-a szerint")};
        QTest::newRow("abbreviated act") << QStringLiteral("a Ttv. 5. §-a, és")
                                         << QStringList{QStringLiteral("P:a "), QStringLiteral("S:Ttv. 5. §-a"),
                                                        QStringLiteral("P:, és")};
        QTest::newRow("decree") << QStringLiteral("a Kormányrendelet 3. § (2)")
                                << QStringList{QStringLiteral("P:a "), QStringLiteral("S:Kormányrendelet 3. §"),
                                               QStringLiteral("P: (2)")};
        QTest::newRow("codes back to back")
            << QStringLiteral("Kp. 85.§;Ákr. 81.§(1)")
            << QStringList{QStringLiteral("S:Kp. 85.§"), QStringLiteral("P:;"), QStringLiteral("S:Ákr. 81.§(1)")};
        // For a code the sign must follow the number directly: "Ptk. 6:519.§" is marked in the
        // rows above, but with a blank in between nothing is.
        QTest::newRow("section sign apart")
            << QStringLiteral("Ptk. 6:519. §") << QStringList{QStringLiteral("P:Ptk. 6:519. §")};
    }

    void references()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, runs);
        QCOMPARE(tagged(referenceHighlightedText(text, plain, strong)), runs);
    }

    void badInputKeepsEveryCharacter()
    {
        ProposalLetterDocument letter;
        // Markup characters, a control character, a combining accent, an emoji with a skin tone
        // and U+FDD0, which QTextDocument uses internally to mark the start of a frame. The blank
        // after \x01 is needed, since the "e" would otherwise be read as part of the hex number.
        const QString hostile = QStringLiteral(u"<&>\"' \x01 e\u0301 👍🏽 \uFDD0");
        // All seven head fields are filled, which gives the long head of 15 paragraphs.
        for (QString *field : {&letter.senderName, &letter.senderAddress, &letter.senderContact, &letter.recipientName,
                               &letter.recipientAddress, &letter.referenceNumber, &letter.subject})
            *field = hostile;
        QStringList lines;
        // Even lines repeat the odd characters and odd lines carry markup and a reference, so both
        // paths run 5000 times in one document.
        for (int i = 0; i < 10000; ++i)
            lines.append(i % 2 ? QStringLiteral("**%1** Ptk. 1:1.§ _x_").arg(i) : hostile);
        letter.bodyText = lines.join(QLatin1Char('\n'));
        const test::FixedClock clock = budapestClock();
        // The count adds up as in fullFrame, where 15 + 1 + 1 + 6 + 1 gives 24. The single 1 after
        // the body is the empty paragraph that is still justified.
        const std::unique_ptr<QTextDocument> document = letterAttributedText(letter, clock);
        // Head 15 paragraphs, the body, the closing part 6 and the trailing empty paragraph.
        QCOMPARE(document->blockCount(), 15 + 10000 + 1 + 6 + 1);
        // The same text with U+FDD0 replaced by U+FFFD; the remaining characters must come through
        // unchanged, with nothing read as HTML.
        const QString shown = QStringLiteral(u"<&>\"' \x01 e\u0301 👍🏽 \uFFFD");
        QCOMPARE(document->findBlockByNumber(0).text(), shown);
        QCOMPARE(document->findBlockByNumber(15).text(), shown);
        QCOMPARE(document->findBlockByNumber(16).text(), QStringLiteral("1 Ptk. 1:1.§ x"));
    }
};

// QTextDocument works with fonts, which need a QGuiApplication, so this program takes the GUI main
// and not the guiless one.
PVX_GUI_TEST_MAIN(TestLetterStyledText)

} // namespace tst_LetterStyledText

#include "tst_LetterStyledText.moc"
