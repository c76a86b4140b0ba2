/*
 * Checks how paragraphs are gathered for a proposal in two ways: from citations written in a text,
 * and from a keyword search over the legal codes tied to a case type. Both run as tasks that the
 * tests wait for, against a small SQLite database built once from made-up rows and shared by the
 * tests. The proposal state is rebuilt around each test and supplies the position mode expected on
 * the results. The search tests also compare the debug lines, which show the codes, the query and
 * the hit count before exclusions. The last two tests feed hand-made hits straight to the
 * conversion functions, without database or state.
 */
#include "AnalysisTestSupport.h"
#include "common/DomainError.h"
#include "legaldb/LegalDatabaseService.h"
#include "proposal/ProposalState.h"
#include "proposal/analysis/ParagraphDiscovery.h"
#include "support/AwaitTask.h"
#include "support/TestMain.h"

#include <QtTest>

#include <sqlite3.h>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_ParagraphDiscovery {

using pvx::ExtractedLegalParagraph;
using pvx::LegalCaseType;
using pvx::LegalJurisdiction;
using pvx::LegalPositionMode;
using pvx::test::FixtureParagraph;

namespace {

// Ends just before the code list, so a data row appends its own codes: adding "Ptk, Mt" gives a
// schema whose debug line reads ["Ptk", "Mt"].
const QString kLaborSchemaHead = QStringLiteral("ÜGYTÍPUS: próba\nÉRINTETT ADATBÁZIS KÓDOK: ");

// Made-up paragraphs: four Mt rows and twelve ZZ rows share a labor keyword, so the per-code limit
// and the fallback limit both show; Ptk has a row without number; rows of other jurisdictions
// carry Hungarian keywords too.
QList<FixtureParagraph> fixtureParagraphs()
{
    // The expected codes and hit counts in the data rows below depend on these rows and their
    // words. Adding a labor keyword to another row, for example, can change which hits a code
    // yields.
    QList<FixtureParagraph> rows;
    for (int i = 1; i <= 4; ++i)
        rows.append({"HU", "Mt", QString::number(i), QStringLiteral("Próba munkajogi cím %1").arg(i),
                     QStringLiteral("A próba munkaviszony %1. szabálya a kertész napi munkaidejéről.").arg(i)});
    rows.append({"HU", "Ptk", "6:519", QStringLiteral("Próba felelősség"),
                 QStringLiteral("Aki a próbaszöveg szerint kárt okoz a szomszéd kertjében, megtéríti.")});
    rows.append(
        {"HU", "Ptk", "6:520", std::nullopt, QStringLiteral("A megtérítés mértéke a próbakert értékéhez igazodik.")});
    rows.append({"HU", "Ptk", std::nullopt, std::nullopt,
                 QStringLiteral("Számozatlan próbabekezdés a felmondás írásbeli alakjáról.")});
    for (int i = 1; i <= 12; ++i)
        rows.append({"HU", "ZZ", QString::number(i), std::nullopt,
                     QStringLiteral("Töltelék %1: a munkaviszony próbaidejéről szóló kitalált szöveg.").arg(i)});
    // For the vaccination case, Eütv 15 holds the query term "önrendelkezés", while Eütv 16 holds
    // none of the five query terms. Infotv 5 does match "védőoltás kötelező", but its code is
    // tenth in that layer's list, so finding it would show that more than six codes were searched.
    rows.append({"HU", "Eütv", "15", QStringLiteral("Próba önrendelkezés"),
                 QStringLiteral("A beteg önrendelkezés joga a próbaszöveg szerint.")});
    rows.append({"HU", "Eütv", "16", std::nullopt, QStringLiteral("Közigazgatási jogsértés a próbakórházban.")});
    rows.append({"HU", "Infotv", "5", std::nullopt, QStringLiteral("Védőoltás kötelező próbaadatai.")});
    rows.append({"US", "UCC-A1", "1-201", QStringLiteral("Sample felmondás."),
                 QStringLiteral("A sample felmondás of a written promise.")});
    rows.append({"INT", "EU-CHARTA", "Article 31", QStringLiteral("Próba munkafeltételek"),
                 QStringLiteral("A munkavállaló jogai a próba chartában.")});
    return rows;
}

// Keeps the order of the paragraphs and any repeated codes, so one comparison checks order, count
// and duplicates together.
QStringList codesOf(const QList<ExtractedLegalParagraph> &paragraphs)
{
    QStringList codes;
    for (const ExtractedLegalParagraph &paragraph : paragraphs)
        codes.append(paragraph.code);
    return codes;
}

}  // namespace

// Qt Test runs initTestCase once, then init and cleanup around each test function and each of its
// data rows. The databases are therefore shared, while the state a test changes or destroys is
// replaced before the next one.
class TestParagraphDiscovery : public QObject
{
    Q_OBJECT

private:
    // Declared first and so destroyed last: the directory with the database files outlives the
    // pool and the services that read them. In the same way m_state, declared after m_defaults,
    // goes before it.
    QTemporaryDir m_dir;
    std::shared_ptr<pvx::DatabasePool> m_pool;
    std::unique_ptr<pvx::LegalDatabaseService> m_database;
    std::unique_ptr<pvx::LegalDatabaseService> m_withoutTables;
    std::unique_ptr<pvx::UserDefaults> m_defaults;
    std::unique_ptr<pvx::ProposalState> m_state;

    // Runs the search with the current m_state and waits for its result. A null database means the
    // fixture database. The prompts come from the caller, so a test can activate its own bundle
    // before searching.
    QList<ExtractedLegalParagraph> search(pvx::test::TestPrompts &prompts, LegalCaseType type,
                                          LegalJurisdiction jurisdiction, const QSet<QString> &excluded = {},
                                          const pvx::LegalDatabaseService *database = nullptr)
    {
        return pvx::test::awaitTask(pvx::searchByCaseType(m_state.get(), type, jurisdiction, excluded,
                                                          prompts.manager(), database ? *database : *m_database));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString path = pvx::test::buildLegalDatabase(m_dir, fixtureParagraphs());
        QVERIFY(!path.isEmpty());
        m_pool = pvx::LegalDatabaseService::openReadOnly(path);
        m_database = std::make_unique<pvx::LegalDatabaseService>(m_pool);

        // A valid SQLite file without any of the legal tables.
        const QString empty = m_dir.filePath(QStringLiteral("no-tables.sqlite"));
        sqlite3 *db = nullptr;
        // Opening creates the file, but SQLite writes its header only with the first change. The
        // unrelated table makes this a real database, in which a query for the legal tables fails
        // because they are missing. The handle is closed before the file is reopened read-only.
        QCOMPARE(sqlite3_open(empty.toUtf8().constData(), &db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, "CREATE TABLE other (x INTEGER)", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        m_withoutTables = std::make_unique<pvx::LegalDatabaseService>(pvx::LegalDatabaseService::openReadOnly(empty));
    }

    void init()
    {
        m_defaults = std::make_unique<pvx::UserDefaults>(m_dir.filePath(QStringLiteral("defaults.conf")));
        m_state = std::make_unique<pvx::ProposalState>(*m_defaults, m_dir.filePath(QStringLiteral("checkpoint.json")));
        // The mode is set here so that the paragraphs can be checked for it: both the citation and
        // the search tests expect contra, although neither passes a mode in its call.
        m_state->setPositionMode(LegalPositionMode::contra);
    }

    void cleanup()
    {
        // The state was built on *m_defaults, so it is released first. When a test has already
        // destroyed the state, this reset does nothing.
        m_state.reset();
        m_defaults.reset();
    }

    void explicitParagraphs()
    {
        // Four citations, one of them repeated, must give three paragraphs. The result does not
        // follow the text: the 2016 act is cited last but comes first. Its code runs through the
        // point "a)" and leaves out the word "pontja".
        const QString text = QStringLiteral(
            "A Ptk. 6:519. § szerint kártérítés jár, a Ptk. 6:520. § a mértékét adja, és ismét a Ptk. 6:519. § "
            "alapján kérem. A 2016. évi CL. törvény 35. § (1) bekezdés a) pontja is szól róla.");
        const QList<ExtractedLegalParagraph> paragraphs = pvx::test::awaitTask(
            pvx::extractExplicitParagraphs(m_state.get(), text, LegalJurisdiction::germany, *m_database));

        // Must come before the indexed checks below: a failed comparison leaves the test function,
        // so paragraphs[0] to paragraphs[2] are read only when there are three entries.
        QCOMPARE(codesOf(paragraphs),
                 (QStringList{"2016. évi CL. törvény 35. § (1) bekezdés a)", "Ptk. 6:519. §", "Ptk. 6:520. §"}));
        // Not in the database: the citation as title, no content, no id.
        QCOMPARE(paragraphs[0].title, paragraphs[0].code);
        QCOMPARE(paragraphs[0].content, QString());
        QVERIFY(!paragraphs[0].dbParagraphId);
        // Found through the Hungarian code although the document is German.
        QCOMPARE(paragraphs[1].title, QStringLiteral("Próba felelősség"));
        QVERIFY(paragraphs[1].content.startsWith(QStringLiteral("Aki a próbaszöveg")));
        QVERIFY(paragraphs[1].dbParagraphId);
        // Found without a title: the citation stands in.
        QCOMPARE(paragraphs[2].title, QStringLiteral("Ptk. 6:520. §"));
        QVERIFY(paragraphs[2].content.startsWith(QStringLiteral("A megtérítés")));
        QVERIFY(paragraphs[2].dbParagraphId);
        QVERIFY(paragraphs[1].dbParagraphId != paragraphs[2].dbParagraphId);
        // The set drops duplicates, so a size of 3 proves that each paragraph got an id of its
        // own. This id is separate from dbParagraphId, which the first paragraph lacks.
        QSet<QUuid> ids;
        for (const ExtractedLegalParagraph &paragraph : paragraphs) {
            ids.insert(paragraph.id);
            QCOMPARE(paragraph.jurisdiction, LegalJurisdiction::germany);
            QCOMPARE(paragraph.mode, LegalPositionMode::contra);
            QVERIFY(paragraph.isSelected);
            QVERIFY(paragraph.searchKeywords.isEmpty());
            QVERIFY(paragraph.matchesByJurisdiction.isEmpty());
        }
        QCOMPARE(ids.size(), 3);
    }

    void withoutCitationsNothingIsFound()
    {
        // A service without a database: any read would fail, and there must be none to fail.
        pvx::LegalDatabaseService database(nullptr);
        const QList<ExtractedLegalParagraph> paragraphs = pvx::test::awaitTask(pvx::extractExplicitParagraphs(
            m_state.get(), QStringLiteral("Kérem a döntés felülvizsgálatát."), LegalJurisdiction::hungary, database));
        QVERIFY(paragraphs.isEmpty());
    }

    void failedReadsCountAsNoHits()
    {
        const QList<ExtractedLegalParagraph> paragraphs = pvx::test::awaitTask(
            pvx::extractExplicitParagraphs(m_state.get(), QStringLiteral("Ptk. 6:519. § és Ákr. 81. §"),
                                           LegalJurisdiction::hungary, *m_withoutTables));
        // A failed lookup does not drop the citation. Both come back with code only, just like a
        // citation that is not in the database.
        QCOMPARE(codesOf(paragraphs), (QStringList{"Ptk. 6:519. §", "Ákr. 81. §"}));
        for (const ExtractedLegalParagraph &paragraph : paragraphs) {
            QVERIFY(paragraph.content.isEmpty());
            QVERIFY(!paragraph.dbParagraphId);
        }

        pvx::test::TestPrompts prompts;
        pvx::test::DebugLines debug;
        QVERIFY(search(prompts, LegalCaseType::labor, LegalJurisdiction::hungary, {}, m_withoutTables.get()).isEmpty());
        // Only the last line is compared, since the codes and the query are logged before it. The
        // count of 0 shows that the search ran to its end, fallback included, instead of passing
        // the read error on.
        QCOMPARE(debug.take().last(), QStringLiteral("DEBUG dbResults count: 0"));
    }

    void stateGoneGivesNothing()
    {
        // QPointer turns null when the state is destroyed, so the call gets a null state. The text
        // cites a paragraph that the fixture database holds, so the empty result comes from the
        // missing state and not from a lack of hits.
        QPointer<pvx::ProposalState> gone = m_state.get();
        m_state.reset();
        QVERIFY(pvx::test::awaitTask(pvx::extractExplicitParagraphs(gone, QStringLiteral("Ptk. 6:519. §"),
                                                                    LegalJurisdiction::hungary, *m_database))
                    .isEmpty());
    }

    // The codes of the layer in their order, at most three hits each, then at most one fallback.
    void caseTypeSearch_data()
    {
        QTest::addColumn<LegalCaseType>("type");
        QTest::addColumn<QString>("schema");  // null: the built-in layer
        QTest::addColumn<LegalJurisdiction>("jurisdiction");
        QTest::addColumn<QStringList>("excluded");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QStringList>("debug");

        const QString laborQuery =
            QStringLiteral("DEBUG query: munkaviszony OR felmondás OR munkáltatói kötelezettség OR munkavállaló jogai");
        const LegalCaseType labor = LegalCaseType::labor;
        const LegalJurisdiction hungary = LegalJurisdiction::hungary;

        // Mt has four matching rows but gives three, Pp has no rows, and EU-CHARTA gives one: 3 +
        // 0 + 1 = 4. The charta row belongs to INT, which shows that a search by code is not
        // limited to the document's jurisdiction.
        QTest::newRow("built-in labor layer: Mt, Pp, EU-CHARTA")
            << labor << QString() << hungary << QStringList()
            << QStringList{"Mt 1", "Mt 2", "Mt 3", "EU-CHARTA Article 31"}
            << QStringList{"DEBUG caseTypeCodes: [\"Mt\", \"Pp\", \"EU-CHARTA\"]", laborQuery,
                           "DEBUG dbResults count: 4"};
        QTest::newRow("code order of the layer, a code without paragraph number, another jurisdiction's code")
            << labor << kLaborSchemaHead + "UCC-A1, Ptk, Mt" << hungary << QStringList()
            << QStringList{"UCC-A1 1-201", "Ptk", "Mt 1", "Mt 2", "Mt 3"}
            << QStringList{"DEBUG caseTypeCodes: [\"UCC-A1\", \"Ptk\", \"Mt\"]", laborQuery,
                           "DEBUG dbResults count: 5"};
        // Exclusion comes after the limit and the count. Ptk gives one hit and Mt three, so 4 is
        // logged; then "Ptk" and "Mt 2" are dropped. Mt 4 does not move up into the free place.
        QTest::newRow("excluded codes are dropped")
            << labor << kLaborSchemaHead + "Ptk, Mt" << hungary << QStringList{"Mt 2", "Ptk"}
            << QStringList{"Mt 1", "Mt 3"}
            << QStringList{"DEBUG caseTypeCodes: [\"Ptk\", \"Mt\"]", laborQuery, "DEBUG dbResults count: 4"};
        // Mt is seventh and is not searched, though the debug line still lists it. The fallback
        // then has 17 matching Hungarian rows (four Mt, twelve ZZ, one Ptk) and stops at ten.
        QTest::newRow("only the first six codes; nothing there: one fallback of ten")
            << labor << kLaborSchemaHead + "K1, K2, K3, K4, K5, K6, Mt" << hungary << QStringList()
            << QStringList{"10 hits"}
            << QStringList{"DEBUG caseTypeCodes: [\"K1\", \"K2\", \"K3\", \"K4\", \"K5\", \"K6\", \"Mt\"]", laborQuery,
                           "DEBUG dbResults count: 10"};
        // No row has the code NINCS, so the fallback runs. Many Hungarian rows and the INT row
        // match the query too, but only the US row may come back.
        QTest::newRow("fallback restricted to the document's jurisdiction")
            << labor << kLaborSchemaHead + "NINCS" << LegalJurisdiction::usa << QStringList()
            << QStringList{"UCC-A1 1-201"}
            << QStringList{"DEBUG caseTypeCodes: [\"NINCS\"]", laborQuery, "DEBUG dbResults count: 1"};
        QTest::newRow("layer without a codes line")
            << labor << QStringLiteral("ÜGYTÍPUS: kódok nélkül") << LegalJurisdiction::usa << QStringList()
            << QStringList{"UCC-A1 1-201"}
            << QStringList{"DEBUG caseTypeCodes: []", laborQuery, "DEBUG dbResults count: 1"};
        // QStringLiteral("") is empty but not null, so the test installs it as the schema; the
        // QString() of other rows keeps the built-in layer. It yields no codes, just like a schema
        // without a codes line.
        QTest::newRow("empty schema: fallback")
            << labor << QStringLiteral("") << LegalJurisdiction::usa << QStringList() << QStringList{"UCC-A1 1-201"}
            << QStringList{"DEBUG caseTypeCodes: []", laborQuery, "DEBUG dbResults count: 1"};
        QTest::newRow("vaccination: five keywords in the query, six codes searched")
            << LegalCaseType(LegalCaseType::vaccination) << QString() << hungary << QStringList()
            << QStringList{"Eütv 15"}
            << QStringList{"DEBUG caseTypeCodes: [\"Eütv\", \"CLIV-1997\", \"NM-18-1998\", \"Ákr\", \"Kp\", "
                           "\"Alaptörvény\", \"EU-CHARTA\", \"UDHR\", \"NUREMBERG\", \"Infotv\", \"Gyvt\", "
                           "\"CLIV-1991\"]",
                           "DEBUG query: védőoltás kötelező OR testi épség egészség OR hatósági kényszerítés OR "
                           "szülői felügyeleti jog OR önrendelkezés",
                           "DEBUG dbResults count: 1"};
    }

    // Without the developer's logging rule the search writes nothing to the console.
    void caseTypeSearchIsQuietByDefault()
    {
        pvx::test::TestPrompts prompts;
        // The capture must exist before the search runs, and false leaves the logging rule off.
        // The search has to find something, so that the silence is not merely that of a search
        // that did nothing.
        pvx::test::DebugLines lines(false);
        QVERIFY(!search(prompts, LegalCaseType::labor, LegalJurisdiction::hungary).isEmpty());
        QCOMPARE(lines.take(), QStringList());
    }

    void caseTypeSearch()
    {
        QFETCH(LegalCaseType, type);
        QFETCH(QString, schema);
        QFETCH(LegalJurisdiction, jurisdiction);
        QFETCH(QStringList, excluded);
        QFETCH(QStringList, codes);
        QFETCH(QStringList, debug);

        pvx::test::TestPrompts prompts;
        // Tests for null and not for empty, so that the row with the empty schema still replaces
        // the layer. The bundle starts from the standard test bundle and changes just the prompt
        // of this case type.
        if (!schema.isNull()) {
            pvx::RemotePromptBundle bundle = pvx::test::TestPrompts::bundle();
            pvx::RemoteCasePrompt prompt;
            prompt.schema = schema;
            bundle.prompts.insert(pvx::PromptManager::caseTypeKey(type), prompt);
            QVERIFY(prompts.activate(bundle));
        }
        // Capturing starts after the bundle is active, so the lines compared below are those
        // written during the search.
        pvx::test::DebugLines lines;
        const QList<ExtractedLegalParagraph> paragraphs =
            search(prompts, type, jurisdiction, QSet<QString>(excluded.begin(), excluded.end()));

        QCOMPARE(lines.take(), debug);
        // "10 hits" is a marker, not a code: which ten rows the fallback picks is left open. Only
        // their number is checked, and that the US row is not among them.
        if (codes == QStringList{"10 hits"}) {
            QCOMPARE(paragraphs.size(), 10);
            for (const ExtractedLegalParagraph &paragraph : paragraphs)
                QVERIFY2(!paragraph.code.startsWith(QStringLiteral("UCC")), qPrintable(paragraph.code));
        } else {
            QCOMPARE(codesOf(paragraphs), codes);
        }
        QSet<QUuid> ids;
        for (const ExtractedLegalParagraph &paragraph : paragraphs) {
            ids.insert(paragraph.id);
            // The paragraph carries the document's jurisdiction, not that of its database row: the
            // EU-CHARTA hit from an INT row is expected as Hungarian.
            QCOMPARE(paragraph.jurisdiction, jurisdiction);
            QCOMPARE(paragraph.mode, LegalPositionMode::contra);
            QVERIFY(paragraph.isSelected);
            QVERIFY(paragraph.dbParagraphId);
            QVERIFY(!paragraph.content.isEmpty());
            // Each hit carries the keyword list of its case type, not just the words that matched
            // its text.
            QCOMPARE(paragraph.searchKeywords, pvx::caseTypeSearchKeywords(type));
            QVERIFY(paragraph.matchesByJurisdiction.isEmpty());
        }
        QCOMPARE(ids.size(), paragraphs.size());
    }

    void searchHitToParagraph_data()
    {
        QTest::addColumn<QString>("legalCode");
        QTest::addColumn<std::optional<QString>>("number");
        QTest::addColumn<std::optional<QString>>("title");
        QTest::addColumn<QString>("code");  // null: dropped
        QTest::addColumn<QString>("expectedTitle");

        QTest::newRow("code and number") << "Ptk" << std::optional<QString>("6:519") << std::optional<QString>("Cím")
                                         << "Ptk 6:519"
                                         << "Cím";
        // A missing title gives an empty one here. Extraction from citations differs: there the
        // citation stands in for it.
        QTest::newRow("no number, no title") << "Ptk" << std::optional<QString>() << std::optional<QString>() << "Ptk"
                                             << "";
        // The blank number is trimmed before it is joined, so the code is "Mt" without a trailing
        // space.
        QTest::newRow("blank number trimmed")
            << "Mt" << std::optional<QString>(" \t") << std::optional<QString>("") << "Mt"
            << "";
        // The exclusion is matched against the joined code, "Mt" and "2" giving "Mt 2". The two Mt
        // rows thus differ: plain "Mt" is kept.
        QTest::newRow("excluded") << "Mt" << std::optional<QString>("2") << std::optional<QString>() << QString() << "";
    }

    void searchHitToParagraph()
    {
        QFETCH(QString, legalCode);
        QFETCH(std::optional<QString>, number);
        QFETCH(std::optional<QString>, title);
        QFETCH(QString, code);
        QFETCH(QString, expectedTitle);

        pvx::FTSResult hit;
        hit.paragraph.id = 77;
        // Set to differ from the Polish document below, so the check shows that the result takes
        // its jurisdiction from the argument and not from the hit.
        hit.paragraph.jurisdictionCode = QStringLiteral("US");
        hit.paragraph.legalCodeCode = legalCode;
        hit.paragraph.paragraphNumber = number;
        hit.paragraph.title = title;
        hit.paragraph.content = QStringLiteral("tartalom");
        const QStringList keywords{"a", "b"};
        const std::optional<ExtractedLegalParagraph> paragraph = pvx::paragraphFromSearchHit(
            hit, {QStringLiteral("Mt 2")}, LegalJurisdiction::poland, keywords, LegalPositionMode::pro);
        QCOMPARE(paragraph.has_value(), !code.isNull());
        if (!paragraph)
            return;
        QCOMPARE(paragraph->code, code);
        QCOMPARE(paragraph->title, expectedTitle);
        QCOMPARE(paragraph->content, QStringLiteral("tartalom"));
        QCOMPARE(paragraph->dbParagraphId, std::optional<qint64>(77));
        QCOMPARE(paragraph->jurisdiction, LegalJurisdiction::poland);
        QCOMPARE(paragraph->searchKeywords, keywords);
    }

    void hitsTransformStopsAtFirstFailure()
    {
        QList<pvx::FTSResult> hits(4);
        for (int i = 0; i < hits.size(); ++i)
            hits[i].paragraph.id = i;
        QList<qint64> seen;
        // The ids steer the outcome: 0 is dropped, 1 and 3 would be kept, 2 throws. The return
        // type is spelled out because the branches return different types, nullopt and a
        // paragraph.
        const auto transform = [&](const pvx::FTSResult &hit) -> std::optional<ExtractedLegalParagraph> {
            seen.append(hit.paragraph.id);
            if (hit.paragraph.id == 2)
                throw pvx::DomainError(QStringLiteral("Teszt"), 1, QStringLiteral("átalakítási hiba"));
            if (hit.paragraph.id == 0)
                return std::nullopt;
            ExtractedLegalParagraph paragraph;
            paragraph.dbParagraphId = hit.paragraph.id;
            return paragraph;
        };
        QVERIFY_THROWS_EXCEPTION(pvx::DomainError, pvx::paragraphsFromSearchHits(hits, transform));
        // Id 3 is missing: the exception leaves the loop at once and reaches the caller, and the
        // paragraph already made from id 1 is not returned. This is compared before the second
        // run, which appends to seen again.
        QCOMPARE(seen, (QList<qint64>{0, 1, 2}));

        // Leaves ids 0 and 1, so nothing throws. The dropped hit leaves no gap, and the one
        // paragraph kept is that of id 1.
        hits.resize(2);
        const QList<ExtractedLegalParagraph> kept = pvx::paragraphsFromSearchHits(hits, transform);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept.first().dbParagraphId, std::optional<qint64>(1));
    }
};

PVX_GUILESS_TEST_MAIN(TestParagraphDiscovery)

} // namespace tst_ParagraphDiscovery

#include "tst_ParagraphDiscovery.moc"
