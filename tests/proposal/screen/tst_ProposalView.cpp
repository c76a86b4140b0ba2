/*
 * Drives a real, shown ProposalView with its screen and state behind it, and checks that widgets
 * and state follow each other in both directions. make() builds the chain from reader model to
 * state to screen to view; a test then sets the state or sends clicks, keys and drops, and reads
 * both sides back. Results are expected at once, except for loading a dropped file and checking
 * citations, which finish later and are waited for with the QTRY macros. The test functions share
 * one temporary directory and one set of prompts, while the defaults are opened anew for each run.
 * Several functions pin down what is built late: tab pages, the document group, the chooser and
 * the validity service.
 */
#include "activity/Activity.h"
#include "common/Animations.h"
#include "common/UserDefaults.h"
#include "documents/DocumentFixtures.h"
#include "legaldb/LegalDatabaseService.h"
#include "legaldb/ValidityCheckService.h"
#include "proposal/ProposalState.h"
#include "proposal/analysis/AnalysisTestSupport.h"
#include "proposal/facts/ui/ParagraphsTab.h"
#include "proposal/letter/ui/LetterActionBar.h"
#include "proposal/letter/ui/LetterField.h"
#include "proposal/letter/ui/LetterTab.h"
#include "proposal/screen/ProposalScreen.h"
#include "proposal/screen/ui/CaseContextSheet.h"
#include "proposal/screen/ui/CaseHistorySection.h"
#include "proposal/screen/ui/CaseNotesCard.h"
#include "proposal/screen/ui/CaseSettingsSections.h"
#include "proposal/screen/ui/DocumentInputSection.h"
#include "proposal/screen/ui/DocumentTab.h"
#include "proposal/screen/ui/ProposalView.h"
#include "proposal/screen/ui/ResponseChooser.h"
#include "proposal/screen/ui/SaveSchemaSheet.h"
#include "proposal/screen/ui/SchemaSheet.h"
#include "proposal/screen/ui/SuggestionCard.h"
#include "proposal/ui/ProposalStyle.h"
#include "reader/ReaderModel.h"

#include "common/ui/CurrentPageStack.h"
#include "support/TestMain.h"
#include <QComboBox>
#include <QDropEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <atomic>
#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_ProposalView {

using pvx::AppLanguage;
using pvx::LegalJurisdiction;
using pvx::ProposalState;
using pvx::ProposalView;

class tst_ProposalView : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Made once in initTestCase() and lent to the screen of each fixture through manager(), so it
    // has to outlive them all.
    std::unique_ptr<pvx::test::TestPrompts> m_prompts;
    // Replaced before each run by init(). The state in a fixture is built on this object, so a
    // fixture must stay local to its test function and be gone before the next init().
    std::unique_ptr<pvx::UserDefaults> m_defaults;

    // Only builds the path inside the temporary directory; the file need not exist. The name is
    // read as UTF-8.
    QString file(const char *name) const { return m_dir.filePath(QString::fromUtf8(name)); }

    // One complete screen with what it stands on. Members are destroyed in reverse order, so the
    // view goes before the screen, and the screen before the state and the model they were built
    // on; keep this order when adding members. It lives on the heap because the view's callback
    // keeps its address.
    struct Fixture
    {
        // Stands on the shared defaults, not on m_defaults. make() therefore sets the language
        // itself before the view is built.
        pvx::ReaderModel model{pvx::UserDefaults::shared()};
        std::unique_ptr<ProposalState> state;
        std::unique_ptr<pvx::ProposalScreen> screen;
        std::unique_ptr<ProposalView> view;
        // How often the view asked for the validity service (from any thread).
        std::atomic<int> validityAsks{0};
    };
    // Builds from the bottom up, since each object takes the one before it. Hungarian is the
    // default, which is why functions that call make() without a language expect Hungarian texts.
    std::unique_ptr<Fixture> make(AppLanguage language = AppLanguage::hu)
    {
        auto f = std::make_unique<Fixture>();
        f->model.setUiLanguage(language);
        f->state = std::make_unique<ProposalState>(*m_defaults, file("legalCheckpoint.json"));
        f->screen = std::make_unique<pvx::ProposalScreen>(f->model, *f->state, m_prompts->manager(),
                                                          pvx::LegalDatabaseService::shared());
        // The callback below may run long after make() has returned. The raw pointer stays good
        // because returning the unique_ptr moves only the pointer, not the Fixture.
        Fixture *raw = f.get();
        f->view = std::make_unique<ProposalView>(*f->screen, [raw]() -> pvx::ValidityCheckService & {
            // Counted before the shared service is fetched, so even the first request, the one
            // that would create it, is seen.
            ++raw->validityAsks;
            return pvx::ValidityCheckService::shared();
        });
        // The view has to be really shown: isVisible() is false for any child of a window that is
        // not, and the checks below rely on it.
        f->view->resize(720, 1400);
        f->view->show();
        return f;
    }

    // Delivers a drop synchronously: sendEvent() returns only after the handler has run, so the
    // event and its data may live on the stack. The caller does not learn whether the drop was
    // accepted; documentDrop() builds its own event where that matters.
    static void drop(QWidget *target, const QMimeData &data)
    {
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &event);
    }

private Q_SLOTS:
    // Runs once, before the first test function. With animations off, a widget can be checked
    // right after the change that shows or hides it, without waiting for a transition to end.
    void initTestCase()
    {
        pvx::Animations::setEnabled(false);
        m_prompts = std::make_unique<pvx::test::TestPrompts>();
    }

    // Qt Test calls this before each test function and again before each data row. The file is
    // removed first, so the new defaults object opens without the settings of the run before; on
    // the first run there is nothing to remove and the failure is ignored.
    void init()
    {
        QFile::remove(file("defaults.conf"));
        m_defaults = std::make_unique<pvx::UserDefaults>(file("defaults.conf"));
    }

    // Qt Test checks the type of each cell against its column, so the languages are written as
    // AppLanguage values to match the first column.
    void frame_data()
    {
        QTest::addColumn<AppLanguage>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("tabs");
        QTest::newRow("hu") << AppLanguage(AppLanguage::hu) << QStringLiteral("JOGI ASSZISZTENS")
                            << QStringList{QStringLiteral("Dokumentum"), QStringLiteral("Paragrafusok"),
                                           QStringLiteral("Válaszlevél")};
        QTest::newRow("ru") << AppLanguage(AppLanguage::ru) << QStringLiteral("ПРАВОВОЙ АССИСТЕНТ")
                            << QStringList{QStringLiteral("Документ"), QStringLiteral("Параграфы"),
                                           QStringLiteral("Ответное письмо")};
        // Bulgarian stands for a language that has no texts of its own here: title and tabs are
        // expected in English.
        QTest::newRow("language without texts")
            << AppLanguage(AppLanguage::bg) << QStringLiteral("LEGAL ASSISTANT")
            << QStringList{QStringLiteral("Document"), QStringLiteral("Paragraphs"), QStringLiteral("Reply letter")};
    }

    // A fresh screen is on the document tab without a category; after an analysis the header
    // names the category (Hungarian in every language); the tab bar switches the content.
    void frame()
    {
        QFETCH(AppLanguage, language);
        auto f = make(language);
        ProposalView &view = *f->view;
        QTEST(view.title()->text(), "title");
        QFETCH(QStringList, tabs);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(view.tabButton(i)->text(), tabs[i]);
        QCOMPARE(view.tabs()->currentWidget(), view.documentTab());
        QCOMPARE(view.tabButton(0)->font().weight(), QFont::DemiBold);
        // The badge is tied to a finished analysis, not to the presence of a category text.
        QVERIFY(!view.categoryBadge()->isVisible());

        // Only the flag is set, with no analysis behind it, so the category shown next is the one
        // for an unknown type. This also shows that the badge follows the state, whoever changes
        // it.
        f->state->setAnalysisComplete(true);
        QVERIFY(view.categoryBadge()->isVisible());
        QCOMPARE(view.category()->text(), QStringLiteral("Ismeretlen dokumentum típus"));

        // The click has to arrive in two places, the state's active tab and the page stack. The
        // font weight then shows that the first button has lost its mark as the chosen one.
        QTest::mouseClick(view.tabButton(2), Qt::LeftButton);
        QCOMPARE(f->state->activeTab(), ProposalState::ProposalTab::letter);
        QCOMPARE(view.tabs()->currentIndex(), 2);
        QCOMPARE(view.tabButton(0)->font().weight(), QFont::Normal);
    }

    // Only the shown tab's page is built; the others are built when first shown, in their place,
    // from the state as it is then, and stay.
    void tabsBuiltWhenFirstShown()
    {
        auto f = make();
        ProposalView &view = *f->view;
        QVERIFY(view.documentTab());
        // The accessors of pages that are not built give null, which is how the checks here tell a
        // missing page from a hidden one.
        QVERIFY(!view.paragraphsTab());
        QVERIFY(!view.letterTab());
        // The stack holds three entries from the start although only one page exists, so the index
        // of a tab does not depend on which pages were built before it.
        QCOMPARE(view.tabs()->count(), 3);

        ProposalState &state = *f->state;
        state.setSelectedJurisdictions({LegalJurisdiction::germany});
        // Copied after the jurisdiction was chosen. A copy taken earlier could carry the old
        // jurisdiction back into the state when it is set again.
        pvx::ProposalLetterDocument letter = state.letterDocument();
        letter.senderName = QStringLiteral(u"Kiss Béla");
        letter.bodyText = QStringLiteral(u"Tisztelt Hivatal!");
        state.setLetterDocument(letter);
        // Taken back from the state rather than from the local copy, because the state is what the
        // tab is filled from later.
        const pvx::ProposalLetterDocument before = state.letterDocument();
        // The letter follows the selection without any letter tab.
        QCOMPARE(before.jurisdiction, LegalJurisdiction::germany);

        // Starts after the setup, so it counts only what building and showing pages writes.
        // Filling the fields from the state must not echo back as an edit, hence the expected 0
        // here and again at the end.
        QSignalSpy writes(&state, &ProposalState::letterDocumentChanged);
        QTest::mouseClick(view.tabButton(2), Qt::LeftButton);
        pvx::LetterTab *letterTab = view.letterTab();
        QVERIFY(letterTab);
        QCOMPARE(view.tabs()->currentWidget(), letterTab);
        // The real page takes index 2, the place held for it, instead of being added at the end as
        // a fourth entry.
        QCOMPARE(view.tabs()->indexOf(letterTab), 2);
        QVERIFY(letterTab->isVisible());
        QVERIFY(letterTab->showsEditor());
        QCOMPARE(letterTab->field(QStringLiteral("senderName"))->text(), before.senderName);
        QCOMPARE(letterTab->bodyEditor()->toPlainText(), before.bodyText);
        QCOMPARE(letterTab->jurisdictionPicker()->currentText(), QStringLiteral(u"🇩🇪 Németország"));
        QCOMPARE(writes.size(), 0);
        QVERIFY(!view.paragraphsTab());
        QCOMPARE(view.tabs()->count(), 3);

        // This time the tab is changed through the state instead of a click; the page has to be
        // built on that path as well.
        state.setActiveTab(ProposalState::ProposalTab::paragraphs);
        QVERIFY(view.paragraphsTab());
        QCOMPARE(view.tabs()->currentWidget(), view.paragraphsTab());
        QCOMPARE(view.tabs()->indexOf(view.paragraphsTab()), 1);
        state.setActiveTab(ProposalState::ProposalTab::letter);
        // The same pointer as before: leaving a tab hides its page and does not delete it, so
        // nothing is built or filled a second time.
        QCOMPARE(view.letterTab(), letterTab);
        QCOMPARE(view.tabs()->count(), 3);
        QCOMPARE(writes.size(), 0);
    }

    // The numbers choose the flag in setFlag() of the test function; 3 is handled there by the
    // default branch.
    void runsListedBeforeTheirTabs_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("letter drafting") << 0;
        QTest::newRow("validity check") << 1;
        QTest::newRow("spell check") << 2;
        QTest::newRow("facts") << 3;
    }

    // The runs the pages' buttons start are the view's: their activities are the screen's from the
    // start, with no page built but the document tab's, and follow their flags.
    void runsListedBeforeTheirTabs()
    {
        QFETCH(int, which);
        auto f = make();
        QVERIFY(!f->view->letterTab());
        ProposalState &state = *f->state;
        // Sets the flag directly instead of starting the run, so no real work is done and only the
        // link from flag to activity is checked.
        const auto setFlag = [&](bool on) {
            switch (which) {
            case 0: state.setIsGeneratingLetter(on); break;
            case 1: state.setIsCheckingValidity(on); break;
            case 2: state.setIsSpellChecking(on); break;
            default: state.setIsExtractingTenyallas(on); break;
            }
        };
        // Counts over all activities of the screen instead of looking for one. A flag that moved
        // two activities would give 2, one without an activity would stay at 0, and both fail
        // against the expected 1.
        const auto running = [&] {
            int count = 0;
            for (pvx::Activity *activity : f->screen->activities())
                count += activity->isRunning() ? 1 : 0;
            return count;
        };
        QCOMPARE(running(), 0);
        setFlag(true);
        QCOMPARE(running(), 1);
        setFlag(false);
        QCOMPARE(running(), 0);
    }

    // A page built late takes its tab's place in the focus chain: Tab from the widgets before the
    // screen reaches the letter's fields before anything after the screen, in the tab's own order.
    void lateTabKeepsTheFocusOrder()
    {
        auto f = make();
        // Declared after f, so it is destroyed first. The view it owns then goes while the screen
        // and state in f are still alive.
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        auto *before = new QLineEdit(&window);
        before->setObjectName(QStringLiteral("before"));
        column->addWidget(before);
        ProposalView *view = f->view.release();  // the window owns it now and deletes it first
        column->addWidget(view);
        view->show();
        // Made before the letter tab exists. Qt puts a new widget at the end of its window's focus
        // chain, so without extra care the late tab's fields would come after this one; that is
        // the case the test guards against.
        auto *after = new QLineEdit(&window);
        after->setObjectName(QStringLiteral("after"));
        column->addWidget(after);
        window.resize(720, 1600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // The letter gets a body so that the tab shows its editor and buttons, whose places are
        // compared below.
        pvx::ProposalLetterDocument letter = f->state->letterDocument();
        letter.bodyText = QStringLiteral(u"Tisztelt Hivatal!");
        f->state->setLetterDocument(letter);
        QTest::mouseClick(view->tabButton(2), Qt::LeftButton);
        pvx::LetterTab *tab = view->letterTab();
        QVERIFY(tab && tab->isVisible());

        // The order the Tab key visits: focusable, shown and enabled widgets along the chain.
        QWidgetList order;
        // The focus chain is a ring. The isEmpty() test lets the first pass begin at the start
        // widget itself; once that has been added, meeting it again ends the loop.
        for (QWidget *w = before; order.isEmpty() || w != before; w = w->nextInFocusChain()) {
            // The chain also holds widgets that Tab skips, such as those on hidden pages or
            // disabled ones. isVisibleTo() asks whether a widget would show inside this window.
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&window) && w->isEnabled())
                order.append(w);
        }
        // indexOf() gives -1 for a widget that Tab does not reach. The comparisons below catch
        // that: sender must be greater than an index of at least -1, so it is 0 or more, and each
        // later one must be greater still.
        const qsizetype sender = order.indexOf(tab->field(QStringLiteral("senderName"))->editor());
        const qsizetype subject = order.indexOf(tab->field(QStringLiteral("subject"))->editor());
        const qsizetype body = order.indexOf(tab->bodyEditor());
        const qsizetype validity = order.indexOf(tab->actionBar()->validityButton());
        QVERIFY(sender > order.indexOf(view->tabButton(2)));
        QVERIFY(sender < subject);
        QVERIFY(subject < body);
        QVERIFY(body < validity);
        QVERIFY(validity < order.indexOf(after));
        // The tab's widgets in one run between the tab bar and what follows the screen.
        QList<qsizetype> inTab;
        for (qsizetype i = 0; i < order.size(); ++i) {
            if (tab->isAncestorOf(order[i]))
                inTab.append(i);
        }
        // The named fields alone would not prove that the whole tab is in place, so both ends of
        // its run are checked against the neighbours too.
        QVERIFY(inTab.first() > order.indexOf(view->tabButton(2)));
        // True only for a run without gaps. Places 5, 6, 7 give 7 - 5 + 1 = 3, the size of the
        // list; places 5, 6, 8 give 4 for the same 3 widgets and fail.
        QCOMPARE(inTab.last() - inTab.first() + 1, inTab.size());
        QVERIFY(inTab.last() < order.indexOf(after));
    }

    // The reply-type chooser is built when first asked for, laid over the whole screen, and its
    // controls come where it was placed in the focus chain: after the screen's tabs, before what
    // follows the screen.
    void chooserBuiltWhenFirstAskedFor()
    {
        // As in the test above, f comes before the window so that the view is deleted while its
        // screen and state still exist.
        auto f = make();
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        ProposalView *view = f->view.release();  // the window owns it now and deletes it first
        column->addWidget(view);
        view->show();
        auto *after = new QLineEdit(&window);
        column->addWidget(after);
        window.resize(720, 1600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!view->chooser());

        // Goes through the screen, not the view: the view has to notice the request and build the
        // chooser before this call returns.
        f->screen->openResponseChooser();
        pvx::ResponseChooser *chooser = view->chooser();
        QVERIFY(chooser);
        QVERIFY(chooser->isVisible());
        // A child's geometry is in its parent's coordinates, so being equal to the view's rect
        // means it covers the view from corner to corner.
        QCOMPARE(chooser->geometry(), view->rect());

        QWidgetList order;
        // Starting at the first tab button fixes where the ring is cut. Tabs, chooser and the
        // field after the screen then follow in rising order, and being between them becomes a
        // simple comparison of indexes.
        QWidget *start = view->tabButton(0);
        for (QWidget *w = start; order.isEmpty() || w != start; w = w->nextInFocusChain()) {
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&window) && w->isEnabled())
                order.append(w);
        }
        // The close button stands for the chooser's controls. If it were missing from the order
        // its index would be -1 and the next check would fail.
        const qsizetype close = order.indexOf(chooser->closeButton());
        QVERIFY(close > order.indexOf(view->tabButton(2)));
        QVERIFY(close < order.indexOf(after));

        f->screen->closeResponseChooser();
        QVERIFY(!chooser->isVisible());
        f->screen->openResponseChooser();
        // Closing only hides the chooser. The second opening must reuse the same object, with its
        // place in the focus chain.
        QCOMPARE(view->chooser(), chooser);
        QVERIFY(chooser->isVisible());
    }

    // The group shown while there is a document is not built while there is none; typed text
    // builds and shows it, and its controls sit between the document editor and the facts section
    // in the Tab order, as if they had been built with the tab.
    void documentGroupBuiltOnFirstShow()
    {
        auto f = make();
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        ProposalView *view = f->view.release();  // the window owns it now and deletes it first
        column->addWidget(view);
        auto *after = new QLineEdit(&window);
        column->addWidget(after);
        window.resize(720, 1600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        pvx::DocumentTab *tab = view->documentTab();
        // Searched for with findChild(), which gives null when there is no such child, so the
        // group's own accessors are not used before it is built.
        QVERIFY(!tab->findChild<pvx::CaseSettingsSections *>());
        QVERIFY(!tab->findChild<QPushButton *>(QStringLiteral("analyzeButton")));

        QPlainTextEdit *editor = tab->documentInput()->editor();
        // Typing is simulated on the editor rather than by setting the state, so the whole path
        // from editor to state to group is covered. The group must exist as soon as the call
        // returns.
        editor->setPlainText(QStringLiteral("Tisztelt Cím!"));
        QVERIFY(tab->findChild<pvx::CaseSettingsSections *>());
        QVERIFY(tab->middleGroup()->isVisible());
        QVERIFY(tab->analyzeButton()->isVisible());

        QWidgetList order;
        // Begins at the editor, so the editor has index 0. A group widget wrongly placed before it
        // would turn up at the far end of the ring, past the field that follows the screen.
        for (QWidget *w = editor; order.isEmpty() || w != editor; w = w->nextInFocusChain()) {
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&window) && w->isEnabled())
                order.append(w);
        }
        // Collected in Tab order, which lets the next comparison test position and sequence
        // together.
        QWidgetList group;
        for (QWidget *w : std::as_const(order)) {
            if (tab->middleGroup()->isAncestorOf(w))
                group.append(w);
        }
        QVERIFY(group.contains(tab->settings()->caseTypePicker()));
        QVERIFY(group.contains(tab->caseHistory()->editor()));
        // One unbroken run after the editor, in the order the group lays them out.
        const qsizetype first = order.indexOf(group.first());
        // Takes as many entries as the group has, beginning at its first. With the order editor,
        // A, B, C and the group A, B this gives A, B; with a foreign widget X between them it
        // would give A, X and fail.
        QCOMPARE(order.mid(first, group.size()), group);
        QVERIFY(first > order.indexOf(editor));
        QVERIFY(order.indexOf(tab->settings()->caseTypePicker()) < order.indexOf(tab->caseHistory()->editor()));
        // Looks at each facts widget and at the field after the screen: none may come before the
        // end of the group's run.
        for (QWidget *w : std::as_const(order)) {
            if (tab->factsSection()->isAncestorOf(w) || w == after)
                QVERIFY(order.indexOf(w) >= first + group.size());
        }
        // The loop above checks only widgets that are in the order, so a missing last field would
        // go unnoticed without this line.
        QVERIFY(order.contains(after));
    }

    // Nothing asks for the validity service (which opens its cache when made) until a check of
    // the letter's citations runs.
    void validityServiceOnlyForACheck()
    {
        auto f = make();
        ProposalState &state = *f->state;
        pvx::ProposalLetterDocument letter = state.letterDocument();
        // The body holds a citation, so the check has something to find; the list of items at the
        // end depends on it.
        letter.bodyText = QStringLiteral(u"A Ptk. 6:519. § szerint kérem a kár megtérítését.");
        state.setLetterDocument(letter);
        QTest::mouseClick(f->view->tabButton(2), Qt::LeftButton);
        QVERIFY(f->view->letterTab());
        // Building and showing the letter tab with a citation in it is not enough to ask for the
        // service.
        QCOMPARE(f->validityAsks.load(), 0);

        QTest::mouseClick(f->view->letterTab()->actionBar()->validityButton(), Qt::LeftButton);
        // The check ends after the click has returned, so this lets the event loop run until the
        // sheet's flag is set. The counter is atomic because the service may be asked for from
        // another thread.
        QTRY_VERIFY(state.showValiditySheet());
        QVERIFY(!state.isCheckingValidity());
        // Exactly one request for one run: the service is not asked for again while the result is
        // being shown.
        QCOMPARE(f->validityAsks.load(), 1);
        QVERIFY(!state.validityItems().isEmpty());
    }

    // The numbers select one of the three sheets in all three lambdas of the test function, so a
    // new row needs a branch in each of them.
    void sheetClosing_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("case notes") << 0;
        QTest::newRow("presets") << 1;
        QTest::newRow("save preset") << 2;
    }

    // A sheet closed by the system (Escape, the window's close) clears its flag, so it opens again.
    void sheetClosing()
    {
        QFETCH(int, which);
        auto f = make();
        ProposalState &state = *f->state;
        const auto setFlag = [&](bool on) {
            if (which == 0)
                state.setShowCaseContextSheet(on);
            else if (which == 1)
                state.setShowSchemaSheet(on);
            else
                state.setShowSaveSchemaSheet(on);
        };
        const auto flag = [&] {
            return which == 0 ? state.showCaseContextSheet()
                : which == 1  ? state.showSchemaSheet()
                              : state.showSaveSchemaSheet();
        };
        // The three sheets have different types, and a conditional expression needs a common one,
        // hence the casts to QDialog. The pointer is fetched anew on each call because the sheet
        // is gone after it is closed.
        const auto sheet = [&]() -> QDialog * {
            return which == 0 ? static_cast<QDialog *>(f->view->caseContextSheet())
                : which == 1  ? static_cast<QDialog *>(f->view->schemaSheet())
                              : static_cast<QDialog *>(f->view->saveSchemaSheet());
        };
        // The second round is the real point: a flag left on after the first closing would leave
        // nothing for setFlag(true) to change, and the sheet would not come back.
        for (int round = 0; round < 2; ++round) {
            setFlag(true);
            QVERIFY(sheet());
            QVERIFY(sheet()->isVisible());
            // The sheet blocks only its own window, and setting the flag returns while it is open,
            // so the test can go on and close it.
            QCOMPARE(sheet()->windowModality(), Qt::WindowModal);
            sheet()->reject();
            QVERIFY(!flag());
            QVERIFY(!sheet());
        }
    }

    // The rows pin these rules. The group needs visible text or a file; the banner needs the group
    // and a checkpoint, with no analysis running or finished; the button needs visible text, a
    // jurisdiction, and neither analysis nor OCR running. The fill drops to 0.5 while analysing or
    // without a jurisdiction, and the progress block follows the analysis alone.
    void documentTabStates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("file");
        QTest::addColumn<bool>("analyzing");
        QTest::addColumn<bool>("ocr");
        QTest::addColumn<bool>("jurisdiction");
        QTest::addColumn<bool>("checkpoint");
        QTest::addColumn<bool>("complete");
        // expected
        QTest::addColumn<bool>("middle");
        QTest::addColumn<bool>("banner");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<double>("fill");
        QTest::addColumn<bool>("progress");

        const QString text = QStringLiteral("Határozat");
        // Not empty, yet made only of spaces and a line break. It has to count as no text, which a
        // plain isEmpty() would miss.
        const QString blank = QStringLiteral(" \n ");
        QTest::newRow("no document") << QString() << false << false << false << true << true << false << false << false
                                     << false << 1.0 << false;
        QTest::newRow("blank text") << blank << false << false << false << true << true << false << false << false
                                    << false << 1.0 << false;
        // A file alone brings up the group and the banner, but the button stays off because there
        // is still no text to analyse.
        QTest::newRow("blank text with file")
            << blank << true << false << false << true << true << false << true << true << false << 1.0 << false;
        QTest::newRow("idle") << text << false << false << false << true << false << false << true << false << true
                              << 1.0 << false;
        QTest::newRow("checkpoint") << text << false << false << false << true << true << false << true << true << true
                                    << 1.0 << false;
        QTest::newRow("analysing") << text << false << true << false << true << true << false << true << false << false
                                   << 0.5 << true;
        QTest::newRow("finished") << text << false << false << false << true << true << true << true << false << true
                                  << 1.0 << false;
        // The button is off but the fill stays at 1.0, so the fill cannot simply be derived from
        // whether the button is enabled.
        QTest::newRow("ocr keeps the fill")
            << text << false << false << true << true << false << false << true << false << false << 1.0 << false;
        QTest::newRow("no jurisdiction") << text << false << false << false << false << false << false << true << false
                                         << false << 0.5 << false;
    }

    void documentTabStates()
    {
        QFETCH(QString, text);
        QFETCH(bool, file);
        QFETCH(bool, analyzing);
        QFETCH(bool, ocr);
        QFETCH(bool, jurisdiction);
        QFETCH(bool, checkpoint);
        QFETCH(bool, complete);
        auto f = make();
        ProposalState &state = *f->state;
        state.setDocumentText(text);
        // The local variable hides the helper of the same name, hence this->. The PDF is not
        // written here; its URL alone has to be enough to show the group.
        if (file)
            state.setUploadedFileURL(QUrl::fromLocalFile(this->file("a.pdf")));
        state.setIsAnalyzing(analyzing);
        state.setIsOCRRunning(ocr);
        // Otherwise the default selection stays. It is the USA alone, as form() shows, where one
        // click on that chip leaves the selection empty.
        if (!jurisdiction)
            state.setSelectedJurisdictions({});
        if (checkpoint) {
            pvx::LegalAnalysisCheckpoint stored;
            stored.fromIndex = 2;
            stored.totalCount = 5;
            state.setResumeCheckpoint(stored);
        }
        state.setAnalysisComplete(complete);

        pvx::DocumentTab &tab = *f->view->documentTab();
        QTEST(tab.middleGroup()->isVisible(), "middle");
        QTEST(tab.resumeBanner()->isVisible(), "banner");
        QTEST(tab.analyzeButton()->isEnabled(), "enabled");
        QTEST(tab.analyzeFillOpacity(), "fill");
        QTEST(tab.progressBlock()->isVisible(), "progress");
        // The OCR line belongs to the group and shows only with it, so the flag by itself does not
        // decide.
        QCOMPARE(tab.ocrLine()->isVisible(), ocr && tab.middleGroup()->isVisible());
        QCOMPARE(tab.analyzeButton()->text(),
                 analyzing ? QStringLiteral("Elemzés folyamatban…") : QStringLiteral("Dokumentum elemzése"));
        if (tab.resumeBanner()->isVisible()) {
            // The banner runs the analyse action: with blank text it reports the missing text.
            QTest::mouseClick(tab.resumeBanner(), Qt::LeftButton);
            // Two rows show the banner. Only the one with blank text has its outcome checked,
            // since the action then stops at once with an error; with real text the click is made
            // but nothing is compared afterwards.
            if (text == QStringLiteral(" \n ")) {
                QVERIFY(tab.errorLine()->isVisible());
                QCOMPARE(tab.errorText()->text(), QStringLiteral("Nincs dokumentum szöveg."));
            }
        }
    }

    // Russian takes the English words here although frame_data() has Russian ones for the title
    // and tabs: the fallback is decided text by text, not once for a language.
    void resumeBannerTexts_data()
    {
        QTest::addColumn<AppLanguage>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::newRow("hu") << AppLanguage(AppLanguage::hu) << QStringLiteral("Félbehagyott elemzés: 3/8 bek.")
                            << QStringLiteral("Kattints a folytatáshoz");
        QTest::newRow("de") << AppLanguage(AppLanguage::de) << QStringLiteral("Unterbrochene Analyse: 3/8 Abs.")
                            << QStringLiteral("Klicken zum Fortfahren");
        QTest::newRow("ru takes English")
            << AppLanguage(AppLanguage::ru) << QStringLiteral("Interrupted analysis: 3/8 par.")
            << QStringLiteral("Click to continue");
    }

    // Both functions are static, so no view is needed. The numbers are printed as passed: 3 and 8
    // give 3/8, with nothing added to the index.
    void resumeBannerTexts()
    {
        QFETCH(AppLanguage, language);
        QTEST(pvx::DocumentTab::resumeTitle(language, 3, 8), "title");
        QTEST(pvx::DocumentTab::resumeSubtitle(language), "subtitle");
    }

    // Drops: the first of several files is loaded; a drop without items is refused; the purple
    // outline follows the hover.
    void documentDrop()
    {
        // Real PDFs with text, because the drop has to end with that text in the state. The two
        // texts differ, so a wrong choice of file would show.
        pvx::fixtures::writeTextPdf(file("elso.pdf"), {QStringLiteral("Első dokumentum")});
        pvx::fixtures::writeTextPdf(file("masodik.pdf"), {QStringLiteral("Második")});
        auto f = make();
        pvx::DocumentTab &tab = *f->view->documentTab();

        QMimeData empty;
        // Built by hand instead of with drop(), since the answer is read from the event itself.
        QDropEvent refused(QPointF(10, 10), Qt::CopyAction, &empty, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(tab.viewport(), &refused);
        QVERIFY(!refused.isAccepted());

        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(file("elso.pdf")), QUrl::fromLocalFile(file("masodik.pdf"))});
        // Sent to the viewport, the child of a scroll area that lies under the pointer. Entering
        // sets the hover flag in the state, and the outline follows that flag.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(tab.viewport(), &enter);
        QVERIFY(f->state->isDragTargeted());
        QVERIFY(tab.dropOutline()->isVisible());
        drop(tab.viewport(), files);
        // The hover must end with the drop itself, not with the end of loading, which is still
        // under way here.
        QVERIFY(!f->state->isDragTargeted());
        QVERIFY(!tab.dropOutline()->isVisible());
        // Loading finishes after the drop has returned, so the text is waited for. It reaches the
        // state and the editor, and both are checked.
        QTRY_COMPARE(f->state->documentText(), QStringLiteral("Első dokumentum"));
        QCOMPARE(f->state->uploadedFileURL().fileName(), QStringLiteral("elso.pdf"));
        QTRY_COMPARE(f->view->documentTab()->documentInput()->editor()->toPlainText(),
                     QStringLiteral("Első dokumentum"));
    }

    // Blank text hides the middle group but also the placeholder; a letter shows the group. PRO
    // orange, CONTRA blue; Russia never offered; the last jurisdiction off shows the warning.
    void form()
    {
        auto f = make();
        pvx::DocumentTab &tab = *f->view->documentTab();
        QPlainTextEdit *editor = tab.documentInput()->editor();
        QCOMPARE(editor->placeholderText(), QStringLiteral("Vagy illessze be ide a dokumentum szövegét…"));
        editor->setPlainText(QStringLiteral(" "));
        // The space arrives in the state unchanged: blank text is judged where it is used, not
        // trimmed on the way in.
        QCOMPARE(f->state->documentText(), QStringLiteral(" "));
        QVERIFY(!tab.middleGroup()->isVisible());
        editor->setPlainText(QStringLiteral(" a"));
        QVERIFY(tab.middleGroup()->isVisible());

        pvx::CaseSettingsSections &settings = *tab.settings();
        // An offered jurisdiction has a chip and this one gives null, so leaving it out is a
        // matter of missing widgets, not of a disabled one.
        QVERIFY(!settings.jurisdictionChip(LegalJurisdiction::russia));
        QCOMPARE(settings.offeredJurisdictions().size(), 7);
        // Checked before any click, so this also fixes PRO as the mode of a fresh state. The
        // colour is looked for in the style sheet, in the same form in which proposalstyle writes
        // it.
        QVERIFY(settings.positionButton(pvx::LegalPositionMode::pro)
                    ->styleSheet()
                    .contains(pvx::proposalstyle::css(pvx::proposalstyle::orange())));
        QTest::mouseClick(settings.positionButton(pvx::LegalPositionMode::contra), Qt::LeftButton);
        QCOMPARE(f->state->positionMode(), pvx::LegalPositionMode::contra);
        QVERIFY(settings.positionButton(pvx::LegalPositionMode::contra)
                    ->styleSheet()
                    .contains(pvx::proposalstyle::css(pvx::proposalstyle::blue())));
        QVERIFY(!settings.noJurisdictionWarning()->isVisible());
        // A click on a chosen chip takes it out. The USA is the only one chosen at the start, so
        // this one click empties the selection, shows the warning and turns the analyse button
        // off.
        QTest::mouseClick(settings.jurisdictionChip(LegalJurisdiction::usa), Qt::LeftButton);
        QVERIFY(f->state->selectedJurisdictions().isEmpty());
        QVERIFY(settings.noJurisdictionWarning()->isVisible());
        QCOMPARE(settings.noJurisdictionWarning()->text(), QStringLiteral("Nincs kiválasztott jogrend"));
        QVERIFY(!tab.analyzeButton()->isEnabled());
        QCOMPARE(settings.caseTypePicker()->count(), 13);
    }

    // Without a filename the header keeps the drop hint even if text was typed. With one, it shows
    // the length or a warning for empty text, and running OCR takes precedence over both.
    void caseHistoryHeader_data()
    {
        QTest::addColumn<bool>("ocr");
        QTest::addColumn<QString>("filename");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("header");
        QTest::newRow("typed by hand") << false << QString() << QStringLiteral("Kézzel")
                                       << QStringLiteral("Húzd ide a PDF-et");
        // The length counts characters as a reader sees them: flag, space, accented e, space, o, k
        // make 6. The same text has 8 code points and 10 UTF-16 units, so QString::size() would
        // give the wrong number.
        QTest::newRow("file with text") << false << QStringLiteral("level.pdf") << QStringLiteral("🇭🇺 e\u0301 ok")
                                        << QStringLiteral("level.pdf · 6 kar");
        QTest::newRow("file without text")
            << false << QStringLiteral("level.pdf") << QString() << QStringLiteral("level.pdf ⚠️ üres");
        QTest::newRow("recognising") << true << QStringLiteral("level.pdf") << QString() << QStringLiteral("OCR");
    }

    void caseHistoryHeader()
    {
        QFETCH(bool, ocr);
        QFETCH(QString, filename);
        QFETCH(QString, text);
        auto f = make();
        // The case history is part of the group that is built only when there is a document, so
        // this has to come before it is used.
        f->state->setDocumentText(QStringLiteral("Dokumentum"));
        f->state->setCaseBackgroundFilename(filename);
        f->state->setIsBackgroundOCRRunning(ocr);
        // Entered through the editor after the filename and the OCR flag are set; neither may keep
        // the text from reaching the state, which the next line checks.
        f->view->documentTab()->caseHistory()->editor()->setPlainText(text);
        QCOMPARE(f->state->caseBackground(), text);
        QTEST(f->view->documentTab()->caseHistory()->headerStatus(), "header");
    }

    // The notes card and the preset buttons on their actions.
    void notesCard()
    {
        auto f = make();
        // The notes card is in the document group too, so some text is needed before it can be
        // fetched.
        f->state->setDocumentText(QStringLiteral("Dokumentum"));
        pvx::CaseNotesCard &notes = *f->view->documentTab()->notes();
        QCOMPARE(notes.title(), QStringLiteral("Szempontok (opcionális)"));
        QVERIFY(!notes.clearButton()->isVisible());
        // The click only sets the flag in the state; the view answers by opening the sheet, all
        // before the click returns.
        QTest::mouseClick(notes.card(), Qt::LeftButton);
        QVERIFY(f->state->showCaseContextSheet());
        pvx::CaseContextSheet *sheet = f->view->caseContextSheet();
        QVERIFY(sheet);
        QCOMPARE(sheet->title()->text(), QStringLiteral("Szempontok — Közigazgatási ügy"));
        QVERIFY(!sheet->clearButton()->isVisible());
        // A single space is enough to count as notes: it is stored as it is, brings up the clear
        // button and puts the check mark in the card's title. Preset names below are treated
        // differently.
        QTest::keyClick(sheet->editor(), Qt::Key_Space);
        QCOMPARE(f->state->userCaseContext(), QStringLiteral(" "));
        QVERIFY(sheet->clearButton()->isVisible());
        QCOMPARE(notes.title(), QStringLiteral("Szempontok ✓"));
        // After this the sheet pointer must not be used again, as the view lets go of a closed
        // sheet.
        QTest::mouseClick(sheet->doneButton(), Qt::LeftButton);
        QVERIFY(!f->state->showCaseContextSheet());

        QVERIFY(notes.clearButton()->isVisible());
        // The button lies on a card that opens the sheet when clicked. The flag checked below
        // shows that clearing does not also count as a click on the card.
        QTest::mouseClick(notes.clearButton(), Qt::LeftButton);
        QVERIFY(f->state->userCaseContext().isEmpty());
        QVERIFY(!f->state->showCaseContextSheet());

        QCOMPARE(notes.schemaListButton()->text(), QStringLiteral("Mentett sémák"));
        QTest::mouseClick(notes.saveSchemaButton(), Qt::LeftButton);
        pvx::SaveSchemaSheet *save = f->view->saveSchemaSheet();
        QVERIFY(save);
        QVERIFY(!save->saveButton()->isEnabled());
        // A name of spaces only is not a name, so the save button stays off.
        QTest::keyClicks(save->nameField(), QStringLiteral("  "));
        QVERIFY(!save->saveButton()->isEnabled());
        // Typed after the two spaces already there, so the field holds spaces around the word; one
        // visible character is enough to allow saving.
        QTest::keyClicks(save->nameField(), QStringLiteral("Alap "));
        QVERIFY(save->saveButton()->isEnabled());
        // Return in the name field must not save or close the sheet; only the button does.
        QTest::keyClick(save->nameField(), Qt::Key_Return);
        QVERIFY(f->state->showSaveSchemaSheet());
        QTest::mouseClick(save->saveButton(), Qt::LeftButton);
        QVERIFY(!f->state->showSaveSchemaSheet());
        QCOMPARE(notes.schemaListButton()->text(), QStringLiteral("Mentett sémák (1)"));

        QTest::mouseClick(notes.schemaListButton(), Qt::LeftButton);
        pvx::SchemaSheet *list = f->view->schemaSheet();
        QVERIFY(list);
        QCOMPARE(list->rows().size(), 1);
        // Deleting leaves the sheet open and refreshes it in place, so the list pointer is still
        // good for the checks that follow.
        QTest::mouseClick(list->deleteButtons().first(), Qt::LeftButton);
        QVERIFY(f->state->showSchemaSheet());
        QVERIFY(list->rows().isEmpty());
        // Asks whether the widget would show inside the sheet, whatever the state of the sheet's
        // own window.
        QVERIFY(list->emptyState()->isVisibleTo(list));
        QCOMPARE(notes.schemaListButton()->text(), QStringLiteral("Mentett sémák"));
    }

    // The card follows confirmation; the chooser lists all fifteen types, then the suggested
    // ones; a click on the dim layer closes it.
    void cardAndChooser()
    {
        auto f = make(AppLanguage::de);
        ProposalState &state = *f->state;
        state.setDetectedIratType(pvx::DocumentIratType::hatarozat);
        state.setSuggestedResponses({pvx::DocumentResponseType::fellebbezes, pvx::DocumentResponseType::panasz});
        state.setSelectedResponse(pvx::DocumentResponseType::fellebbezes);
        state.setShowSuggestionBanner(true);
        // No document text is set in this test, so the card's visibility does not depend on the
        // group below the editor.
        pvx::SuggestionCard &card = *f->view->documentTab()->suggestionCard();
        QVERIFY(card.isVisible());
        QCOMPARE(card.title()->text(), QStringLiteral("Erkanntes Dokument: Határozat"));
        QCOMPARE(card.chips().size(), 2);
        QVERIFY(!card.looksConfirmed());
        // Picking the other chip moves the selected look onto it; both chips stay where they are.
        const QList<QPushButton *> chips = card.chips();
        // The look of the chosen chip is kept as text before the click, to be compared with the
        // other chip's afterwards. The style sheet contains the object name, so that is exchanged
        // before comparing.
        const QString selectedLook = chips[0]->styleSheet();
        QTest::mouseClick(chips[1], Qt::LeftButton);
        QCOMPARE(state.selectedResponse(), pvx::DocumentResponseType::panasz);
        // Compares pointers: the chips are the same buttons in the same order, restyled and not
        // built again. That also keeps the chips list valid for the clicks below.
        QCOMPARE(card.chips(), chips);
        // Each chip's look names the chip itself.
        QCOMPARE(chips[1]->styleSheet(), QString(selectedLook).replace(chips[0]->objectName(), chips[1]->objectName()));
        QVERIFY(chips[0]->styleSheet() != selectedLook);
        // Goes back to the first response, so the subtitle checked after accepting names that one
        // and not the chip clicked in between.
        QTest::mouseClick(chips[0], Qt::LeftButton);
        // Accepting does two things: the card takes its confirmed look, and the screen moves on to
        // the paragraphs tab.
        QTest::mouseClick(card.acceptButton(), Qt::LeftButton);
        QVERIFY(card.looksConfirmed());
        QCOMPARE(card.subtitle()->text(), QStringLiteral("Kiválasztott típus: Fellebbezés"));
        QCOMPARE(state.activeTab(), ProposalState::ProposalTab::paragraphs);

        // Accepting has left the document tab, so it is brought back before its modify button is
        // clicked.
        state.setActiveTab(ProposalState::ProposalTab::document);
        QTest::mouseClick(card.modifyButton(), Qt::LeftButton);
        pvx::ResponseChooser &chooser = *f->view->chooser();
        QVERIFY(chooser.isVisible());
        QCOMPARE(chooser.geometry(), f->view->rect());
        QCOMPARE(chooser.typeButtons().size(), 15);
        QVERIFY(chooser.panel()->width() <= pvx::ResponseChooser::maxPanelWidth);
        // The button names the list it leads to or from: Hungarian text on the full list even in a
        // German interface, German text on the list of two suggested types.
        QCOMPARE(chooser.switchButton()->text(), QStringLiteral("Vissza"));
        QTest::mouseClick(chooser.switchButton(), Qt::LeftButton);
        QCOMPARE(chooser.typeButtons().size(), 2);
        QCOMPARE(chooser.switchButton()->text(), QStringLiteral("Ändern"));
        // The point lies in the corner of the chooser, away from its panel, so the click lands on
        // the dim layer.
        QTest::mouseClick(&chooser, Qt::LeftButton, {}, QPoint(2, 2));
        // The chooser is shown by this flag, so closing has to clear it and not only hide the
        // widget.
        QVERIFY(!state.showSuggestionSheet());
        QVERIFY(!chooser.isVisible());
    }

    // Every keyed text follows the interface language at once; fixed texts stay.
    void languageSwitch()
    {
        auto f = make(AppLanguage::hu);
        // Builds the document group before the switch, so the test covers texts of widgets that
        // already exist and have to be changed in place.
        f->state->setDocumentText(QStringLiteral("Dokumentum"));
        pvx::DocumentTab &tab = *f->view->documentTab();
        QCOMPARE(tab.analyzeButton()->text(), QStringLiteral("Dokumentum elemzése"));
        // Changed on the model only; title, button and card must all have their new texts when the
        // call returns.
        f->model.setUiLanguage(AppLanguage::en);
        QCOMPARE(f->view->title()->text(), QStringLiteral("LEGAL ASSISTANT"));
        QCOMPARE(tab.analyzeButton()->text(), QStringLiteral("Analyze document"));
        QCOMPARE(tab.notes()->title(), QStringLiteral("Case notes (optional)"));
        // The warning is hidden here because a jurisdiction is chosen. Its text still has to be
        // switched, or it would appear later in the old language.
        QCOMPARE(tab.settings()->noJurisdictionWarning()->text(), QStringLiteral("No jurisdiction selected"));
        // This label and the case type below are fixed Hungarian texts and must stay so in an
        // English interface.
        QCOMPARE(tab.settings()->positionButton(pvx::LegalPositionMode::pro)->text(),
                 QStringLiteral("⚔️ Pro – Támogató megfelelők"));
        QCOMPARE(tab.settings()->caseTypePicker()->currentText(), QStringLiteral("Közigazgatási ügy"));
    }
};

// Placed inside the namespace so that the class name is found without a prefix. The class with
// Q_OBJECT is defined in a .cpp, so its moc output has to be included after it.
PVX_WIDGETS_TEST_MAIN(tst_ProposalView)

} // namespace tst_ProposalView

#include "tst_ProposalView.moc"
