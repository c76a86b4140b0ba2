/*
 * Checks how UCC articles, their sections and the Geneva text are loaded into the view state, and
 * how a section finds its Geneva articles. Loading the articles selects the first one and goes on
 * to its sections; loading the Geneva text builds an index by article label. In the Geneva mode
 * findTargets() parses the section number, looks it up in the built-in table and takes the listed
 * articles from the index, waiting for the index if need be. Reads end later, so the tests call
 * settle() before they look at results. Failed reads must keep the old lists, and overtaken reads
 * must not write to them.
 */
#include "CrossRefFixture.h"

#include "common/Regex.h"
#include "support/TestMain.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

#include <set>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_UCCCrossRefSources {

using namespace pvx;
using namespace pvx::test;

using Direction = UCCCrossRefDirection;

namespace {

// The variable hides the function of the same name inside the body. Fields not set here keep their
// defaults, which is enough for sorting and for choosing an article by hand.
LegalCode code(const QString &text, qint64 id)
{
    LegalCode code;
    code.id = id;
    code.jurisdictionCode = QStringLiteral("US");
    code.code = text;
    return code;
}

// Title and content are the same for every number, so what a Geneva lookup finds can depend only
// on the number.
LegalParagraph section(const std::optional<QString> &number)
{
    LegalParagraph paragraph;
    paragraph.id = 1000;
    paragraph.jurisdictionCode = QStringLiteral("US");
    paragraph.legalCodeCode = QStringLiteral("UCC-3");
    paragraph.paragraphNumber = number;
    paragraph.title = QStringLiteral("Negotiable instrument.");
    paragraph.content = QStringLiteral("(a) Negotiable instrument means an unconditional promise.");
    return paragraph;
}

}  // namespace

// The expected values rest on the fixed content of standardSources(): the articles UCC-1, UCC-9
// and UCC-10, and a Geneva text with articles 1, 2 and 11. A change there changes what these tests
// must expect.
class TestUCCCrossRefSources : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void builtInTable();
    void sortArticlesByCode_data();
    void sortArticlesByCode();
    void parseUCCSectionNumber_data();
    void parseUCCSectionNumber();
    void articlesAreUCCCodesInCodePointOrder();
    void withoutUCCCodesNothingIsSelected();
    void failedArticleLoadKeepsTheList();
    void failedSectionLoadKeepsTheSections();
    void sectionsOfAnEarlierSelectionAreDropped();
    void genevaBranch_data();
    void genevaBranch();
    void lookupBeforeTheIndexLoadsWaitsForIt();
    void failedIndexLoadIsReportedAndRetried();
    void withoutGenevaTextNothingIsFound();
    void windowClosedDuringReads();
    void shippedDataFitsTheTable();

private:
    QTemporaryDir m_dir;
    // Set once in initTestCase and only read afterwards. Tests that drop tables do so in copies,
    // so the order of the tests does not matter.
    QString m_database;
};

void TestUCCCrossRefSources::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_database = buildLegalDatabase(m_dir.path(), QStringLiteral("standard.sqlite"), standardSources());
}

// The mapping is offered twice, as rows in order and as a table for lookups by section. Equal
// sizes together with a matching lookup for each row show that no section is listed twice, since a
// repeated one would leave the table shorter.
void TestUCCCrossRefSources::builtInTable()
{
    const auto &rows = uccGenfiRows();
    QCOMPARE(rows.size(), 68);
    QCOMPARE(uccGenfiTable().size(), 68);
    // The anchors allow digits, a hyphen and digits with nothing around them, so a key such as
    // "2A-101" or "3-104." would fail.
    const Regex number(QStringLiteral("^\\d+-\\d+$"));
    for (const auto &[sectionNumber, articles] : rows) {
        QVERIFY2(number.firstMatch(sectionNumber), qPrintable(sectionNumber));
        QVERIFY2(!articles.isEmpty(), qPrintable(sectionNumber));
        // A set drops repeats, so equal sizes mean that no Geneva article is named twice for one
        // section.
        QCOMPARE(std::set<int>(articles.begin(), articles.end()).size(), std::size_t(articles.size()));
        QCOMPARE(uccGenfiTable().value(sectionNumber), articles);
    }
    QCOMPARE(rows.first(), (std::pair{QStringLiteral("1-201"), QList<int>{1, 2, 3}}));
    QCOMPARE(rows.last(), (std::pair{QStringLiteral("9-330"), QList<int>{19}}));
    QCOMPARE(uccGenfiTable().value(QStringLiteral("3-409")), (QList<int>{25, 26, 27, 28, 29}));
    // Later tests use this section as the case without a row.
    QVERIFY(!uccGenfiTable().contains(QStringLiteral("3-117")));
}

// The expected order is that of code points, not of numbers, language or UTF-16 units. In the row
// beyond the basic plane, U+1F600 is stored as D83D DE00, and D83D is below FFFD, so comparing
// units would turn the pair round.
void TestUCCCrossRefSources::sortArticlesByCode_data()
{
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QStringList>("expected");
    // The codes differ first at the fifth character, where "1" comes before "9", so 10 precedes 9.
    QTest::newRow("digits compare as text")
        << QStringList{"UCC-9", "UCC-1", "UCC-10"} << QStringList{"UCC-1", "UCC-10", "UCC-9"};
    // "UCC-2" is the beginning of "UCC-2A", and the text that ends first comes first.
    QTest::newRow("shorter first") << QStringList{"UCC-2A", "UCC-2", "UCC-10"}
                                   << QStringList{"UCC-10", "UCC-2", "UCC-2A"};
    // "B" is U+0042 and "a" is U+0061. An order that ignores case would put "a" first.
    QTest::newRow("upper case before lower case") << QStringList{"UCC-a", "UCC-B"} << QStringList{"UCC-B", "UCC-a"};
    // By code point: a character beyond U+FFFF sorts after U+FFFD, although its first UTF-16 unit
    // is smaller.
    QTest::newRow("beyond the basic plane")
        << QStringList{QStringLiteral(u"UCC-\U0001F600"), QStringLiteral(u"UCC-\uFFFD")}
        << QStringList{QStringLiteral(u"UCC-\uFFFD"), QStringLiteral(u"UCC-\U0001F600")};
    QTest::newRow("empty") << QStringList{} << QStringList{};
}

void TestUCCCrossRefSources::sortArticlesByCode()
{
    QFETCH(QStringList, codes);
    QFETCH(QStringList, expected);
    QList<LegalCode> articles;
    // The argument is evaluated before the append, so the ids are 0, 1, 2 and record the place of
    // each code in the input.
    for (const QString &text : codes)
        articles.append(code(text, articles.size()));
    UCCCrossRefSources::sortArticlesByCode(articles);
    QCOMPARE(codesOf(articles), expected);
}

// Together the rows fix the steps. Paragraph signs go wherever they stand, blanks and line breaks
// at the ends go, the part before the first remaining tab is kept and trimmed, and that part must
// begin with digits, a hyphen and a digit. What follows this beginning is kept as it is.
void TestUCCCrossRefSources::parseUCCSectionNumber_data()
{
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("expected");  // "<none>" for no value
    QTest::newRow("paragraph sign") << QStringLiteral(u"§ 3-104") << "3-104";
    QTest::newRow("plain number") << "3-104"
                                  << "3-104";
    QTest::newRow("tab and heading") << "3-104\tNegotiable instrument"
                                     << "3-104";
    QTest::newRow("blanks around the tab") << QStringLiteral(u"  §3-104 \t Negotiable") << "3-104";
    QTest::newRow("line breaks around") << "\n3-104\n"
                                        << "3-104";
    // This parses, but no key of the table ends in a full stop, so a lookup with it finds nothing,
    // as a row of genevaBranch_data shows.
    QTest::newRow("full stop stays") << QStringLiteral(u"§ 3-104.") << "3-104.";
    QTest::newRow("heading without tab is whole") << "3-104. Negotiable instrument"
                                                  << "3-104. Negotiable instrument";
    QTest::newRow("every paragraph sign goes") << QStringLiteral(u"§§ 3-1§04") << "3-104";
    // A letter stands between the digit and the hyphen, so the beginning does not fit.
    QTest::newRow("article letter") << "2A-101"
                                    << "<none>";
    QTest::newRow("no digits after the hyphen") << "3-"
                                                << "<none>";
    QTest::newRow("words first") << "Section 3-104"
                                 << "<none>";
    QTest::newRow("empty") << ""
                           << "<none>";
    // The text is trimmed before it is cut at the tab. Cutting first would leave an empty part and
    // no number.
    QTest::newRow("tab first") << "\t3-104"
                               << "3-104";
    // This tab is inside the text and survives the trimming. The part before it has no number, and
    // the part after it is not considered.
    QTest::newRow("heading before the tab") << "Holder\t3-104"
                                            << "<none>";
}

void TestUCCCrossRefSources::parseUCCSectionNumber()
{
    QFETCH(QString, heading);
    QFETCH(QString, expected);
    const std::optional<QString> parsed = UCCCrossRefSources::parseUCCSectionNumber(heading);
    // The substitute does not begin with a digit, so it cannot be mistaken for a parsed number.
    QCOMPARE(parsed.value_or(QStringLiteral("<none>")), expected);
}

void TestUCCCrossRefSources::articlesAreUCCCodesInCodePointOrder()
{
    QTemporaryDir dir;
    CrossRefParts parts(dir.path(), LegalDatabaseService::openReadOnly(m_database));
    parts.sources.startArticlesLoad();
    QVERIFY(parts.state.isLoadingLeft());
    QVERIFY(settle(parts.state));
    // The CFR code of the same jurisdiction is left out, and 10 stands before 9 because the codes
    // are sorted as text.
    QCOMPARE(codesOf(parts.state.uccArticles()), (QStringList{"UCC-1", "UCC-10", "UCC-9"}));
    // The load also selects an article, the first of the sorted list rather than the first one
    // stored.
    QCOMPARE(parts.state.selectedArticle()->code, QStringLiteral("UCC-1"));
    QVERIFY(!parts.state.isLoadingLeft());
}

void TestUCCCrossRefSources::withoutUCCCodesNothingIsSelected()
{
    QTemporaryDir dir;
    LegalSources sources;
    sources.jurisdictions = {jurisdiction("US"), jurisdiction("HU")};
    // "ucc-" in lower case is no UCC article; a Hungarian UCC- code is not American.
    sources.codes = {legalCode("US", "CFR-12"), legalCode("US", "ucc-1"), legalCode("HU", "UCC-7")};
    // Paragraphs are keyed by jurisdiction and code, joined with a hyphen. The database thus has
    // American law in it, only no UCC article.
    sources.paragraphs.insert("US-CFR-12", {paragraph("CFR-12", "1.1", "Rules", "Banking rules.")});
    CrossRefParts parts(dir.path(),
                        LegalDatabaseService::openReadOnly(buildLegalDatabase(dir.path(), "no-ucc.sqlite", sources)));
    // With no article to select, the sections must not change at all during the launch, so the spy
    // is in place before it.
    QSignalSpy sectionsChanged(&parts.state, &UCCCrossRefViewState::uccSectionsChanged);
    // This one call starts the load of the articles and of the Geneva index, which is why both are
    // checked after a single settle().
    parts.controller.applyLaunchDirection();
    QVERIFY(settle(parts.state));
    QVERIFY(parts.state.uccArticles().isEmpty());
    QVERIFY(!parts.state.selectedArticle());
    QCOMPARE(sectionsChanged.size(), 0);
    QVERIFY(!parts.state.isLoadingLeft());
    // Without a Geneva text the index is empty, and that is no error.
    QVERIFY(parts.state.genfiByNumber().isEmpty());
    QVERIFY(!parts.state.errorMsg());
}

void TestUCCCrossRefSources::failedArticleLoadKeepsTheList()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("no-codes.sqlite"));
    QVERIFY(QFile::copy(m_database, path));
    // The intact database is opened first. The copy is damaged only after the first load has
    // filled the list that must survive.
    CrossRefParts parts(dir.path(), LegalDatabaseService::openReadOnly(m_database));
    parts.sources.startArticlesLoad();
    QVERIFY(settle(parts.state));
    const QList<LegalCode> articles = parts.state.uccArticles();
    QCOMPARE(articles.size(), 3);

    // With the table of codes gone, the read fails instead of returning no rows, and a failure
    // must not be taken for an empty list.
    dropTables(path, {QStringLiteral("paragraphs_fts"), QStringLiteral("paragraphs"), QStringLiteral("legal_codes")});
    parts.database.replaceDatabase(path);
    parts.sources.startArticlesLoad();
    QVERIFY(settle(parts.state));
    QVERIFY(parts.state.errorMsg());
    QVERIFY2(parts.state.errorMsg()->contains(QStringLiteral("legal_codes")), qPrintable(*parts.state.errorMsg()));
    QCOMPARE(parts.state.uccArticles(), articles);
    QVERIFY(!parts.state.isLoadingLeft());
}

void TestUCCCrossRefSources::failedSectionLoadKeepsTheSections()
{
    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("no-paragraphs.sqlite"));
    QVERIFY(QFile::copy(m_database, broken));
    // The table of codes stays, so the articles are still there and it is the read of the sections
    // that fails.
    dropTables(broken, {QStringLiteral("paragraphs_fts"), QStringLiteral("paragraphs")});

    CrossRefParts parts(dir.path(), LegalDatabaseService::openReadOnly(m_database));
    UCCCrossRefViewState &state = parts.state;
    parts.sources.startArticlesLoad();
    QVERIFY(settle(state));
    // Loading the articles selected UCC-1 and went on to its sections without a further call.
    QCOMPARE(numbersOf(state.uccSections()), (QStringList{"1-201", "1-204"}));

    // The swap comes after settle(), so the first load ended on the intact file and only the next
    // one meets the broken copy.
    parts.database.replaceDatabase(broken);
    state.setSelectedSource(state.uccSections().first());
    // The last article is UCC-9. Its section 9-330 would replace the list if the read succeeded,
    // so an unchanged list shows the failure was handled.
    state.setSelectedArticle(state.uccArticles().last());
    parts.sources.startSectionsLoad();
    // The old sections stay listed while the new ones load; the selection does not.
    QCOMPARE(numbersOf(state.uccSections()), (QStringList{"1-201", "1-204"}));
    QVERIFY(!state.selectedSource());
    QVERIFY(state.isLoadingLeft());
    QVERIFY(settle(state));
    QVERIFY(state.errorMsg());
    QVERIFY2(state.errorMsg()->contains(QStringLiteral("paragraphs")), qPrintable(*state.errorMsg()));
    QCOMPARE(numbersOf(state.uccSections()), (QStringList{"1-201", "1-204"}));
    QVERIFY(!state.isLoadingLeft());
}

void TestUCCCrossRefSources::sectionsOfAnEarlierSelectionAreDropped()
{
    // The sections of UCC-9 are still being read when the mode changes: they must not fill the
    // emptied list of the Hungarian search mode.
    QTemporaryDir dir;
    CrossRefParts parts(dir.path(), LegalDatabaseService::openReadOnly(m_database));
    UCCCrossRefViewState &state = parts.state;
    // The list is filled by hand, so no load of articles runs beside the read of sections under
    // test.
    state.setUccArticles({code(QStringLiteral("UCC-9"), 2)});
    state.setSelectedArticle(state.uccArticles().first());
    parts.sources.startSectionsLoad();
    // No settle() comes between the start and the switch, so the read has not been applied yet.
    // The switch must lower the flag itself, as the dropped read no longer may.
    parts.controller.selectDirection(Direction::huToUCC);
    QVERIFY(!state.isLoadingLeft());
    QVERIFY(settle(state));
    QVERIFY(state.uccSections().isEmpty());
    QVERIFY(!state.isLoadingLeft());

    // Two articles in quick succession: the later one's sections, whichever read ends last.
    parts.controller.selectDirection(Direction::uccToHU);
    // Whatever the switch started must end before the lists are set by hand, or a late result
    // could overwrite them.
    QVERIFY(settle(state));
    state.setUccArticles({code(QStringLiteral("UCC-1"), 3), code(QStringLiteral("UCC-9"), 2)});
    state.setSelectedArticle(state.uccArticles().at(0));
    parts.sources.startSectionsLoad();
    state.setSelectedArticle(state.uccArticles().at(1));
    // The first start would bring 1-201 and 1-204, the second brings 9-330, so the list shows
    // which of them was applied.
    parts.sources.startSectionsLoad();
    QVERIFY(settle(state));
    QCOMPARE(numbersOf(state.uccSections()), QStringList{"9-330"});
    // No article: the list empties at once.
    state.setSelectedArticle(std::nullopt);
    // Without an article there is nothing to read: the list is emptied within the call and no
    // request is counted.
    parts.sources.startSectionsLoad();
    QVERIFY(state.uccSections().isEmpty());
    QCOMPARE(state.requestsInFlight(), 0);
}

// The column "loads" tells whether the loading flag rises. It does when the number has a row in
// the table, even if the text has none of that row's articles. Without a usable number or a row,
// the lookup ends within the call.
void TestUCCCrossRefSources::genevaBranch_data()
{
    QTest::addColumn<bool>("hasNumber");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("loads");

    const QStringList first{QStringLiteral(u"Első cikk, későbbi szöveg."), QStringLiteral(u"Második cikk.")};
    QTest::newRow("paragraph sign") << true << QStringLiteral(u"§ 3-104") << first << true;
    QTest::newRow("tab form") << true << QStringLiteral("3-104\tNegotiable instrument") << first << true;
    // The key then ends in the full stop, which no row has.
    QTest::newRow("full stop") << true << QStringLiteral(u"§ 3-104.") << QStringList{} << false;
    QTest::newRow("no row") << true << QStringLiteral(u"§ 3-117") << QStringList{} << false;
    QTest::newRow("no number") << false << QString() << QStringList{} << false;
    QTest::newRow("unparsable number") << true << QStringLiteral("2A-101") << QStringList{} << false;
    // Rows 3-109 (11, 77) and 3-118 (70, 71): the text lacks 77, 70 and 71.
    QTest::newRow("one article missing") << true << QStringLiteral("3-109")
                                         << QStringList{QStringLiteral("Tizenegyedik cikk.")} << true;
    QTest::newRow("every article missing") << true << QStringLiteral("3-118") << QStringList{} << true;
    // 3-106 lists 1 and 26; the text lacks 26.
    QTest::newRow("first article only") << true << QStringLiteral("3-106") << QStringList{first.at(0)} << true;
    // Of the articles in the test's text, this row names 2 but neither 1 nor 11.
    QTest::newRow("second article only") << true << QStringLiteral("3-113") << QStringList{first.at(1)} << true;
}

void TestUCCCrossRefSources::genevaBranch()
{
    QFETCH(bool, hasNumber);
    QFETCH(QString, number);
    QFETCH(QStringList, expected);
    QFETCH(bool, loads);

    QTemporaryDir dir;
    CrossRefParts parts(dir.path(), LegalDatabaseService::openReadOnly(m_database));
    UCCCrossRefViewState &state = parts.state;
    parts.controller.selectDirection(Direction::uccToGenf);
    parts.sources.startGenevaLoad();
    // The index is complete before the lookup starts, so a raised flag further down comes from the
    // lookup itself and not from the load.
    QVERIFY(settle(state));
    QCOMPARE(state.genfiByNumber().size(), 3);

    // An entry that belongs to no expected result. A lookup that finds nothing must still clear
    // it, or the targets of another section would stay in view.
    state.setTargetResults({section(std::nullopt)});
    QSignalSpy loadingRight(&state, &UCCCrossRefViewState::isLoadingRightChanged);
    parts.search.findTargets(section(hasNumber ? std::optional<QString>(number) : std::nullopt));
    QCOMPARE(state.isLoadingRight(), loads);
    QVERIFY(settle(state));
    QCOMPARE(contentsOf(state.targetResults()), expected);
    QVERIFY(!state.isLoadingRight());
    // The flag rises and falls once when there is something to look up, and is not touched
    // otherwise.
    QCOMPARE(loadingRight.size(), loads ? 2 : 0);
    QVERIFY(!state.errorMsg());
}

void TestUCCCrossRefSources::lookupBeforeTheIndexLoadsWaitsForIt()
{
    // A section chosen in the Geneva mode while the index is still loading.
    QTemporaryDir dir;
    CrossRefParts parts(dir.path(), LegalDatabaseService::openReadOnly(m_database));
    UCCCrossRefViewState &state = parts.state;
    state.setDirection(Direction::uccToGenf);
    parts.sources.startGenevaLoad();
    // Makes sure that the lookup below meets an unfinished index. At this moment the index holds
    // nothing, and a lookup that did not wait would wrongly report a section without articles.
    QCOMPARE(parts.sources.genevaIndex(), UCCCrossRefSources::GenevaIndex::loading);
    parts.search.findTargets(section(QStringLiteral(u"§ 3-104")));
    QVERIFY(settle(state));
    QCOMPARE(contentsOf(state.targetResults()),
             (QStringList{QStringLiteral(u"Első cikk, későbbi szöveg."), QStringLiteral(u"Második cikk.")}));
    QVERIFY(!state.isLoadingRight());

    // A lookup that a newer choice overtook while it waited applies nothing.
    QTemporaryDir other;
    // Separate parts with a directory of their own, so the index starts out unloaded again and the
    // first lookup has to wait.
    CrossRefParts fresh(other.path(), LegalDatabaseService::openReadOnly(m_database));
    fresh.controller.selectDirection(Direction::uccToGenf);
    fresh.search.findTargets(section(QStringLiteral(u"§ 3-104")));
    // This section has no row, so its empty result is final at once. The waiting lookup for 3-104
    // would find articles 1 and 2 and must not write them once the index is ready.
    fresh.search.findTargets(section(QStringLiteral(u"§ 3-117")));
    QVERIFY(settle(fresh.state));
    QVERIFY(fresh.state.targetResults().isEmpty());
    QVERIFY(!fresh.state.isLoadingRight());
}

void TestUCCCrossRefSources::failedIndexLoadIsReportedAndRetried()
{
    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("no-paragraphs.sqlite"));
    QVERIFY(QFile::copy(m_database, broken));
    dropTables(broken, {QStringLiteral("paragraphs_fts"), QStringLiteral("paragraphs")});

    CrossRefParts parts(dir.path(), LegalDatabaseService::openReadOnly(broken));
    UCCCrossRefViewState &state = parts.state;
    parts.controller.selectDirection(Direction::uccToGenf);
    parts.sources.startGenevaLoad();
    QVERIFY(settle(state));
    // A failed load is remembered as failed, not as an empty index. That is what lets a later
    // lookup try again instead of reporting that there are no articles.
    QCOMPARE(parts.sources.genevaIndex(), UCCCrossRefSources::GenevaIndex::failed);
    QVERIFY(state.errorMsg());
    QVERIFY2(state.errorMsg()->contains(QStringLiteral("paragraphs")), qPrintable(*state.errorMsg()));

    // The lookup tries again, fails again, and claims nothing.
    state.setErrorMsg(std::nullopt);
    // The message was cleared first, so the one found after settle() must come from this second
    // attempt.
    parts.search.findTargets(section(QStringLiteral(u"§ 3-104")));
    QVERIFY(state.isLoadingRight());
    QVERIFY(settle(state));
    QVERIFY(state.errorMsg());
    QVERIFY(state.targetResults().isEmpty());
    QVERIFY(!state.isLoadingRight());

    // Once the database reads again, the next lookup loads the index and finds the articles.
    parts.database.replaceDatabase(m_database);
    parts.search.findTargets(section(QStringLiteral("3-109")));
    QVERIFY(settle(state));
    QCOMPARE(contentsOf(state.targetResults()), QStringList{QStringLiteral("Tizenegyedik cikk.")});
    QCOMPARE(parts.sources.genevaIndex(), UCCCrossRefSources::GenevaIndex::loaded);
}

void TestUCCCrossRefSources::withoutGenevaTextNothingIsFound()
{
    QTemporaryDir dir;
    LegalSources sources = standardSources();
    // The Geneva code is taken off by position, so it must be the last entry of standardSources();
    // its paragraphs are removed by key on the next line. A code added at the end there would need
    // a change here.
    sources.codes.removeLast();
    sources.paragraphs.remove(QStringLiteral("HU-GENFI-1965"));
    CrossRefParts parts(
        dir.path(), LegalDatabaseService::openReadOnly(buildLegalDatabase(dir.path(), "no-geneva.sqlite", sources)));
    parts.controller.selectDirection(Direction::uccToGenf);
    parts.search.findTargets(section(QStringLiteral(u"§ 3-104")));
    QVERIFY(settle(parts.state));
    QVERIFY(parts.state.targetResults().isEmpty());
    // A text that is not in the database gives an empty index without an error, unlike the failed
    // read tested above.
    QVERIFY(!parts.state.errorMsg());
    QVERIFY(!parts.state.isLoadingRight());
}

void TestUCCCrossRefSources::windowClosedDuringReads()
{
    // The window's state and operations go while reads run and a lookup waits for the index: the
    // reads end without touching them, and the waiting lookup is let go rather than left hanging.
    QTemporaryDir dir;
    // These objects are built one by one instead of through CrossRefParts, so that the state can
    // go alone. Defaults, language and database are declared before the state and outlive it, as a
    // running read may still need the database.
    UserDefaults defaults(dir.filePath(QStringLiteral("defaults.conf")));
    InterfaceLanguage language(defaults);
    LegalDatabaseService database(LegalDatabaseService::openReadOnly(m_database));
    auto state = std::make_unique<UCCCrossRefViewState>(language);
    // The four objects created from here on have the state as their parent and are deleted with
    // it, so these pointers must not be used after state.reset().
    auto *sources = new UCCCrossRefSources(*state, database, state.get());
    auto *search = new UCCCrossRefSearch(*state, database, *sources, state.get());
    auto *glossary = new GlossaryQueries(*state, database, state.get());
    auto *controller = new UCCCrossRefController(*state, defaults, *sources, *glossary, state.get());
    state->setDirection(Direction::uccToGenf);
    controller->applyLaunchDirection();
    search->findTargets(section(QStringLiteral("3-104")));
    // The task is kept in a variable so that its end can be checked after the state has gone.
    QCoro::Task<void> jump = glossary->jumpToGlossaryTerm(QStringLiteral("Actio"));
    // One pass of the event loop lets the operations get under way. The check that follows makes
    // sure that some requests are still open when the state is destroyed.
    QCoreApplication::processEvents();
    QVERIFY(state->requestsInFlight() > 0);
    state.reset();

    // This waits only for the threads of the pool. What they hand back to this thread arrives as
    // events, which the loop below delivers.
    QThreadPool::globalInstance()->waitForDone();
    // An operation that resumes may post further events, so the queue is worked off several times.
    for (int round = 0; round < 10; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    // Ready means that the coroutine has finished. One that was still suspended would be waiting
    // for something that can no longer happen.
    QVERIFY(jump.isReady());
}

void TestUCCCrossRefSources::shippedDataFitsTheTable()
{
    // Every row of the built-in table names a section that the shipped UCC text has (as the
    // parser reads its number) and articles that the shipped Geneva text labels.
    QTemporaryDir dir;
    CrossRefParts parts(dir.path(), LegalDatabaseService::openReadOnly(QStringLiteral(PVX_LEGALDB_SHIPPED)));
    // The count is read directly, before any load starts. An empty table gives 0 and a missing
    // value counts as 0, and in both cases the test is skipped rather than failed.
    const qint64 paragraphs = parts.database.read([](Database &db) {
        return db.fetchOptionalInt64(QStringLiteral("SELECT COUNT(*) FROM paragraphs")).value_or(0);
    });
    if (paragraphs == 0)
        QSKIP("the shipped database was built without the statute data pack (PVX_LEGAL_DATA_DIR)");

    UCCCrossRefViewState &state = parts.state;
    parts.controller.applyLaunchDirection();
    QVERIFY(settle(state));
    QVERIFY(!state.errorMsg());
    const QStringList articles = codesOf(state.uccArticles());
    // These four articles must be present; further ones are accepted.
    for (const char *wanted : {"UCC-A1", "UCC-A3", "UCC-A4", "UCC-A9"})
        QVERIFY2(articles.contains(QLatin1String(wanted)), wanted);

    QSet<QString> sections;
    for (const LegalCode &article : state.uccArticles()) {
        state.setSelectedArticle(article);
        // Each article is waited for before the next one is selected, because starting the next
        // load early would drop the sections of this one.
        parts.sources.startSectionsLoad();
        QVERIFY(settle(state));
        QVERIFY(!state.errorMsg());
        for (const LegalParagraph &paragraph : state.uccSections()) {
            // A paragraph without a number is parsed as empty text, which gives no value and adds
            // nothing to the set.
            const std::optional<QString> number =
                UCCCrossRefSources::parseUCCSectionNumber(paragraph.paragraphNumber.value_or(QString()));
            if (number)
                sections.insert(*number);
        }
    }
    for (const auto &[sectionNumber, genevaArticles] : uccGenfiRows()) {
        // The key must equal a parsed number exactly. A section stored as "3-104." would enter the
        // set with its full stop, and the row for 3-104 would be reported here.
        QVERIFY2(sections.contains(sectionNumber), qPrintable(sectionNumber));
        for (const int article : genevaArticles) {
            // The index is keyed by label text, so the article number from the table is turned
            // into its label before the check.
            const QString label = UCCCrossRefSources::genevaArticleLabel(article);
            QVERIFY2(state.genfiByNumber().contains(label), qPrintable(sectionNumber + QStringLiteral(": ") + label));
        }
    }

    // And the lookup itself, for a negotiable instrument.
    parts.controller.selectDirection(Direction::uccToGenf);
    QVERIFY(settle(state));
    LegalParagraph negotiable = section(QStringLiteral("3-104"));
    // The row for 3-104 leads to articles 1 and 2, whose paragraph numbers in the shipped text are
    // their labels. This runs the whole path once on real data: parse, table, index, targets.
    parts.search.findTargets(negotiable);
    QVERIFY(settle(state));
    QCOMPARE(numbersOf(state.targetResults()), (QStringList{QStringLiteral("1. cikk"), QStringLiteral("2. cikk")}));
}

PVX_GUILESS_TEST_MAIN(TestUCCCrossRefSources)

} // namespace tst_UCCCrossRefSources

#include "tst_UCCCrossRefSources.moc"
