/*
 * Exercises a lookup that turns a document kind, a case type and a position into an ordered list
 * of reply types. One data-driven test pins chosen cells of that table, and another walks through
 * every combination to hold the rules that apply to the table as a whole. A small membership
 * helper is checked at the end. The calls depend on their arguments alone, so the tests need no
 * set-up and can run in any order.
 */
#include "proposal/ResponseSuggestions.h"
#include "support/TestMain.h"

#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_ResponseSuggestions {

using namespace pvx;
using R = DocumentResponseType;
using K = DocumentIratType;
using Replies = QList<DocumentResponseType>;

namespace {

// The fallback list that the lookup gives where a combination has no replies of its own. QCOMPARE
// on lists is sensitive to order, so eszrevetel has to come first.
const Replies defaults{R::eszrevetel, R::kereset};

}  // namespace

class TestResponseSuggestions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs this with suggestions() by name and runs that function once for each row.
    void suggestions_data()
    {
        // The names and types of the columns have to match the QFETCH lines in suggestions(). Each
        // cell must also have the exact type of its column, which is why the case types below are
        // wrapped in LegalCaseType(...).
        QTest::addColumn<LegalCaseType>("caseType");
        QTest::addColumn<LegalPositionMode>("position");
        QTest::addColumn<DocumentIratType>("kind");
        QTest::addColumn<Replies>("expected");

        const auto pro = LegalPositionMode::pro;
        const auto contra = LegalPositionMode::contra;
        // Under pro the kind does not matter.
        QTest::newRow("administrative pro")
            << LegalCaseType(LegalCaseType::administrative) << pro << K::hatarozat << Replies{R::kereset, R::panasz};
        // The same case type and kind under contra, further down, give only vedoi_indítvány, so
        // the position picks a different set of replies altogether.
        QTest::newRow("criminal pro, indictment") << LegalCaseType(LegalCaseType::criminal) << pro << K::vadirat
                                                  << Replies{R::feljelentes, R::panasz, R::kartéritési_igény};
        QTest::newRow("dataProtection pro") << LegalCaseType(LegalCaseType::dataProtection) << pro << K::egyeb
                                            << Replies{R::torlesi_kerelem, R::panasz, R::kartéritési_igény};
        QTest::newRow("education pro") << LegalCaseType(LegalCaseType::education) << pro << K::itelet
                                       << Replies{R::panasz, R::feljelentes, R::kartéritési_igény};
        QTest::newRow("labor pro") << LegalCaseType(LegalCaseType::labor) << pro << K::egyeb
                                   << Replies{R::kereset, R::kartéritési_igény, R::panasz};
        // contra: by kind.
        QTest::newRow("criminal contra, indictment")
            << LegalCaseType(LegalCaseType::criminal) << contra << K::vadirat << Replies{R::vedoi_indítvány};
        // Differs from the row above in its kind alone and gains a second reply, eszrevetel.
        QTest::newRow("criminal contra, suspect notice")
            << LegalCaseType(LegalCaseType::criminal) << contra << K::gyanusitotti_ert
            << Replies{R::vedoi_indítvány, R::eszrevetel};
        QTest::newRow("enforcement contra, payment order") << LegalCaseType(LegalCaseType::enforcement) << contra
                                                           << K::fizetesi_meghagyas << Replies{R::ellentmonadas};
        // The same kind as the row above, but this case type has no entry for it and gets the
        // fallback. The kind alone does not decide the result.
        QTest::newRow("administrative contra, payment order")
            << LegalCaseType(LegalCaseType::administrative) << contra << K::fizetesi_meghagyas << defaults;
        QTest::newRow("administrative contra, order to act") << LegalCaseType(LegalCaseType::administrative) << contra
                                                             << K::elrendeles << Replies{R::azonnali_jogvedelem};
        QTest::newRow("administrative contra, summons") << LegalCaseType(LegalCaseType::administrative) << contra
                                                        << K::felszolitas << Replies{R::eszrevetel, R::ellenkérelem};
        // Paired with the administrative summons above: the first reply is the same, but the
        // second changes from ellenkérelem to fellebbezes with the case type.
        QTest::newRow("misdemeanor contra, summons") << LegalCaseType(LegalCaseType::misdemeanor) << contra
                                                     << K::felszolitas << Replies{R::eszrevetel, R::fellebbezes};
        QTest::newRow("civil contra, statement of claim")
            << LegalCaseType(LegalCaseType::civilLitigation) << contra << K::kereseti_level
            << Replies{R::ellenkérelem, R::viszontkereset};
        QTest::newRow("civil contra, enforcement sheet") << LegalCaseType(LegalCaseType::civilLitigation) << contra
                                                         << K::vegrehajtasi_lap << Replies{R::vegrehajtasi_kifogás};
        QTest::newRow("inheritance contra, notice")
            << LegalCaseType(LegalCaseType::inheritance) << contra << K::ertesites << Replies{R::eszrevetel};
        QTest::newRow("labor contra, termination")
            << LegalCaseType(LegalCaseType::labor) << contra << K::felmondas << Replies{R::fellebbezes, R::kereset};
        // The kind ertesites appears for three case types with three results: eszrevetel alone for
        // inheritance, eszrevetel and panasz here, torlesi_kerelem and panasz for dataProtection.
        QTest::newRow("consumer contra, notice") << LegalCaseType(LegalCaseType::consumerProtection) << contra
                                                 << K::ertesites << Replies{R::eszrevetel, R::panasz};
        QTest::newRow("dataProtection contra, notice") << LegalCaseType(LegalCaseType::dataProtection) << contra
                                                       << K::ertesites << Replies{R::torlesi_kerelem, R::panasz};
        // Starts with the same reply as the civil row for this kind and adds felfuggesztes.
        QTest::newRow("realEstate contra, enforcement sheet")
            << LegalCaseType(LegalCaseType::realEstate) << contra << K::vegrehajtasi_lap
            << Replies{R::vegrehajtasi_kifogás, R::felfuggesztes};
        QTest::newRow("enforcement contra, seizure record") << LegalCaseType(LegalCaseType::enforcement) << contra
                                                            << K::foglalasi_jkv << Replies{R::vegrehajtasi_kifogás};
        QTest::newRow("education contra, decision") << LegalCaseType(LegalCaseType::education) << contra << K::hatarozat
                                                    << Replies{R::fellebbezes, R::eszrevetel};
        // A judgment has no entry for this case type under contra, so the fallback is expected.
        QTest::newRow("misdemeanor contra, judgment")
            << LegalCaseType(LegalCaseType::misdemeanor) << contra << K::itelet << defaults;
    }

    void suggestions()
    {
        QFETCH(LegalCaseType, caseType);
        QFETCH(LegalPositionMode, position);
        QFETCH(DocumentIratType, kind);
        QFETCH(Replies, expected);
        // The lookup takes the kind first, while the columns start with the case type. The
        // comparison covers order as well as content.
        QCOMPARE(suggestedResponses(kind, caseType, position), expected);
    }

    // Whole-table properties: never empty; commerce and vaccination always get the default; every
    // case type gives the default for "other document" under contra.
    void tableWideRules()
    {
        // Takes the case types from the type itself, so one added later is checked here without a
        // change to the test.
        for (LegalCaseType caseType : LegalCaseType::allCases()) {
            // Stands outside the inner loops because it fixes both kind and position and needs one
            // check for each case type.
            QCOMPARE(suggestedResponses(K::egyeb, caseType, LegalPositionMode::contra), defaults);
            for (K kind : allCases<DocumentIratType>()) {
                for (LegalPositionMode position : allCases<LegalPositionMode>()) {
                    const Replies replies = suggestedResponses(kind, caseType, position);
                    // Lets callers take the first suggestion without testing for an empty list.
                    QVERIFY(!replies.isEmpty());
                    // These two ignore both the kind and the position. Even under pro they give
                    // eszrevetel and kereset, where labor gives three replies.
                    if (caseType == LegalCaseType::commercial || caseType == LegalCaseType::vaccination)
                        QCOMPARE(replies, defaults);
                }
            }
        }
    }

    void membership()
    {
        // An empty list contains nothing, so the answer is false and not an error.
        QVERIFY(!containsResponseType(R::kereset, {}));
        // The match is the second element, so a helper that looked only at the first would fail
        // here.
        QVERIFY(containsResponseType(R::kereset, {R::panasz, R::kereset}));
        QVERIFY(!containsResponseType(R::egyeb, {R::panasz, R::kereset}));
    }
};

PVX_APPLESS_TEST_MAIN(TestResponseSuggestions)

} // namespace tst_ResponseSuggestions

#include "tst_ResponseSuggestions.moc"
