/*
 * Checks how words of a legal title in one language become search terms in the other, and how the
 * paragraphs found with them are ranked. A title is cut into units, known units are replaced by
 * their targets in a Plan, and the plan becomes a full-text expression that a search runs over the
 * other jurisdiction. Small bridges and databases built here pin down the rules; the shipped
 * database, opened once in initTestCase, checks the real table and statutes. Tests that need the
 * statutes skip themselves when it holds no paragraphs. The window's own path is driven through
 * CrossRefParts, where settle has to follow each search before the results are read.
 */
#include "CrossRefFixture.h"

#include "crossref/CrossRefBridge.h"
#include "crossref/UCCCrossRefTexts.h"
#include "legaldb/Database.h"
#include "support/TestMain.h"

#include <QTemporaryDir>
#include <QtTest>

#include <utility>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_CrossRefBridge {

using namespace pvx;
using namespace pvx::test;

using Direction = UCCCrossRefDirection;

namespace {

// A small bridge of the shapes the shipped table has.
CrossRefBridge sampleBridge()
{
    CrossRefBridge bridge;
    // This phrase and both of its words have entries with different targets, so a plan shows which
    // of them was matched.
    bridge.add(Direction::uccToHU, QStringLiteral("security interest"), {QStringLiteral("zálogjog")});
    bridge.add(Direction::uccToHU, QStringLiteral("holder in due course"), {QStringLiteral("jóhiszemű birtokos")});
    bridge.add(Direction::uccToHU, QStringLiteral("cashier's check"), {QStringLiteral("csekk")});
    bridge.add(Direction::uccToHU, QStringLiteral("security"), {QStringLiteral("biztosíték")});
    bridge.add(Direction::uccToHU, QStringLiteral("interest"), {QStringLiteral("kamat")});
    bridge.add(Direction::uccToHU, QStringLiteral("goods"), {QStringLiteral("áru")});
    bridge.add(Direction::uccToHU, QStringLiteral("payment"), {QStringLiteral("fizetés")});
    // An empty target list marks a word as known but without subject. That differs from a word
    // with no entry, which still takes up one of the keyword places.
    bridge.add(Direction::uccToHU, QStringLiteral("general"), {});
    // Six targets here, six for "buyer" and one for "payment" make 13, one more than a plan may
    // hold; expressionTakesEveryGroupFirst relies on that.
    bridge.add(Direction::uccToHU, QStringLiteral("seller"),
               {QStringLiteral("eladó"), QStringLiteral("e1"), QStringLiteral("e2"), QStringLiteral("e3"),
                QStringLiteral("e4"), QStringLiteral("e5")});
    bridge.add(Direction::uccToHU, QStringLiteral("buyer"),
               {QStringLiteral("vevő"), QStringLiteral("v1"), QStringLiteral("v2"), QStringLiteral("v3"),
                QStringLiteral("v4"), QStringLiteral("v5")});
    // Hungarian entries are stems. "szerződés" also begins "szerződésszegés", the next entry, so
    // matching has to prefer the longer one.
    bridge.add(Direction::huToUCC, QStringLiteral("szerződés"), {QStringLiteral("contract")});
    bridge.add(Direction::huToUCC, QStringLiteral("szerződésszegés"), {QStringLiteral("breach")});
    bridge.add(Direction::huToUCC, QStringLiteral("szerint"), {});
    return bridge;
}

QList<LegalParagraph> keptTargets(const std::shared_ptr<DatabasePool> &pool, Database &db, const LegalParagraph &source,
                                  Direction direction, QStringList *terms = nullptr)
{
    // Goes through the search's own static steps, query, search and filter, without a window or
    // its state.
    const UCCCrossRefSearch::TargetQuery query = UCCCrossRefSearch::makeTargetQuery(source, direction);
    if (query.text.isEmpty())
        return {};
    // The search looks on the other side: a Hungarian source is searched for in US law, a UCC
    // section in Hungarian law.
    const QStringList jurisdictions{direction == Direction::huToUCC ? QStringLiteral("US") : QStringLiteral("HU")};
    // The table comes from CrossRefBridge::of, which keeps it for the pool, so repeated calls on
    // one pool need not read it again.
    const UCCCrossRefSearch::TargetsFound found =
        UCCCrossRefSearch::searchTargets(db, query, jurisdictions, *CrossRefBridge::of(pool, db));
    if (terms)
        *terms = found.terms;
    return UCCCrossRefSearch::keptTargets(found.paragraphs, direction, direction == Direction::uccToHU);
}

// A UCC section with a title, as the window passes it.
LegalParagraph uccSection(const QString &title)
{
    LegalParagraph section;
    section.id = 900002;
    section.jurisdictionCode = QStringLiteral("US");
    section.legalCodeCode = QStringLiteral("UCC-A2");
    section.title = title;
    section.content = QStringLiteral("Text.");
    return section;
}

// Hungarian paragraphs that hold the terms of "Seller buyer goods" in their headings or texts, and a
// bridge for those three words.
LegalSources rankingSources()
{
    LegalSources sources;
    sources.jurisdictions = {jurisdiction("US"), jurisdiction("HU")};
    sources.codes = {legalCode("US", "UCC-A2"), legalCode("HU", "Ptk")};
    // The keys join jurisdiction and code, so "US-UCC-A2" files this paragraph under the UCC-A2
    // code declared above.
    sources.paragraphs.insert("US-UCC-A2", {paragraph("UCC-A2", "2-101", "Short title.", "Text.")});
    // Each paragraph differs in how many of the three words it holds and whether in heading or
    // text; the rows of the ranking test state the order. Paragraph 6 holds none and must not turn
    // up.
    sources.paragraphs.insert(
        "HU-Ptk",
        {paragraph("Ptk", "1", QStringLiteral(u"Az eladó"), QStringLiteral(u"A vevő fizet.")),
         paragraph("Ptk", "2", QStringLiteral(u"Egyéb"), QStringLiteral(u"Az eladó a vevőnek árut ad.")),
         paragraph("Ptk", "3", QStringLiteral(u"Az eladó és a vevő"), QStringLiteral(u"Semmi más.")),
         paragraph("Ptk", "4", QStringLiteral(u"Egyéb"),
                   QStringLiteral(u"Eladó eladó eladó eladó eladó eladó, vevő vevő vevő vevő vevő.")),
         paragraph("Ptk", "5", QStringLiteral(u"Áru"), QStringLiteral(u"Semmi más.")),
         paragraph("Ptk", "6", QStringLiteral(u"Egyéb"), QStringLiteral(u"Semmi más."))});
    sources.bridge = {bridgeEntry("en", "seller", {QStringLiteral(u"eladó")}),
                      bridgeEntry("en", "buyer", {QStringLiteral(u"vevő")}),
                      bridgeEntry("en", "goods", {QStringLiteral(u"áru")})};
    return sources;
}

// Replaces the targets of one term in a built database, as a later build of the table would.
void rewriteTargets(const QString &path, const QString &term, const QString &targets)
{
    // The change is made through a separate connection that closes on return, so a pool already
    // open on the file is not told of it.
    const std::unique_ptr<Database> db = Database::open(path, false);
    db->execute(QStringLiteral("UPDATE crossref_bridge SET targets = ? WHERE term = ?"), {targets, term});
}

QString labelOf(const LegalParagraph &paragraph)
{
    // The code is part of the label because a number alone can occur in several codes. An absent
    // number leaves the code followed by a space.
    return paragraph.legalCodeCode + QLatin1Char(' ') + paragraph.paragraphNumber.value_or(QString());
}

}  // namespace

class TestCrossRefBridge : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before the other slots, so they can all rely on m_shipped and m_statutes.
    void initTestCase();
    void plans_data();
    void plans();
    void expressionTakesEveryGroupFirst();
    void everyUCCKeywordIsInTheBridge();
    void counterpartsInTheShippedDatabase_data();
    void counterpartsInTheShippedDatabase();
    void windowFindsACounterpart();
    void noHungarianParagraphLooksEnglish();
    void searchedTermsOfASourceWithoutCounterpart();
    void shippedTargetsKeepToTheirWords_data();
    void shippedTargetsKeepToTheirWords();
    void rankingByGroupsThenHeading_data();
    void rankingByGroupsThenHeading();
    void tableReadOncePerDatabase();

private:
    // One pool serves every test on the shipped database; the tests only read from it.
    std::shared_ptr<DatabasePool> m_shipped;
    // Stays false when the shipped database has no paragraphs. The tests of the bridge table alone
    // run even then.
    bool m_statutes = false;
};

void TestCrossRefBridge::initTestCase()
{
    m_shipped = LegalDatabaseService::openReadOnly(QStringLiteral(PVX_LEGALDB_SHIPPED));
    // A query without a value counts as 0, which makes the statute tests skip rather than fail.
    const qint64 statutes = m_shipped->read([](Database &db) {
        return db.fetchOptionalInt64(QStringLiteral("SELECT count(*) FROM paragraphs")).value_or(0);
    });
    m_statutes = statutes > 0;
}

void TestCrossRefBridge::plans_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QStringList>("terms");

    // The direction travels through the test table as an int, which needs no metatype
    // registration, and is cast back in the test.
    const int toHU = int(Direction::uccToHU);
    const int toUCC = int(Direction::huToUCC);
    // The longest phrase of the table wins over its words; the phrase is one of the three.
    QTest::newRow("phrase") << "Perfection of security interest in goods" << toHU
                            << QStringList{QStringLiteral("zálogjog"), QStringLiteral("áru")};
    // Short words of a phrase count: "in", "due".
    QTest::newRow("phrase with short words")
        << "Holder in due course" << toHU << QStringList{QStringLiteral("jóhiszemű birtokos")};
    // The title has a typographic apostrophe and the table entry a straight one; both must be read
    // as the same phrase.
    QTest::newRow("phrase across an apostrophe")
        << "Lost cashier’s check" << toHU << QStringList{QStringLiteral("csekk")};
    // The full stop is no part of the word, and "security" on its own must reach its own entry,
    // not that of "security interest".
    QTest::newRow("word") << "Security." << toHU << QStringList{QStringLiteral("biztosíték")};
    // "general" carries no subject and takes no place; the fourth keyword is beyond the limit.
    QTest::newRow("no-subject words take no place")
        << "General payment, goods, interest, security" << toHU
        << QStringList{QStringLiteral("fizetés"), QStringLiteral("áru"), QStringLiteral("kamat")};
    // An unknown keyword takes its place among the three but searches nothing.
    QTest::newRow("unknown keyword") << "Unknownword payment" << toHU << QStringList{QStringLiteral("fizetés")};
    // Both words take a place but bring no term, so the plan is empty.
    QTest::newRow("nothing known") << "Unknownword otherword" << toHU << QStringList{};
    // The outcome is the same as for unknown words, though here the word has an entry, one without
    // targets.
    QTest::newRow("only no-subject words") << "General." << toHU << QStringList{};
    // Hungarian stems: the longest one a word begins with.
    QTest::newRow("longest stem") << QStringLiteral(u"A szerződésszegés és a szerződési kikötés") << toUCC
                                  << QStringList{QStringLiteral("breach"), QStringLiteral("contract")};
    // "Szerződéseknél" begins with the stem "szerződés" and so gives "contract"; "szerint" is an
    // entry without targets and adds nothing.
    QTest::newRow("inflected") << QStringLiteral(u"Szerződéseknél szerint") << toUCC
                               << QStringList{QStringLiteral("contract")};
    // English entries are not read for Hungarian words, nor Hungarian stems for English ones.
    QTest::newRow("other language") << "payment goods" << toUCC << QStringList{};
}

void TestCrossRefBridge::plans()
{
    QFETCH(QString, title);
    QFETCH(int, direction);
    QFETCH(QStringList, terms);
    // Each direction has its own limit of keywords, so the test uses the one the search itself
    // would use.
    const int limit = Direction(direction) == Direction::uccToHU ? UCCCrossRefSearch::uccToHUKeywords
                                                                 : UCCCrossRefSearch::huToUCCKeywords;
    const CrossRefBridge::Plan plan = sampleBridge().plan(title, Direction(direction), limit);
    QCOMPARE(plan.terms, terms);
    // A plan counts as empty when it has no terms, even if some words of the title were
    // recognised.
    QCOMPARE(plan.isEmpty(), terms.isEmpty());
}

void TestCrossRefBridge::expressionTakesEveryGroupFirst()
{
    const CrossRefBridge::Plan plan =
        sampleBridge().plan(QStringLiteral("Seller buyer payment"), Direction::uccToHU, 3);
    // Each of the three words keeps a group of its own, although one of the 13 possible terms is
    // left out below.
    QCOMPARE(plan.groups.size(), 3);
    // Twelve terms at most, the first of every group before the second of any.
    QCOMPARE(plan.terms.size(), CrossRefBridge::maximumTerms);
    // The first three terms are the first targets of seller, buyer and payment; only then comes
    // "e1", the second target of seller. Taken word by word, seller and buyer would fill all
    // twelve places and payment would not be searched.
    QCOMPARE(plan.terms.mid(0, 4), (QStringList{"eladó", "vevő", "fizetés", "e1"}));
    // Each term is quoted and followed by *, which in FTS5 is a prefix search, so "eladó" also
    // finds its inflected forms. OR lets a paragraph match with a single term.
    QVERIFY(CrossRefBridge::expression(plan).startsWith(QStringLiteral(u"\"eladó\"* OR \"vevő\"* OR \"fizetés\"* OR")));
}

void TestCrossRefBridge::everyUCCKeywordIsInTheBridge()
{
    if (!m_statutes)
        QSKIP("the shipped database was built without the statute data pack");
    // Every keyword the window takes from a UCC section's title (the first three) has an entry,
    // with terms or marked as carrying no subject.
    m_shipped->read([](Database &db) {
        // The table is read directly here, not through CrossRefBridge::of, so this check does not
        // depend on a copy kept for the pool.
        const CrossRefBridge bridge = CrossRefBridge::read(db);
        // Inside this lambda a failed check returns from the lambda only, which ends the read; Qt
        // Test still records the failure.
        QVERIFY(!bridge.isEmpty());
        int sections = 0;
        for (const LegalCode &code : LegalDatabaseService::legalCodesQuery(db, QStringLiteral("US"))) {
            for (const LegalParagraph &section : LegalDatabaseService::paragraphsQuery(db, code.code, "US")) {
                ++sections;
                // This title opens with a word that says how the duties are set, not what they are
                // about; it has no entry, and the search goes on with the words after it.
                bool openingWordWithoutSubject = labelOf(section) == QLatin1String("UCC-A8 8-509");
                // Counts only units that have targets, as the search does. With "General payment,
                // goods, interest", the first word leaves the count at 0 and the next three bring
                // it to the limit.
                int used = 0;
                for (const CrossRefBridge::Unit &unit :
                     bridge.units(section.title.value_or(QString()), Direction::uccToHU)) {
                    if (used == UCCCrossRefSearch::uccToHUKeywords)
                        break;
                    // The exchange spends the exemption on the first unit whatever that unit is,
                    // so a later word of the same title without an entry still fails.
                    if (std::exchange(openingWordWithoutSubject, false) && !unit.targets)
                        continue;
                    // A null pointer means the table has no entry; a pointer to an empty list
                    // means the word is known to carry no subject, and that passes.
                    QVERIFY2(unit.targets, qPrintable(labelOf(section) + QStringLiteral(": ") + unit.words));
                    if (!unit.targets->isEmpty())
                        ++used;
                }
            }
        }
        // The fixed total keeps the loops from passing because they visited few sections or none.
        // It has to follow the data pack when sections are added or removed.
        QCOMPARE(sections, 616);
    });
}

void TestCrossRefBridge::counterpartsInTheShippedDatabase_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("sourceCode");
    QTest::addColumn<QString>("sourceNumber");
    // Written as labelOf builds it, code and number with a space between, since the found
    // paragraphs are compared as labels.
    QTest::addColumn<QString>("counterpart");

    const int toHU = int(Direction::uccToHU);
    const int toUCC = int(Direction::huToUCC);
    QTest::newRow("place of payment") << toHU << "UCC-A3"
                                      << "3-111"
                                      << "Ptk 6:44";
    QTest::newRow("bills of lading") << toHU << "UCC-A7"
                                     << "7-302"
                                     << "Ptk 6:258";
    QTest::newRow("security agreement") << toHU << "UCC-A9"
                                        << "9-201"
                                        << "Ptk 5:91";
    QTest::newRow("negligence") << toHU << "UCC-A3"
                                << "3-406"
                                << "Ptk 6:525";
    QTest::newRow("payment order") << toHU << "UCC-A4A"
                                   << "4A-206"
                                   << "Ptk 6:400";
    QTest::newRow("sublease") << toHU << "UCC-A2A"
                              << "2A-305"
                              << "Ptk 6:334";
    QTest::newRow("trustee") << toHU << "UCC-A8"
                             << "8-407"
                             << "Ptk 6:318";
    QTest::newRow("rescission") << toUCC << "Ptk"
                                << "6:89"
                                << "UCC-A2 2-720";
    QTest::newRow("insurer's risk") << toUCC << "Ptk"
                                    << "6:445"
                                    << "UCC-A2 2-510";
    QTest::newRow("suretyship") << toUCC << "Ptk"
                                << "6:429"
                                << "UCC-A3 3-419";
    QTest::newRow("abuse of dominance") << toUCC << "Ptk"
                                        << "6:72"
                                        << "UCC-A2 2-302";
    QTest::newRow("handing over") << toUCC << "Ptk"
                                  << "6:247"
                                  << "UCC-A2 2-508";
    // This source is named as one without a title, so it covers a search that cannot take its
    // words from there.
    QTest::newRow("bill of exchange, no title") << toUCC << "GENFI-1965"
                                                << "1. cikk"
                                                << "UCC-A3 3-104";
}

void TestCrossRefBridge::counterpartsInTheShippedDatabase()
{
    if (!m_statutes)
        QSKIP("the shipped database was built without the statute data pack");
    QFETCH(int, direction);
    QFETCH(QString, sourceCode);
    QFETCH(QString, sourceNumber);
    QFETCH(QString, counterpart);
    m_shipped->read([&](Database &db) {
        // The rows give only the code; its "UCC" prefix decides the jurisdiction, and any other
        // code is taken as Hungarian.
        const QString jurisdiction =
            sourceCode.startsWith(QLatin1String("UCC")) ? QStringLiteral("US") : QStringLiteral("HU");
        const QList<LegalParagraph> paragraphs = LegalDatabaseService::paragraphsQuery(db, sourceCode, jurisdiction);
        // An optional without a value never equals a string, so paragraphs without a number are
        // passed over.
        const auto source = std::find_if(paragraphs.begin(), paragraphs.end(),
                                         [&](const LegalParagraph &p) { return p.paragraphNumber == sourceNumber; });
        // The source has to exist before it is dereferenced; a wrong row ends here and not in
        // undefined behaviour.
        QVERIFY(source != paragraphs.end());
        QStringList found;
        for (const LegalParagraph &target : keptTargets(m_shipped, db, *source, Direction(direction)))
            found.append(labelOf(target));
        // The limit is checked along with the hit, so a counterpart cannot be reached merely by
        // returning a longer list.
        QVERIFY2(found.size() <= UCCCrossRefSearch::targetSearchLimit, qPrintable(found.join(", ")));
        // Only presence is required, not a rank, so other paragraphs may move around it. The
        // message lists what was found instead.
        QVERIFY2(found.contains(counterpart), qPrintable(found.join(", ")));
    });
}

void TestCrossRefBridge::windowFindsACounterpart()
{
    if (!m_statutes)
        QSKIP("the shipped database was built without the statute data pack");
    // The window's own path: a UCC section chosen in UCC → Magyar lists Hungarian paragraphs, and a
    // Hungarian paragraph chosen in Magyar → UCC lists UCC sections only.
    QTemporaryDir dir;
    // The window's parts work on the shared shipped pool, so this test sees the same table and
    // statutes as the others.
    CrossRefParts parts(dir.path(), m_shipped);
    UCCCrossRefViewState &state = parts.state;
    // A number that is not found gives a default paragraph rather than an error; the checks for
    // non-empty results below would then fail.
    const auto paragraph = [&](const QString &code, const QString &jurisdiction, const QString &number) {
        return m_shipped->read([&](Database &db) {
            for (const LegalParagraph &p : LegalDatabaseService::paragraphsQuery(db, code, jurisdiction)) {
                if (p.paragraphNumber == number)
                    return p;
            }
            return LegalParagraph{};
        });
    };
    // No direction is chosen before this, so the first half also relies on UCC → Magyar being the
    // one the state starts with.
    state.setSelectedSource(paragraph("UCC-A3", "US", "3-111"));
    parts.search.findTargets(*state.selectedSource());
    // The search finishes later, so the results may be read only after settle returns.
    QVERIFY(settle(state));
    // Without this check the loop below would pass on an empty list.
    QVERIFY(!state.targetResults().isEmpty());
    for (const LegalParagraph &target : state.targetResults())
        QCOMPARE(target.jurisdictionCode, QStringLiteral("HU"));
    QVERIFY(numbersOf(state.targetResults()).contains(QStringLiteral("6:44")));
    QVERIFY(state.targetSearchTerms().contains(QStringLiteral(u"fizetés")));

    // The direction is turned before the Hungarian source is chosen, so source and direction agree
    // when the search starts.
    parts.controller.selectDirection(Direction::huToUCC);
    state.setSelectedSource(paragraph("Ptk", "HU", "6:89"));
    parts.search.findTargets(*state.selectedSource());
    QVERIFY(settle(state));
    QVERIFY(!state.targetResults().isEmpty());
    for (const LegalParagraph &target : state.targetResults())
        QVERIFY(target.legalCodeCode.startsWith(QLatin1String("UCC-")));
    // Checked once at the end, after both searches have settled.
    QVERIFY(!state.errorMsg());
}

void TestCrossRefBridge::noHungarianParagraphLooksEnglish()
{
    if (!m_statutes)
        QSKIP("the shipped database was built without the statute data pack");
    // "a", "is" and "be" are Hungarian words too; before the accent rule 367 Hungarian paragraphs
    // counted as English and UCC → Magyar would have dropped them.
    const QStringList english = m_shipped->read([](Database &db) {
        QStringList found;
        int checked = 0;
        for (const LegalCode &code : LegalDatabaseService::legalCodesQuery(db, QStringLiteral("HU"))) {
            for (const LegalParagraph &p : LegalDatabaseService::paragraphsQuery(db, code.code, "HU")) {
                ++checked;
                if (UCCCrossRefSearch::looksLikeEnglish(p.content))
                    found.append(labelOf(p));
            }
        }
        // A wrong count is returned as an entry of the list, so it fails the same check below and
        // its number appears in the message, for example "checked 0". An empty list therefore
        // means that all 6260 paragraphs were read and none looked English.
        return checked == 6260 ? found : QStringList{QStringLiteral("checked %1").arg(checked)};
    });
    // At most 20 labels go into the message, to keep it readable if the rule breaks widely.
    QVERIFY2(english.isEmpty(), qPrintable(english.mid(0, 20).join(", ")));

    // The English texts of the pack still read as English.
    const int englishUCC = m_shipped->read([](Database &db) {
        int count = 0;
        for (const LegalParagraph &p : LegalDatabaseService::paragraphsQuery(db, "UCC-A9", "US"))
            count += UCCCrossRefSearch::looksLikeEnglish(p.content);
        return count;
    });
    QVERIFY2(englishUCC > 100, qPrintable(QString::number(englishUCC)));
}

void TestCrossRefBridge::searchedTermsOfASourceWithoutCounterpart()
{
    if (!m_statutes)
        QSKIP("the shipped database was built without the statute data pack");
    // A source that still finds nothing shows what was searched: the table's terms, or the source's
    // own words where the table knows none of them.
    QTemporaryDir dir;
    CrossRefParts parts(dir.path(), m_shipped);
    UCCCrossRefViewState &state = parts.state;
    LegalParagraph source;
    // The source is made up here and not read from the database; the search needs only the
    // paragraph it is given.
    source.id = 900001;
    source.jurisdictionCode = QStringLiteral("US");
    source.legalCodeCode = QStringLiteral("UCC-A3");
    source.title = QStringLiteral("Subject matter.");
    source.content = QStringLiteral("Text.");
    state.setSelectedSource(source);
    parts.search.findTargets(source);
    QVERIFY(settle(state));
    // The terms matter most in this case, when the pane has no results to show, so the empty list
    // is part of what is set up.
    QVERIFY(state.targetResults().isEmpty());
    // Both words carry no subject: the plain query of the title's keywords.
    QCOMPARE(state.targetSearchTerms(), (QStringList{"subject", "matter"}));
    // The terms themselves are not translated; only the words before them follow the interface
    // language.
    QCOMPARE(UCCCrossRefTexts::searchedTerms(state.targetSearchTerms(), AppLanguage::hu),
             QStringLiteral(u"Keresett kifejezések: subject, matter"));
    QCOMPARE(UCCCrossRefTexts::searchedTerms(state.targetSearchTerms(), AppLanguage::en),
             QStringLiteral("Searched for: subject, matter"));

    source.title = QStringLiteral("Letter of credit");
    parts.search.findTargets(source);
    // Checked before settle: starting a search clears the old terms at once, so "subject, matter"
    // does not stand beside a search for something else.
    QVERIFY(state.targetSearchTerms().isEmpty());
    QVERIFY(settle(state));
    // The three terms come from the table, in its order, and not from the English words of the
    // title.
    QCOMPARE(
        state.targetSearchTerms(),
        (QStringList{QStringLiteral(u"akkreditív"), QStringLiteral(u"bankgarancia"), QStringLiteral(u"okmányos")}));
}

void TestCrossRefBridge::shippedTargetsKeepToTheirWords_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("direction");
    // Words the title's targets must not find, and words they must find (none: a word without
    // subject, which searches nothing).
    QTest::addColumn<QStringList>("unrelated");
    QTest::addColumn<QStringList>("related");

    const int toHU = int(Direction::uccToHU);
    const int toUCC = int(Direction::huToUCC);
    // Builds the lists from UTF-16 literals, which keeps the accented words short to write in the
    // rows.
    const auto list = [](std::initializer_list<const char16_t *> words) {
        QStringList found;
        for (const char16_t *word : words)
            found.append(QString::fromUtf16(word));
        return found;
    };
    // "család" parts from "csalás" and "csalárd" only at the sixth letter, so a term as short as
    // "csal" would find family law for fraud.
    QTest::newRow("fraud") << "Fraud" << toHU << list({u"család", u"családi"})
                           << list({u"csalás", u"megtévesztés", u"csalárd"});
    // "tudomány" and "tudomására" share six letters, so a prefix must reach the seventh to tell
    // them apart.
    QTest::newRow("knowledge") << "Knowledge" << toHU << list({u"tudomány", u"tudja"}) << list({u"tudomására"});
    QTest::newRow("maintain") << "Maintain" << toHU << list({u"tartalom", u"tartozás"}) << list({u"fenntartás"});
    // "elvek" and "elvesztés" part at the fifth letter; the prefix "elve" would find both.
    QTest::newRow("principles") << "Principles" << toHU << list({u"elvárható", u"elvesztés"})
                                << list({u"alapelvek", u"elvek"});
    QTest::newRow("several") << "Several" << toHU << list({u"többség", u"többlet"}) << list({u"egyetemleges"});
    // The wanted "súly" is itself the beginning of "súlyos", so an open prefix search for it would
    // also find the unrelated word.
    QTest::newRow("weight") << "Weight" << toHU << list({u"súlyos", u"súlyosan"}) << list({u"súly", u"súlya"});
    QTest::newRow("adviser") << "Adviser" << toHU << list({u"bankszámla", u"bankkártya"}) << list({u"akkreditív"});
    // Accents are folded in the index: "kár" would find "karbantartás" and "kártya".
    QTest::newRow("injury") << "Injury" << toHU << list({u"karbantartás", u"kártya", u"kartell"})
                            << list({u"károsodás", u"kárt"});
    // "szerz" and "szerző" begin "szerződés".
    QTest::newRow("acquired") << "Acquired" << toHU << list({u"szerződés", u"szerződő"})
                              << list({u"megszerzett", u"szerzett"});
    QTest::newRow("purchaser") << "Purchaser" << toHU << list({u"szerződés", u"szerződő"})
                               << list({u"vevő", u"szerző"});
    // With accents folded "csőd" reads "csod", which begins both "csoda" and "csodálatos".
    QTest::newRow("insolvency") << "Insolvency" << toHU << list({u"csoda", u"csodálatos"})
                                << list({u"csőd", u"fizetésképtelenség"});
    // An empty last list says that the title must give an empty plan. The words before it show
    // what such a word could wrongly have found.
    QTest::newRow("bound") << "Bound" << toHU << list({u"kötbér", u"kötelem"}) << QStringList{};
    QTest::newRow("suffices") << "Suffices" << toHU << list({u"elég", u"elegendő"}) << QStringList{};
    QTest::newRow("types") << "Types" << toHU << list({u"típus"}) << QStringList{};
    QTest::newRow("general") << "General" << toHU << list({u"általános"}) << QStringList{};
    QTest::newRow("initial") << "Initial" << toHU << list({u"első", u"elsőbbség"}) << QStringList{};
    // "late" begins both "later" and "lateral", so searching it as an open prefix would find all
    // three.
    QTest::newRow("késedelem") << QStringLiteral(u"Késedelem") << toUCC << list({u"later", u"lateral"})
                               << list({u"late", u"delay"});
    QTest::newRow("használat") << QStringLiteral(u"Használat") << toUCC << list({u"usage", u"user"})
                               << list({u"use", u"possession"});
    QTest::newRow("kikötés") << QStringLiteral(u"Kikötés") << toUCC << list({u"termination", u"terminate"})
                             << list({u"term", u"terms", u"clause"});
    // "bank" and "banks" are wanted but "bankruptcy" begins with the same four letters, so an open
    // prefix will not do here either.
    QTest::newRow("számlavezetés") << QStringLiteral(u"Számlavezetés") << toUCC << list({u"bankruptcy"})
                                   << list({u"bank", u"banks"});
    QTest::newRow("helyettesítés") << QStringLiteral(u"Helyettesítés") << toUCC << list({u"place"})
                                   << list({u"substitute"});
    QTest::newRow("kölcsönös") << QStringLiteral(u"Kölcsönös") << toUCC << list({u"loan"}) << QStringList{};
    QTest::newRow("közösségi") << QStringLiteral(u"Közösségi") << toUCC << list({u"joint"}) << QStringList{};
    QTest::newRow("általános") << QStringLiteral(u"Általános") << toUCC << list({u"general"}) << QStringList{};
}

void TestCrossRefBridge::shippedTargetsKeepToTheirWords()
{
    QFETCH(QString, title);
    QFETCH(int, direction);
    QFETCH(QStringList, unrelated);
    QFETCH(QStringList, related);
    // Only the bridge table is used, so this test does not skip when the shipped database has no
    // statutes.
    const CrossRefBridge bridge = m_shipped->read([](Database &db) { return CrossRefBridge::read(db); });
    // The same limit serves both directions; each title here is a single word, so it cuts nothing
    // off.
    const CrossRefBridge::Plan plan = bridge.plan(title, Direction(direction), UCCCrossRefSearch::huToUCCKeywords);
    // The plan must be empty exactly when the row names no related words. This also catches a word
    // that has lost its targets, before any search is made.
    QCOMPARE(plan.isEmpty(), related.isEmpty());
    if (plan.isEmpty())
        return;

    // The words in a full-text table of the legal database's kind, searched as the bridge searches.
    QTemporaryDir dir;
    // A small database of its own makes the result depend on the terms and the tokenizer alone,
    // not on which words the statutes happen to contain.
    const std::unique_ptr<Database> db = Database::open(dir.filePath(QStringLiteral("words.sqlite")), false);
    db->execute(
        QStringLiteral("CREATE VIRTUAL TABLE words USING fts5(word, tokenize = 'unicode61 remove_diacritics 2')"));
    // Each word is a row of its own, so a hit names exactly the word that was matched.
    for (const QString &word : unrelated + related)
        db->execute(QStringLiteral("INSERT INTO words (word) VALUES (?)"), {word});
    QStringList found;
    // Runs the real expression, quotes and prefix marks included, so FTS5 itself decides what each
    // term reaches.
    db->forEachRow(QStringLiteral("SELECT word FROM words WHERE words MATCH ?"), {CrossRefBridge::expression(plan)},
                   [&](const Row &row) { found.append(row.text("word")); });
    for (const QString &word : related)
        QVERIFY2(found.contains(word), qPrintable(word + QStringLiteral(" not found by ") + plan.terms.join(", ")));
    // Related and unrelated words are searched in one go, so a term widened to reach one group is
    // at once tested against the other.
    for (const QString &word : unrelated)
        QVERIFY2(!found.contains(word), qPrintable(word + QStringLiteral(" found by ") + plan.terms.join(", ")));
}

void TestCrossRefBridge::rankingByGroupsThenHeading_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("order");

    // Paragraph 2 holds all three words in its text only; 3 holds two in its heading; 1 holds two,
    // one in its heading; 4 holds two in its text only, many times (the best full-text rank); 5 holds
    // one in its heading.
    QTest::newRow("more groups first, then more in the heading")
        << "Seller buyer goods" << QStringList{"2", "3", "1", "4", "5"};
    // Every paragraph here holds both words. 3 has both in the heading and 1 has one; 4 and 2 have
    // none there, and 4 goes first because it repeats the words.
    QTest::newRow("heading before a better full-text rank") << "Seller buyer" << QStringList{"3", "1", "4", "2"};
    // 5 has "Áru" as its heading, while 2 has only "árut" in its text, found because the term is a
    // prefix.
    QTest::newRow("one group: the heading first") << "Goods" << QStringList{"5", "2"};
}

void TestCrossRefBridge::rankingByGroupsThenHeading()
{
    QFETCH(QString, title);
    QFETCH(QStringList, order);
    QTemporaryDir dir;
    // The database is built first and then opened as the program opens it, read-only through a
    // pool.
    const std::shared_ptr<DatabasePool> pool =
        LegalDatabaseService::openReadOnly(buildLegalDatabase(dir.path(), "ranking.sqlite", rankingSources()));
    const QList<LegalParagraph> found = pool->read([&](Database &db) {
        // The plan is made and searched inside one read, on the same connection.
        const CrossRefBridge::Plan plan =
            CrossRefBridge::read(db).plan(title, Direction::uccToHU, UCCCrossRefSearch::uccToHUKeywords);
        return CrossRefBridge::search(db, plan, {QStringLiteral("HU")}, UCCCrossRefSearch::targetSearchLimit);
    });
    // Compares the whole list, so a paragraph too many or too few fails as well as a wrong order.
    QCOMPARE(numbersOf(found), order);
}

void TestCrossRefBridge::tableReadOncePerDatabase()
{
    QTemporaryDir dir;
    const QString path = buildLegalDatabase(dir.path(), "bridge.sqlite", rankingSources());
    CrossRefParts parts(dir.path(), LegalDatabaseService::openReadOnly(path));
    UCCCrossRefViewState &state = parts.state;
    const LegalParagraph source = uccSection(QStringLiteral("Goods."));
    // The counter is shared by the whole process and other tests raise it too, so only its growth
    // from here is compared.
    const quint64 before = CrossRefBridge::tableReads();
    // Each round waits for its search to end, so the second and third find the table already read
    // by the first.
    for (int i = 0; i < 3; ++i) {
        parts.search.findTargets(source);
        QVERIFY(settle(state));
        QCOMPARE(numbersOf(state.targetResults()), (QStringList{"5", "2"}));
    }
    // One read for three searches shows that the table is kept between them.
    QCOMPARE(CrossRefBridge::tableReads() - before, quint64(1));

    // The file's table changes while the database stays in use: the table read first still serves.
    rewriteTargets(path, QStringLiteral("goods"), QStringLiteral(u"eladó"));
    // The file now gives "eladó" for goods, yet the old order 5, 2 must come back.
    parts.search.findTargets(source);
    QVERIFY(settle(state));
    QCOMPARE(numbersOf(state.targetResults()), (QStringList{"5", "2"}));
    // The count has not moved, so the old result comes from the kept table and not from a new
    // read.
    QCOMPARE(CrossRefBridge::tableReads() - before, quint64(1));

    // An update puts the database in place anew: its table is read again, once.
    parts.database.replaceDatabase(path);
    for (int i = 0; i < 2; ++i) {
        parts.search.findTargets(source);
        QVERIFY(settle(state));
        // The title is still "Goods." but the term is now "eladó": 1 and 3 have it in the heading,
        // 4 and 2 only in the text, and 5 is no longer found.
        QCOMPARE(numbersOf(state.targetResults()), (QStringList{"1", "3", "4", "2"}));
        QCOMPARE(state.targetSearchTerms(), QStringList{QStringLiteral(u"eladó")});
    }
    // Two reads in all, one for each time the database was put in place, though five... searches
    // went before this point.
    QCOMPARE(CrossRefBridge::tableReads() - before, quint64(2));
    QVERIFY(!state.errorMsg());
}

PVX_GUILESS_TEST_MAIN(TestCrossRefBridge)

} // namespace tst_CrossRefBridge

#include "tst_CrossRefBridge.moc"
