/*
 * Drives the glossary mode of a cross-reference window through its real widgets, then checks both
 * the view state and what the widgets show. One database is built and altered once, before the
 * tests, and they share it; each test opens its own window on it through glossaryView, so queries,
 * categories and selections do not carry over. Widgets and menu actions are looked up by object
 * name, which makes those names part of what is tested. List reads end asynchronously, so a test
 * has to call settle() before it reads the entries a refresh brings.
 */
#include "../support/MemoryClipboard.h"
#include "CrossRefViewFixture.h"

#include "common/SystemColors.h"
#include "common/ui/Style.h"
#include "crossref/GlossaryCopy.h"
#include "crossref/GlossaryEntryListModel.h"
#include "crossref/UCCCrossRefViewState.h"
#include "crossref/ui/CIFlowLayout.h"
#include "crossref/ui/GlossaryWidgets.h"
#include "support/TestMain.h"

#include <QAction>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

#include <sqlite3.h>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_GlossaryBrowser {

using namespace pvx;
using namespace pvx::test;

using Direction = UCCCrossRefDirection;
using Request = UCCCrossRefViewState::Request;

namespace {

// The phrase has 36 characters, so nine rounds give 324 and left() cuts them to exactly 300. The
// cut falls inside a word, after "lex speciali", so the term does not end in a blank and can be
// found again by exact comparison.
const QString longTerm = [] {
    QString term;
    while (term.size() < 300)
        term += QStringLiteral("lex specialis derogat legi generali ");
    return term.left(300);
}();

// Builds a glossary row from its term, category and the optional columns in `fields`. A key in
// `fields` that is not in the column list below is silently left out of the row.
QJsonObject entry(const QString &term, const QString &category, const QJsonObject &fields)
{
    QJsonObject row{{"term", term}, {"category", category}};
    // value() gives an undefined value for a column that `fields` lacks, and QJsonObject::insert()
    // removes the key for such a value. A missing column is therefore absent from the row, not
    // null or an empty string.
    for (const char *column :
         {"translation_hu", "translation_en", "translation_de", "translation_pl", "description_hu", "description_en",
          "description_de", "description_pl", "related_terms", "jurisdictions", "legal_systems"})
        row.insert(QLatin1String(column), fields.value(QLatin1String(column)));
    return row;
}

// The shared glossary and entries for the detail: one with every field (related terms with blanks,
// an empty piece and a term whose best hit is another entry), one with a German translation only,
// one with nothing but its term, an unknown category and related terms of blanks and commas, one
// whose term is 300 characters long and one whose related term is wider than any pane.
LegalSources glossarySources()
{
    // None of the entries appended here has related terms yet: initTestCase writes them into the
    // finished database with setColumn.
    LegalSources sources = windowSources();
    sources.glossary.append(entry(QStringLiteral("Pacta sunt servanda"), QStringLiteral("LATIN_MAXIM"),
                                  {{"translation_hu", QStringLiteral(u"A szerződéseket be kell tartani")},
                                   {"translation_en", "Agreements must be kept"},
                                   {"translation_de", QStringLiteral(u"Verträge sind einzuhalten")},
                                   {"translation_pl", QStringLiteral(u"Umów należy dotrzymywać")},
                                   {"description_hu", QStringLiteral(u"A szerződési jog alapelve.")},
                                   {"description_en", "A basic principle of contract law."},
                                   {"jurisdictions", "ALL"},
                                   {"legal_systems", "Civil Law,Common Law"}}));
    // The lower-case "all" is deliberate input: cardsPerField expects it to be shown, while the
    // upper-case "ALL" of the entry above hides the jurisdictions.
    sources.glossary.append(entry(QStringLiteral("Treu und Glauben"), QStringLiteral("CIVIL_LAW"),
                                  {{"translation_de", "Treu und Glauben"}, {"jurisdictions", "all"}}));
    // DOC_PHRASE only gets the entry through the build. initTestCase replaces it with
    // NEW_CATEGORY, which is why the category menu test lists no DOC_PHRASE item.
    sources.glossary.append(entry(QStringLiteral("Novum genus"), QStringLiteral("DOC_PHRASE"), {}));
    sources.glossary.append(entry(longTerm, QStringLiteral("LATIN_MAXIM"), {}));
    sources.glossary.append(entry(QStringLiteral("Ultra vires"), QStringLiteral("COMMERCIAL"), {}));
    return sources;
}

// Writes a column of the entry with `term` in a built database: the builder refuses what a database
// from elsewhere may hold (a category code it does not know, related terms that name no entry).
void setColumn(const QString &path, const QString &term, const char *column, const QString &value)
{
    // Opened for writing but without the create flag, so a wrong path fails here instead of
    // leaving a new, empty database behind.
    sqlite3 *db = nullptr;
    QVERIFY(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK);
    // SQL parameters can stand for values but not for column names, so the column is joined into
    // the text while the value and the term are bound.
    const QByteArray sql = QByteArrayLiteral("UPDATE legal_glossary SET ") + column + " = ?1 WHERE term = ?2";
    sqlite3_stmt *update = nullptr;
    QVERIFY(sqlite3_prepare_v2(db, sql.constData(), -1, &update, nullptr) == SQLITE_OK);
    const QByteArray text = value.toUtf8();
    const QByteArray key = term.toUtf8();
    // The length is given in bytes of UTF-8, not in characters, which matters for accented text.
    // SQLITE_TRANSIENT makes SQLite take its own copy of the bytes.
    sqlite3_bind_text(update, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(update, 2, key.constData(), int(key.size()), SQLITE_TRANSIENT);
    // The results are only stored here and compared after the database is closed, because a
    // failing QCOMPARE returns at once and would skip the finalize and close calls.
    const int stepped = sqlite3_step(update);
    sqlite3_finalize(update);
    // Has to be read while the connection is open. An UPDATE that matches no row also ends with
    // SQLITE_DONE, so only this count reveals a mistyped term (0) or a term that occurs twice (2).
    const int changed = sqlite3_changes(db);
    sqlite3_close(db);
    QCOMPARE(stepped, SQLITE_DONE);
    QCOMPARE(changed, 1);
}

}  // namespace

// The slots run in the order of their declaration, after initTestCase. A slot ending in _data
// supplies the rows for the test of the same name.
class TestGlossaryBrowser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void refreshTriggers_data();
    void refreshTriggers();
    void searchAndListStates();
    void categoryLabelAndCheckmarks();
    void languageMenuWritesTheCodeAndTextsFollow();
    void sidebarModeKeepsTheBrowserState();
    void rowClickSelectsTheEntry();
    void cardsPerField();
    void badInputStaysInsideThePane();
    void copyButton();
    void chipSelectsTheRelatedEntry();
    void emptyDetail();

private:
    std::unique_ptr<ShownCrossRefView> glossaryView(const QString &language);
    LegalGlossaryEntry select(ShownCrossRefView &shown, const QString &term);

    // Holds the database file and removes it when the test object is destroyed, so the windows of
    // all tests can open the same path.
    QTemporaryDir m_dir;
    // Path of the database, set by initTestCase and only read afterwards.
    QString m_database;
};

void TestGlossaryBrowser::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The build has to come first: the setColumn calls update rows that it creates.
    m_database = buildLegalDatabase(m_dir.path(), QStringLiteral("glossary.sqlite"), glossarySources());
    setColumn(m_database, QStringLiteral("Novum genus"), "category", QStringLiteral("NEW_CATEGORY"));
    // Not an empty string, yet it yields no term once split and trimmed. cardsPerField uses it to
    // tell a related card without chips from a hidden card.
    setColumn(m_database, QStringLiteral("Novum genus"), "related_terms", QStringLiteral(" , "));
    // Split at the commas this gives " Res Judicata", "", " Bona fides " and "nulla poena", of
    // which three chips should remain. "Res Judicata" differs in case from the entry "Res
    // judicata", which chipSelectsTheRelatedEntry depends on.
    setColumn(m_database, QStringLiteral("Pacta sunt servanda"), "related_terms",
              QStringLiteral(" Res Judicata,, Bona fides ,nulla poena"));
    setColumn(m_database, QStringLiteral("Ultra vires"), "related_terms",
              QStringLiteral("ultra vires doctrine as applied to companies acting beyond the powers their "
                             "constitution gives them together with all its consequences"));
}

// Opens a window in the given interface language and switches it to the glossary. The settle()
// call lets the first list load end, so callers start with every entry listed and nothing
// selected. The caller owns the window, and widget pointers taken from it are valid only as long
// as it lives.
std::unique_ptr<ShownCrossRefView> TestGlossaryBrowser::glossaryView(const QString &language)
{
    auto shown = std::make_unique<ShownCrossRefView>(m_database, language);
    shown->view().setDirection(Direction::glossary);
    shown->settle();
    return shown;
}

// Selects an entry found by its exact term, as a click on its row would.
LegalGlossaryEntry TestGlossaryBrowser::select(ShownCrossRefView &shown, const QString &term)
{
    // An empty query brings back the full list, so an entry that an earlier search filtered out
    // can be found. The category is not reset here: with one chosen, entries outside it would not
    // be found.
    shown.state().setGlossaryQuery(QString());
    shown.settle();
    for (const LegalGlossaryEntry &candidate : shown.state().glossaryEntries()) {
        if (candidate.term == term) {
            shown.state().setSelectedGlossaryEntry(candidate);
            // Lets pending layout and update events run, so that the caller can read texts,
            // visibility and sizes straight away.
            QApplication::processEvents();
            return candidate;
        }
    }
    // An unknown term leaves the selection as it was and gives a default entry. The tests below
    // ignore the return value, so a missing entry shows up in their next check of the detail.
    return {};
}

void TestGlossaryBrowser::refreshTriggers_data()
{
    QTest::addColumn<QString>("action");
    // The number of list requests that end after the action, not the number of times the list
    // changes.
    QTest::addColumn<int>("refreshes");
    QTest::newRow("typing") << "typing" << 0;
    QTest::newRow("return") << "return" << 1;
    QTest::newRow("emptying the field") << "emptying" << 1;
    // The clear button refreshes, and so does the change to an empty query it makes.
    QTest::newRow("clear button") << "clear" << 2;
    QTest::newRow("all categories item") << "allCategories" << 1;
    QTest::newRow("category item") << "category" << 1;
    // Browsing is already the mode when this pill is clicked, and the next row switches to the
    // analysis. Neither touches the list.
    QTest::newRow("browse pill") << "browsePill" << 0;
    QTest::newRow("analysis pill") << "analysisPill" << 0;
    QTest::newRow("language item") << "language" << 0;
    QTest::newRow("glossary tab again") << "sameTab" << 0;
    // Coming back from another mode loads the list again, although it was loaded when the window
    // opened; setting the glossary direction while it is current, as in the row above, does not.
    QTest::newRow("into the glossary mode") << "modeSwitch" << 1;
}

// Brings the window into the state the action needs, starts counting, performs the one action
// named by the row and compares the count once all requests have ended.
void TestGlossaryBrowser::refreshTriggers()
{
    QFETCH(QString, action);
    QFETCH(int, refreshes);
    const auto shown = glossaryView(QStringLiteral("hu"));
    auto *field = shown->find<QLineEdit>(QStringLiteral("glossarySearchField"));
    QVERIFY(field && field->isVisible());
    // Both actions need text to remove, and the clear button is visible only when the field has
    // some. Typing starts no refresh, so this adds nothing to the count.
    if (action == QLatin1String("emptying") || action == QLatin1String("clear")) {
        QTest::keyClicks(field, QStringLiteral("fides"));
        shown->settle();
    }
    // Leaves the glossary first, so that setting the direction further down is a real change of
    // mode.
    if (action == QLatin1String("modeSwitch")) {
        shown->view().setDirection(Direction::uccToHU);
        shown->settle();
    }

    int counted = 0;
    // Connected only after the preparation has settled, so the requests of opening the window are
    // not counted. The signal is shared by other requests, hence the filter on the glossary list.
    connect(&shown->state(), &UCCCrossRefViewState::requestEnded, this, [&counted](Request list) {
        if (list == Request::glossaryList)
            ++counted;
    });
    // A failed QVERIFY2 in here returns from the lambda only. The test goes on without the action,
    // but the failure is still recorded.
    const auto trigger = [&](const QString &item) {
        auto *found = shown->find<QAction>(item);
        QVERIFY2(found, qPrintable(item));
        found->trigger();
    };
    if (action == QLatin1String("typing")) {
        QTest::keyClicks(field, QStringLiteral("bona"));
    } else if (action == QLatin1String("return")) {
        QTest::keyClicks(field, QStringLiteral("bona"));
        QTest::keyClick(field, Qt::Key_Return);
    } else if (action == QLatin1String("emptying")) {
        // Selecting everything first makes the field empty in a single edit, so the text passes
        // through no shorter query on the way.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
    } else if (action == QLatin1String("clear")) {
        auto *clear = shown->find<QToolButton>(QStringLiteral("glossaryClearButton"));
        QVERIFY(clear && clear->isVisible());
        QTest::mouseClick(clear, Qt::LeftButton);
    } else if (action == QLatin1String("allCategories")) {
        trigger(QStringLiteral("glossaryAllCategoriesItem"));
    } else if (action == QLatin1String("category")) {
        trigger(QStringLiteral("glossaryCategoryItem_LATIN_MAXIM"));
    } else if (action == QLatin1String("browsePill")) {
        QTest::mouseClick(shown->find<QWidget>(QStringLiteral("glossaryBrowsePill")), Qt::LeftButton);
    } else if (action == QLatin1String("analysisPill")) {
        QTest::mouseClick(shown->find<QWidget>(QStringLiteral("glossaryAnalysisPill")), Qt::LeftButton);
    } else if (action == QLatin1String("language")) {
        trigger(QStringLiteral("glossaryLanguageItem_en"));
    } else if (action == QLatin1String("sameTab")) {
        shown->view().setDirection(Direction::glossary);
    } else if (action == QLatin1String("modeSwitch")) {
        shown->view().setDirection(Direction::glossary);
    }
    // Counting is by ended requests, so all of them have to be over before the comparison. A
    // refresh overtaken by a later one ends too and counts, which is how the clear button reaches
    // 2.
    QVERIFY(shown->settle());
    QCOMPARE(counted, refreshes);
    QVERIFY(!shown->state().isLoadingGlossary());
}

// Follows one window through full list, search, no results, loading and full list again. The steps
// build on each other: the text left in the field by one is what the next starts from.
void TestGlossaryBrowser::searchAndListStates()
{
    const auto shown = glossaryView(QStringLiteral("hu"));
    UCCCrossRefViewState &state = shown->state();
    auto *field = shown->find<QLineEdit>(QStringLiteral("glossarySearchField"));
    auto *list = shown->find<QListView>(QStringLiteral("glossaryEntryList"));
    auto *empty = shown->find<QWidget>(QStringLiteral("glossaryEmptyState"));
    auto *count = shown->find<QLabel>(QStringLiteral("glossaryEntryCount"));
    // Taken from the same sources as the database, so the expected count follows when entries are
    // added to them.
    const qsizetype all = glossarySources().glossary.size();
    QCOMPARE(state.glossaryEntries().size(), all);
    QVERIFY(list->isVisible());
    QCOMPARE(list->model()->rowCount(), int(all));
    QCOMPARE(count->text(), QStringLiteral("%1 db").arg(all));
    QVERIFY(count->isVisible());
    QCOMPARE(field->placeholderText(), QString::fromUtf8("Keresés latin fogalomban…"));

    // Typing alone leaves the list; Return searches.
    QTest::keyClicks(field, QStringLiteral("fides"));
    // Nothing should be running here; waiting anyway gives a refresh wrongly started by typing the
    // time to change the list and fail the next check.
    shown->settle();
    QCOMPARE(state.glossaryEntries().size(), all);
    QTest::keyClick(field, Qt::Key_Return);
    shown->settle();
    // "fides" matches "Bona fides" and "Mala fides".
    QCOMPARE(termsOf(state.glossaryEntries()).size(), 2);
    QCOMPARE(count->text(), QStringLiteral("2 db"));

    // No results: the empty state and no count.
    field->clear();
    QTest::keyClicks(field, QStringLiteral("zzyzx"));
    QTest::keyClick(field, Qt::Key_Return);
    shown->settle();
    QVERIFY(state.glossaryEntries().isEmpty());
    QVERIFY(empty->isVisible());
    QVERIFY(!list->isVisible());
    QVERIFY(!count->isVisible());
    QCOMPARE(shown->find<QLabel>(QStringLiteral("glossaryNoResults"))->text(), QStringLiteral("Nincs találat"));

    // A refresh from an empty list shows the (empty) list and the spinner, not the no-results text.
    state.setIsLoadingGlossary(true);
    // The flag was set by hand with no read under way, so nothing can reset it during these
    // checks. They run without processing events, which means the widgets must follow the state at
    // once.
    QVERIFY(list->isVisible());
    QVERIFY(!empty->isVisible());
    QVERIFY(shown->find<QWidget>(QStringLiteral("glossarySearchSpinner"))->isVisible());
    // The spinner replaces the clear button while loading. The button returns afterwards because
    // "zzyzx" is still in the field.
    QVERIFY(!shown->find<QWidget>(QStringLiteral("glossaryClearButton"))->isVisible());
    state.setIsLoadingGlossary(false);
    QVERIFY(shown->find<QWidget>(QStringLiteral("glossaryClearButton"))->isVisible());

    // Deleting the text lists everything again.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    shown->settle();
    QCOMPARE(state.glossaryEntries().size(), all);
    QVERIFY(!shown->find<QWidget>(QStringLiteral("glossaryClearButton"))->isVisible());
}

void TestGlossaryBrowser::categoryLabelAndCheckmarks()
{
    const auto shown = glossaryView(QStringLiteral("en"));
    auto *button = shown->find<GlossaryMenuButton>(QStringLiteral("glossaryCategoryMenuButton"));
    auto *menu = shown->find<QMenu>(QStringLiteral("glossaryCategoryMenu"));
    // Gives each menu item as "objectName=symbol" in menu order, without separators, so one
    // comparison covers which items exist, their order and their marks. An item without a symbol
    // ends in "=".
    const auto symbols = [&] {
        QStringList marked;
        for (QAction *item : menu->actions()) {
            if (!item->isSeparator())
                marked << item->objectName() + QLatin1Char('=') + item->property("symbol").toString();
        }
        return marked;
    };
    QCOMPARE(button->text(), QStringLiteral("All"));
    // Without a category the button has a neutral white tint; a chosen category colours it, as
    // checked below for red.
    QCOMPARE(button->fill(), Style::white(0.08));
    QCOMPARE(button->border(), Style::white(0.12));
    // The menu lists the database's codes in their order, the unknown one by its own code.
    QCOMPARE(symbols(),
             (QStringList{"glossaryAllCategoriesItem=checkmark", "glossaryCategoryItem_CIVIL_LAW=",
                          "glossaryCategoryItem_COMMERCIAL=", "glossaryCategoryItem_CRIMINAL_LAW=",
                          "glossaryCategoryItem_LATIN_MAXIM=", "glossaryCategoryItem_NEW_CATEGORY=",
                          "glossaryCategoryItem_PROCEDURAL=", "glossaryCategoryItem_ROMAN_LAW="}));
    QCOMPARE(shown->find<QAction>(QStringLiteral("glossaryCategoryItem_NEW_CATEGORY"))->text(),
             QStringLiteral("NEW_CATEGORY"));
    QCOMPARE(shown->find<QAction>(QStringLiteral("glossaryAllCategoriesItem"))->text(),
             QStringLiteral("All categories"));

    // Triggering the action has the effect of choosing the item without opening the popup menu,
    // which would run its own event handling.
    shown->find<QAction>(QStringLiteral("glossaryCategoryItem_CRIMINAL_LAW"))->trigger();
    shown->settle();
    QCOMPARE(shown->state().glossaryCategory(), std::optional<QString>(QStringLiteral("CRIMINAL_LAW")));
    QCOMPARE(termsOf(shown->state().glossaryEntries()), QStringList{"Dolus malus"});
    QCOMPARE(button->text(), QStringLiteral("Criminal Law"));
    QCOMPARE(button->fill(), Style::withAlpha(SystemColors::red(), 0.18));
    QCOMPARE(button->border(), Style::withAlpha(SystemColors::red(), 0.45));
    // Read again after the choice. Exactly one checkmark may remain, and the item for all
    // categories trades its own for the filter symbol instead of going blank.
    const QStringList marked = symbols();
    QCOMPARE(marked.filter(QStringLiteral("=checkmark")), QStringList{"glossaryCategoryItem_CRIMINAL_LAW=checkmark"});
    QCOMPARE(marked.first(), QStringLiteral("glossaryAllCategoriesItem=line.3.horizontal.decrease"));

    shown->find<QAction>(QStringLiteral("glossaryAllCategoriesItem"))->trigger();
    shown->settle();
    // No category is an empty optional, not an empty string.
    QVERIFY(!shown->state().glossaryCategory());
    QCOMPARE(button->text(), QStringLiteral("All"));
}

void TestGlossaryBrowser::languageMenuWritesTheCodeAndTextsFollow()
{
    const auto shown = glossaryView(QStringLiteral("hu"));
    auto *subtitle = shown->find<QLabel>(QStringLiteral("glossarySubtitle"));
    auto *language = shown->find<GlossaryMenuButton>(QStringLiteral("glossaryLanguageMenuButton"));
    QCOMPARE(subtitle->text(), QStringLiteral("Latin jogi szótár"));
    QCOMPARE(language->text(), QStringLiteral("Magyar"));
    QCOMPARE(shown->find<QAction>(QStringLiteral("glossaryLanguageItem_hu"))->property("symbol").toString(),
             QStringLiteral("checkmark"));

    shown->find<QAction>(QStringLiteral("glossaryLanguageItem_de"))->trigger();
    QApplication::processEvents();
    // The choice has to reach the stored setting as the bare code "de", not as the language name
    // the button shows.
    QCOMPARE(shown->defaults().value(QStringLiteral("kw_uiLanguage")).toString(), QStringLiteral("de"));
    QCOMPARE(subtitle->text(), QStringLiteral("Lat. Rechtswörterbuch"));
    QCOMPARE(shown->find<QLineEdit>(QStringLiteral("glossarySearchField"))->placeholderText(),
             QStringLiteral("Lateinischen Begriff suchen…"));
    // The actions of the category menu already exist when the language changes, so their texts
    // have to be renewed along with the labels.
    QCOMPARE(shown->find<QAction>(QStringLiteral("glossaryCategoryItem_ROMAN_LAW"))->text(),
             QStringLiteral("Römisches Recht"));
    QCOMPARE(shown->find<GlossaryMenuButton>(QStringLiteral("glossaryCategoryMenuButton"))->text(),
             QStringLiteral("Alle"));
    QCOMPARE(shown->find<QLabel>(QStringLiteral("glossaryDetailEmptyHint"))->text(),
             QStringLiteral("Begriff aus der linken Liste wählen"));
    QCOMPARE(language->text(), QStringLiteral("Deutsch"));
    QCOMPARE(shown->find<QAction>(QStringLiteral("glossaryLanguageItem_hu"))->property("symbol").toString(), QString());
    QCOMPARE(shown->find<QAction>(QStringLiteral("glossaryLanguageItem_de"))->property("symbol").toString(),
             QStringLiteral("checkmark"));

    // Russian reads English, and the menu shows English for it.
    shown->setLanguage(QStringLiteral("ru"));
    QCOMPARE(subtitle->text(), QStringLiteral("Latin legal dictionary"));
    QCOMPARE(language->text(), QStringLiteral("English"));
    // The button reads "English" only as a fallback. The language in force is "ru", which has no
    // item, so even the English one carries no checkmark.
    for (const char *code : {"hu", "en", "de", "pl"})
        QCOMPARE(shown->find<QAction>(QStringLiteral("glossaryLanguageItem_") + QLatin1String(code))
                     ->property("symbol")
                     .toString(),
                 QString());
}

void TestGlossaryBrowser::sidebarModeKeepsTheBrowserState()
{
    const auto shown = glossaryView(QStringLiteral("en"));
    UCCCrossRefViewState &state = shown->state();
    // Not settled before the search: this refresh and the one started by Return may overlap, and
    // the list must end up as that of the later one, with both the category and the text applied.
    shown->find<QAction>(QStringLiteral("glossaryCategoryItem_LATIN_MAXIM"))->trigger();
    QTest::keyClicks(shown->find<QLineEdit>(QStringLiteral("glossarySearchField")), QStringLiteral("fides"));
    QTest::keyClick(shown->find<QLineEdit>(QStringLiteral("glossarySearchField")), Qt::Key_Return);
    shown->settle();
    const QStringList listed = termsOf(state.glossaryEntries());
    // The hits come in rank order, which this test does not fix, so a sorted copy is compared.
    // `listed` keeps the real order for the check after the return to browsing.
    QStringList sorted = listed;
    sorted.sort();
    QCOMPARE(sorted, (QStringList{"Bona fides", "Mala fides"}));
    state.setSelectedGlossaryEntry(state.glossaryEntries().first());

    QTest::mouseClick(shown->find<QWidget>(QStringLiteral("glossaryAnalysisPill")), Qt::LeftButton);
    QVERIFY(state.corpusAnalysisMode());
    // These three containers hold the search field, the filters and the list, so hiding them hides
    // all of the browser's controls.
    for (const char *hidden : {"glossarySearchBox", "glossaryFilterBar", "glossaryListStack"})
        QVERIFY2(!shown->find<QWidget>(QLatin1String(hidden))->isVisible(), hidden);
    QVERIFY(shown->find<QScrollArea>(QStringLiteral("glossaryAnalysisArea"))->isVisible());
    QCOMPARE(shown->find<GlossaryIconTile>(QStringLiteral("glossaryIconTile"))->symbol(), QStringLiteral("sparkles"));
    QCOMPARE(shown->find<QLabel>(QStringLiteral("glossarySubtitle"))->text(), QStringLiteral("AI analysis"));

    QTest::mouseClick(shown->find<QWidget>(QStringLiteral("glossaryBrowsePill")), Qt::LeftButton);
    QVERIFY(!state.corpusAnalysisMode());
    QVERIFY(shown->find<QListView>(QStringLiteral("glossaryEntryList"))->isVisible());
    QCOMPARE(shown->find<QLineEdit>(QStringLiteral("glossarySearchField"))->text(), QStringLiteral("fides"));
    QCOMPARE(state.glossaryCategory(), std::optional<QString>(QStringLiteral("LATIN_MAXIM")));
    // Compared with the unsorted list: returning must neither drop nor reorder the entries.
    QCOMPARE(termsOf(state.glossaryEntries()), listed);
    QCOMPARE(state.selectedGlossaryEntry()->term, listed.first());
    QCOMPARE(shown->find<GlossaryIconTile>(QStringLiteral("glossaryIconTile"))->symbol(),
             QStringLiteral("books.vertical.fill"));
}

void TestGlossaryBrowser::rowClickSelectsTheEntry()
{
    const auto shown = glossaryView(QStringLiteral("en"));
    auto *list = shown->find<QListView>(QStringLiteral("glossaryEntryList"));
    // The second row, because a view that merely selected its first entry would pass a test on row
    // 0.
    const QModelIndex second = list->model()->index(1, 0);
    // visualRect() is in viewport coordinates, and the viewport is the widget that receives an
    // item view's mouse events, so the click goes there and not to the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(second).center());
    QVERIFY(shown->state().selectedGlossaryEntry());
    QCOMPARE(shown->state().selectedGlossaryEntry()->term, shown->state().glossaryEntries().at(1).term);
    // The model's role has to follow the state: true for the clicked row and false for its
    // neighbour.
    QVERIFY(second.data(GlossaryEntryListModel::SelectedRole).toBool());
    QVERIFY(!list->model()->index(0, 0).data(GlossaryEntryListModel::SelectedRole).toBool());
    QCOMPARE(shown->find<QLabel>(QStringLiteral("glossaryTerm"))->text(), shown->state().glossaryEntries().at(1).term);
    QVERIFY(shown->find<QWidget>(QStringLiteral("glossaryDetailScroll"))->isVisible());
}

void TestGlossaryBrowser::cardsPerField()
{
    const auto shown = glossaryView(QStringLiteral("hu"));
    // isVisible() is true only if all parent widgets are visible as well, so a row inside a hidden
    // card counts as hidden. The text lambda below reads a label whether it is visible or not.
    const auto visible = [&](const char *name) { return shown->find<QWidget>(QLatin1String(name))->isVisible(); };
    const auto text = [&](const char *name) { return shown->find<QLabel>(QLatin1String(name))->text(); };
    const auto chips = [&] {
        QStringList texts;
        for (CIFlowChip *chip : shown->find<CIFlowLayout>(QStringLiteral("ciFlowLayout"))->chips())
            texts << chip->text();
        return texts;
    };

    select(*shown, QStringLiteral("Pacta sunt servanda"));
    QCOMPARE(text("glossaryTerm"), QStringLiteral("Pacta sunt servanda"));
    QCOMPARE(text("glossaryCategoryBadge"), QStringLiteral("Latin Maximák"));
    // Stored as "Civil Law,Common Law"; the comma is replaced by a spaced middle dot for display.
    QCOMPARE(text("glossaryLegalSystems"), QStringLiteral("Civil Law · Common Law"));
    QVERIFY(!visible("glossaryJurisdictions"));  // exactly "ALL"
    for (const char *row : {"glossaryTranslationRow_hu", "glossaryTranslationRow_en", "glossaryTranslationRow_de",
                            "glossaryTranslationRow_pl"})
        QVERIFY2(visible(row), row);
    QVERIFY(visible("glossaryDescriptionCard"));
    QCOMPARE(text("glossaryDescriptionText"), QStringLiteral("A szerződési jog alapelve."));
    QVERIFY(visible("glossaryRelatedCard"));
    QCOMPARE(text("glossaryRelatedHeading"), QStringLiteral("Kapcsolódó fogalmak"));
    // Blanks around the terms and the empty piece are gone, but "Res Judicata" keeps its stored
    // capitals and does not take the spelling of the entry it leads to.
    QCOMPARE(chips(), (QStringList{"Res Judicata", "Bona fides", "nulla poena"}));

    // In Polish there is a translation but no description.
    shown->setLanguage(QStringLiteral("pl"));
    // The entry has a Hungarian and an English description, and neither stands in for the missing
    // Polish one: the card is hidden.
    QVERIFY(!visible("glossaryDescriptionCard"));
    QCOMPARE(text("glossaryTranslationsHeading"), QStringLiteral("Tłumaczenia"));

    // A German translation only: its row between the three dividers; "all" is shown as it is.
    shown->setLanguage(QStringLiteral("en"));
    select(*shown, QStringLiteral("Treu und Glauben"));
    QVERIFY(visible("glossaryTranslationsCard"));
    QVERIFY(!visible("glossaryTranslationRow_hu"));
    QVERIFY(!visible("glossaryTranslationRow_en"));
    QVERIFY(visible("glossaryTranslationRow_de"));
    QVERIFY(!visible("glossaryTranslationRow_pl"));
    // Four rows have three dividers between them. They stay visible although three of the rows are
    // hidden.
    const QList<QWidget *> dividers =
        shown->view().findChildren<QWidget *>(QStringLiteral("glossaryTranslationDivider"));
    QCOMPARE(dividers.size(), 3);
    for (QWidget *divider : dividers)
        QVERIFY(divider->isVisible());
    QVERIFY(visible("glossaryJurisdictions"));
    QCOMPARE(text("glossaryJurisdictions"), QStringLiteral("all"));
    QVERIFY(!visible("glossaryLegalSystems"));
    QVERIFY(!visible("glossaryDescriptionCard"));
    // This entry has no related terms at all, so the card is hidden, unlike for the next entry,
    // whose column holds only blanks and a comma.
    QVERIFY(!visible("glossaryRelatedCard"));

    // Nothing but the term: the header and the translations card; related terms of blanks and
    // commas show the heading alone.
    select(*shown, QStringLiteral("Novum genus"));
    QCOMPARE(text("glossaryCategoryBadge"), QStringLiteral("NEW_CATEGORY"));
    QVERIFY(visible("glossaryHeaderCard"));
    QVERIFY(visible("glossaryTranslationsCard"));
    for (const char *row :
         {"glossaryTranslationRow_hu", "glossaryTranslationRow_en", "glossaryTranslationRow_de",
          "glossaryTranslationRow_pl", "glossaryDescriptionCard", "glossaryJurisdictions", "glossaryLegalSystems"})
        QVERIFY2(!visible(row), row);
    QVERIFY(visible("glossaryRelatedCard"));
    QVERIFY(chips().isEmpty());
}

void TestGlossaryBrowser::badInputStaysInsideThePane()
{
    const auto shown = glossaryView(QStringLiteral("en"));
    auto *scroll = shown->find<QScrollArea>(QStringLiteral("glossaryDetailScroll"));
    select(*shown, longTerm);
    // The height of wrapped text depends on the width the layout gives it, so a further round of
    // events lets the sizes come to rest before they are measured.
    QApplication::processEvents();
    auto *term = shown->find<QLabel>(QStringLiteral("glossaryTerm"));
    QCOMPARE(term->text(), longTerm);
    // More than three lines high proves that the term wraps and is not cut off in a single line.
    QVERIFY(term->height() > 3 * term->fontMetrics().height());
    // The point at x = width() lies one pixel past the label's right edge. Mapped to the viewport
    // it may equal the viewport's width but not exceed it, or the pane would scroll sideways.
    QVERIFY(term->mapTo(scroll->viewport(), QPoint(term->width(), 0)).x() <= scroll->viewport()->width());

    select(*shown, QStringLiteral("Ultra vires"));
    QApplication::processEvents();
    const QList<CIFlowChip *> chips = shown->find<CIFlowLayout>(QStringLiteral("ciFlowLayout"))->chips();
    QCOMPARE(chips.size(), 1);
    auto *area = shown->find<QWidget>(QStringLiteral("glossaryRelatedChips"));
    // The precondition of the checks below: only a chip whose natural width exceeds the area shows
    // whether the layout limits it.
    QVERIFY(chips[0]->sizeHint().width() > area->width());
    QCOMPARE(chips[0]->width(), area->width());
    // Limited to the area's width, the text has to wrap, so the chip becomes higher than its
    // one-line size hint.
    QVERIFY(chips[0]->height() > chips[0]->sizeHint().height());
    // QRect::bottom() is the last row inside the rectangle: a chip at y = 0 with height 40 has
    // bottom 39 and needs an area at least 40 high, hence the + 1.
    QVERIFY(area->height() >= chips[0]->geometry().bottom() + 1);
    QVERIFY(area->mapTo(scroll->viewport(), QPoint(area->width(), 0)).x() <= scroll->viewport()->width());
}

void TestGlossaryBrowser::copyButton()
{
    MemoryClipboard clipboard;
    const auto shown = glossaryView(QStringLiteral("hu"));
    QList<std::function<void()>> resets;
    // Replaces the timed reset: the block is stored and the delay ignored, so the test decides
    // when the copied look ends and never has to wait.
    shown->view().glossaryCopy().setScheduler(
        [&](std::chrono::milliseconds, std::function<void()> block) { resets.append(std::move(block)); });
    select(*shown, QStringLiteral("Pacta sunt servanda"));
    auto *button = shown->find<QPushButton>(QStringLiteral("glossaryCopyButton"));
    QCOMPARE(button->text(), QStringLiteral("Másolás"));
    QCOMPARE(button->toolTip(), QStringLiteral("Fogalom + fordítás + leírás vágólapra"));
    QTest::mouseClick(button, Qt::LeftButton);
    // Term, dash and the translation in the interface language, then the description in that
    // language on a line of its own.
    QCOMPARE(clipboard.text(),
             QStringLiteral("Pacta sunt servanda — A szerződéseket be kell tartani\n"
                            "A szerződési jog alapelve."));
    QCOMPARE(button->text(), QStringLiteral("Másolva!"));
    // The copied look belongs to the window: another entry shows it too until the reset.
    select(*shown, QStringLiteral("Novum genus"));
    QCOMPARE(button->text(), QStringLiteral("Másolva!"));
    QTest::mouseClick(button, Qt::LeftButton);
    // With neither translation nor description the term is copied alone, without a dash or an
    // empty second line.
    QCOMPARE(clipboard.text(), QStringLiteral("Novum genus"));
    // Each of the two copies has scheduled its own reset.
    QCOMPARE(resets.size(), 2);
    // Running the first reset is enough to bring back the normal label, although the one from the
    // second copy is still pending.
    resets.first()();
    QCOMPARE(button->text(), QStringLiteral("Másolás"));
}

// Covers the whole way from a click on a chip to the detail. The chip's text is only a term, so
// the entry has to be looked up in the database before it can be selected.
void TestGlossaryBrowser::chipSelectsTheRelatedEntry()
{
    const auto shown = glossaryView(QStringLiteral("en"));
    select(*shown, QStringLiteral("Pacta sunt servanda"));
    const QList<CIFlowChip *> chips = shown->find<CIFlowLayout>(QStringLiteral("ciFlowLayout"))->chips();
    QCOMPARE(chips.first()->text(), QStringLiteral("Res Judicata"));
    QTest::mouseClick(chips.first(), Qt::LeftButton, {}, chips.first()->rect().center());
    // The jump starts once control returns to the event loop.
    QTRY_VERIFY(shown->state().selectedGlossaryEntry()
                && shown->state().selectedGlossaryEntry()->term != QStringLiteral("Pacta sunt servanda"));
    QVERIFY(shown->settle());
    // The entry whose term equals the chip's text, not the best-ranked hit.
    QCOMPARE(shown->state().selectedGlossaryEntry()->term, QStringLiteral("Res judicata"));
    QCOMPARE(shown->find<QLabel>(QStringLiteral("glossaryTerm"))->text(), QStringLiteral("Res judicata"));
}

void TestGlossaryBrowser::emptyDetail()
{
    // A freshly opened window has no selection, so the detail pane shows its empty state without
    // further steps.
    const auto shown = glossaryView(QStringLiteral("de"));
    auto *count = shown->find<QLabel>(QStringLiteral("glossaryDetailEmptyCount"));
    QVERIFY(shown->find<QWidget>(QStringLiteral("glossaryDetailEmpty"))->isVisible());
    QCOMPARE(shown->find<QLabel>(QStringLiteral("glossaryDetailEmptyTitle"))->text(), QStringLiteral("Zirudi Razoz"));
    QVERIFY(count->isVisible());
    QCOMPARE(count->text(), QStringLiteral("%1 Einträge geladen").arg(shown->state().glossaryEntries().size()));

    // Emptied directly in the state, without a request. Both the count in the detail pane and the
    // one in the list have to disappear at once instead of showing zero.
    shown->state().setGlossaryEntries({});
    QVERIFY(!count->isVisible());
    QVERIFY(!shown->find<QLabel>(QStringLiteral("glossaryEntryCount"))->isVisible());
}

PVX_WIDGETS_TEST_MAIN(TestGlossaryBrowser)

} // namespace tst_GlossaryBrowser

#include "tst_GlossaryBrowser.moc"
