/*
 * Checks the source, text and target panes of the cross-reference view through a shown window.
 * initTestCase() writes one database of test articles, and the tests that need a window open their
 * own view on it, so selections made in one do not reach the next. A test acts through clicks,
 * keys or the selection object, or sets the view state directly to reach a condition without the
 * action behind it; then it compares widgets, model roles and state. Where an action starts a
 * look-up, settle() comes before its outcome is read. With no language given, the view speaks
 * Hungarian.
 */
#include "CrossRefViewFixture.h"

#include "common/ui/ModelRowLayout.h"
#include "crossref/UCCArticleListModel.h"
#include "crossref/UCCCrossRefSelection.h"
#include "crossref/UCCCrossRefTexts.h"
#include "crossref/UCCCrossRefViewState.h"
#include "crossref/UCCParagraphListModel.h"
#include "crossref/ui/CrossRefSourceList.h"
#include "crossref/ui/CrossRefSourcePane.h"
#include "crossref/ui/CrossRefTargetPane.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_CrossRefPanes {

using namespace pvx;
using namespace pvx::test;

using Direction = UCCCrossRefDirection;
using Model = UCCParagraphListModel;

// Qt Test finds the private slots through the moc data and runs them in the order declared,
// initTestCase() first. A slot ending in _data fills the table for the slot of the same name,
// which then runs once per row.
class TestCrossRefPanes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void articleLabel_data();
    void articleLabel();
    void pickerEntries();
    void spinnerReplacesThePickerAndKeepsTheList();
    void sectionNoticeOrList();
    void checkMarksOnlyForTableSectionsInTheGenevaMode();
    void searchSubmit();
    void searchNotices();
    void rowBackgrounds_data();
    void rowBackgrounds();
    void focusFollowsTheList();
    void sectionKeyboard_data();
    void sectionKeyboard();
    void shorterListLandsOnItsLastRow();
    void targetKeyboardMovesTheHighlightOnly();
    void textPane();
    void targetPaneStates();
    void longParagraphGrowsItsRow();

private:
    // Deleted with its contents when the test object is destroyed, so the database file outlives
    // the views that the tests open on it.
    QTemporaryDir m_dir;
    // Set once by initTestCase() and only read afterwards.
    QString m_database;
};

void TestCrossRefPanes::initTestCase()
{
    // A failed check here makes Qt Test skip the test functions, so none of them runs against a
    // database that was not built.
    QVERIFY(m_dir.isValid());
    m_database = buildLegalDatabase(m_dir.path(), QStringLiteral("window.sqlite"), windowSources());
}

void TestCrossRefPanes::articleLabel_data()
{
    // The rule behind the rows: the label is the code, a dash and the part of the name after its
    // first colon, or the whole name if it has none. "A:\t  Terms \t" leaves "\t  Terms \t", which
    // is trimmed to "Terms".
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label");
    QTest::newRow("colon") << "Uniform Commercial Code — Article 3: Negotiable Instruments"
                           << u"UCC-3 — Negotiable Instruments"_qs;
    QTest::newRow("no colon") << "Negotiable Instruments" << u"UCC-3 — Negotiable Instruments"_qs;
    // With nothing after the colon the dash and its trailing space stay, the same result as for an
    // empty name.
    QTest::newRow("ends in a colon") << "Article 3:" << u"UCC-3 — "_qs;
    QTest::newRow("first colon splits") << "Article 3: Part 1: Terms" << u"UCC-3 — Part 1: Terms"_qs;
    QTest::newRow("spaces and tabs trimmed") << "A:\t  Terms \t" << u"UCC-3 — Terms"_qs;
    // QString::trimmed() would take the line break away too; this row holds the trimming to spaces
    // and tabs.
    QTest::newRow("line breaks kept") << "A:\nTerms" << u"UCC-3 — \nTerms"_qs;
    QTest::newRow("empty name") << "" << u"UCC-3 — "_qs;
}

void TestCrossRefPanes::articleLabel()
{
    QFETCH(QString, name);
    QFETCH(QString, label);
    LegalCode article;
    // Only the code and the name are filled in, as the label is made of these two, and no view is
    // needed to build it.
    article.code = QStringLiteral("UCC-3");
    article.name = name;
    QCOMPARE(UCCCrossRefTexts::articleLabel(article), label);
}

void TestCrossRefPanes::pickerEntries()
{
    // The language is given because the placeholder entry is translated, and the test goes on to
    // switch it.
    ShownCrossRefView shown(m_database, QStringLiteral("en"));
    auto *picker = shown.find<QComboBox>(QStringLiteral("crossRefArticlePicker"));
    QStringList entries;
    for (int row = 0; row < picker->count(); ++row)
        entries << picker->itemText(row);
    // After the placeholder the articles stand in the order of their codes as text, not as
    // numbers: UCC-10 comes before UCC-3 because "1" sorts before "3".
    QCOMPARE(entries,
             (QStringList{u"Select…"_qs, u"UCC-1 — UCC-1 (test)"_qs, u"UCC-10 — UCC-10 (test)"_qs,
                          u"UCC-3 — Negotiable Instruments"_qs, u"UCC-9 — UCC-9 (test)"_qs}));
    // The first article is chosen when the articles arrive.
    QCOMPARE(picker->currentIndex(), 1);
    QCOMPARE(shown.find<QLabel>(QStringLiteral("crossRefArticleCaption"))->text(), QStringLiteral("UCC Article"));
    // The language changes while the window is open, and the widget found before the change must
    // show the new text. "UCC Article" reads the same in both languages, so the sections caption
    // is checked as well.
    shown.setLanguage(QStringLiteral("pl"));
    QCOMPARE(picker->itemText(0), u"Wybierz…"_qs);
    QCOMPARE(shown.find<QLabel>(QStringLiteral("crossRefArticleCaption"))->text(), QStringLiteral("UCC Article"));
    QCOMPARE(shown.find<QLabel>(QStringLiteral("crossRefSectionsCaption"))->text(), QStringLiteral("Sekcje"));

    // Choosing the placeholder empties the sections.
    picker->setCurrentIndex(0);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user,
    // so the test emits it to take the path of a real choice.
    Q_EMIT picker->activated(0);
    QVERIFY(shown.settle());
    QVERIFY(!shown.state().selectedArticle());
    QVERIFY(shown.state().uccSections().isEmpty());
}

void TestCrossRefPanes::spinnerReplacesThePickerAndKeepsTheList()
{
    ShownCrossRefView shown(m_database);
    auto *picker = shown.find<QComboBox>(QStringLiteral("crossRefArticlePicker"));
    auto *spinner = shown.find<QWidget>(QStringLiteral("crossRefArticleSpinner"));
    auto *list = shown.find<CrossRefSourceList>(QStringLiteral("crossRefSectionList"));
    auto *notice = shown.find<QLabel>(QStringLiteral("crossRefNoSectionsNotice"));
    QVERIFY(picker->isVisible() && !spinner->isVisible());

    // The sections are emptied first, so that the loading flag alone can be what keeps the list on
    // show instead of the notice.
    shown.state().setUccSections({});
    shown.state().setIsLoadingLeft(true);
    QVERIFY(spinner->isVisible() && !picker->isVisible());
    QVERIFY(list->isVisible() && !notice->isVisible());

    // The sections are still empty, but nothing is loading any more, so now the notice takes the
    // place of the list.
    shown.state().setIsLoadingLeft(false);
    QVERIFY(picker->isVisible() && !spinner->isVisible());
    QVERIFY(!list->isVisible() && notice->isVisible());
}

void TestCrossRefPanes::sectionNoticeOrList()
{
    ShownCrossRefView shown(m_database, QStringLiteral("hu"));
    auto *list = shown.find<CrossRefSourceList>(QStringLiteral("crossRefSectionList"));
    auto *notice = shown.find<QLabel>(QStringLiteral("crossRefNoSectionsNotice"));
    QVERIFY(list->isVisible() && !notice->isVisible());
    // The first article is already chosen when the view opens; its two sections are 1-201 and
    // 1-204.
    QCOMPARE(list->model()->rowCount(), 2);
    // No article at all, the same end state as choosing the placeholder in the picker, but reached
    // through the selection object.
    shown.view().selection().selectArticle(std::nullopt);
    QVERIFY(shown.settle());
    QVERIFY(!list->isVisible() && notice->isVisible());
    QCOMPARE(notice->text(), u"Válassz Article-t."_qs);
    QCOMPARE(shown.find<QLabel>(QStringLiteral("crossRefSectionsCaption"))->text(), u"Szekciók"_qs);
}

void TestCrossRefPanes::checkMarksOnlyForTableSectionsInTheGenevaMode()
{
    ShownCrossRefView shown(m_database);
    QVERIFY(shown.pickArticle(QStringLiteral("UCC-3")));
    // Gives the numbers of the rows whose mark role is true. It asks the pane for its model and
    // reads the rows anew at each call, so the same lambda serves before and after the change of
    // direction and of article.
    const auto marks = [&] {
        QStringList marked;
        const Model *model = shown.view().sourcePane()->sectionModel();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row).data(Model::GenevaMarkRole).toBool())
                marked << model->index(row).data(Model::NumberRole).toString();
        }
        return marked;
    };
    // Makes sure that there are rows to mark; with an empty list the next check would pass without
    // showing anything.
    QCOMPARE(shown.state().uccSections().size(), 4);
    QVERIFY(marks().isEmpty());

    shown.view().setDirection(Direction::uccToGenf);
    QVERIFY(shown.settle());
    // The article is picked again, so the result does not depend on whether the change of
    // direction keeps it.
    QVERIFY(shown.pickArticle(QStringLiteral("UCC-3")));
    // § 3-302 is in the table; no number, 3-117 (no row) and 3-199 are not.
    QCOMPARE(marks(), QStringList{QStringLiteral(u"§ 3-302")});
    // A mark tells that the section is in the table, not that a Geneva article will be found:
    // 1-204 is marked here, while targetPaneStates() gets no result for it.
    QVERIFY(shown.pickArticle(QStringLiteral("UCC-1")));
    QCOMPARE(marks(), (QStringList{QStringLiteral("1-201"), QStringLiteral("1-204")}));
}

void TestCrossRefPanes::searchSubmit()
{
    ShownCrossRefView shown(m_database);
    shown.view().setDirection(Direction::huToUCC);
    auto *field = shown.find<QLineEdit>(QStringLiteral("crossRefSearchField"));
    auto *spinner = shown.find<QWidget>(QStringLiteral("crossRefSearchSpinner"));
    auto *hits = shown.find<CrossRefSourceList>(QStringLiteral("crossRefHitList"));

    // Blanks and tabs only: nothing happens.
    QTest::keyClicks(field, QStringLiteral(" \t "));
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(!shown.state().isSearching() && !spinner->isVisible());
    // Read straight after the key press without settle(), because no request may have been started
    // at all.
    QCOMPARE(shown.state().requestsInFlight(), 0);

    field->clear();
    QTest::keyClicks(field, QStringLiteral("  holder course "));
    // The state takes the text as typed, outer blanks included, before the search is submitted.
    QCOMPARE(shown.state().searchQuery(), QStringLiteral("  holder course "));
    QTest::keyClick(field, Qt::Key_Return);
    // This has to be checked before settle(), which lets the search end and the flag fall. The hit
    // list is already on show then, although it has no rows yet.
    QVERIFY(shown.state().isSearching());
    QVERIFY(spinner->isVisible() && hits->isVisible());
    QVERIFY(shown.settle());
    QVERIFY(!spinner->isVisible());
    // The field keeps the untrimmed text; the three paragraphs with both words are listed, and none
    // is chosen by itself.
    QCOMPARE(field->text(), QStringLiteral("  holder course "));
    // The state and the model behind the list are checked separately, so a list that missed the
    // new results would be noticed.
    QCOMPARE(numbersOf(shown.state().searchResults()).size(), 3);
    QCOMPARE(hits->model()->rowCount(), 3);
    QVERIFY(!shown.state().selectedSource());
    QCOMPARE(shown.find<QLabel>(QStringLiteral("crossRefTextPrompt"))->text(), u"Válassz találatot a bal panelen"_qs);
}

void TestCrossRefPanes::searchNotices()
{
    ShownCrossRefView shown(m_database, QStringLiteral("en"));
    shown.view().setDirection(Direction::huToUCC);
    auto *notice = shown.find<QLabel>(QStringLiteral("crossRefSearchNotice"));
    auto *hits = shown.find<CrossRefSourceList>(QStringLiteral("crossRefHitList"));
    // One label serves both cases without hits: before a search it asks for a term, and after a
    // search without hits it says so.
    QVERIFY(notice->isVisible() && !hits->isVisible());
    QCOMPARE(notice->text(), QStringLiteral("Enter a term and press Enter"));
    auto *field = shown.find<QLineEdit>(QStringLiteral("crossRefSearchField"));
    // A made-up word, so that the search runs to its end and finds nothing.
    QTest::keyClicks(field, QStringLiteral("zzzzqqq"));
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(shown.settle());
    QVERIFY(notice->isVisible() && !hits->isVisible());
    QCOMPARE(notice->text(), QStringLiteral("No results"));
}

void TestCrossRefPanes::rowBackgrounds_data()
{
    QTest::addColumn<bool>("chosen");       // row 1 is the source
    QTest::addColumn<bool>("listFocused");  // the list has the keyboard focus
    QTest::addColumn<int>("keyboardRow");
    QTest::addColumn<QList<bool>>("selected");  // per row
    QTest::addColumn<QList<bool>>("keyboard");
    QTest::newRow("nothing") << false << false << 0 << QList<bool>{false, false} << QList<bool>{false, false};
    // The keyboard colour needs both the focus and a matching index: the row above has the index
    // without the focus and expects no highlight.
    QTest::newRow("focus on row 0") << false << true << 0 << QList<bool>{false, false} << QList<bool>{true, false};
    QTest::newRow("index without focus") << false << false << 1 << QList<bool>{false, false}
                                         << QList<bool>{false, false};
    QTest::newRow("chosen") << true << false << 0 << QList<bool>{false, true} << QList<bool>{false, false};
    // The two roles are independent of each other: row 1 stays selected while row 0 carries the
    // keyboard highlight.
    QTest::newRow("chosen and focused elsewhere")
        << true << true << 0 << QList<bool>{false, true} << QList<bool>{true, false};
    // Index 5 in a list of two highlights nothing; it is not drawn back to the last row. Only an
    // arrow key does that, see sectionKeyboard().
    QTest::newRow("index beyond the list")
        << false << true << 5 << QList<bool>{false, false} << QList<bool>{false, false};
}

// The delegate paints the selection colour for the chosen row, else the keyboard colour for the
// focused list's keyboard row; the model's roles say which.
void TestCrossRefPanes::rowBackgrounds()
{
    QFETCH(bool, chosen);
    QFETCH(bool, listFocused);
    QFETCH(int, keyboardRow);
    QFETCH(QList<bool>, selected);
    QFETCH(QList<bool>, keyboard);
    ShownCrossRefView shown(m_database);
    UCCCrossRefViewState &state = shown.state();
    // The expected lists hold one value for each of two rows, and at(1) below needs the second
    // section to exist.
    QCOMPARE(state.uccSections().size(), 2);
    if (chosen)
        state.setSelectedSource(state.uccSections().at(1));
    // The flag is set by hand, so the roles can be tested without an active window;
    // focusFollowsTheList() covers how real focus sets it.
    state.setSectionListFocused(listFocused);
    state.setFocusedSectionIndex(keyboardRow);
    const Model *model = shown.view().sourcePane()->sectionModel();
    for (int row = 0; row < 2; ++row) {
        QCOMPARE(model->index(row).data(Model::SelectedRole).toBool(), selected.at(row));
        QCOMPARE(model->index(row).data(Model::KeyboardRole).toBool(), keyboard.at(row));
    }
}

void TestCrossRefPanes::focusFollowsTheList()
{
    ShownCrossRefView shown(m_database);
    // Keyboard focus reaches a widget only while its window is active. Without this wait the focus
    // events might never come and the checks below would time out.
    shown.view().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&shown.view()));
    auto *list = shown.find<CrossRefSourceList>(QStringLiteral("crossRefSectionList"));
    auto *picker = shown.find<QComboBox>(QStringLiteral("crossRefArticlePicker"));
    list->setFocus(Qt::MouseFocusReason);
    // Polls while the event loop runs, because the change of focus may be delivered later than the
    // call.
    QTRY_VERIFY(shown.state().sectionListFocused());
    picker->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(!shown.state().sectionListFocused());

    QVERIFY(shown.clickSection(QStringLiteral("1-201")));
    // Clicking a section must give the list the focus as well as choose the row, or the arrow keys
    // would go on to the picker.
    QVERIFY(shown.state().sectionListFocused());
    // The Geneva-free mode still finds nothing for these sections; the target list can take the
    // focus once it lists something.
    auto *targets = shown.find<CrossRefTargetList>(QStringLiteral("crossRefTargetList"));
    shown.state().setTargetResults(shown.state().uccSections());
    QApplication::processEvents();
    targets->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(shown.state().targetListFocused());
    QVERIFY(!shown.state().sectionListFocused());
}

void TestCrossRefPanes::sectionKeyboard_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("index");  // afterwards; -1: nothing happened
    // The list has four rows, 0 to 3. An index equal to the start still means that the key acted:
    // the row is chosen and looked up again, which -1 rules out.
    QTest::newRow("down from the first row") << 0 << int(Qt::Key_Down) << 1;
    QTest::newRow("up from the second row") << 1 << int(Qt::Key_Up) << 0;
    QTest::newRow("up on the first row") << 0 << int(Qt::Key_Up) << 0;
    QTest::newRow("down on the last row") << 3 << int(Qt::Key_Down) << 3;
    // From 9, both arrows end on 3, the last row, and not on 8 or 10. Such a start arises when a
    // shorter list replaces a longer one.
    QTest::newRow("up beyond the list") << 9 << int(Qt::Key_Up) << 3;
    QTest::newRow("down beyond the list") << 9 << int(Qt::Key_Down) << 3;
    QTest::newRow("left") << 1 << int(Qt::Key_Left) << -1;
    QTest::newRow("right") << 1 << int(Qt::Key_Right) << -1;
}

// Up and down choose the row they land on and look up its counterparts again, also where the
// position does not move; left and right do nothing.
void TestCrossRefPanes::sectionKeyboard()
{
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, index);
    ShownCrossRefView shown(m_database);
    shown.view().setDirection(Direction::uccToGenf);
    QVERIFY(shown.settle());
    QVERIFY(shown.pickArticle(QStringLiteral("UCC-3")));
    UCCCrossRefViewState &state = shown.state();
    QCOMPARE(state.uccSections().size(), 4);
    auto *list = shown.find<CrossRefSourceList>(QStringLiteral("crossRefSectionList"));
    // Taken before the key press: the arrows move the chosen row and must leave the scroll
    // position as it is.
    const int scrolled = list->verticalScrollBar()->value();
    state.setFocusedSectionIndex(start);
    // A start of 9 has no section to choose, and at(9) would reach beyond the list, so that case
    // begins without a source.
    if (start < 4)
        state.setSelectedSource(state.uccSections().at(start));

    // Created after the set-up, so that the requests of the change of direction and of the article
    // are not counted. For "up on the first row" the index stays 0, yet one request must end.
    QSignalSpy lookups(&state, &UCCCrossRefViewState::requestEnded);
    QTest::keyClick(list, Qt::Key(key));
    QVERIFY(shown.settle());
    if (index < 0) {
        // For left and right the index must be untouched and no request may have ended.
        QCOMPARE(state.focusedSectionIndex(), start);
        QCOMPARE(lookups.count(), 0);
        return;
    }
    QCOMPARE(state.focusedSectionIndex(), index);
    QCOMPARE(state.selectedSource(), state.uccSections().at(index));
    // § 3-302 (row 0) has a Geneva row, so its look-up is a read; the others end at once.
    if (index == 0)
        QCOMPARE(lookups.count(), 1);
    QCOMPARE(list->verticalScrollBar()->value(), scrolled);
}

void TestCrossRefPanes::shorterListLandsOnItsLastRow()
{
    ShownCrossRefView shown(m_database);
    UCCCrossRefViewState &state = shown.state();
    auto *list = shown.find<CrossRefSourceList>(QStringLiteral("crossRefSectionList"));
    QVERIFY(shown.pickArticle(QStringLiteral("UCC-3")));
    QVERIFY(shown.clickSection(QStringLiteral("3-199")));
    // 3-199 is the last of the four sections, so the index is now as high as this list allows.
    QCOMPARE(state.focusedSectionIndex(), 3);
    QVERIFY(shown.pickArticle(QStringLiteral("UCC-9")));
    QCOMPARE(state.uccSections().size(), 1);
    // One step up from 3 would be 2, still beyond a list of one row. The key must land on row 0,
    // the only one, and choose it.
    QTest::keyClick(list, Qt::Key_Up);
    QVERIFY(shown.settle());
    QCOMPARE(state.focusedSectionIndex(), 0);
    QCOMPARE(state.selectedSource()->paragraphNumber, QStringLiteral("9-330"));

    // An empty list ignores the arrows.
    shown.view().selection().selectArticle(std::nullopt);
    QVERIFY(shown.settle());
    QTest::keyClick(list, Qt::Key_Down);
    // With no rows there is nothing to land on: the index stays 0 and no source is chosen.
    QCOMPARE(state.focusedSectionIndex(), 0);
    QVERIFY(!state.selectedSource());
}

// The counterpart of sectionKeyboard(): in the target list the arrows move the highlight but
// neither change the source nor start a look-up.
void TestCrossRefPanes::targetKeyboardMovesTheHighlightOnly()
{
    ShownCrossRefView shown(m_database);
    UCCCrossRefViewState &state = shown.state();
    auto *targets = shown.find<CrossRefTargetList>(QStringLiteral("crossRefTargetList"));
    // Empty: nothing happens.
    QTest::keyClick(targets, Qt::Key_Down);
    QCOMPARE(state.focusedTargetIndex(), 0);

    QVERIFY(shown.pickArticle(QStringLiteral("UCC-3")));
    QVERIFY(shown.clickSection(QStringLiteral(u"§ 3-302")));
    // Two results make row 1 the last one, which the steps below rely on.
    QCOMPARE(state.targetResults().size(), 2);
    const std::optional<LegalParagraph> source = state.selectedSource();
    const int scrolled = targets->verticalScrollBar()->value();
    struct Step
    {
        Qt::Key key;
        int index;
    };
    // Traced from row 0: up stays at 0, down goes to 1, a second down is held at 1, left and right
    // change nothing, and up returns to 0.
    for (const Step step : {Step{Qt::Key_Up, 0}, Step{Qt::Key_Down, 1}, Step{Qt::Key_Down, 1}, Step{Qt::Key_Left, 1},
                            Step{Qt::Key_Right, 1}, Step{Qt::Key_Up, 0}}) {
        QTest::keyClick(targets, step.key);
        QCOMPARE(state.focusedTargetIndex(), step.index);
        // Checked after each key and without settle(), so that a look-up started by the key would
        // be seen still running.
        QCOMPARE(state.requestsInFlight(), 0);
    }
    QCOMPARE(state.selectedSource(), source);
    QCOMPARE(targets->verticalScrollBar()->value(), scrolled);

    // The highlight needs the focus; the shading is on every second row either way.
    const Model *model = shown.view().targetPane()->model();
    QVERIFY(!model->index(0).data(Model::KeyboardRole).toBool());
    QVERIFY(!model->index(0).data(Model::ShadedRole).toBool());
    QVERIFY(model->index(1).data(Model::ShadedRole).toBool());
    // The last step left the index on row 0, so the highlight appears there as soon as the flag is
    // set.
    state.setTargetListFocused(true);
    QVERIFY(model->index(0).data(Model::KeyboardRole).toBool());
    QVERIFY(!model->index(1).data(Model::KeyboardRole).toBool());
    // The row widgets carry the same answers as the model's roles, as properties read by name. Row
    // 0 is highlighted but not shaded and row 1 the reverse, so mixing the two up would fail.
    auto *first = qobject_cast<CrossRefTargetRow *>(targets->rows()->rowWidget(0));
    auto *second = qobject_cast<CrossRefTargetRow *>(targets->rows()->rowWidget(1));
    QVERIFY(first->property("keyboard").toBool() && !first->property("shaded").toBool());
    QVERIFY(!second->property("keyboard").toBool() && second->property("shaded").toBool());
}

void TestCrossRefPanes::textPane()
{
    ShownCrossRefView shown(m_database);
    auto *prompt = shown.find<QLabel>(QStringLiteral("crossRefTextPrompt"));
    auto *languageLabel = shown.find<QLabel>(QStringLiteral("crossRefTextLanguageLabel"));
    QVERIFY(prompt->isVisible());
    QCOMPARE(prompt->text(), u"Válassz szekciót a bal panelen"_qs);
    QCOMPARE(languageLabel->text(), u"UCC szöveg (angol)"_qs);

    shown.view().setDirection(Direction::uccToGenf);
    QVERIFY(shown.settle());
    // 1-201 belongs to the first article, so no article has to be picked before.
    QVERIFY(shown.clickSection(QStringLiteral("1-201")));
    auto *line = shown.find<QLabel>(QStringLiteral("crossRefGenevaLine"));
    auto *noMapping = shown.find<QLabel>(QStringLiteral("crossRefNoGenevaMapping"));
    QVERIFY(!prompt->isVisible());
    QCOMPARE(shown.find<QLabel>(QStringLiteral("crossRefTextNumber"))->text(), QStringLiteral("1-201"));
    QCOMPARE(shown.find<QLabel>(QStringLiteral("crossRefTextTitle"))->text(), QStringLiteral("General definitions."));
    auto *body = shown.find<QLabel>(QStringLiteral("crossRefTextBody"));
    QCOMPARE(body->text(), QStringLiteral("Negotiation of instruments: general definitions."));
    QVERIFY(body->textInteractionFlags() & Qt::TextSelectableByMouse);
    // As plain text, characters that look like markup are shown as they are; by default QLabel
    // guesses the format from the text.
    QCOMPARE(body->textFormat(), Qt::PlainText);
    QVERIFY(line->isVisible() && !noMapping->isVisible());
    // The line names the three articles that the table gives for 1-201, while targetPaneStates()
    // finds only the first two of them as results.
    QCOMPARE(line->text(), u"Genfi megfelelők: 1. cikk, 2. cikk, 3. cikk"_qs);

    // No table row: the notice instead; no number and no title: neither line.
    QVERIFY(shown.pickArticle(QStringLiteral("UCC-3")));
    // The empty string stands for the section that has no number.
    QVERIFY(shown.clickSection(QString()));
    QVERIFY(!line->isVisible() && noMapping->isVisible());
    QCOMPARE(noMapping->text(), u"Nincs közvetlen Genfi egyezmény megfelelő ehhez a szekcióhoz."_qs);
    QVERIFY(!shown.find<QLabel>(QStringLiteral("crossRefTextNumber"))->isVisible());
    QVERIFY(!shown.find<QLabel>(QStringLiteral("crossRefTextTitle"))->isVisible());
    // A present but empty title keeps its line.
    QVERIFY(shown.clickSection(QStringLiteral("3-117")));
    QVERIFY(shown.find<QLabel>(QStringLiteral("crossRefTextTitle"))->isVisible());

    // Changing the direction drops the chosen section, so the prompt is back, with the wording for
    // hits instead of sections. This is checked at once, without settle().
    shown.view().setDirection(Direction::huToUCC);
    QVERIFY(prompt->isVisible());
    QCOMPARE(prompt->text(), u"Válassz találatot a bal panelen"_qs);
    QCOMPARE(languageLabel->text(), u"Magyar szöveg"_qs);
}

void TestCrossRefPanes::targetPaneStates()
{
    ShownCrossRefView shown(m_database);
    UCCCrossRefViewState &state = shown.state();
    auto *message = shown.find<QLabel>(QStringLiteral("crossRefTargetEmptyMessage"));
    auto *note = shown.find<QLabel>(QStringLiteral("crossRefGenevaNote"));
    auto *count = shown.find<QLabel>(QStringLiteral("crossRefTargetCount"));
    auto *loading = shown.find<QWidget>(QStringLiteral("crossRefTargetLoading"));
    auto *headerSpinner = shown.find<QWidget>(QStringLiteral("crossRefTargetHeaderSpinner"));
    auto *title = shown.find<QLabel>(QStringLiteral("crossRefTargetTitleLabel"));
    QCOMPARE(title->text(), u"Magyar jog — találatok"_qs);
    QCOMPARE(message->text(), u"Válassz UCC szekciót"_qs);
    QVERIFY(!note->isVisible() && !count->isVisible());

    // Searching with nothing found yet: the centred label and the small spinner.
    state.setIsLoadingRight(true);
    QVERIFY(loading->isVisible() && headerSpinner->isVisible() && !message->isVisible());
    QCOMPARE(shown.find<QLabel>(QStringLiteral("crossRefTargetLoadingLabel"))->text(), u"Keresés…"_qs);
    // Cleared by hand, as it was set by hand, so that what follows shows the work of the real
    // look-up.
    state.setIsLoadingRight(false);

    // A section with results: one result, counted with the same word as many.
    QVERIFY(shown.pickArticle(QStringLiteral("UCC-3")));
    QVERIFY(shown.clickSection(QStringLiteral(u"§ 3-302")));
    // The paragraph that reads as English prose is left out.
    QStringList found = numbersOf(state.targetResults());
    // Sorted before comparing, so the order of the hits is left open here; the Geneva articles
    // further down are compared in their given order.
    found.sort();
    QCOMPARE(found, (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
    QVERIFY(count->isVisible());
    QCOMPARE(count->text(), u"2 találat"_qs);
    state.setTargetResults({state.targetResults().first()});
    QCOMPARE(count->text(), u"1 találat"_qs);
    auto *targets = shown.find<CrossRefTargetList>(QStringLiteral("crossRefTargetList"));
    QVERIFY(targets->isVisible());
    // findChildren() counts hidden widgets too, so the row of the dropped result must be gone from
    // the list and not merely hidden.
    QCOMPARE(targets->findChildren<CrossRefTargetRow *>().size(), 1);

    // A source with nothing found, by mode; the Geneva note only in the Geneva mode.
    QVERIFY(shown.clickSection(QStringLiteral("3-117")));
    QVERIFY(message->isVisible() && !note->isVisible());
    QCOMPARE(message->text(), u"Nincs találat"_qs);
    // An empty title searches nothing, so no words are named; a title that searched and found
    // nothing names its words, so the user sees why.
    auto *searched = shown.find<QLabel>(QStringLiteral("crossRefSearchedTerms"));
    QVERIFY(!searched->isVisible());
    QVERIFY(shown.clickSection(QStringLiteral("3-199")));
    QVERIFY(shown.settle());
    QCOMPARE(message->text(), u"Nincs találat"_qs);
    QVERIFY(searched->isVisible());
    QCOMPARE(searched->text(), u"Keresett kifejezések: Long, text."_qs);
    // Only the words around the searched terms are translated; the terms come from the section's
    // title and stay the same.
    shown.setLanguage(QStringLiteral("en"));
    QCOMPARE(searched->text(), u"Searched for: Long, text."_qs);
    shown.setLanguage(QStringLiteral("hu"));
    // The new mode starts without a source: the message asks for a section again, and the Geneva
    // note waits until one is chosen.
    shown.view().setDirection(Direction::uccToGenf);
    QVERIFY(shown.settle());
    QCOMPARE(title->text(), u"Genfi Egyezmény — 1965. évi 1. tvr."_qs);
    QCOMPARE(message->text(), u"Válassz UCC szekciót"_qs);
    QVERIFY(!note->isVisible());
    QVERIFY(shown.pickArticle(QStringLiteral("UCC-1")));
    QVERIFY(shown.clickSection(QStringLiteral("1-204")));
    QCOMPARE(message->text(), u"Ehhez a szekcióhoz nincs közvetlen Genfi megfelelő."_qs);
    QVERIFY(note->isVisible());
    // The searched words are not named in this case, although nothing was found, unlike for 3-199
    // above.
    QVERIFY(!searched->isVisible());
    // Only the beginning is compared, so the rest of the note can be reworded without touching the
    // test.
    QVERIFY(note->text().startsWith(u"Az UCC 3. Article és a Genfi Egyezmény"_qs));
    // The Geneva articles the text has, in table order, on orange tags.
    QVERIFY(shown.clickSection(QStringLiteral("1-201")));
    QCOMPARE(numbersOf(state.targetResults()), (QStringList{QStringLiteral("1. cikk"), QStringLiteral("2. cikk")}));
    QCOMPARE(contentsOf(state.targetResults()).first(), QStringLiteral("Első cikk, későbbi szöveg."));

    shown.view().setDirection(Direction::huToUCC);
    QCOMPARE(title->text(), u"UCC — találatok"_qs);
    QCOMPARE(message->text(), u"Válassz magyar találatot"_qs);
}

void TestCrossRefPanes::longParagraphGrowsItsRow()
{
    // The size is fixed because the checks compare heights: in a window large enough the long
    // paragraph would fit and nothing would scroll.
    ShownCrossRefView shown(m_database, QStringLiteral("hu"), QSize(820, 500));
    UCCCrossRefViewState &state = shown.state();
    QVERIFY(shown.pickArticle(QStringLiteral("UCC-3")));
    QVERIFY(shown.clickSection(QStringLiteral("3-199")));
    // Shown whole in the text pane, which scrolls.
    auto *body = shown.find<QLabel>(QStringLiteral("crossRefTextBody"));
    QCOMPARE(body->text().size(), longContentLength);
    auto *textScroll = shown.find<QScrollArea>(QStringLiteral("crossRefTextScroll"));
    // A maximum above 0 means that the content is taller than the visible part, so there is
    // something to scroll.
    QVERIFY(textScroll->verticalScrollBar()->maximum() > 0);

    // As a target row it grows; only the list scrolls.
    state.setTargetResults({*state.selectedSource()});
    // Lets the layout of the new row run; its height is not settled before that.
    QApplication::processEvents();
    auto *targets = shown.find<CrossRefTargetList>(QStringLiteral("crossRefTargetList"));
    QWidget *row = targets->rows()->rowWidget(0);
    QVERIFY(row);
    // The row must be taller than the whole visible part of the list, so its text is not cut to
    // fit; a failure prints the height.
    QVERIFY2(row->height() > targets->viewport()->height(), qPrintable(QString::number(row->height())));
    QVERIFY(targets->verticalScrollBar()->maximum() > 0);
    // The long text must not push the window larger through the size hints of its widgets.
    QCOMPARE(shown.view().size(), QSize(820, 500));
}

PVX_WIDGETS_TEST_MAIN(TestCrossRefPanes)

} // namespace tst_CrossRefPanes

#include "tst_CrossRefPanes.moc"
