/*
 * Checks how the cross-reference controller moves the view state between its modes, without any
 * window. Apart from the plain language lookup, each test builds its own CrossRefParts, with
 * settings in a new temporary directory and the shared legal database opened read-only. A test
 * calls the controller or stores a launch direction, reads what changed at once, then waits with
 * settle() for the loads and reads the lists they filled. The request numbers handed out by the
 * state tie this together: they run the loading flags and keep answers of an older mode out of the
 * newer one.
 */
#include "CrossRefFixture.h"

#include "common/Settings.h"
#include "support/TestMain.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_UCCCrossRefController {

using namespace pvx;
using namespace pvx::test;

using Direction = UCCCrossRefDirection;
using Request = UCCCrossRefViewState::Request;

class TestUCCCrossRefController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void initialState();
    void textLanguage_data();
    void textLanguage();
    void languageFollowsTheSetting();
    void handOver_data();
    void handOver();
    void switchResetsOnlyTheSelection();
    void sameModeChangesNothing();
    void switchToUCCModeSelectsTheFirstArticleAgain();
    void switchBeforeArticlesLoadsThem();
    void requestsKeepLoadingFlags();
    void openWindowTileSwitchClearsTheSelection();
    void openWindowTileSwitchWithoutSelectionSetsTheMode();

private:
    // Holds the database file for the whole run. The tests open it read-only, so one copy serves
    // them and none can disturb the next.
    QTemporaryDir m_dir;
    QString m_database;
};

void TestUCCCrossRefController::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_database = buildLegalDatabase(m_dir.path(), QStringLiteral("standard.sqlite"), standardSources());
}

// Reads the state straight after construction, with no controller call before it, so these are the
// values that a mode switch or a load starts from.
void TestUCCCrossRefController::initialState()
{
    QTemporaryDir dir;
    CrossRefParts parts(dir.path(), LegalDatabaseService::openReadOnly(m_database));
    const UCCCrossRefViewState &state = parts.state;
    QCOMPARE(state.direction(), Direction::uccToHU);
    QVERIFY(state.uccArticles().isEmpty() && !state.selectedArticle() && state.uccSections().isEmpty());
    QVERIFY(state.searchQuery().isEmpty() && state.searchResults().isEmpty() && !state.isSearching());
    QVERIFY(state.genfiByNumber().isEmpty());
    QCOMPARE(state.uiLanguageRaw(), QStringLiteral("hu"));
    QVERIFY(state.glossaryQuery().isEmpty() && !state.glossaryCategory() && state.glossaryEntries().isEmpty());
    QVERIFY(state.glossaryCategories().isEmpty() && !state.isLoadingGlossary() && !state.selectedGlossaryEntry());
    QVERIFY(!state.showCopiedFeedback() && !state.corpusAnalysisMode() && state.analysisInput().isEmpty());
    QVERIFY(state.analysisResults().isEmpty() && state.analysisRawTerms().isEmpty() && !state.isAnalyzing());
    QVERIFY(!state.analysisError() && !state.selectedSource() && state.targetResults().isEmpty());
    QVERIFY(!state.isLoadingLeft() && !state.isLoadingRight() && !state.errorMsg());
    QVERIFY(!state.sectionListFocused() && !state.searchListFocused() && !state.targetListFocused());
    QCOMPARE(state.focusedSectionIndex(), 0);
    QCOMPARE(state.focusedSearchIndex(), 0);
    QCOMPARE(state.focusedTargetIndex(), 0);
    // The map from UCC sections to Geneva articles is there before any load, unlike
    // genfiByNumber(), which is still empty. One section can lead to several articles, as 3-104
    // does to 1 and 2.
    QCOMPARE(state.uccGenfiMap().size(), 68);
    QCOMPARE(state.uccGenfiMap().value(QStringLiteral("3-104")), (QList<int>{1, 2}));
}

// The rows fall into three groups: languages with texts of their own keep their code, known
// languages without texts fall back to English, and anything unrecognised falls back to Hungarian.
// Codes are compared with their case, so "DE" counts as unrecognised and gives "hu", not "de".
void TestUCCCrossRefController::textLanguage_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Hungarian") << "hu"
                               << "hu";
    QTest::newRow("German") << "de"
                            << "de";
    QTest::newRow("Polish") << "pl"
                            << "pl";
    QTest::newRow("English") << "en"
                             << "en";
    QTest::newRow("Russian reads English") << "ru"
                                           << "en";
    QTest::newRow("automatic reads English") << "auto"
                                             << "en";
    QTest::newRow("French reads English") << "fr"
                                          << "en";
    QTest::newRow("empty code reads Hungarian") << ""
                                                << "hu";
    QTest::newRow("unknown code reads Hungarian") << "xx"
                                                  << "hu";
    QTest::newRow("upper case is no code") << "DE"
                                           << "hu";
}

void TestUCCCrossRefController::textLanguage()
{
    QFETCH(QString, code);
    QFETCH(QString, expected);
    QCOMPARE(UCCCrossRefViewState::textLanguage(code).code(), expected);
}

// The raw code and the text language are separate: after "ru" is stored the raw value is "ru"
// while the texts are English. The state follows the setting without being told by the controller.
void TestUCCCrossRefController::languageFollowsTheSetting()
{
    QTemporaryDir dir;
    CrossRefParts parts(dir.path(), LegalDatabaseService::openReadOnly(m_database));
    QSignalSpy changed(&parts.state, &UCCCrossRefViewState::uiLanguageRawChanged);
    Settings::setValue(parts.defaults, Settings::uiLanguage, QStringLiteral("ru"));
    QCOMPARE(parts.state.uiLanguageRaw(), QStringLiteral("ru"));
    QCOMPARE(parts.state.textLanguage(), AppLanguage(AppLanguage::en));
    // Counted before the second write, so the one signal belongs to "ru" alone.
    QCOMPARE(changed.size(), 1);
    Settings::setValue(parts.defaults, Settings::uiLanguage, QStringLiteral("pl"));
    QCOMPARE(parts.state.textLanguage(), AppLanguage(AppLanguage::pl));
}

// The store column tells a missing key from a stored empty text, which QString() alone could not.
// A valid direction is used up and its key removed; an invalid one leaves the key and the UCC to
// Hungarian default in place. An article is expected only in the two modes that start from the
// UCC, and the default is one of them.
void TestUCCCrossRefController::handOver_data()
{
    QTest::addColumn<bool>("store");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("keyKept");
    QTest::addColumn<bool>("articleSelected");

    QTest::newRow("nothing stored") << false << QString() << int(Direction::uccToHU) << false << true;
    QTest::newRow("UCC to Hungarian") << true << QStringLiteral(u"UCC → Magyar") << int(Direction::uccToHU) << false
                                      << true;
    QTest::newRow("UCC to Geneva") << true << QStringLiteral(u"UCC → Genfi Egyezmény") << int(Direction::uccToGenf)
                                   << false << true;
    QTest::newRow("Hungarian to UCC") << true << QStringLiteral(u"Magyar → UCC") << int(Direction::huToUCC) << false
                                      << false;
    QTest::newRow("glossary") << true << QStringLiteral("Zirudi Razoz") << int(Direction::glossary) << false << false;
    // A tab label, not a raw value: ignored and left for a later valid one to replace.
    QTest::newRow("tab label") << true << QStringLiteral(u"UCC → Genfi") << int(Direction::uccToHU) << true << true;
    // Same mode as with nothing stored, but here the key exists, holds no valid direction and
    // therefore stays.
    QTest::newRow("empty text") << true << QString() << int(Direction::uccToHU) << true << true;
    QTest::newRow("other case") << true << QStringLiteral("zirudi razoz") << int(Direction::uccToHU) << true << true;
}

// Runs one row through an opening of the window. The direction, the key and the left loading flag
// are checked right after the call, because they must be set before any read has come back; the
// lists are checked once the reads have settled.
void TestUCCCrossRefController::handOver()
{
    QFETCH(bool, store);
    QFETCH(QString, stored);
    QFETCH(int, expected);
    QFETCH(bool, keyKept);
    QFETCH(bool, articleSelected);

    QTemporaryDir dir;
    CrossRefParts parts(dir.path(), LegalDatabaseService::openReadOnly(m_database));
    // Without this write the key stays absent, which is the "nothing stored" row.
    if (store)
        Settings::setValue(parts.defaults, Settings::uccLaunchDirection, stored);
    QSignalSpy loadingLeft(&parts.state, &UCCCrossRefViewState::isLoadingLeftChanged);

    parts.controller.applyLaunchDirection();
    QCOMPARE(int(parts.state.direction()), expected);
    QCOMPARE(Settings::isStored(parts.defaults, Settings::uccLaunchDirection), keyKept);
    // The articles are loading at once, whatever the mode.
    QVERIFY(parts.state.isLoadingLeft());
    QVERIFY(settle(parts.state));

    const UCCCrossRefViewState &state = parts.state;
    QVERIFY(!state.isLoadingLeft());
    // The codes come in text order, not by number: "UCC-10" stands before "UCC-9" because "1"
    // sorts before "9".
    QCOMPARE(codesOf(state.uccArticles()), (QStringList{"UCC-1", "UCC-10", "UCC-9"}));
    QCOMPARE(state.genfiByNumber().size(), 3);
    // The categories are loaded in each mode, while the entries further down are loaded only when
    // the window opens for the glossary.
    QCOMPARE(state.glossaryCategories(),
             (QStringList{"CIVIL_LAW", "COMMERCIAL", "CRIMINAL_LAW", "LATIN_MAXIM", "PROCEDURAL", "ROMAN_LAW"}));
    QCOMPARE(state.selectedArticle().has_value(), articleSelected);
    if (articleSelected) {
        QCOMPARE(state.selectedArticle()->code, QStringLiteral("UCC-1"));
        QCOMPARE(numbersOf(state.uccSections()), (QStringList{"1-201", "1-204"}));
    } else {
        QVERIFY(state.uccSections().isEmpty());
    }
    // Opened for the glossary: the list is there as if the tab had been pressed.
    QCOMPARE(state.glossaryEntries().size(), expected == int(Direction::glossary) ? 11 : 0);
    QVERIFY(!state.isLoadingGlossary());
    QVERIFY(!state.errorMsg());
}

// Gives the fields recognisable values, switches the mode, and sorts them into those that must be
// emptied and those that must survive. A new state field that belongs to the selection should be
// added to both halves, the filling and the check.
void TestUCCCrossRefController::switchResetsOnlyTheSelection()
{
    QTemporaryDir dir;
    CrossRefParts parts(dir.path(), LegalDatabaseService::openReadOnly(m_database));
    UCCCrossRefViewState &state = parts.state;
    parts.controller.applyLaunchDirection();
    QVERIFY(settle(state));

    // There is a first section only because the launch above selected an article and its sections
    // have settled.
    LegalParagraph source = state.uccSections().first();
    state.setSelectedSource(source);
    state.setTargetResults({source});
    state.setSearchQuery(QStringLiteral("váltó"));
    state.setSearchResults({source});
    state.setAnalysisResults(state.glossaryEntries());
    state.setAnalysisRawTerms({QStringLiteral("Actio")});
    state.setAnalysisInput(QStringLiteral("pasted"));
    state.setAnalysisError(QStringLiteral("failed"));
    state.setGlossaryQuery(QStringLiteral("fides"));
    state.setGlossaryCategory(QStringLiteral("LATIN_MAXIM"));
    LegalGlossaryEntry chosen;
    // The id has to be that of an entry which the refreshed list will contain, since the end of
    // this test expects the selection to outlive the refresh.
    chosen.id = 7;
    chosen.term = QStringLiteral("Mala fides");
    state.setSelectedGlossaryEntry(chosen);
    state.setCorpusAnalysisMode(true);
    state.setErrorMsg(QStringLiteral("earlier error"));
    state.setFocusedSectionIndex(3);
    state.setTargetListFocused(true);
    // Copies taken before the switch, to show afterwards that the loaded articles and the index
    // were neither emptied nor changed.
    const QList<LegalCode> articles = state.uccArticles();
    const auto geneva = state.genfiByNumber();

    // The reset happens inside this call, so the checks below need no wait; only the refreshed
    // glossary list does.
    parts.controller.selectDirection(Direction::glossary);
    QCOMPARE(state.direction(), Direction::glossary);
    QVERIFY(!state.selectedSource() && state.targetResults().isEmpty() && state.searchResults().isEmpty());
    QVERIFY(state.searchQuery().isEmpty() && state.uccSections().isEmpty() && !state.selectedArticle());
    QVERIFY(state.analysisResults().isEmpty() && state.analysisRawTerms().isEmpty());
    QVERIFY(state.analysisInput().isEmpty() && !state.analysisError());
    // Kept: the glossary's own state, the loaded articles and index, the error, focus and positions.
    QCOMPARE(state.glossaryQuery(), QStringLiteral("fides"));
    QCOMPARE(state.glossaryCategory(), std::optional<QString>(QStringLiteral("LATIN_MAXIM")));
    QCOMPARE(state.selectedGlossaryEntry()->id, qint64(7));
    QVERIFY(state.corpusAnalysisMode());
    QCOMPARE(state.uccArticles(), articles);
    QCOMPARE(state.genfiByNumber(), geneva);
    QCOMPARE(state.errorMsg(), std::optional<QString>(QStringLiteral("earlier error")));
    QCOMPARE(state.focusedSectionIndex(), 3);
    QVERIFY(state.targetListFocused());

    // The glossary list is refreshed with the search text and category of the browser.
    QVERIFY(state.isLoadingGlossary());
    QVERIFY(settle(state));
    QStringList terms = termsOf(state.glossaryEntries());
    // Sorted here because this test is about which entries pass the filter, not about their order.
    terms.sort();
    // Query and category both apply: of the 11 entries an unfiltered list has, "fides" within
    // LATIN_MAXIM leaves two.
    QCOMPARE(terms, (QStringList{"Bona fides", "Mala fides"}));
    // The selected entry (id 7) is "Mala fides" in this database, so it stays.
    QVERIFY(std::any_of(state.glossaryEntries().cbegin(), state.glossaryEntries().cend(),
                        [](const LegalGlossaryEntry &entry) { return entry.id == 7; }));
    QVERIFY(state.selectedGlossaryEntry());

    // Leaving the glossary keeps its search text for the next visit. The Hungarian search starts
    // without an article, so there are no sections to load and the left side is idle.
    parts.controller.selectDirection(Direction::huToUCC);
    QVERIFY(settle(state));
    QCOMPARE(state.glossaryQuery(), QStringLiteral("fides"));
    QVERIFY(!state.selectedArticle() && state.uccSections().isEmpty() && !state.isLoadingLeft());
}

// Pressing the tab of the current mode must not count as a switch: no reset, no signal and no new
// read, or the user would lose the chosen section and the search text.
void TestUCCCrossRefController::sameModeChangesNothing()
{
    QTemporaryDir dir;
    CrossRefParts parts(dir.path(), LegalDatabaseService::openReadOnly(m_database));
    parts.controller.applyLaunchDirection();
    QVERIFY(settle(parts.state));
    const LegalParagraph source = parts.state.uccSections().last();
    parts.state.setSelectedSource(source);
    parts.state.setSearchQuery(QStringLiteral("kept"));

    // The spies are made after the launch has settled, so its own section signals are not counted.
    QSignalSpy anyDirection(&parts.state, &UCCCrossRefViewState::directionChanged);
    QSignalSpy sections(&parts.state, &UCCCrossRefViewState::uccSectionsChanged);
    parts.controller.selectDirection(Direction::uccToHU);
    // Read directly after the call, with no wait between, so a read started by it would still be
    // in flight and show up here.
    QCOMPARE(parts.state.requestsInFlight(), 0);
    QCOMPARE(anyDirection.size(), 0);
    QCOMPARE(sections.size(), 0);
    QCOMPARE(parts.state.selectedSource(), std::optional<LegalParagraph>(source));
    QCOMPARE(parts.state.searchQuery(), QStringLiteral("kept"));
}

// Moving from one UCC mode to another does not carry the chosen article over: with UCC-9 chosen,
// the switch goes back to UCC-1 and loads that article's sections.
void TestUCCCrossRefController::switchToUCCModeSelectsTheFirstArticleAgain()
{
    QTemporaryDir dir;
    CrossRefParts parts(dir.path(), LegalDatabaseService::openReadOnly(m_database));
    UCCCrossRefViewState &state = parts.state;
    parts.controller.applyLaunchDirection();
    QVERIFY(settle(state));
    state.setSelectedArticle(state.uccArticles().last());
    // Setting the article in the state is only half of a choice; this starts the read of its
    // sections, and the 9-330 below proves that the other article was really in use.
    parts.sources.startSectionsLoad();
    QVERIFY(settle(state));
    QCOMPARE(numbersOf(state.uccSections()), QStringList{"9-330"});

    parts.controller.selectDirection(Direction::uccToGenf);
    // Known without waiting, because the articles are already loaded; only the sections have to be
    // read, hence the loading flag next.
    QCOMPARE(state.selectedArticle()->code, QStringLiteral("UCC-1"));
    QVERIFY(state.isLoadingLeft());
    QVERIFY(settle(state));
    QCOMPARE(numbersOf(state.uccSections()), (QStringList{"1-201", "1-204"}));
    QVERIFY(!state.isLoadingLeft());
}

void TestUCCCrossRefController::switchBeforeArticlesLoadsThem()
{
    // Opened for the Hungarian search, the articles still loading: a switch to a UCC mode before
    // they arrive empties the selection; the articles then select their first entry.
    QTemporaryDir dir;
    CrossRefParts parts(dir.path(), LegalDatabaseService::openReadOnly(m_database));
    UCCCrossRefViewState &state = parts.state;
    // applyLaunchDirection() is not called in this test, so the articles can only come from the
    // switches themselves.
    parts.controller.selectDirection(Direction::huToUCC);
    QVERIFY(state.uccArticles().isEmpty());
    // Nothing has settled since the first switch, so there is no article to select yet. The
    // selection has to be made when the list arrives, and the sections follow from it.
    parts.controller.selectDirection(Direction::uccToGenf);
    QVERIFY(state.isLoadingLeft());
    QVERIFY(settle(state));
    QCOMPARE(codesOf(state.uccArticles()), (QStringList{"UCC-1", "UCC-10", "UCC-9"}));
    QCOMPARE(state.selectedArticle()->code, QStringLiteral("UCC-1"));
    QCOMPARE(numbersOf(state.uccSections()), (QStringList{"1-201", "1-204"}));
}

void TestUCCCrossRefController::requestsKeepLoadingFlags()
{
    // The left spinner belongs to the articles and the sections together; each list's flag ends
    // with its latest read, and a list written without a read stops waiting for older ones.
    QTemporaryDir dir;
    CrossRefParts parts(dir.path(), LegalDatabaseService::openReadOnly(m_database));
    UCCCrossRefViewState &state = parts.state;
    // Each begin returns a number that stands for that one read. Three reads share the left flag
    // from here: the articles, an older and a newer read of the sections.
    const quint64 articles = state.beginRequest(Request::articles);
    const quint64 firstSections = state.beginRequest(Request::sections);
    const quint64 sections = state.beginRequest(Request::sections);
    QVERIFY(state.isLoadingLeft());
    QVERIFY(!state.isLatest(Request::sections, firstSections));
    // Ending the older read changes nothing for the flag, because the newer one has taken its
    // place.
    state.endRequest(Request::sections, firstSections);
    QVERIFY(state.isLoadingLeft());
    // The articles are done, but the latest sections read still holds the flag; it goes off only
    // when that one ends as well.
    state.endRequest(Request::articles, articles);
    QVERIFY(state.isLoadingLeft());
    state.endRequest(Request::sections, sections);
    QVERIFY(!state.isLoadingLeft());

    const quint64 targets = state.beginRequest(Request::targets);
    QVERIFY(state.isLoadingRight());
    // Dropping makes the number outdated and clears the flag at once, though the read itself has
    // not ended.
    state.dropRequests(Request::targets);
    QVERIFY(!state.isLoadingRight());
    QVERIFY(!state.isLatest(Request::targets, targets));
    QSignalSpy settled(&state, &UCCCrossRefViewState::requestsSettled);
    // The dropped read was still counted as in flight. As the last of the four begun here it
    // brings the count to 0, and requestsSettled comes once.
    state.endRequest(Request::targets, targets);
    QCOMPARE(settled.size(), 1);
    QCOMPARE(state.requestsInFlight(), 0);
}

// A launch direction applied to a window already in use must reset as much as a tab does, which
// the first opening does not need. The test goes to the Hungarian search and back, to cover a
// target mode without an article and one with it.
void TestUCCCrossRefController::openWindowTileSwitchClearsTheSelection()
{
    // The window is open in UCC → Magyar with a section chosen and its targets still being looked
    // up when a main-window tile asks for Magyar → UCC.
    QTemporaryDir dir;
    CrossRefParts parts(dir.path(), LegalDatabaseService::openReadOnly(m_database));
    UCCCrossRefViewState &state = parts.state;
    parts.controller.applyLaunchDirection();
    QVERIFY(settle(state));
    QVERIFY(state.selectedArticle());
    const LegalParagraph section = state.uccSections().first();
    state.setSelectedSource(section);
    state.setTargetResults({section});
    state.setTargetSearchTerms({QStringLiteral("birtokos")});
    // Begun by hand with no real read behind it, so it stays in flight across the switch until the
    // test ends it.
    const quint64 running = state.beginRequest(Request::targets);

    // toRaw() gives the text form that the hand-over recognises. Applying it removes the key, so a
    // later opening does not repeat this direction.
    Settings::setValue(parts.defaults, Settings::uccLaunchDirection, toRaw(Direction::huToUCC));
    parts.controller.applyLaunchDirection();
    QCOMPARE(state.direction(), Direction::huToUCC);
    QVERIFY(!Settings::isStored(parts.defaults, Settings::uccLaunchDirection));
    // Reset as the tab does: no UCC section under the "Magyar szöveg" label, no article, no list.
    QVERIFY(!state.selectedSource());
    QVERIFY(state.targetResults().isEmpty());
    QVERIFY(state.targetSearchTerms().isEmpty());
    QVERIFY(!state.selectedArticle());
    QVERIFY(state.uccSections().isEmpty());
    // The old mode's search can no longer fill the new mode's target list.
    QVERIFY(!state.isLatest(Request::targets, running));
    QVERIFY(!state.isLoadingRight());
    // Stands for the old search coming back late. It must be ended before settle(), since nothing
    // else would end it.
    state.endRequest(Request::targets, running);
    QVERIFY(settle(state));
    QVERIFY(!state.selectedArticle());

    // And back to a UCC mode by a tile: the first article is chosen and its sections load.
    state.setSearchQuery(QStringLiteral("váltó"));
    // The key was used up by the first hand-over, so it is stored anew. The search text set just
    // above has to be gone after this switch too.
    Settings::setValue(parts.defaults, Settings::uccLaunchDirection, toRaw(Direction::uccToGenf));
    parts.controller.applyLaunchDirection();
    QCOMPARE(state.direction(), Direction::uccToGenf);
    QVERIFY(state.searchQuery().isEmpty());
    QVERIFY(settle(state));
    QCOMPARE(state.selectedArticle()->code, QStringLiteral("UCC-1"));
    QCOMPARE(numbersOf(state.uccSections()), (QStringList{"1-201", "1-204"}));
}

// The counterpart of the test above, for a window with neither an article nor a section chosen.
void TestUCCCrossRefController::openWindowTileSwitchWithoutSelectionSetsTheMode()
{
    // Nothing chosen yet: the hand-over sets the mode as at an opening, and the glossary list is
    // asked for once.
    QTemporaryDir dir;
    CrossRefParts parts(dir.path(), LegalDatabaseService::openReadOnly(m_database));
    UCCCrossRefViewState &state = parts.state;
    // The Hungarian search is used for the opening because it selects no article; a UCC mode would
    // choose UCC-1 and miss the case.
    Settings::setValue(parts.defaults, Settings::uccLaunchDirection, toRaw(Direction::huToUCC));
    parts.controller.applyLaunchDirection();
    QVERIFY(settle(state));
    QVERIFY(!state.selectedArticle());

    // Made after the first hand-over has settled, so it records only the glossary load that
    // follows.
    QSignalSpy glossaryLoading(&state, &UCCCrossRefViewState::isLoadingGlossaryChanged);
    Settings::setValue(parts.defaults, Settings::uccLaunchDirection, toRaw(Direction::glossary));
    parts.controller.applyLaunchDirection();
    QCOMPARE(state.direction(), Direction::glossary);
    QVERIFY(settle(state));
    // One load gives two signals, the flag going on and going off again.
    QCOMPARE(glossaryLoading.size(), 2);
    // The same 11 entries as when the window is opened for the glossary: with no query and no
    // category set, nothing is filtered out.
    QCOMPARE(state.glossaryEntries().size(), 11);
}

PVX_GUILESS_TEST_MAIN(TestUCCCrossRefController)

} // namespace tst_UCCCrossRefController

#include "tst_UCCCrossRefController.moc"
