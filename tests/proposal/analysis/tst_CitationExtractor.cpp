#include "proposal/analysis/CitationExtractor.h"

#include <QtTest>

class TestCitationExtractor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void citations_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("citations");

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
    }
};

QTEST_GUILESS_MAIN(TestCitationExtractor)
#include "tst_CitationExtractor.moc"
