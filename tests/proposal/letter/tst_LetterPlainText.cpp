/*
 * Pins the plain text of a letter character by character, including blank lines, indents and the
 * warning at its end. isCourtFiling decides between two shapes: a court filing is its body alone,
 * any other letter gets sender, date, recipient, references, salutation and closing in the wording
 * of its jurisdiction. letterPlainText appends the warning to both, and letterPrintText must
 * return the same text without that appended end. A fixed clock supplies the date, so the expected
 * strings can be written out in full.
 */
#include "common/Clock.h"
#include "support/FixedClock.h"
#include "proposal/ProposalLetterDocument.h"
#include "proposal/letter/LetterPlainText.h"
#include "support/TestMain.h"

#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_LetterPlainText {

using namespace pvx;
using J = LegalJurisdiction;

namespace {

// Spelled out here and not taken from the code under test, so a changed wording makes the tests
// fail.
const QString warning = QStringLiteral(
    u"⚠️ Ez egy AI által generált mintalevél. A hivatkozott jogszabályok hatályosságát ellenőrizze.");
const QString indent(48, QLatin1Char(' '));
const QString rule(25, QLatin1Char('_'));

// 23:30 UTC on 4 March is 5 March in Budapest.
test::FixedClock budapestClock()
{
    return test::FixedClock(QDateTime(QDate(2025, 3, 4), QTime(23, 30), QTimeZone::utc()), QTimeZone("Europe/Budapest"));
}

// Fills all the text fields the tests look at and leaves the jurisdiction at its default, which
// gives the Hungarian wording.
ProposalLetterDocument fullLetter()
{
    ProposalLetterDocument letter;
    letter.senderName = QStringLiteral("Dr. Kovács Anna");
    letter.senderAddress = QStringLiteral("1055 Budapest, Kossuth tér 1.");
    letter.senderContact = QStringLiteral("anna@example.hu");
    letter.recipientName = QStringLiteral("Fővárosi Kormányhivatal");
    letter.recipientAddress = QStringLiteral("1056 Budapest\nVáci utca 62.");
    letter.referenceNumber = QStringLiteral("BP/123/2025");
    letter.subject = QStringLiteral("Fellebbezés");
    letter.bodyText = QStringLiteral("Első bekezdés.\n\n**Második** bekezdés.");
    return letter;
}

}  // namespace

class TestLetterPlainText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void courtFiling_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("courtFiling");
        QTest::newRow("party data") << QStringLiteral("Felperes adatai; Kiss Anna") << true;
        // Capitals, accented ones included, must match as well, so the comparison has to fold case
        // beyond ASCII.
        QTest::newRow("court name in capitals") << QStringLiteral("A VESZPRÉMI TÖRVÉNYSZÉK részére") << true;
        QTest::newRow("deadline phrase") << QStringLiteral("… terjeszti határidőn belül elő") << true;
        QTest::newRow("claim, accusative") << QStringLiteral("KERESETÉT a bíróság elutasította") << true;
        QTest::newRow("merits") << QStringLiteral("Érdemi rész") << true;
        // The semicolon belongs to the phrase: "kereset;" counts, while "a kereset elbírálása"
        // further down does not.
        QTest::newRow("quoted in passing") << QStringLiteral("mint a kereset; továbbá") << true;
        QTest::newRow("court address") << QStringLiteral("T. Bíróság!") << true;
        QTest::newRow("procedure code 85") << QStringLiteral("a Kp. 85. § alapján") << true;
        QTest::newRow("procedure code 93") << QStringLiteral("KP. 93. §") << true;
        // Here É is written as E plus a combining accent. It must match the composed form, so the
        // text has to be normalised before the search.
        QTest::newRow("combining accents") << QStringLiteral(u"KERESETE\u0301T") << true;
        QTest::newRow("claim without semicolon") << QStringLiteral("a kereset elbírálása") << false;
        // The blank between "Kp." and the number is required.
        QTest::newRow("code without blank") << QStringLiteral("Kp.85.") << false;
        QTest::newRow("ordinary letter") << QStringLiteral("Tisztelt Hivatal! Kérem a határozat felülvizsgálatát.")
                                         << false;
        QTest::newRow("empty") << QString() << false;
    }

    void courtFiling()
    {
        QFETCH(QString, body);
        QFETCH(bool, courtFiling);
        QCOMPARE(isCourtFiling(body), courtFiling);
    }

    void plainText_data()
    {
        QTest::addColumn<ProposalLetterDocument>("letter");
        QTest::addColumn<QString>("expected");

        // The clock stands at 4 March in UTC, so the 05 also proves that the date is taken in the
        // clock's own time zone. The day keeps its leading zero.
        const QString date = QStringLiteral("Budapest, 2025. március 05.");
        // The closing for a letter without a sender name. With a name, one more indented line
        // follows the rule, as in the "every field" row.
        const QString closing = indent + QStringLiteral("Tisztelettel,\n\n\n") + indent + rule + QLatin1Char('\n');
        // Follows both shapes of letter. After a closing, which already ends its line, the two
        // line ends make two blank lines before the warning.
        const QString end = QStringLiteral("\n\n") + warning + QLatin1Char('\n');

        // Empty fields give no line, but the line ends between the blocks stay. After the date
        // come two line ends, one for the empty recipient block and one for the empty reference
        // block, four in all.
        QTest::newRow("every field empty")
            << ProposalLetterDocument()
            << QLatin1Char('\n') + date + QStringLiteral("\n\n\n\nTisztelt Cím!\n\n\n\n") + closing + end;

        QTest::newRow("every field") << fullLetter()
                                     << QStringLiteral(
                                            "Dr. Kovács Anna\n1055 Budapest, Kossuth tér 1.\nanna@example.hu\n\n")
                + date
                + QStringLiteral("\n\nFővárosi Kormányhivatal\n1056 Budapest\nVáci utca 62.\n\n"
                                 "Hivatkozási szám: BP/123/2025\nTárgy: Fellebbezés\n\n"
                                 "Tisztelt Cím!\n\nElső bekezdés.\n\n**Második** bekezdés.\n\n")
                + closing + indent + QStringLiteral("Dr. Kovács Anna\n") + end;

        // Only a truly empty field is left out. Spaces or a tab count as content, and they are
        // written untrimmed, even as the name under the rule.
        ProposalLetterDocument blanks;
        blanks.senderName = QStringLiteral(" ");
        blanks.recipientAddress = QStringLiteral("  ");
        blanks.subject = QStringLiteral("\t");
        blanks.bodyText = QStringLiteral("   ");
        QTest::newRow("fields of spaces get their lines")
            << blanks
            << QStringLiteral(" \n\n") + date + QStringLiteral("\n\n  \n\nTárgy: \t\n\nTisztelt Cím!\n\n   \n\n")
                + closing + indent + QStringLiteral(" \n") + end;

        // The sender, recipient and subject are all filled, and none of them may appear once the
        // body is a court filing. The body's Windows line ends stay as they are.
        ProposalLetterDocument filing = fullLetter();
        filing.bodyText = QStringLiteral("T. Bíróság!\r\n\r\nKérem…");
        QTest::newRow("court filing is its body alone") << filing << QStringLiteral("T. Bíróság!\r\n\r\nKérem…") + end;

        ProposalLetterDocument emptyFiling;
        emptyFiling.bodyText = QStringLiteral("kp. 93.");
        QTest::newRow("court filing keeps the warning") << emptyFiling << QStringLiteral("kp. 93.") + end;

        const QString english = QStringLiteral("\nMarch 05, 2025\n\n\nRe: 42\nSubject: S\n\nTo Whom It May Concern:\n\n"
                                               "B\n\n")
            + indent + QStringLiteral("Respectfully submitted,\n\n\n") + indent + rule + QLatin1Char('\n') + end;
        // The three share one English wording, so a single expected text serves all of them; each
        // row is named by its raw value.
        for (J jurisdiction : {J::usa, J::international, J::ucc}) {
            ProposalLetterDocument letter;
            letter.referenceNumber = QStringLiteral("42");
            letter.subject = QStringLiteral("S");
            letter.bodyText = QStringLiteral("B");
            letter.jurisdiction = jurisdiction;
            QTest::newRow(qPrintable(toRaw(jurisdiction))) << letter << english;
        }

        ProposalLetterDocument uk;
        uk.referenceNumber = QStringLiteral("42");
        uk.subject = QStringLiteral("S");
        // Differs from the other English letters in the day-first date, "Our Ref", the salutation
        // and the closing. The empty body leaves four line ends after the salutation.
        uk.jurisdiction = J::uk;
        QTest::newRow("uk") << uk
                            << QStringLiteral(
                                   "\n05 March 2025\n\n\nOur Ref: 42\nSubject: S\n\nDear Sir or Madam,\n\n\n\n")
                + indent + QStringLiteral("Yours faithfully,\n\n\n") + indent + rule + QLatin1Char('\n') + end;

        // The phrase test reads the body only.
        ProposalLetterDocument subjectOnly;
        // Either phrase would make a court filing if it stood in the body. In the subject it must
        // change nothing, so the full letter is expected.
        subjectOnly.subject = QStringLiteral("Kereset; T. Bíróság");
        subjectOnly.bodyText = QStringLiteral("<&> \"'\x01");
        QTest::newRow("phrase outside the body") << subjectOnly
                                                 << QLatin1Char('\n') + date
                + QStringLiteral("\n\n\nTárgy: Kereset; T. Bíróság\n\nTisztelt Cím!\n\n<&> \"'\x01\n\n") + closing
                + end;
    }

    void plainText()
    {
        QFETCH(ProposalLetterDocument, letter);
        QFETCH(QString, expected);
        const test::FixedClock clock = budapestClock();
        QCOMPARE(letterPlainText(letter, clock), expected);
    }

    void printTextIsCutBeforeTheWarning_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("printedEnd");

        // There is no sender name, so the print ends with the line of the rule.
        QTest::newRow("ordinary") << QStringLiteral("Szöveg.") << indent + rule + QLatin1Char('\n');
        QTest::newRow("court filing") << QStringLiteral("T. Bíróság!\nKérem.") << QStringLiteral("T. Bíróság!\nKérem.");
        // A body that quotes the warning is printed whole; only the appended warning is cut.
        const QString quoted = QStringLiteral("T. Bíróság!\n\n") + warning + QStringLiteral("\n\nFolytatás.");
        // A cut at the first warning found would leave only "T. Bíróság!" and fail here; the text
        // after the quotation must be printed too.
        QTest::newRow("body quotes the warning") << quoted << quoted;
    }

    void printTextIsCutBeforeTheWarning()
    {
        QFETCH(QString, body);
        QFETCH(QString, printedEnd);
        ProposalLetterDocument letter;
        letter.bodyText = body;
        const test::FixedClock clock = budapestClock();
        const QString printed = letterPrintText(letter, clock);
        QVERIFY2(printed.endsWith(printedEnd), qPrintable(printed));
        // Putting the cut part back must give the full text exactly, so the print can lose neither
        // more nor less than the separator and the warning.
        QCOMPARE(printed + QStringLiteral("\n\n") + warning + QLatin1Char('\n'), letterPlainText(letter, clock));
    }
};

PVX_GUILESS_TEST_MAIN(TestLetterPlainText)

} // namespace tst_LetterPlainText

#include "tst_LetterPlainText.moc"
