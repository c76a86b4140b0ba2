/*
 * Checks how a paragraph becomes a full text query, how a text is judged to be English, and how
 * the hits of a search reach the view state. The query and language rules are called as static
 * functions with rows of data and need no database. The search tests open one database file, built
 * before the first test, or a damaged copy of it. They set up a mode, start a search, look at the
 * loading flag at once, and read the results after settle(), since the reads end later. Several
 * tests start a second request or leave the mode early, because the hits of an overtaken request
 * must be dropped.
 */
#include "CrossRefFixture.h"

#include "crossref/CrossRefKeywords.h"
#include "support/TestMain.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_UCCCrossRefSearch {

using namespace pvx;
using namespace pvx::test;

using Direction = UCCCrossRefDirection;

namespace {

// An absent title and an empty one are different inputs: std::nullopt leaves the paragraph without
// a title, while QString() gives it a title with no characters. Empty content is replaced by a
// short default, so this helper cannot make a paragraph with empty content.
LegalParagraph source(const QString &jurisdiction, const std::optional<QString> &title, const QString &content = {})
{
    LegalParagraph paragraph;
    paragraph.id = 500;
    paragraph.jurisdictionCode = jurisdiction;
    paragraph.legalCodeCode = jurisdiction == QLatin1String("US") ? QStringLiteral("UCC-3") : QStringLiteral("Ptk");
    paragraph.title = title;
    paragraph.content = content.isEmpty() ? QStringLiteral("Tartalom.") : content;
    return paragraph;
}

// As a UCC source this title becomes the query "holder course", which the Hungarian paragraphs 1
// to 3 of the standard data match.
LegalParagraph holderInDueCourse()
{
    return source(QStringLiteral("US"), QStringLiteral("Holder in due course"));
}

// A Hungarian source with an English title, so that the words it searches for occur in the
// American paragraphs.
LegalParagraph negotiationOfInstruments()
{
    return source(QStringLiteral("HU"), QStringLiteral("Negotiation of instruments"));
}

// Takes the list by value and sorts the copy. It serves where the ranking of the hits is not under
// test; the order is that of text, not of section numbers.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

}  // namespace

// The class has Q_OBJECT and is defined in a source file, so the moc output is included at the
// end, after the complete class. The tests share only the path of the database, and the one that
// needs a damaged database works on a copy.
class TestUCCCrossRefSearch : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this slot once before the test functions. A slot ending in _data fills the
    // table for the slot of the same name, which then runs once for each row.
    void initTestCase();
    void wordLists();
    void keywordsAndQuery_data();
    void keywordsAndQuery();
    void looksLikeEnglish_data();
    void looksLikeEnglish();
    void uccToHungarianDropsEnglishParagraphs();
    void hungarianToUCCKeepsOnlyUCCHits();
    void emptyQueryChangesNothing();
    void targetsOfAnEarlierModeAreDropped();
    void targetsOfAnEarlierSourceAreDropped();
    void hungarianSearch();
    void hitsOfAnEarlierSearchAreDropped();
    void failedSearchReplacesTheError();
    void badTitles_data();
    void badTitles();
    void badHungarianQueries_data();
    void badHungarianQueries();

private:
    // Removed together with the test object, so the database file in it lasts through the whole
    // run.
    QTemporaryDir m_dir;
    QString m_database;
};

// A failed check here makes Qt Test skip the test functions, so they can rely on m_database.
void TestUCCCrossRefSearch::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_database = buildLegalDatabase(m_dir.path(), QStringLiteral("standard.sqlite"), standardSources());
}

void TestUCCCrossRefSearch::wordLists()
{
    // Each pair holds the address of a list, so both functions must return a reference to a list
    // that outlives the loop.
    for (const auto &[list, size] :
         {std::pair{&CrossRefKeywords::stopList(), 40}, std::pair{&UCCCrossRefSearch::englishMarkerWords(), 27}}) {
        QCOMPARE(list->size(), size);
        // A repeated word would make the set smaller than the list: 40 entries with one duplicate
        // leave 39.
        QCOMPARE(QSet<QString>(list->cbegin(), list->cend()).size(), size);
        for (const QString &word : *list)
            QCOMPARE(word, word.toLower());
    }
}

// The rows fix the rule for the query. Keywords are words of five or more characters outside the
// stop list, in lower case: at most three joined by blanks towards Hungarian law, at most four
// joined by OR towards the UCC. A title without a keyword is used as it stands, up to a length
// limit, and a paragraph without a title is searched by the start of its content. The direction
// travels as an int and is cast back in the test.
void TestUCCCrossRefSearch::keywordsAndQuery_data()
{
    QTest::addColumn<bool>("hasTitle");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("content");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("query");

    const int toHU = int(Direction::uccToHU);
    const int toUCC = int(Direction::huToUCC);
    const QString longContent = QStringLiteral("A négyes cikk szerint a váltó kiállítója felel az elfogadásért és a "
                                               "fizetésért is.");
    // The words "in" and "due" have fewer than five characters and drop out; "holder" and "course"
    // remain.
    QTest::newRow("holder in due course") << true << "Holder in due course"
                                          << "" << toHU << "holder course";
    // Stop words and short words only: the title itself, all its longer words required.
    QTest::newRow("rights of parties") << true << "Rights of parties"
                                       << "" << toHU << "Rights of parties";
    // The content has 82 characters, more than either limit, so the cut shows: 50 towards
    // Hungarian law and 60 towards the UCC. The fiftieth character is the blank after "az", and
    // the query keeps it.
    QTest::newRow("no title, UCC side") << false << "" << longContent << toHU << longContent.left(50);
    QTest::newRow("no title, Hungarian side") << false << "" << longContent << toUCC << longContent.left(60);
    // "A", "és" and "a" are too short. Five words would qualify, and the limit of four leaves out
    // the last one, "kamat".
    QTest::newRow("Hungarian title") << true
                                     << QStringLiteral(u"A fizetési kötelezettség teljesítése és a késedelmi kamat")
                                     << "" << toUCC
                                     << QStringLiteral(u"fizetési OR kötelezettség OR teljesítése OR késedelmi");
    QTest::newRow("one keyword") << true << QStringLiteral(u"A kamatláb") << "" << toUCC << QStringLiteral(u"kamatláb");
    // "Presentment", "dishonor", "notice" and "protest" all qualify, but this direction stops at
    // three.
    QTest::newRow("three of four on the UCC side") << true << "Presentment, dishonor, notice and protest"
                                                   << "" << toHU << "presentment dishonor notice";
    QTest::newRow("repeats stay") << true << "Holder holder course"
                                  << "" << toHU << "holder holder course";
    // "SHALL" and "Persons" are long enough to be keywords, so it is the stop list, compared
    // without regard to case, that removes them.
    QTest::newRow("stop words in any case") << true << "SHALL Persons lender"
                                            << "" << toHU << "lender";
    // The pieces are holder, in, due, course, drawee and s. The short ones drop out, and three are
    // left.
    QTest::newRow("split at hyphens and apostrophes") << true << "holder-in-due-course drawee's"
                                                      << "" << toHU << "holder course drawee";
    QTest::newRow("digits belong to words") << true << "Article 12345 form2023"
                                            << "" << toHU << "article 12345 form2023";
    // Letter-like numbers (Roman numeral twelve) are no decimal digits.
    QTest::newRow("numeral letters split")
        << true << QStringLiteral(u"chapter\u216Bnotes") << "" << toHU << "chapter notes";
    // Counted in characters: "e" with a combining acute is one.
    QTest::newRow("four characters") << true << QStringLiteral(u"cafe\u0301 abcd") << "" << toHU
                                     << QStringLiteral(u"cafe\u0301 abcd");
    // The combining accent must come back as it was written. QString compares code units, so a
    // query with the composed letter would not equal the expected text.
    QTest::newRow("five characters") << true << QStringLiteral(u"cafe\u0301s abcde") << "" << toHU
                                     << QStringLiteral(u"cafe\u0301s abcde");
    // Lower case must reach accented letters too, not only the plain ones from A to Z.
    QTest::newRow("accented upper case") << true << QStringLiteral(u"ÉRTÉKPAPÍR kibocsátás") << "" << toUCC
                                         << QStringLiteral(u"értékpapír OR kibocsátás");
    // A present but empty title gives an empty query rather than the content.
    QTest::newRow("empty title") << true << "" << longContent << toHU << "";
    // One-letter words give no keyword, so the title itself is cut at 50 characters. Each repeat
    // is an accented letter and a blank, two characters in three UTF-16 units: 25 repeats are 50
    // characters but 75 units.
    QTest::newRow("fallback counts characters")
        << true << QStringLiteral(u"a\u0301 ").repeated(40) << "" << toHU << QStringLiteral(u"a\u0301 ").repeated(25);
}

void TestUCCCrossRefSearch::keywordsAndQuery()
{
    QFETCH(bool, hasTitle);
    QFETCH(QString, title);
    QFETCH(QString, content);
    QFETCH(int, direction);
    QFETCH(QString, query);
    // The source is American in each row, even towards the UCC: the expected query follows the
    // direction argument, not the jurisdiction of the paragraph.
    LegalParagraph paragraph =
        source(QStringLiteral("US"), hasTitle ? std::optional<QString>(title) : std::nullopt, content);
    QCOMPARE(UCCCrossRefSearch::targetQuery(paragraph, Direction(direction)), query);
}

// The rows close in on two limits. A text needs more than twenty pieces: twenty markers alone
// fail, while 21 words with four markers pass. And the markers must make up more than 0.18 of the
// pieces: 18 of 100 are not enough, 4 of 21 (about 0.19) are.
void TestUCCCrossRefSearch::looksLikeEnglish_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("english");
    QTest::newRow("30 words, 6 markers (0.2)") << wordsWithMarkers({}, 6, 30) << true;
    QTest::newRow("30 words, 5 markers (0.167)") << wordsWithMarkers({}, 5, 30) << false;
    QTest::newRow("20 words, all markers") << wordsWithMarkers({}, 20, 20) << false;
    QTest::newRow("21 words, 4 markers (0.19)") << wordsWithMarkers({}, 4, 21) << true;
    QTest::newRow("100 words, 18 markers (0.18)") << wordsWithMarkers({}, 18, 100) << false;
    // The six words keep the case they are given in and no further marker is added, so these six
    // alone must bring the share to 0.2.
    QTest::newRow("markers in any case") << wordsWithMarkers({"THE", "Of", "And", "SHALL", "States", "Persons"}, 0, 30)
                                         << true;
    // Twenty markers and a blank at the end: 21 pieces, the last one empty.
    QTest::newRow("empty piece counts") << wordsWithMarkers({}, 20, 20) + QStringLiteral(" ") << true;
    // Line breaks do not separate: one long piece.
    QTest::newRow("line breaks are no blanks")
        << wordsWithMarkers({}, 30, 30).replace(QLatin1Char(' '), QLatin1Char('\n')) << false;
    // If tabs and no-break spaces did not separate, the text would fail as the one with line
    // breaks does.
    QTest::newRow("tabs and no-break spaces separate")
        << wordsWithMarkers({}, 10, 30)
               .replace(QStringLiteral("the "), QStringLiteral("the\t"))
               .replace(QStringLiteral(u"kamat "), QStringLiteral(u"kamat\u00A0"))
        << true;
    // Pieces are compared whole, so "the," is not the marker "the", and the text has no marker
    // left.
    QTest::newRow("punctuation sticks to the word")
        << wordsWithMarkers({}, 10, 30).replace(QStringLiteral("the"), QStringLiteral("the,")) << false;
    QTest::newRow("empty") << QString() << false;
    // "a", "is" and "be" are Hungarian words too: accented words tell a Hungarian text.
    const auto accented = [](int words) {
        QString text = wordsWithMarkers({}, 6, 30);
        // Each round replaces the last "kamat" still in the text, so the six markers and the total
        // of thirty words do not change.
        for (int i = 0; i < words; ++i)
            text.replace(text.lastIndexOf(QStringLiteral("kamat")), 5, QStringLiteral(u"kötbér"));
        return text;
    };
    // Three accented words in thirty (0.1) are accepted and four (about 0.13) are not, so these
    // two rows enclose the limit.
    QTest::newRow("six markers, three accented words") << accented(3) << true;
    QTest::newRow("six markers, four accented words") << accented(4) << false;
    QTest::newRow("Hungarian markers and accents")
        << QStringLiteral(u"A tulajdonos a dolog birtokát a jogszabály szerint is a birtokvédelem útján "
                          u"védheti, és ha a birtok a be nem jegyzett jogosulté, a bíróság a dolog "
                          u"kiadásáról is a kérelemre dönt.")
        << false;
    // An English text that quotes a few foreign words now and then stays English.
    QStringList quoting;
    // Every fifth word is "the", which gives 20 markers in 100 words, a share of 0.2.
    for (int i = 0; i < 100; ++i)
        quoting.append(i % 5 == 0 ? QStringLiteral("the") : QStringLiteral("bill"));
    // None of these positions is a multiple of five, so no marker is overwritten. Five accented
    // words are more than the four that rejected the text of thirty words, so their number alone
    // cannot decide.
    for (const int at : {1, 2, 3, 4, 6})
        quoting[at] = QStringLiteral(u"férié");
    QTest::newRow("few quoted accented words in a long English text") << quoting.join(QLatin1Char(' ')) << true;
}

void TestUCCCrossRefSearch::looksLikeEnglish()
{
    QFETCH(QString, text);
    QFETCH(bool, english);
    QCOMPARE(UCCCrossRefSearch::looksLikeEnglish(text), english);
}

void TestUCCCrossRefSearch::uccToHungarianDropsEnglishParagraphs()
{
    QTemporaryDir dir;
    // The directory is declared before the parts, so it is destroyed after them and stays in place
    // while they are in use.
    CrossRefParts parts(dir.path(), LegalDatabaseService::openReadOnly(m_database));
    UCCCrossRefViewState &state = parts.state;
    // The spy must exist before the search starts, because the flag is already raised when
    // findTargets() returns.
    QSignalSpy loadingRight(&state, &UCCCrossRefViewState::isLoadingRightChanged);
    parts.search.findTargets(holderInDueCourse());
    QVERIFY(state.isLoadingRight());
    QVERIFY(settle(state));
    // Paragraph 1 (six markers in thirty words) looks English; 2 (five) and 3 (twenty words) stay.
    QCOMPARE(sorted(numbersOf(state.targetResults())), (QStringList{"2", "3"}));
    QVERIFY(!state.isLoadingRight());
    // One change raises the flag and one lowers it; a flag that flickered in between would give
    // more.
    QCOMPARE(loadingRight.size(), 2);
    QVERIFY(!state.errorMsg());
}

void TestUCCCrossRefSearch::hungarianToUCCKeepsOnlyUCCHits()
{
    QTemporaryDir dir;
    CrossRefParts parts(dir.path(), LegalDatabaseService::openReadOnly(m_database));
    UCCCrossRefViewState &state = parts.state;
    // The same search finds the CFR rule too, in the US.
    const QList<FTSResult> all = parts.database.search(QStringLiteral("negotiation OR instruments"), {"US"}, 20);
    QCOMPARE(all.size(), 4);

    // The mode decides the form of the query and the law that is searched, so it is set before
    // findTargets().
    parts.controller.selectDirection(Direction::huToUCC);
    parts.search.findTargets(negotiationOfInstruments());
    QVERIFY(settle(state));
    QCOMPARE(sorted(numbersOf(state.targetResults())), (QStringList{"1-201", "1-204", "9-330"}));
    for (const LegalParagraph &paragraph : state.targetResults())
        QVERIFY(paragraph.legalCodeCode.startsWith(QStringLiteral("UCC-")));
    QVERIFY(!state.isLoadingRight());
}

void TestUCCCrossRefSearch::emptyQueryChangesNothing()
{
    QTemporaryDir dir;
    CrossRefParts parts(dir.path(), LegalDatabaseService::openReadOnly(m_database));
    QSignalSpy targets(&parts.state, &UCCCrossRefViewState::targetResultsChanged);
    QSignalSpy loadingRight(&parts.state, &UCCCrossRefViewState::isLoadingRightChanged);
    // The title is present but empty, so the query is empty too and the content is not used
    // instead. No read starts, which is why the checks follow at once without settle().
    parts.search.findTargets(source(QStringLiteral("US"), QString()));
    QCOMPARE(parts.state.requestsInFlight(), 0);
    QCOMPARE(targets.size(), 0);
    QCOMPARE(loadingRight.size(), 0);
}

void TestUCCCrossRefSearch::targetsOfAnEarlierModeAreDropped()
{
    // A Hungarian paragraph's UCC search is still running when the user switches to the UCC to
    // Hungarian mode: its US hits must not appear in that mode's empty target pane.
    QTemporaryDir dir;
    CrossRefParts parts(dir.path(), LegalDatabaseService::openReadOnly(m_database));
    UCCCrossRefViewState &state = parts.state;
    parts.sources.startArticlesLoad();
    QVERIFY(settle(state));
    parts.controller.selectDirection(Direction::huToUCC);
    parts.search.findTargets(negotiationOfInstruments());
    QVERIFY(state.isLoadingRight());
    // Leaving the mode lowers the flag at once, without waiting for the read that is still out.
    // settle() then lets that read end, and its hits must be dropped when they arrive.
    parts.controller.selectDirection(Direction::uccToHU);
    QVERIFY(!state.isLoadingRight());
    QVERIFY(settle(state));
    QVERIFY(state.targetResults().isEmpty());
    QVERIFY(!state.isLoadingRight());
}

void TestUCCCrossRefSearch::targetsOfAnEarlierSourceAreDropped()
{
    QTemporaryDir dir;
    CrossRefParts parts(dir.path(), LegalDatabaseService::openReadOnly(m_database));
    UCCCrossRefViewState &state = parts.state;

    // A's search runs; B has nothing to search. A's hits must not show beside B.
    parts.search.findTargets(holderInDueCourse());
    // The empty query starts no read of its own but still withdraws the one before it, flag
    // included. Without that, paragraphs 2 and 3 would fill the list during settle().
    parts.search.findTargets(source(QStringLiteral("US"), QString()));
    QVERIFY(!state.isLoadingRight());
    QVERIFY(settle(state));
    QVERIFY(state.targetResults().isEmpty());

    // Both search: B's hits, whichever read ends last (repeated, as the reads race).
    const LegalParagraph billHolder = source(QStringLiteral("US"), QStringLiteral(u"A váltóbirtokos"));
    // A alone finds paragraphs 2 and 3, B finds paragraph 4, so hits of the wrong search would
    // show. B's title has a single keyword, "váltóbirtokos", since "A" is too short.
    for (int round = 0; round < 20; ++round) {
        parts.search.findTargets(holderInDueCourse());
        parts.search.findTargets(billHolder);
        QVERIFY(state.isLoadingRight());
        QVERIFY(settle(state));
        QCOMPARE(numbersOf(state.targetResults()), QStringList{"4"});
        QVERIFY(!state.isLoadingRight());
    }
    QVERIFY(!state.errorMsg());
}

void TestUCCCrossRefSearch::hungarianSearch()
{
    QTemporaryDir dir;
    CrossRefParts parts(dir.path(), LegalDatabaseService::openReadOnly(m_database));
    UCCCrossRefViewState &state = parts.state;
    parts.controller.selectDirection(Direction::huToUCC);
    // Source and targets are filled on purpose: a new Hungarian search must empty both before it
    // returns, which is checked ahead of settle().
    state.setSelectedSource(negotiationOfInstruments());
    state.setTargetResults({negotiationOfInstruments()});
    // Blanks and tabs around the word must not affect what is found.
    parts.search.startHungarianSearch(QStringLiteral(u" \tváltó\t "));
    QVERIFY(state.isSearching());
    QVERIFY(state.searchResults().isEmpty() && !state.selectedSource() && state.targetResults().isEmpty());
    QVERIFY(settle(state));
    QCOMPARE(numbersOf(state.searchResults()), QStringList{"4"});
    QVERIFY(!state.isSearching());
    // Only Hungarian law: "negotiation" is only in American paragraphs here.
    parts.search.startHungarianSearch(QStringLiteral("negotiation"));
    QVERIFY(settle(state));
    QVERIFY(state.searchResults().isEmpty());
    QVERIFY(!state.errorMsg());
}

void TestUCCCrossRefSearch::hitsOfAnEarlierSearchAreDropped()
{
    QTemporaryDir dir;
    CrossRefParts parts(dir.path(), LegalDatabaseService::openReadOnly(m_database));
    UCCCrossRefViewState &state = parts.state;
    parts.controller.selectDirection(Direction::huToUCC);

    // Two searches in quick succession: the second one's hits, whichever read ends last.
    for (int round = 0; round < 20; ++round) {
        // This search has hits of its own in Hungarian law, among them paragraphs 2 and 3, so the
        // final list shows which search was applied.
        parts.search.startHungarianSearch(QStringLiteral("holder"));
        parts.search.startHungarianSearch(QStringLiteral(u"váltó"));
        QVERIFY(state.isSearching());
        QVERIFY(settle(state));
        QCOMPARE(numbersOf(state.searchResults()), QStringList{"4"});
        QVERIFY(!state.isSearching());
    }

    // A switch away while a search runs: the hits belong to the mode that was left.
    parts.search.startHungarianSearch(QStringLiteral(u"váltó"));
    parts.controller.selectDirection(Direction::glossary);
    QVERIFY(!state.isSearching());
    QVERIFY(settle(state));
    // Paragraph 4 was listed after the last round. The new search emptied the list when it
    // started, and its hits came after the mode had been left.
    QVERIFY(state.searchResults().isEmpty());
}

void TestUCCCrossRefSearch::failedSearchReplacesTheError()
{
    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("no-index.sqlite"));
    QVERIFY(QFile::copy(m_database, broken));
    // Only the index table goes; the paragraphs remain. The search then fails inside the database,
    // and the message must name the missing table.
    dropTables(broken, {QStringLiteral("paragraphs_fts")});
    CrossRefParts parts(dir.path(), LegalDatabaseService::openReadOnly(broken));
    UCCCrossRefViewState &state = parts.state;
    state.setErrorMsg(QStringLiteral("earlier"));
    state.setTargetResults({negotiationOfInstruments()});
    parts.search.findTargets(holderInDueCourse());
    QVERIFY(settle(state));
    QVERIFY(state.errorMsg());
    QVERIFY2(state.errorMsg()->contains(QStringLiteral("paragraphs_fts")), qPrintable(*state.errorMsg()));
    // The list the search would have written keeps its content.
    QCOMPARE(state.targetResults().size(), 1);
    QVERIFY(!state.isLoadingRight());

    state.setErrorMsg(QStringLiteral("earlier"));
    parts.controller.selectDirection(Direction::huToUCC);
    state.setSearchResults({negotiationOfInstruments()});
    // A search for targets keeps the old list when it fails, but a Hungarian search empties its
    // list when it starts. The entry set above is therefore gone although the read brings nothing.
    parts.search.startHungarianSearch(QStringLiteral(u"váltó"));
    QVERIFY(settle(state));
    QVERIFY2(state.errorMsg()->contains(QStringLiteral("paragraphs_fts")), qPrintable(*state.errorMsg()));
    QVERIFY(state.searchResults().isEmpty());
    QVERIFY(!state.isSearching());

    // A later success leaves the message.
    const QString message = *state.errorMsg();
    // The intact file takes the place of the broken one in the same service, while the state still
    // holds the message of the failure.
    parts.database.replaceDatabase(m_database);
    state.setDirection(Direction::uccToHU);
    parts.search.findTargets(holderInDueCourse());
    QVERIFY(settle(state));
    QCOMPARE(state.targetResults().size(), 2);
    QCOMPARE(state.errorMsg(), std::optional<QString>(message));
}

// A title can hold any text, and a title without keywords reaches the full text index as it
// stands. A count of 0 or more demands a search without an error; -1 demands only an empty list,
// as such a text may be no valid query.
void TestUCCCrossRefSearch::badTitles_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("hits");  // -1: none or the database's error

    const int toHU = int(Direction::uccToHU);
    const int toUCC = int(Direction::huToUCC);
    QTest::newRow("punctuation only") << QStringLiteral(u"—, ;! §") << toHU << -1;
    QTest::newRow("punctuation only, Hungarian side") << QStringLiteral(u"—, ;! §") << toUCC << -1;
    // No keyword is left, so the title itself is searched, and no paragraph has all of its longer
    // words.
    QTest::newRow("stop words only") << "Rights of parties" << toHU << 0;
    QTest::newRow("stop words only, Hungarian side") << "Shall include other persons" << toUCC << 0;
    QTest::newRow("quoted words") << "\"holder\" \"course\"" << toHU << 2;
    // "OR" is too short to be a keyword, so the query is "holder course", and the hits are
    // paragraphs 2 and 3.
    QTest::newRow("an OR in the title") << "holder OR course" << toHU << 2;
    QTest::newRow("OR only") << " OR OR " << toUCC << -1;
    QTest::newRow("quotes only") << "\"\"" << toHU << -1;
    // In a title a control character separates words as a blank does, which leaves two keywords.
    QTest::newRow("control characters") << QStringLiteral(u"holder\u0001course\u0007\u001B") << toHU << 2;
    // A QString can hold NUL as an ordinary character. Here it splits the words and does not end
    // the title.
    QTest::newRow("NUL inside") << QString(QStringLiteral("holder") + QChar(0) + QStringLiteral("course")) << toHU << 2;
    QTest::newRow("ten thousand characters") << QString(10000, QLatin1Char('x')) << toHU << 0;
    // Seven hundred repeats make 1400 words. Only the first four keywords enter the query, and no
    // UCC paragraph has "holder" or "course".
    QTest::newRow("ten thousand words") << QStringLiteral("holder course ").repeated(700) << toUCC << 0;
    // There is no keyword here, so the query is the first 50 quotation marks.
    QTest::newRow("ten thousand punctuation marks") << QString(10000, QLatin1Char('"')) << toHU << -1;
}

void TestUCCCrossRefSearch::badTitles()
{
    QFETCH(QString, title);
    QFETCH(int, direction);
    QFETCH(int, hits);

    QTemporaryDir dir;
    CrossRefParts parts(dir.path(), LegalDatabaseService::openReadOnly(m_database));
    UCCCrossRefViewState &state = parts.state;
    parts.controller.selectDirection(Direction(direction));
    parts.search.findTargets(source(QStringLiteral("US"), title));
    QVERIFY(settle(state));
    QVERIFY(!state.isLoadingRight());
    if (hits >= 0) {
        QVERIFY2(!state.errorMsg(), qPrintable(state.errorMsg().value_or(QString())));
        QCOMPARE(state.targetResults().size(), hits);
    } else {
        // An error message is allowed in this branch but not required.
        QVERIFY(state.targetResults().isEmpty());
    }
}

// Unlike the titles, each of these queries must end without an error message; the rows differ only
// in whether paragraph 4 is found.
void TestUCCCrossRefSearch::badHungarianQueries_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("hits");
    const QStringList none;
    const QStringList four{QStringLiteral("4")};
    QTest::newRow("a lone quote") << "\"x" << none;
    // A quotation mark inside a word is removed and the halves join to "váltó". Control characters
    // in a query are treated alike, whereas in a title they separate words.
    QTest::newRow("quotes inside words") << QStringLiteral(u"vál\"tó") << four;
    QTest::newRow("quoted phrase") << QStringLiteral(u"\"váltó\"") << four;
    QTest::newRow("OR only") << " OR " << none;
    // "OR" between words offers alternatives. "nonexistent" is in no paragraph, so nothing would
    // be found if both words were required.
    QTest::newRow("alternatives") << QStringLiteral(u"váltó OR nonexistent") << four;
    QTest::newRow("control characters") << QStringLiteral(u"vál\u0001tó\u0002") << four;
    QTest::newRow("NUL") << QString(QStringLiteral(u"váltó") + QChar(0)) << four;
    QTest::newRow("ten thousand characters") << QString(10000, QLatin1Char('y')) << none;
    QTest::newRow("ten thousand quotes") << QString(10000, QLatin1Char('"')) << none;
    QTest::newRow("blank") << " \t " << none;
    QTest::newRow("line break only") << "\n" << none;
    // "váltó" alone finds paragraph 4. Here nothing is found and no error arises, so the operators
    // are neither obeyed nor simply left out.
    QTest::newRow("FTS operators") << QStringLiteral(u"NEAR(váltó) AND NOT * ^") << none;
}

void TestUCCCrossRefSearch::badHungarianQueries()
{
    QFETCH(QString, query);
    QFETCH(QStringList, hits);

    QTemporaryDir dir;
    CrossRefParts parts(dir.path(), LegalDatabaseService::openReadOnly(m_database));
    UCCCrossRefViewState &state = parts.state;
    parts.controller.selectDirection(Direction::huToUCC);
    parts.search.startHungarianSearch(query);
    QVERIFY(settle(state));
    QVERIFY(!state.isSearching());
    QVERIFY2(!state.errorMsg(), qPrintable(state.errorMsg().value_or(QString())));
    QCOMPARE(numbersOf(state.searchResults()), hits);
}

PVX_GUILESS_TEST_MAIN(TestUCCCrossRefSearch)

} // namespace tst_UCCCrossRefSearch

#include "tst_UCCCrossRefSearch.moc"
