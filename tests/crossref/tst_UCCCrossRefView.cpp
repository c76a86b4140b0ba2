/*
 * Drives a shown cross-reference view with clicks, direct state changes and language switches, and
 * compares its labels, geometry and state with expected values. One legal database is built before
 * the tests run, and each test opens it by path with its own view, so what one test selects does
 * not reach the next. Loading is asynchronous, so tests wait for the state to settle before they
 * read results. The last test works on a whole window instead, since it checks what closing and
 * opening again do to the view.
 */
#include "CrossRefViewFixture.h"

#include "app/ui/CrossRefWindow.h"
#include "common/RawEnum.h"
#include "crossref/UCCCrossRefSelection.h"
#include "crossref/UCCCrossRefViewState.h"
#include "crossref/ui/CrossRefHeader.h"
#include "crossref/ui/CrossRefSourcePane.h"
#include "crossref/ui/CrossRefStyle.h"
#include "crossref/ui/CrossRefTargetPane.h"
#include "crossref/ui/CrossRefTextPane.h"
#include "support/TestMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSplitter>
#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_UCCCrossRefView {

using namespace pvx;
using namespace pvx::test;

using Direction = UCCCrossRefDirection;

// Qt Test runs the private slots in declaration order, with initTestCase() first; if that fails,
// the tests are not run. A slot whose name ends in _data fills the rows for the test of the same
// name.
class TestUCCCrossRefView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void headerAndTabsInTheLanguage_data();
    void headerAndTabsInTheLanguage();
    void textsFollowTheSettingAtOnce();
    void tabsSwitchTheModeAndTheContent();
    void currentTabChangesNothing();
    void errorLineShowsAtMostTwoLines();
    void threePanesSideBySide();
    void nothingCutAtTheMinimumSize_data();
    void nothingCutAtTheMinimumSize();
    void reopeningAfterACloseStartsAnew();

private:
    // Deletes its folder when the test object goes, so the database file outlives the views that
    // the tests open on it.
    QTemporaryDir m_dir;
    // Path of the database, empty until initTestCase() sets it.
    QString m_database;
};

void TestUCCCrossRefView::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_database = buildLegalDatabase(m_dir.path(), QStringLiteral("window.sqlite"), windowSources());
}

// Each row pairs a stored language code with the texts the header must show. The last three rows
// cover codes without texts of their own: "ru" and "auto" are expected in English, the unknown
// "xx" in Hungarian.
void TestUCCCrossRefView::headerAndTabsInTheLanguage_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<QStringList>("tabs");
    // The tab labels stand in the order of allCases<Direction>(), because the test collects them
    // in that order and compares whole lists; a missing, extra or swapped tab fails the row.
    const QStringList hungarianTabs{u"UCC → Magyar"_qs, u"UCC → Genfi"_qs, u"Magyar → UCC"_qs, u"Zirudi Razoz"_qs};
    const QStringList englishTabs{u"UCC → Hungarian"_qs, u"UCC → Geneva"_qs, u"Hungarian → UCC"_qs, u"Zirudi Razoz"_qs};
    const QString hungarianTitle = u"Zirudi Razoz · UCC ↔ Magyar jog"_qs;
    const QString englishTitle = u"Zirudi Razoz · UCC ↔ Hungarian Law"_qs;
    const QString hungarianSubtitle = u"Válassz UCC szekciót — találatok a magyar jogban"_qs;
    const QString englishSubtitle = u"Select UCC section — results in Hungarian law"_qs;
    QTest::newRow("hu") << "hu" << hungarianTitle << hungarianSubtitle << hungarianTabs;
    QTest::newRow("en") << "en" << englishTitle << englishSubtitle << englishTabs;
    QTest::newRow("de") << "de" << u"Zirudi Razoz · UCC ↔ Ungarisches Recht"_qs
                        << u"UCC-Abschnitt wählen — Ergebnisse im ungarischen Recht"_qs
                        << QStringList{u"UCC → Ungarisch"_qs, u"UCC → Genf"_qs, u"Ungarisch → UCC"_qs,
                                       u"Zirudi Razoz"_qs};
    QTest::newRow("pl") << "pl" << u"Zirudi Razoz · UCC ↔ Prawo Węgierskie"_qs
                        << u"Wybierz sekcję UCC — wyniki w prawie węgierskim"_qs
                        << QStringList{u"UCC → Węgierski"_qs, u"UCC → Genewa"_qs, u"Węgierski → UCC"_qs,
                                       u"Zirudi Razoz"_qs};
    QTest::newRow("ru reads English") << "ru" << englishTitle << englishSubtitle << englishTabs;
    QTest::newRow("auto reads English") << "auto" << englishTitle << englishSubtitle << englishTabs;
    QTest::newRow("unknown code reads Hungarian") << "xx" << hungarianTitle << hungarianSubtitle << hungarianTabs;
}

void TestUCCCrossRefView::headerAndTabsInTheLanguage()
{
    QFETCH(QString, code);
    QFETCH(QString, title);
    QFETCH(QString, subtitle);
    QFETCH(QStringList, tabs);
    ShownCrossRefView shown(m_database, code);
    QCOMPARE(shown.find<QLabel>(QStringLiteral("crossRefTitle"))->text(), title);
    QCOMPARE(shown.find<QLabel>(QStringLiteral("crossRefSubtitle"))->text(), subtitle);
    QStringList labels;
    for (const Direction direction : allCases<Direction>())
        labels << shown.view().header()->tab(direction)->text();
    QCOMPARE(labels, tabs);
}

// The labels are looked up once and read again after each language change, so the existing widgets
// have to take the new text; replacing them would leave these pointers dangling.
void TestUCCCrossRefView::textsFollowTheSettingAtOnce()
{
    ShownCrossRefView shown(m_database, QStringLiteral("hu"));
    // The search mode has its own subtitle and hints. The subtitle goes from "Válassz UCC
    // szekciót…" to "Keress magyar jogi kifejezésre…", so the checks also show that the texts
    // depend on the mode as well as the language.
    shown.view().setDirection(Direction::huToUCC);
    auto *subtitle = shown.find<QLabel>(QStringLiteral("crossRefSubtitle"));
    auto *notice = shown.find<QLabel>(QStringLiteral("crossRefSearchNotice"));
    auto *target = shown.find<QLabel>(QStringLiteral("crossRefTargetEmptyMessage"));
    QCOMPARE(subtitle->text(), u"Keress magyar jogi kifejezésre — találatok az UCC-ben"_qs);
    QCOMPARE(notice->text(), u"Írj be egy kifejezést és nyomj Enter-t"_qs);
    QCOMPARE(target->text(), u"Válassz magyar találatot"_qs);

    shown.setLanguage(QStringLiteral("de"));
    QCOMPARE(subtitle->text(), u"Ungarischen Rechtsbegriff suchen — Ergebnisse im UCC"_qs);
    QCOMPARE(notice->text(), u"Begriff eingeben und Enter drücken"_qs);
    QCOMPARE(target->text(), u"Wähle ein ungarisches Ergebnis"_qs);
    QCOMPARE(shown.find<QLineEdit>(QStringLiteral("crossRefSearchField"))->placeholderText(),
             u"z.B. Zahlungsverpflichtung…"_qs);
    // Russian falls back to English here too, this time by a switch from German in an open view.
    shown.setLanguage(QStringLiteral("ru"));
    QCOMPARE(notice->text(), u"Enter a term and press Enter"_qs);
}

void TestUCCCrossRefView::tabsSwitchTheModeAndTheContent()
{
    ShownCrossRefView shown(m_database);
    auto *splitter = shown.find<QSplitter>(QStringLiteral("crossRefSplitter"));
    auto *glossary = shown.find<QWidget>(QStringLiteral("crossRefGlossaryFrame"));
    auto *sourcePage = shown.find<QWidget>(QStringLiteral("crossRefUccSourcePage"));
    auto *searchPage = shown.find<QWidget>(QStringLiteral("crossRefSearchSourcePage"));
    // isVisible() is true only if all ancestors are visible as well, so this covers both the outer
    // choice between splitter and glossary and the inner choice of source page.
    QVERIFY(splitter->isVisible() && !glossary->isVisible() && sourcePage->isVisible());
    QVERIFY(shown.view().header()->tab(Direction::uccToHU)->isCurrent());

    QTest::mouseClick(shown.view().header()->tab(Direction::huToUCC), Qt::LeftButton);
    QCOMPARE(shown.state().direction(), Direction::huToUCC);
    QVERIFY(searchPage->isVisible() && !sourcePage->isVisible());
    QVERIFY(shown.view().header()->tab(Direction::huToUCC)->isCurrent());
    QVERIFY(!shown.view().header()->tab(Direction::uccToHU)->isCurrent());

    QTest::mouseClick(shown.view().header()->tab(Direction::glossary), Qt::LeftButton);
    QVERIFY(shown.settle());
    QCOMPARE(shown.state().direction(), Direction::glossary);
    QVERIFY(glossary->isVisible() && !splitter->isVisible());
    QCOMPARE(shown.find<QLabel>(QStringLiteral("crossRefSubtitle"))->text(),
             u"Latin jogi szótár — 1040 fogalom, HU · EN · DE · PL"_qs);
    // The accent bar has taken the glossary's colour (animations are off in tests).
    QCOMPARE(shown.find<CrossRefAccentBar>(QStringLiteral("crossRefAccentBar"))->colour(),
             CrossRefStyle::modeAccent(Direction::glossary));
}

void TestUCCCrossRefView::currentTabChangesNothing()
{
    ShownCrossRefView shown(m_database);
    QVERIFY(shown.pickArticle(QStringLiteral("UCC-3")));
    QVERIFY(shown.clickSection(QStringLiteral(u"§ 3-302")));
    // Taken as copies, so that they keep the values from before the click whatever happens to the
    // state afterwards.
    const std::optional<LegalParagraph> source = shown.state().selectedSource();
    QVERIFY(source);
    const QList<LegalParagraph> targets = shown.state().targetResults();
    // With an empty list the comparison after the click would pass even if the click had cleared
    // the results.
    QVERIFY(!targets.isEmpty());

    QTest::mouseClick(shown.view().header()->tab(Direction::uccToHU), Qt::LeftButton);
    // A reload started by the click would have to finish first; comparing earlier could miss its
    // effect.
    QVERIFY(shown.settle());
    QCOMPARE(shown.state().selectedSource(), source);
    QCOMPARE(shown.state().targetResults(), targets);
    QCOMPARE(shown.state().selectedArticle()->code, QStringLiteral("UCC-3"));
}

void TestUCCCrossRefView::errorLineShowsAtMostTwoLines()
{
    ShownCrossRefView shown(m_database);
    auto *error = shown.find<CrossRefErrorLine>(QStringLiteral("crossRefErrorLine"));
    QVERIFY(!error->isVisible());
    QString message;
    // Forty repeats of a 30-character piece make 1200 characters, far more than two lines hold.
    for (int i = 0; i < 40; ++i)
        message += QStringLiteral("no such table: paragraphs_fts ");
    shown.state().setErrorMsg(message);
    // Lets the pending layout work run, so that visibility, line breaks and height belong to the
    // new message.
    QApplication::processEvents();
    QVERIFY(error->isVisible());
    // The full message stays readable through text(); only the displayed lines are shortened, and
    // the last one ends in an ellipsis (U+2026).
    QCOMPARE(error->text(), message);
    const QStringList lines = error->displayedLines();
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines.last().endsWith(QChar(0x2026)));
    QVERIFY(error->height() >= 2 * error->fontMetrics().lineSpacing());

    // A short message is one line, whole.
    shown.state().setErrorMsg(QStringLiteral("disk I/O error"));
    QApplication::processEvents();
    // Coming after the long message, this also shows that the earlier second line and ellipsis are
    // gone.
    QCOMPARE(error->displayedLines(), QStringList{QStringLiteral("disk I/O error")});
}

void TestUCCCrossRefView::threePanesSideBySide()
{
    ShownCrossRefView shown(m_database);
    auto *splitter = shown.find<QSplitter>(QStringLiteral("crossRefSplitter"));
    QCOMPARE(splitter->count(), 3);
    // The casts give both sides of QCOMPARE the same pointer type.
    QCOMPARE(splitter->widget(0), static_cast<QWidget *>(shown.view().sourcePane()));
    QCOMPARE(splitter->widget(1), static_cast<QWidget *>(shown.view().textPane()));
    QCOMPARE(splitter->widget(2), static_cast<QWidget *>(shown.view().targetPane()));
    // The three minimum widths add up to 220 + 260 + 300 = 780, which leaves 40 of the view's 820
    // pixels for splitter handles and margins. Raising a pane's minimum uses up that reserve.
    QCOMPARE(shown.view().sourcePane()->minimumWidth(), 220);
    QCOMPARE(shown.view().sourcePane()->maximumWidth(), 380);
    QCOMPARE(shown.view().textPane()->minimumWidth(), 260);
    QCOMPARE(shown.view().targetPane()->minimumWidth(), 300);
    QCOMPARE(shown.view().minimumSize(), QSize(820, 500));
    // Sizes come in widget order: source, text, target. A collapsed pane would report 0 and fail
    // the lower bounds.
    const QList<int> sizes = splitter->sizes();
    QVERIFY2(sizes.at(0) >= 220 && sizes.at(0) <= 380, qPrintable(QString::number(sizes.at(0))));
    QVERIFY(sizes.at(1) >= 260 && sizes.at(2) >= 300);
}

// Crosses four languages with the four modes, sixteen rows in all. The mode travels as an int,
// which Qt Test can store without registering the enum, and the test casts it back.
void TestUCCCrossRefView::nothingCutAtTheMinimumSize_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("direction");
    for (const char *code : {"hu", "en", "de", "pl"}) {
        for (const Direction direction : allCases<Direction>()) {
            QTest::addRow("%s-%s", code, qPrintable(CrossRefStyle::caseName(direction)))
                << QString::fromLatin1(code) << int(direction);
        }
    }
}

// At 820 × 500 every one-line label has the width its text needs and the panes keep their minimum
// widths, in every mode, with a section chosen and its counterparts listed.
void TestUCCCrossRefView::nothingCutAtTheMinimumSize()
{
    QFETCH(QString, code);
    QFETCH(int, direction);
    ShownCrossRefView shown(m_database, code, QSize(820, 500));
    shown.view().setDirection(Direction(direction));
    QVERIFY(shown.settle());
    // Only the two modes that start from a UCC section pick one; the search and glossary modes are
    // measured as they open.
    if (Direction(direction) == Direction::uccToHU || Direction(direction) == Direction::uccToGenf) {
        QVERIFY(shown.pickArticle(QStringLiteral("UCC-3")));
        QVERIFY(shown.clickSection(QStringLiteral(u"§ 3-302")));
    }
    // The error line takes height from the rest, so the layout is checked under its tightest
    // condition.
    shown.state().setErrorMsg(QStringLiteral("database disk image is malformed"));
    QApplication::processEvents();
    // Contents that need more room could push the view beyond the requested size, and the widths
    // below would then be measured at the wrong size.
    QCOMPARE(shown.view().size(), QSize(820, 500));
    QStringList cut;
    // Wrapping labels are left out because they can break their text, and hidden or empty ones
    // because they show nothing. A label 120 wide whose hint asks for 130 is listed; collecting
    // them lets one failure name every cut label.
    for (QLabel *label : shown.view().findChildren<QLabel *>()) {
        if (label->isVisibleTo(&shown.view()) && !label->wordWrap() && !label->text().isEmpty()
            && label->minimumSizeHint().width() > label->width())
            cut << label->objectName() + QStringLiteral(": ") + label->text();
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
    // The glossary replaces the splitter, so pane widths mean nothing in that mode.
    if (Direction(direction) != Direction::glossary) {
        QVERIFY(shown.view().sourcePane()->width() >= 220);
        QVERIFY(shown.view().textPane()->width() >= 260);
        QVERIFY(shown.view().targetPane()->width() >= 300);
        // The pane's right edge in the view's coordinates: a pane starting at 510 and 300 wide
        // ends at 810, within 820. Width alone would not show a pane pushed out of the view.
        const int right =
            shown.view().targetPane()->mapTo(&shown.view(), QPoint(shown.view().targetPane()->width(), 0)).x();
        QVERIFY(right <= 820);
    }
    // The tabs fit in the strip, or it scrolls them; none is squeezed below its own width.
    for (const Direction mode : allCases<Direction>()) {
        CrossRefModeTab *tab = shown.view().header()->tab(mode);
        QVERIFY(tab->width() >= tab->sizeHint().width());
    }
}

// Closing has to discard the view and its state, while showing an already open window has to keep
// both.
void TestUCCCrossRefView::reopeningAfterACloseStartsAnew()
{
    QTemporaryDir dir;
    UserDefaults defaults(dir.path() + QStringLiteral("/defaults.conf"));
    InterfaceLanguage language(defaults);
    LegalDatabaseService database(LegalDatabaseService::openReadOnly(m_database));
    // Declared last and therefore destroyed first, while the defaults, language and database
    // passed to it still exist.
    CrossRefWindow window(defaults, language, database);
    window.show();
    // QPointer turns null when the view is deleted, which lets the test watch for that deletion
    // safely.
    QPointer<UCCCrossRefView> first = window.view();
    QVERIFY(settle(first->state()));
    first->setDirection(Direction::huToUCC);
    first->state().setSearchQuery(QStringLiteral("kamat"));
    first->selection().submitSearch();
    QVERIFY(settle(first->state()));
    // Makes sure there are results to lose; otherwise the emptiness check after reopening would
    // prove nothing.
    QVERIFY(!first->state().searchResults().isEmpty());

    // Brought forward while open: the same content, as it was.
    window.show();
    window.raise();
    QCOMPARE(window.view(), first.data());
    QCOMPARE(first->state().direction(), Direction::huToUCC);

    window.close();
    QVERIFY(!window.isVisible());
    window.show();
    UCCCrossRefView *second = window.view();
    // Holds whether the old view is still waiting for deletion or already gone, since data() is
    // then null.
    QVERIFY(second != first.data());
    QVERIFY(second->isVisible());
    QCOMPARE(second->state().direction(), Direction::uccToHU);
    QVERIFY(second->state().searchQuery().isEmpty() && second->state().searchResults().isEmpty());
    QVERIFY(!second->state().selectedSource());
    // It came on screen: the articles are loading or loaded, and the first one is chosen.
    QVERIFY(settle(second->state()));
    QCOMPARE(second->state().selectedArticle()->code, QStringLiteral("UCC-1"));
    // Deletion may wait for the event loop, so this keeps processing events until the pointer is
    // null. The count of views comes after it, because an old view not yet deleted could still be
    // among the window's children.
    QTRY_VERIFY(!first);
    QCOMPARE(window.findChildren<UCCCrossRefView *>().size(), 1);

    // A mode stored for the next opening is taken then.
    window.close();
    // Written between close and show, since the value is read on opening. It selects the glossary,
    // and the key is gone afterwards, so the stored mode serves a single opening.
    defaults.setValue(QStringLiteral("ucc_launch_direction"), QStringLiteral("Zirudi Razoz"));
    window.show();
    QCOMPARE(window.view()->state().direction(), Direction::glossary);
    QVERIFY(!defaults.contains(QStringLiteral("ucc_launch_direction")));
    // Lets loading finish before the window and the database go out of scope.
    QVERIFY(settle(window.view()->state()));
}

PVX_WIDGETS_TEST_MAIN(TestUCCCrossRefView)

} // namespace tst_UCCCrossRefView

#include "tst_UCCCrossRefView.moc"
