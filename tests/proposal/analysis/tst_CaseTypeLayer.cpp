/*
 * Checks the text block that each case type adds to the prompt, and the reading of database codes
 * out of such a block. The built-in blocks are tested for size, codes line and line shapes, the
 * long ones section by section. Further tests put case prompts into a remote bundle to see when
 * promptLayer returns the bundle's schema and when the built-in block. The codes matter to both
 * sides: they stand in the block as text and are parsed back from it by caseTypeDatabaseCodes.
 */
#include "AnalysisTestSupport.h"
#include "proposal/analysis/CaseTypeLayer.h"
#include "support/TestMain.h"

#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_CaseTypeLayer {

using pvx::LegalCaseType;

namespace {

// Blank lines are kept, so an index is the real position in the block and the line counts include
// the blanks between sections.
QStringList linesOf(const QString &block)
{
    return block.split(QLatin1Char('\n'));
}

}  // namespace

class TestCaseTypeLayer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every built-in block: its size, its exact codes line, its first line and the shape its
    // lines must keep.
    void builtInBlocks_data()
    {
        QTest::addColumn<LegalCaseType>("type");
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<QString>("codes");
        QTest::addColumn<bool>("scope");  // the type name carries " — " and a scope

        // Names each data row after the key of its case type, so a failure report shows which
        // block is wrong. The codes are given as UTF-8 because some contain accented letters.
        const auto row = [](LegalCaseType type, int lines, const char *codes, bool scope) {
            QTest::newRow(qPrintable(pvx::PromptManager::caseTypeKey(type)))
                << type << lines << QString::fromUtf8(codes) << scope;
        };
        row(LegalCaseType::administrative, 20, "Ákr, Alaptörvény, EU-CHARTA, UDHR, NUREMBERG, Infotv", true);
        row(LegalCaseType::misdemeanor, 13, "SZABS-TV, Ákr, Kp, Alaptörvény", false);
        row(LegalCaseType::civilLitigation, 13, "Ptk, Pp, FGY-TV, EU-CHARTA", true);
        row(LegalCaseType::inheritance, 13, "Ptk, Pp", false);
        row(LegalCaseType::criminal, 13, "Btk, Be, Alaptörvény, GYVT, EU-CHARTA, NUREMBERG", true);
        row(LegalCaseType::labor, 13, "Mt, Pp, EU-CHARTA", false);
        row(LegalCaseType::consumerProtection, 13, "FGY-TV, Ptk, EU-CHARTA", false);
        row(LegalCaseType::dataProtection, 13, "Infotv, Ptk, EU-CHARTA, GDPR", false);
        row(LegalCaseType::realEstate, 13, "Ptk, INYTV, INYTV-VHR", false);
        row(LegalCaseType::enforcement, 13, "Vht, Pp, Ptk", false);
        // Spellings such as "GYVT" and "Gyvt." stand side by side on purpose: the line is compared
        // as a whole, and each spelling is a code of its own.
        row(LegalCaseType::education, 36, "KOZNEV-TV, Koznev., GYVT, Gyvt., EMMI-20-2012, Btk., BTK", false);
        row(LegalCaseType::commercial, 24, "PTK, TPT, SZAMV-TV, Pp, UCC-A1, UCC-A3, UCC-A8, UCC-A9", true);
        row(LegalCaseType::vaccination, 56,
            "Eütv, CLIV-1997, NM-18-1998, Ákr, Kp, Alaptörvény, EU-CHARTA, UDHR, NUREMBERG, Infotv, Gyvt, CLIV-1991",
            true);
    }

    void builtInBlocks()
    {
        QFETCH(LegalCaseType, type);
        QFETCH(int, lineCount);
        QFETCH(QString, codes);
        QFETCH(bool, scope);

        const QString block = pvx::builtInPromptLayer(type);
        // A closing line break would add an empty last line when the block is split, and the count
        // would be one too high.
        QVERIFY(!block.endsWith(QLatin1Char('\n')));
        const QStringList lines = linesOf(block);
        // Also protects the indexing below: on a mismatch QCOMPARE leaves the function before a
        // line that may not exist is read.
        QCOMPARE(lines.size(), lineCount);
        QVERIFY(lines[0].startsWith(QStringLiteral("ÜGYTÍPUS: ")));
        QCOMPARE(lines[0].contains(QStringLiteral(" \u2014 ")), scope);
        QCOMPARE(lines[1], QStringLiteral("ÉRINTETT ADATBÁZIS KÓDOK: ") + codes);
        // Ties text and parser together: the codes read back must be those of the line, in the
        // same order.
        QCOMPARE(pvx::caseTypeDatabaseCodes(block), codes.split(QStringLiteral(", ")));
        for (const QString &line : lines) {
            // A line either has no white space at its ends or is a continuation indented by at
            // least two blanks; a single leading blank fails.
            QVERIFY2(line == line.trimmed() || line.startsWith(QStringLiteral("  ")), qPrintable(line));
            // Needed beside the check above, which accepts an indented line without looking at its
            // end.
            QVERIFY2(!line.endsWith(QLatin1Char(' ')), qPrintable(line));
        }
        // The blocks of 20, 24, 36 and 56 lines have forms of their own, covered in
        // longBlockSections. The common form adds up to 13: type, codes, focus, a heading with
        // three points, and a heading with five numbered parts.
        if (lineCount != 13)
            return;
        // The common form.
        QVERIFY(lines[2].startsWith(QStringLiteral("JOGSZABÁLYI FÓKUSZ: ")));
        QCOMPARE(lines[3], QStringLiteral("KERESÉSI STRATÉGIA:"));
        for (int i = 4; i < 7; ++i)
            QVERIFY(lines[i].startsWith(QStringLiteral("- ")));
        QCOMPARE(lines[7], QStringLiteral("STRUKTÚRA:"));
        // The full stop and blank are part of each numeral, so "II. " cannot pass where "I. " is
        // expected.
        const QStringList numerals{"I. ", "II. ", "III. ", "IV. ", "V. "};
        for (int i = 0; i < 5; ++i)
            QVERIFY(lines[8 + i].startsWith(numerals[i]));
    }

    // Goes through promptLayer with the standard test prompts, so it also shows that the built-in
    // block is what a caller gets when no schema of this case type is present.
    void inheritanceBlockWordForWord()
    {
        const QStringList expected{
            "ÜGYTÍPUS: Öröklési ügy",
            "ÉRINTETT ADATBÁZIS KÓDOK: Ptk, Pp",
            "JOGSZABÁLYI FÓKUSZ: Ptk. 7. könyv, Pp., illetéktörvény",
            "KERESÉSI STRATÉGIA:",
            "- Végrendelet érvényessége, törvényes öröklés",
            "- Kötelesrész, hagyatéki eljárás",
            "- Örökösi minőség, hagyaték összetétele",
            "STRUKTÚRA:",
            "I. Az örökhagyó és az örökösök azonosítása",
            "II. Végrendelet érvényessége vagy törvényes öröklés rendje (Ptk. 7:10. §)",
            "III. Hagyaték összetétele és vitatott elemek",
            "IV. Kötelesrész igény (Ptk. 7:75. §)",
            "V. Kérelmek (hagyatéki eljárás, bírósági út)",
        };
        pvx::test::TestPrompts prompts;
        QCOMPARE(pvx::promptLayer(LegalCaseType::inheritance, prompts.manager()), expected.join(QLatin1Char('\n')));
    }

    // The shapes of the four long blocks that the model relies on.
    void longBlockSections()
    {
        const QStringList administrative = linesOf(pvx::builtInPromptLayer(LegalCaseType::administrative));
        QVERIFY(administrative[3].startsWith(QStringLiteral("FONTOS: Ez hatósági eljárás \u2014 NEM peres szak.")));
        QCOMPARE(administrative[5], QStringLiteral("KERESÉSI STRATÉGIA:"));
        QVERIFY(administrative[10].startsWith(QStringLiteral("  ")));
        QVERIFY(administrative[11].startsWith(QStringLiteral("  ")));
        QCOMPARE(administrative[12], QStringLiteral("STRUKTÚRA:"));
        QCOMPARE(administrative[13], QStringLiteral("I. Formai kifogások (Ákr. 81. §, 82. §)"));
        QCOMPARE(administrative[19], QStringLiteral("VII. Kérelmek (Ákr. 112. §, 113. § (1) a), Ptk. 6:4. §)"));

        const QStringList education = linesOf(pvx::builtInPromptLayer(LegalCaseType::education));
        QCOMPARE(education[2], QString());
        QCOMPARE(education[3], QStringLiteral("ELEMZÉSI LOGIKA \u2014 az AI ezt a folyamatot kövesse:"));
        QVERIFY(education.contains(QStringLiteral("1. AZONOSÍTSD a konkrét jogsérelmet:")));
        QVERIFY(education.contains(QStringLiteral("4. CSAK A RELEVÁNS jogterületeket szerepeltesd a levélben.")));
        QCOMPARE(education.last(),
                 QStringLiteral("STÍLUS: Határozott, konkrét, jogszabályi hivatkozásokkal alátámasztott."));
        // Counts the lines that contain an arrow, not the arrows: filter returns a line once,
        // however many it holds.
        QCOMPARE(education.filter(QStringLiteral(" → ")).size(), 9);

        const QString commercial = pvx::builtInPromptLayer(LegalCaseType::commercial);
        // The section range is written with an en dash (U+2013), so a plain hyphen in the block
        // would fail here.
        QVERIFY(commercial.contains(QStringLiteral("Ptk. 6:63\u20136:76. §")));
        const QStringList commercialLines = linesOf(commercial);
        QCOMPARE(commercialLines[3], QStringLiteral("ALAPELVEK:"));
        QCOMPARE(commercialLines[10], QStringLiteral("KERESÉSI STRATÉGIA:"));
        QCOMPARE(commercialLines[16], QStringLiteral("STRUKTÚRA:"));
        QCOMPARE(commercialLines[23], QStringLiteral("VII. Kérelmek és határidők"));

        const QStringList vaccination = linesOf(pvx::builtInPromptLayer(LegalCaseType::vaccination));
        const QStringList headings{"BÍRÓSÁGI ELJÁRÁS (Kp.):",
                                   "HÁBORÚS JOG / KÜLÖNLEGES JOGREND:",
                                   "EGÉSZSÉGÜGYI TÖRVÉNYEK:",
                                   "ALAPTÖRVÉNY CIKKEK:",
                                   "ADATVÉDELEM:",
                                   "EU JOG:",
                                   "NEMZETKÖZI JOG:",
                                   "POLGÁRI JOG:"};
        // Number of points under each heading, in the same order. The 36 points, 8 headings and 7
        // blank lines between groups make 51 lines, which from index 5 on reach the 56 lines of
        // the block.
        const QList<int> points{6, 1, 4, 8, 1, 4, 6, 6};
        // A missing heading gives -1, which the comparison with 5 catches before the index is
        // used.
        qsizetype at = vaccination.indexOf(headings.first());
        QCOMPARE(at, 5);
        for (int group = 0; group < headings.size(); ++group) {
            QCOMPARE(vaccination[at], headings[group]);
            for (int i = 1; i <= points[group]; ++i)
                QVERIFY2(vaccination[at + i].startsWith(QStringLiteral("- "))
                             && vaccination[at + i].contains(QStringLiteral(" \u2014 ")),
                         qPrintable(vaccination[at + i]));
            // Moves past the heading and its points. From 5 with 6 points this gives 12, the blank
            // line, which the next check steps over to the second heading at 13.
            at += points[group] + 1;
            // Groups are separated by one blank line, but none follows the last group, since the
            // block must not end in a line break.
            if (group + 1 < headings.size())
                QCOMPARE(vaccination[at++], QString());
        }
        // The walk has to end exactly behind the last line, so extra text after the last group
        // fails too.
        QCOMPARE(at, vaccination.size());
    }

    // A bundle's case schema replaces the block whenever it is present, even empty.
    void bundleSchema_data()
    {
        QTest::addColumn<LegalCaseType>("type");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty schema of labor") << LegalCaseType(LegalCaseType::labor) << QString();
        QTest::newRow("schema of criminal")
            << LegalCaseType(LegalCaseType::criminal) << QStringLiteral("SAJÁT\nÉRINTETT ADATBÁZIS KÓDOK: Btk");
        // These last two rows expect the built-in block: a case type falls back to it when the
        // bundle gives it no schema.
        QTest::newRow("no case prompt for vaccination")
            << LegalCaseType(LegalCaseType::vaccination) << pvx::builtInPromptLayer(LegalCaseType::vaccination);
        QTest::newRow("case prompt of enforcement without a schema")
            << LegalCaseType(LegalCaseType::enforcement) << pvx::builtInPromptLayer(LegalCaseType::enforcement);
    }

    // All rows activate the same bundle and differ only in the case type they ask for, so each
    // also shows that the schemas of the others do not leak into it.
    void bundleSchema()
    {
        QFETCH(LegalCaseType, type);
        QFETCH(QString, expected);

        pvx::RemotePromptBundle bundle = pvx::test::TestPrompts::bundle();
        pvx::RemoteCasePrompt labor;
        // Assigning even an empty string makes the schema present, so labor must yield an empty
        // layer and not its built-in block.
        labor.schema = QString();
        bundle.prompts.insert(QStringLiteral("labor"), labor);
        pvx::RemoteCasePrompt criminal;
        criminal.schema = QStringLiteral("SAJÁT\nÉRINTETT ADATBÁZIS KÓDOK: Btk");
        bundle.prompts.insert(QStringLiteral("criminal"), criminal);
        pvx::RemoteCasePrompt enforcement;
        // Only the layer text is set and the schema stays absent; this text must not replace the
        // built-in block.
        enforcement.caseTypeLayer = QStringLiteral("csak réteg");
        bundle.prompts.insert(QStringLiteral("enforcement"), enforcement);
        pvx::test::TestPrompts prompts;
        // Checked because a refused bundle would leave the built-in blocks in place, and the
        // fallback rows would then pass without testing anything.
        QVERIFY(prompts.activate(bundle));

        QCOMPARE(pvx::promptLayer(type, prompts.manager()), expected);
    }

    void databaseCodes_data()
    {
        QTest::addColumn<QString>("layer");
        QTest::addColumn<QStringList>("codes");
        // Codes are taken as written: full stops stay, and "Btk." and "BTK" are not merged into
        // one.
        QTest::newRow("education keeps the full stops")
            << pvx::builtInPromptLayer(LegalCaseType::education)
            << QStringList{"KOZNEV-TV", "Koznev.", "GYVT", "Gyvt.", "EMMI-20-2012", "Btk.", "BTK"};
        QTest::newRow("no codes line") << QStringLiteral("ÜGYTÍPUS: x\nvalami") << QStringList();
        QTest::newRow("empty layer") << QString() << QStringList();
        // Only blanks follow the marker, so the single piece is empty after trimming and the list
        // has no entries, not one empty code.
        QTest::newRow("marker alone") << QStringLiteral("ÉRINTETT ADATBÁZIS KÓDOK:   ") << QStringList();
        // Only the marker is cut out of the line, so "x " before it joins " A" to the first code
        // "x  A" with two blanks. The pieces " " and the tab after the last comma are trimmed to
        // nothing and dropped, " B " becomes "B", and C on the second marker line is not read.
        QTest::newRow("first marker line only, empty pieces dropped")
            << QStringLiteral("x ÉRINTETT ADATBÁZIS KÓDOK: A, , B ,\t\nÉRINTETT ADATBÁZIS KÓDOK: C")
            << QStringList{"x  A", "B"};
    }

    void databaseCodes()
    {
        QFETCH(QString, layer);
        QFETCH(QStringList, codes);
        QCOMPARE(pvx::caseTypeDatabaseCodes(layer), codes);
    }
};

PVX_GUILESS_TEST_MAIN(TestCaseTypeLayer)

} // namespace tst_CaseTypeLayer

#include "tst_CaseTypeLayer.moc"
