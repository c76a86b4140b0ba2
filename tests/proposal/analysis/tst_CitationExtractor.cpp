/*
 * Checks the extraction of Hungarian legal citations in two ways: against lists written out by
 * hand, and against a plain second implementation kept here. The plain one goes through act
 * titles, then decree titles, and looks for sections in a window after each title; then it takes
 * code citations and articles whole. Results keep that order and drop repeats. Rows of awkward
 * text compare the two without stating a result, and the last test does the same over statute
 * texts read from disk, or is skipped when there are none.
 */
#include "common/Regex.h"
#include "common/Text.h"
#include "proposal/analysis/CitationExtractor.h"
#include "support/TestMain.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_CitationExtractor {

namespace {

using pvx::Regex;

// The extraction with its patterns as the citation forms are written, each run as it stands. The
// extractor runs them in forms that skip attempts which cannot succeed; on every text it must give
// exactly what these give.
struct WrittenPatterns
{
    // The first alternative takes a slash with an optional capital, as in 17/A, the second a plain
    // or lettered number such as 45a. After the sign, the paragraph number, the word bekezdés and
    // the point letter are optional, so "35. § (1) bekezdés a)" is taken whole and the "pontja"
    // after it is left out.
    Regex section{QString::fromUtf8(
        R"re((\d+[a-z]?/[A-Z]?|\d+[a-z]?)\. §(?:\s*\((\d+)\)(?:\s*[a-z]\))?)?(?:\s*bekezdés(?:\s*[a-z]\))?)?)re")};
    // Joins the act and decree forms below without a captured group, to find where the next title
    // begins. A change to either form has to be made here too, or a window would run past a title
    // of the changed form and collect its sections.
    Regex title{QString::fromUtf8(
        R"re((?:\d{4}\. évi [A-ZÁÉÍÓÖŐÚÜŰ]+\. törvény|\d+/\d{4}\. \([IVXLC]+\.\s*\d+\.\)\s*[A-ZÁÉÍÓÖŐÚÜŰ]+\s+rendelet))re")};
    Regex act{QString::fromUtf8(R"re((\d{4}\. évi [A-ZÁÉÍÓÖŐÚÜŰ]+\. törvény))re")};
    Regex decree{QString::fromUtf8(R"re((\d+/\d{4}\. \([IVXLC]+\.\s*\d+\.\)\s*[A-ZÁÉÍÓÖŐÚÜŰ]+\s+rendelet))re")};
    Regex code{QString::fromUtf8(
        R"re((Ptk|Kp|Ákr|Pp|Btk|Be|Mt|Vht|Eütv|Infotv|Gyvt|GDPR|Hszt|Hjt|Nktv|Fnytv)\.\s+(\d+(?::\d+)?[a-z]?)\. §(?:\s*\((\d+)\)(?:\s*[a-z]\))?)?)re")};
    // The name Alaptörvény stands outside group 1, but the whole match is what gets listed, so the
    // name stays in the citation where the text has it.
    Regex article{QString::fromUtf8(R"re((?:Alaptörvény\s+)?([IVXLC]+[\)\.] [Cc]ikk(?:\s*\(\d+\))?))re")};
};

QStringList extractedAsWritten(const QString &text)
{
    static const WrittenPatterns patterns;
    QStringList list;
    QSet<QString> seen;
    const auto add = [&](const QString &candidate) {
        const QString citation = pvx::text::trimmed(candidate);
        // The set tells what was seen, the list keeps the order of first finding. Trimming touches
        // the ends alone, so spellings that differ in inner spacing stay separate citations.
        if (!citation.isEmpty() && !seen.contains(citation)) {
            seen.insert(citation);
            list << citation;
        }
    };
    for (const Regex *titles : {&patterns.act, &patterns.decree}) {
        for (const Regex::Match &match : titles->allMatches(text)) {
            const qsizetype start = match.end(1);
            // The limit counts user-perceived characters while mid counts UTF-16 units, hence the
            // conversion; without it, text with combining marks would get a shorter window.
            QString window = text.mid(
                start, pvx::text::utf16OffsetOfCharacter(QStringView(text).mid(start), pvx::citationWindowLength));
            // A title at offset 0 does not close the window. In "1/2020. (I. 1.) BM
            // rendelet2/2020. (I. 2.) IM rendelet 4. §" the second title begins where the first
            // ends, so 4. § is listed for both decrees.
            if (const std::optional<Regex::Match> next = patterns.title.firstMatch(window); next && next->start() > 0)
                window.truncate(next->start());
            const QList<Regex::Match> sections = patterns.section.allMatches(window);
            // A title with no section in its window is a citation by itself; otherwise it appears
            // only joined to its sections.
            if (sections.isEmpty())
                add(match.captured(1));
            for (const Regex::Match &section : sections)
                add(match.captured(1) + QLatin1Char(' ') + pvx::text::trimmed(section.captured()));
        }
    }
    for (const Regex *whole : {&patterns.code, &patterns.article}) {
        for (const Regex::Match &match : whole->allMatches(text))
            add(match.captured());
    }
    return list;
}

}  // namespace

class TestCitationExtractor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void citations_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("citations");

        // One character of two UTF-16 units. With 2990 of them the section ends at character 2997
        // of the window (one blank, 2990, then six for " 35. §") but beyond unit 5980, so a limit
        // counted in units would miss it. With 3000 of them the section lies outside by either
        // count.
        const QString combining = QStringLiteral("e\u0301");
        QTest::newRow("act with section, paragraph and point")
            << "A 2016. évi CL. törvény 35. § (1) bekezdés a) pontja szerint"
            << QStringList{"2016. évi CL. törvény 35. § (1) bekezdés a)"};
        QTest::newRow("act title alone") << "A 2011. évi CXII. törvény alapján."
                                         << QStringList{"2011. évi CXII. törvény"};
        QTest::newRow("two acts in one sentence")
            << "A 2011. évi CXII. törvény és a 2016. évi CL. törvény 81. § és 82. § szerint"
            << QStringList{"2011. évi CXII. törvény", "2016. évi CL. törvény 81. §", "2016. évi CL. törvény 82. §"};
        QTest::newRow("a decree title closes the act's window")
            << "A 2011. évi CXC. törvény és a 20/2012. (VIII. 31.) EMMI rendelet 51. § (2) bekezdése"
            << QStringList{"2011. évi CXC. törvény", "20/2012. (VIII. 31.) EMMI rendelet 51. § (2) bekezdés"};
        QTest::newRow("section within 3000 characters counted as graphemes") << "2016. évi CL. törvény "
                + combining.repeated(2990) + " 35. §" << QStringList{"2016. évi CL. törvény 35. §"};
        QTest::newRow("section beyond 3000 characters")
            << "2016. évi CL. törvény " + combining.repeated(3000) + " 35. §" << QStringList{"2016. évi CL. törvény"};
        QTest::newRow("lettered and slashed sections")
            << "1997. évi CLV. törvény 17/A. § és 45a. §"
            << QStringList{"1997. évi CLV. törvény 17/A. §", "1997. évi CLV. törvény 45a. §"};
        // "Korm." has small letters and a full stop where the decree form wants capitals and then
        // a blank, so no title is found and 3. § has nothing to belong to.
        QTest::newRow("a government decree is not found")
            << "a 100/2020. (IV. 5.) Korm. rendelet 3. § alapján" << QStringList();
        QTest::newRow("code citations as written")
            << "Ptk. 6:519. § és Ptk.  6:519. § valamint Ptk. 6:519. § (1)"
            << QStringList{"Ptk. 6:519. §", "Ptk.  6:519. §", "Ptk. 6:519. § (1)"};
        QTest::newRow("same citation twice")
            << "Ákr. 81. § szerint, lásd Ákr. 81. § előírását" << QStringList{"Ákr. 81. §"};
        QTest::newRow("code citation with a point") << "Eütv. 15. § (3) b) pont" << QStringList{"Eütv. 15. § (3) b)"};
        QTest::newRow("Fundamental Law article")
            << "az Alaptörvény XV. cikk (2) bekezdése" << QStringList{"Alaptörvény XV. cikk (2)"};
        QTest::newRow("bare article with a parenthesis") << "a XV) cikk szerint" << QStringList{"XV) cikk"};
        // The text names the four kinds in the reverse of the order in which the passes run, so a
        // result sorted by position would fail.
        QTest::newRow("groups in pass order")
            << "Alaptörvény I. cikk, Ptk. 6:4. §, 18/1998. (VI. 3.) NM rendelet, 2012. évi I. törvény"
            << QStringList{"2012. évi I. törvény", "18/1998. (VI. 3.) NM rendelet", "Ptk. 6:4. §",
                           "Alaptörvény I. cikk"};
        QTest::newRow("case-sensitive") << "ptk. 6:519. § és 2016. ÉVI CL. törvény" << QStringList();
        QTest::newRow("no citation") << "Kérem a határozat felülvizsgálatát." << QStringList();
        QTest::newRow("empty") << "" << QStringList();
    }

    void citations()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, citations);
        QCOMPARE(pvx::extractCitations(text), citations);
        QCOMPARE(extractedAsWritten(text), citations);
    }

    void sameAsThePatternsAsWritten_data()
    {
        // No expected lists here: these are places where skipping attempts could move the start or
        // end of a match, and the written patterns decide what is right.
        QTest::addColumn<QString>("text");
        QTest::newRow("section inside a digit run") << "2016. évi CL. törvény 1235. § és 12/A. § és 7a/B. §";
        QTest::newRow("numbers around a slash") << "2016. évi CL. törvény 1/2/3. § és 12/2020/A. §";
        QTest::newRow("decree number inside a digit run") << "a 912/2020. (II. 7.) KORM rendelet 3. § alapján";
        QTest::newRow("decree after a decree") << "1/2020. (I. 1.) BM rendelet2/2020. (I. 2.) IM rendelet 4. §";
        QTest::newRow("title after an act's window closes it")
            << "2016. évi CL. törvény 5. § 20/2012. (VIII. 31.) EMMI rendelet 6. § és 2011. évi I. törvény 7. §";
        // The act form has no boundary before the year, so the match begins at the second digit
        // and gives "2016. évi CL. törvény 3. §".
        QTest::newRow("year within a longer number") << "12016. évi CL. törvény 3. §";
        QTest::newRow("numerals inside a word") << "CIVIL. cikk, ÁLXV. cikk, XIV) cikk (3), Alaptörvény  IX. cikk";
        QTest::newRow("numerals after Alaptörvény") << "AlaptörvényXV. cikk és Alaptörvény\nIV) cikk (2)";
        QTest::newRow("code sections with digits") << "Ptk. 6:519a. § és Mt. 12345. § (2) a) és Kp. 1:2:3. §";
        QTest::newRow("Arabic-Indic digits")
            << QStringLiteral("2016. évi CL. törvény \u0661\u0662. § és \u0661/\u0662\u0660\u0662\u0660. "
                              "(I. 1.) X rendelet");
        // A run offers a possible start at every digit, which is where skipped attempts matter;
        // all 1500 digits must still come out as one section number.
        QTest::newRow("long digit run, then a section") << "2016. évi CL. törvény " + QString(1500, u'4') + ". §";
        QTest::newRow("long numeral run, then an article") << QString(1500, u'X') + ". cikk (1)";
    }

    void sameAsThePatternsAsWritten()
    {
        QFETCH(QString, text);
        QCOMPARE(pvx::extractCitations(text), extractedAsWritten(text));
    }

    void sameAsThePatternsAsWrittenOnTheDataPack()
    {
        // The statute texts read in place: every Hungarian paragraph on its own, and each code's
        // paragraphs joined into one text, so that windows reach from one paragraph into the next.
        const QString folder = QStringLiteral(PVX_LEGAL_DATA_FOLDER);
        const QStringList files =
            QDir(folder + QStringLiteral("/paragraphs")).entryList({QStringLiteral("HU-*.jsonl")}, QDir::Files);
        if (folder.isEmpty() || files.isEmpty())
            QSKIP("no statute data pack");
        qsizetype citations = 0;
        for (const QString &name : files) {
            QFile file(folder + QStringLiteral("/paragraphs/") + name);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QString joined;
            while (!file.atEnd()) {
                const QString content =
                    QJsonDocument::fromJson(file.readLine()).object().value(QLatin1String("content")).toString();
                const QStringList found = pvx::extractCitations(content);
                QCOMPARE(found, extractedAsWritten(content));
                citations += found.size();
                joined += content + QLatin1Char('\n');
            }
            QCOMPARE(pvx::extractCitations(joined), extractedAsWritten(joined));
        }
        // Without this, files in which no citation is found would pass by comparing empty lists.
        QVERIFY(citations > 0);
    }
};

PVX_GUILESS_TEST_MAIN(TestCitationExtractor)

} // namespace tst_CitationExtractor

#include "tst_CitationExtractor.moc"
