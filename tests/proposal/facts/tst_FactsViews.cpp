/*
 * Drives the facts section and the paragraphs tab as real, shown widgets and checks what they
 * display. A test gets a fixture from make(), has section() or tab() build the view, then works
 * from both ends: it sets values on the ProposalState and reads the widgets, or clicks and types
 * and reads the state back. The detail view is also tested alone, without a fixture. Fixtures are
 * local to a test, while the prompts and the defaults store they refer to belong to the test class
 * and must outlive them. Parts that are built late or removed later need findChild or a QTRY
 * check.
 */
#include "common/Animations.h"
#include "common/UserDefaults.h"
#include "legaldb/LegalDatabaseService.h"
#include "proposal/ExtractedLegalParagraph.h"
#include "proposal/ProposalState.h"
#include "proposal/TenyallasResult.h"
#include "proposal/analysis/AnalysisTestSupport.h"
#include "proposal/facts/ParagraphsActions.h"
#include "proposal/facts/TenyallasActions.h"
#include "proposal/facts/ui/ParagraphCardView.h"
#include "proposal/facts/ui/ParagraphsTab.h"
#include "proposal/facts/ui/ProgressButton.h"
#include "proposal/facts/ui/ResponseTypeMenu.h"
#include "proposal/facts/ui/TenyallasDetailView.h"
#include "proposal/facts/ui/TenyallasSection.h"
#include "proposal/facts/ui/UploadedDocCard.h"
#include "proposal/screen/ProposalScreen.h"
#include "proposal/ui/CountStat.h"
#include "proposal/ui/EmptyStateView.h"
#include "proposal/ui/ProposalStyle.h"
#include "reader/ReaderModel.h"
#include "support/MemoryClipboard.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_FactsViews {

using pvx::AppLanguage;
using pvx::ExtractedLegalParagraph;
using pvx::JurisdictionMatch;
using pvx::LegalJurisdiction;
using pvx::LegalPositionMode;
using pvx::ProposalState;
using pvx::TenyallasResult;
using pvx::UploadedDoc;
namespace style = pvx::proposalstyle;

namespace {

// Counting starts at 1, so numbered(4) gives "tétel 1" to "tétel 4" and a count of 0 gives an
// empty list. The shared prefix "tétel " is what detailLimits() filters on to count the drawn
// items, so the two must change together.
QStringList numbered(int count)
{
    QStringList items;
    for (int i = 1; i <= count; ++i)
        items.append(QStringLiteral("tétel %1").arg(i));
    return items;
}

// Returns an equal value on each call, which lets editFlowInRussian() call it again to work out
// the summary text it expects in the editor. The one source name, "kereset.pdf", is what
// sectionStates() looks for.
TenyallasResult sampleResult()
{
    TenyallasResult result;
    result.felek = QStringLiteral("Kiss Anna – Nagy Béla");
    result.tenyallasPontok = {QStringLiteral("A szerződést 2024-ben kötötték.")};
    result.forras = QStringLiteral("kereset.pdf");
    return result;
}

// Title and content are derived from the code, so "BGB 1" gets "BGB 1 címe" and "BGB 1 szövege".
// The caller files the match under a key of its own choosing; nothing here ties the jurisdiction
// to that key.
JurisdictionMatch match(LegalJurisdiction jurisdiction, const QString &code)
{
    JurisdictionMatch m;
    m.jurisdiction = jurisdiction;
    m.code = code;
    m.title = code + QStringLiteral(" címe");
    m.content = code + QStringLiteral(" szövege");
    return m;
}

// Leaves the matches and the jurisdiction at their defaults; the card tests fill them in before
// handing the paragraph to the state. Unselected is the default because the generate button's
// disabled state depends on it.
ExtractedLegalParagraph paragraph(const QString &code, bool selected = false)
{
    ExtractedLegalParagraph p;
    p.code = code;
    p.title = QStringLiteral("A paragrafus címe");
    p.content = QStringLiteral("A paragrafus szövege.");
    p.isSelected = selected;
    return p;
}

// The texts of the visible labels below a widget, in creation order.
QStringList visibleTexts(const QWidget *root, const QString &objectName = {})
{
    QStringList texts;
    for (const QLabel *label : root->findChildren<QLabel *>(objectName)) {
        // isVisibleTo() the window asks whether the label would show if the window did, so a
        // hidden parent in between excludes it while a window that is not yet on screen does not.
        // Labels without text are left out, as they show nothing to compare.
        if (label->isVisibleTo(root->window()) && !label->text().isEmpty())
            texts.append(label->text());
    }
    return texts;
}

}  // namespace

// Qt Test runs each private slot as a test, apart from initTestCase(), init() and the slots ending
// in _data, which supply rows to the slot of the same name. The helpers above the slots stay
// outside that section so that they are not run as tests.
class tst_FactsViews : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Made once in initTestCase() and shared by the tests. The screen and both action objects are
    // given its manager(), so it has to live longer than any fixture.
    std::unique_ptr<pvx::test::TestPrompts> m_prompts;
    // Replaced before each test by init(). make() passes it on by reference, so a fixture must not
    // be kept from one test to the next.
    std::unique_ptr<pvx::UserDefaults> m_defaults;

    // The order of the members matters: they are destroyed from the last to the first, so the
    // views go before the actions they were built on, the actions before the screen, and the
    // screen before the state and the model.
    struct Fixture
    {
        // Built on the shared defaults and not on m_defaults, so a language is not isolated by
        // init(); make() sets it explicitly for each fixture.
        pvx::ReaderModel model{pvx::UserDefaults::shared()};
        std::unique_ptr<ProposalState> state;
        std::unique_ptr<pvx::ProposalScreen> screen;
        std::unique_ptr<pvx::TenyallasActions> facts;
        std::unique_ptr<pvx::ParagraphsActions> paragraphs;
        // The section and the tab stay null until section() or tab() is called, so a test can
        // prepare the state before the view exists.
        std::unique_ptr<pvx::TenyallasSection> section;
        std::unique_ptr<pvx::ParagraphsTab> tab;
    };

    // Builds everything below the views, in the order of their dependencies: state, screen, then
    // the two action objects on that screen. The language is set first, so whatever is built
    // afterwards starts with it.
    std::unique_ptr<Fixture> make(AppLanguage language = AppLanguage::hu)
    {
        auto f = std::make_unique<Fixture>();
        f->model.setUiLanguage(language);
        f->state = std::make_unique<ProposalState>(*m_defaults, m_dir.filePath(QStringLiteral("checkpoint.json")));
        f->screen = std::make_unique<pvx::ProposalScreen>(f->model, *f->state, m_prompts->manager(),
                                                          pvx::LegalDatabaseService::shared());
        f->facts = std::make_unique<pvx::TenyallasActions>(*f->screen, m_prompts->manager());
        f->paragraphs = std::make_unique<pvx::ParagraphsActions>(*f->screen, m_prompts->manager(),
                                                                 pvx::LegalDatabaseService::shared());
        return f;
    }

    // The section is really shown because the tests use isVisible(), which is false for any widget
    // whose window is hidden. The reference is valid as long as the fixture lives and section() is
    // not called on it again, since a second call replaces the widget.
    pvx::TenyallasSection &section(Fixture &f)
    {
        f.section = std::make_unique<pvx::TenyallasSection>(*f.facts);
        f.section->resize(640, 1600);
        f.section->show();
        return *f.section;
    }

    // Works like section(), with the same limit on how long the reference is valid. The tab reads
    // its state through the paragraph actions, so tests may fill the state before or after this
    // call.
    pvx::ParagraphsTab &tab(Fixture &f)
    {
        f.tab = std::make_unique<pvx::ParagraphsTab>(*f.paragraphs);
        f.tab->resize(700, 1400);
        f.tab->show();
        return *f.tab;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Many checks follow a click or a state change directly, with no waiting; a running
        // animation could leave them looking at a half-finished change.
        pvx::Animations::setEnabled(false);
        m_prompts = std::make_unique<pvx::test::TestPrompts>();
    }

    // Qt Test calls this before each test function and also before each data row, so two rows of
    // the same test do not share defaults.
    void init()
    {
        // The file goes before the new store is opened on the same path; in the other order the
        // store could start with values from the previous test. A missing file, as before the
        // first test, only makes remove() return false, which is ignored.
        QFile::remove(m_dir.filePath(QStringLiteral("defaults.conf")));
        m_defaults = std::make_unique<pvx::UserDefaults>(m_dir.filePath(QStringLiteral("defaults.conf")));
    }

    // --- Facts section ---------------------------------------------------------------------------

    // Without a result: no check mark, no source, the wand, no result card, merged area or note.
    // With one: check mark and source, the refresh symbol, the result card and the note.
    // Extracting: the busy label on the paler blue, disabled.
    void sectionStates()
    {
        auto f = make();
        auto &s = section(*f);
        QVERIFY(!s.source()->isVisible());
        QCOMPARE(s.runButton()->symbol(), QStringLiteral("wand.and.stars"));
        QCOMPARE(s.runButton()->labelText(), QStringLiteral("Tényállás kinyerése"));
        QVERIFY(!s.runButton()->isEnabled());
        QVERIFY(!s.resultCard()->isVisible());
        QVERIFY(!s.mergedArea()->isVisible());
        QVERIFY(!s.noteRow()->isVisible());

        // Text made up of white space alone counts as no text, so the button has to stay disabled.
        f->state->setDocumentText(QStringLiteral(" \n\t "));
        QVERIFY(!s.runButton()->isEnabled());
        f->state->setDocumentText(QStringLiteral("A kereset szövege."));
        QVERIFY(s.runButton()->isEnabled());
        QCOMPARE(s.runButton()->fillOpacity(), 1.0);

        // The document text is still set, so the button is disabled here by the running extraction
        // alone.
        f->state->setIsExtractingTenyallas(true);
        QVERIFY(!s.runButton()->isEnabled());
        QVERIFY(s.runButton()->isBusy());
        QCOMPARE(s.runButton()->labelText(), QStringLiteral("Tényállás kinyerése…"));
        QCOMPARE(s.runButton()->fillOpacity(), 0.4);
        f->state->setIsExtractingTenyallas(false);

        // The result is put straight into the state, with no extraction run, so this checks that
        // the section follows the state and not the button's own action.
        f->state->setTenyallasResult(sampleResult());
        QVERIFY(s.source()->isVisible());
        QCOMPARE(s.source()->text(), QStringLiteral("kereset.pdf"));
        QCOMPARE(s.runButton()->symbol(), QStringLiteral("arrow.clockwise"));
        QVERIFY(s.resultCard()->isVisible());
        QVERIFY(!s.modifiedBadge()->isVisible());
        QVERIFY(s.noteRow()->isVisible());
        // The main result alone does not open the merged area; mergedArea() shows that it also
        // takes a further document with facts.
        QVERIFY(!s.mergedArea()->isVisible());
        QVERIFY(visibleTexts(s.resultCard()).contains(QStringLiteral("Kiss Anna – Nagy Béla")));
    }

    // Russian: the copy button reads "Save Facts" and the edited badge "modified"; the editor
    // opens with the summary, done without a change marks the result as edited, and the copy
    // button copies the edited text.
    void editFlowInRussian()
    {
        // Lives for the whole test, so what the copy button writes can be read back through
        // text().
        pvx::test::MemoryClipboard clipboard;
        auto f = make(AppLanguage::ru);
        auto &s = section(*f);
        f->state->setTenyallasResult(sampleResult());
        QCOMPARE(s.copyButton()->text(), QStringLiteral("Save Facts"));
        QCOMPARE(s.pdfButton()->text(), QStringLiteral("PDF"));
        QCOMPARE(s.docxButton()->text(), QStringLiteral("DOCX"));

        QTest::mouseClick(s.editButton(), Qt::LeftButton);
        QVERIFY(s.mainEditor()->isVisible());
        QVERIFY(!s.resultCard()->isVisible());
        // Without an earlier edit the editor starts from the result's own summary, so the expected
        // text is computed from an equal sample and not written out here.
        QCOMPARE(s.mainEditorText()->toPlainText(), sampleResult().summaryText());
        QTest::mouseClick(s.mainEditorDone(), Qt::LeftButton);
        QVERIFY(s.resultCard()->isVisible());
        QVERIFY(s.modifiedBadge()->isVisible());
        QCOMPARE(s.modifiedBadge()->text(), QStringLiteral("modified"));

        QTest::mouseClick(s.editButton(), Qt::LeftButton);
        s.mainEditorText()->setPlainText(QStringLiteral("Saját szöveg"));
        // The state has the new text before the done button is clicked: typing writes through at
        // once, and done closes the editor.
        QCOMPARE(f->state->mainTenyallasEditText(), QStringLiteral("Saját szöveg"));
        QTest::mouseClick(s.mainEditorDone(), Qt::LeftButton);
        QTest::mouseClick(s.copyButton(), Qt::LeftButton);
        QCOMPARE(clipboard.text(), QStringLiteral("Saját szöveg"));

        QTest::mouseClick(s.editButton(), Qt::LeftButton);
        // An emptied editor counts as no edit at all, so after done the badge is gone, although
        // closing it with unchanged text had set the badge.
        s.mainEditorText()->clear();
        QTest::mouseClick(s.mainEditorDone(), Qt::LeftButton);
        QVERIFY(!s.modifiedBadge()->isVisible());
    }

    // The merged area: the merge button, then the merged card with at most eight lines; the editor
    // shows all of it, and emptying it brings the merge button back.
    void mergedArea()
    {
        auto f = make(AppLanguage::en);
        auto &s = section(*f);
        f->state->setTenyallasResult(sampleResult());
        UploadedDoc doc = UploadedDoc::make(QUrl::fromLocalFile(QStringLiteral("/iratok/b.txt")), QStringLiteral("x"));
        f->state->setAdditionalDocs({doc});
        // A further document without facts leaves nothing to merge, so the area stays hidden until
        // the document has a result of its own.
        QVERIFY(!s.mergedArea()->isVisible());
        doc.tenyallas = sampleResult();
        // The state holds a copy, so changing the local doc has no effect on the section until the
        // list is set again.
        f->state->setAdditionalDocs({doc});
        QVERIFY(s.mergedArea()->isVisible());
        QVERIFY(s.mergeButton()->isVisible());
        QCOMPARE(s.mergeButton()->labelText(), QStringLiteral("Merge"));
        f->state->setIsMergingTenyallas(true);
        QVERIFY(!s.mergeButton()->isEnabled());
        QCOMPARE(s.mergeButton()->labelText(), QStringLiteral("Merging…"));
        f->state->setIsMergingTenyallas(false);

        QStringList lines;
        for (int i = 1; i <= 10; ++i)
            lines.append(QStringLiteral("sor %1").arg(i));
        f->state->setMergedTenyallas(lines.join(QLatin1Char('\n')));
        QVERIFY(s.mergedCard()->isVisible());
        QVERIFY(!s.mergeButton()->isVisible());
        // Ten lines go in and "sor 1" to "sor 8" must come out first. startsWith() leaves room for
        // something after the eighth line, and the next check makes sure that it is not the ninth.
        QVERIFY(s.mergedText()->text().startsWith(lines.mid(0, 8).join(QLatin1Char('\n'))));
        QVERIFY(!s.mergedText()->text().contains(QStringLiteral("sor 9")));

        QTest::mouseClick(s.mergedEditButton(), Qt::LeftButton);
        QVERIFY(s.mergedEditor()->isVisible());
        // The limit of eight applies to the card's text alone; the editor needs all ten lines, or
        // an edit would lose the last two.
        QCOMPARE(s.mergedEditorText()->toPlainText(), lines.join(QLatin1Char('\n')));
        s.mergedEditorText()->clear();
        // As in the main editor, the change reaches the state while the editor is still open. The
        // merge button is checked only after done has closed it.
        QVERIFY(f->state->mergedTenyallas().isEmpty());
        QTest::mouseClick(s.mergedEditorDone(), Qt::LeftButton);
        QVERIFY(s.mergeButton()->isVisible());
        QVERIFY(!s.mergedEditor()->isVisible());
    }

    // The result card, the main editor and the merged area are filled when one of them first
    // shows; their controls then take their places in the Tab order: the result card's between
    // the run button and the add-document button, the merge button after the add-document button.
    void resultPartsFilledOnFirstShow()
    {
        auto f = make(AppLanguage::en);
        auto &s = section(*f);
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        // findChild() finds only widgets that exist, so a null result shows that the part has not
        // been built, which a visibility check could not tell. QVERIFY2 reports the name that
        // failed.
        for (const char *name : {"tenyallasEditButton", "copyTenyallasButton", "mainEditorText", "mergeButton"})
            QVERIFY2(!s.findChild<QWidget *>(QLatin1String(name)), name);

        // The text is needed for the run button to be enabled; otherwise the walk below would skip
        // it and the expected order could not begin with it.
        f->state->setDocumentText(QStringLiteral("A kereset szövege."));
        f->state->setTenyallasResult(sampleResult());
        QVERIFY(s.findChild<QWidget *>(QStringLiteral("copyTenyallasButton")));
        UploadedDoc doc = UploadedDoc::make(QUrl::fromLocalFile(QStringLiteral("/iratok/b.txt")), QStringLiteral("x"));
        doc.tenyallas = sampleResult();
        f->state->setAdditionalDocs({doc});
        QVERIFY(s.mergeButton()->isVisible());

        QWidgetList order;
        QWidget *start = s.runButton();
        // The focus chain is a ring, so the walk ends when it is back at the run button.
        // order.isEmpty() lets the first step through, where w is still start and the second
        // condition alone would end the loop at once.
        for (QWidget *w = start; order.isEmpty() || w != start; w = w->nextInFocusChain()) {
            // The chain also holds labels, frames and hidden or disabled controls; this keeps the
            // ones that the Tab key really stops at.
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled())
                order.append(w);
        }
        const QWidgetList expected{s.runButton(), s.editButton(), s.copyButton(), s.pdfButton(), s.docxButton()};
        // Comparing the first five entries as a block also proves that no other stop lies between
        // them.
        QCOMPARE(order.mid(0, expected.size()), expected);
        const qsizetype add = order.indexOf(s.addDocumentButton());
        // indexOf() gives -1 for a missing widget. The docx button is at index 4 by now, so a
        // missing add button fails here and a missing merge button fails on the next line.
        QVERIFY(add > order.indexOf(s.docxButton()));
        QVERIFY(order.indexOf(s.mergeButton()) > add);
        // A card that is built late must still get its texts in the interface language, not just
        // those present from the start.
        QCOMPARE(s.copyButton()->text(), QStringLiteral("Save Facts"));
    }

    // Document cards: one per document in order; the extract symbol follows the facts; an
    // extracting document shows no extract button but can still be removed, which empties the
    // merged text when the document had facts.
    void documentCards()
    {
        auto f = make();
        auto &s = section(*f);
        UploadedDoc plain =
            UploadedDoc::make(QUrl::fromLocalFile(QStringLiteral("/iratok/a.txt")), QStringLiteral("a"));
        UploadedDoc withFacts =
            UploadedDoc::make(QUrl::fromLocalFile(QStringLiteral("/iratok/b.txt")), QStringLiteral("b"));
        withFacts.tenyallas = sampleResult();
        // Facts and a running extraction together: the card must show the details it already has
        // while offering no extract button.
        withFacts.isExtracting = true;
        f->state->setAdditionalDocs({plain, withFacts});
        f->state->setMergedTenyallas(QStringLiteral("összevont"));
        const auto cards = s.documentCards();
        QCOMPARE(cards.size(), 2);
        // Cards are matched by document id, so this checks the order of the cards and not just
        // their number.
        QCOMPARE(cards[0]->documentId(), plain.id);
        QCOMPARE(cards[0]->extractButton()->property("symbol").toString(), QStringLiteral("wand.and.stars"));
        QCOMPARE(cards[0]->extractButton()->toolTip(), QStringLiteral("Tényállás kinyerése"));
        QVERIFY(!cards[0]->findChild<pvx::TenyallasDetailView *>());
        QVERIFY(!cards[1]->extractButton());
        QVERIFY(cards[1]->findChild<pvx::TenyallasDetailView *>());

        QTest::mouseClick(cards[1]->removeButton(), Qt::LeftButton);
        // The card may go only after the click has returned, so QTRY_COMPARE keeps the event loop
        // running until the count fits or the time is up. The cards list from before may now hold
        // a dead pointer, so the section is asked again afterwards.
        QTRY_COMPARE(f->state->additionalDocs().size(), 1);
        QVERIFY(f->state->mergedTenyallas().isEmpty());
        QCOMPARE(s.documentCards().size(), 1);

        // The same document with its extraction ended gets its button back, now with the refresh
        // symbol because it has facts.
        withFacts.isExtracting = false;
        f->state->setAdditionalDocs({plain, withFacts});
        QCOMPARE(s.documentCards()[1]->extractButton()->property("symbol").toString(),
                 QStringLiteral("arrow.clockwise"));
    }

    // While further documents are being recognised the section says so, with their pages done;
    // the row goes when the last one ends, and follows the interface language.
    void recognitionOfAddedDocumentsShows()
    {
        auto f = make();
        auto &s = section(*f);
        QVERIFY(!s.recognitionRow()->isVisible());

        // The total is set before the document count, which is what makes the row appear, so the
        // row can read 0/5 from its first moment.
        f->state->setFactsOCRPagesTotal(5);
        f->state->setFactsOCRDocuments(1);
        QVERIFY(s.recognitionRow()->isVisible());
        QCOMPARE(s.recognitionText()->text(), QStringLiteral("Dokumentum szövegének felismerése… (0/5 oldal kész)"));
        QCOMPARE(s.recognitionProgress()->maximum(), 5);
        QCOMPARE(s.recognitionProgress()->value(), 0);
        f->state->setFactsOCRPagesDone(2);
        QCOMPARE(s.recognitionText()->text(), QStringLiteral("Dokumentum szövegének felismerése… (2/5 oldal kész)"));
        QCOMPARE(s.recognitionProgress()->value(), 2);
        // Recognition alone makes the whole state busy; no extraction or merge is running here.
        QVERIFY(f->state->isBusy());

        // The language changes while the row is on screen, and the row must rewrite its text and
        // keep the counts, 2 of 5.
        f->model.setUiLanguage(AppLanguage::en);
        QCOMPARE(s.recognitionText()->text(), QStringLiteral("Recognising the document's text… (2 of 5 pages done)"));

        f->state->setFactsOCRDocuments(0);
        f->state->setFactsOCRPagesDone(0);
        f->state->setFactsOCRPagesTotal(0);
        QVERIFY(!s.recognitionRow()->isVisible());
        QVERIFY(!f->state->isBusy());
    }

    // The full view draws 99 of 100 disputed questions and the Hungarian overflow line; the
    // compact view 3 of 4 undisputed facts with the German one, and never the evidence.
    void detailLimits_data()
    {
        QTest::addColumn<bool>("full");
        QTest::addColumn<AppLanguage>("language");
        QTest::addColumn<int>("bullets");
        QTest::addColumn<QString>("overflow");
        // QTest requires a streamed value to have exactly its column's type, hence the explicit
        // AppLanguage(...) in these rows.
        QTest::newRow("full, hu") << true << AppLanguage(AppLanguage::hu) << 99 << QStringLiteral("… +1 további");
        // Russian has no overflow wording of its own, so the English "more" is expected.
        QTest::newRow("full, ru") << true << AppLanguage(AppLanguage::ru) << 99 << QStringLiteral("… +1 more");
        QTest::newRow("compact, de") << false << AppLanguage(AppLanguage::de) << 3 << QStringLiteral("… +1 weitere");
    }

    void detailLimits()
    {
        QFETCH(bool, full);
        QFETCH(AppLanguage, language);
        TenyallasResult result;
        // The two views are tested on different lists: 100 disputed questions leave one over a
        // limit of 99, and 4 undisputed facts leave one over a limit of 3, so the overflow line
        // reads +1 in each row.
        if (full)
            result.vitasKerdesek = numbered(100);
        else
            result.tenyallasPontok = numbered(4);
        // The marker lacks the prefix "tétel ", so it is not counted as a bullet in the full view.
        result.bizonyitekok = {QStringLiteral("BIZONYITEK")};
        pvx::TenyallasDetailView view(result, full, language);
        view.show();
        const QStringList texts = visibleTexts(&view);
        // size() returns qsizetype and the column holds int; QTEST needs the two types to be the
        // same, hence the cast.
        QTEST(int(texts.filter(QStringLiteral("tétel ")).size()), "bullets");
        QTEST(view.findChild<QLabel *>(QStringLiteral("overflowLine"))->text(), "overflow");
        // One check for both modes: the evidence has to be there when full is true and missing
        // when it is false.
        QCOMPARE(texts.contains(QStringLiteral("BIZONYITEK")), full);
    }

    // --- Paragraphs tab ----------------------------------------------------------------------------

    void emptyState()
    {
        auto f = make(AppLanguage::en);
        auto &t = tab(*f);
        QCOMPARE(t.currentWidget(), t.emptyState());
        QCOMPARE(t.emptyState()->title(), QStringLiteral("Analyze document first"));
        QCOMPARE(t.emptyState()->subtitle(), QStringLiteral("Upload and analyze on the Document tab"));
        QVERIFY(!t.generateButton()->isVisible());
        QVERIFY(!t.responseTypeButton()->isVisible());
        // One paragraph is enough to replace the empty state with the panel, even though it is not
        // selected.
        f->state->setExtractedParagraphs({paragraph(QStringLiteral("Ptk. 1:1. §"))});
        QCOMPARE(t.currentWidget(), t.panel());
        QVERIFY(t.generateButton()->isVisible());
    }

    // Counts, source line and the generate button: none selected gives 0 and a pale disabled
    // button; a card's checkbox turns the count to 1 and the button full; a running generation
    // keeps it pale and disabled with the busy label.
    void countsAndGenerate()
    {
        auto f = make();
        f->state->setSelectedJurisdictions({LegalJurisdiction::usa, LegalJurisdiction::hungary});
        // Set before the tab is made, so the tab must read the present state when it is built and
        // not rely on change signals alone.
        f->state->setExtractedParagraphs(
            {paragraph(QStringLiteral("Ptk. 6:519. §")), paragraph(QStringLiteral("Ptk. 6:520. §"))});
        auto &t = tab(*f);
        QCOMPARE(t.paragraphCount()->countText(), QStringLiteral("2"));
        QCOMPARE(t.paragraphCount()->caption(), QStringLiteral("Paragrafus"));
        QCOMPARE(t.selectedCount()->countText(), QStringLiteral("0"));
        QCOMPARE(t.selectedCount()->caption(), QStringLiteral("Kijelölt"));
        // The United States was put first in the selection, yet the line reads "HU, US": the codes
        // do not follow the order of selection.
        QCOMPARE(t.sourceLine()->text(), QStringLiteral("Találatok forrása: helyi jogi adatbázis (HU, US)"));
        QVERIFY(!t.generateButton()->isEnabled());
        QCOMPARE(t.generateButton()->fillOpacity(), 0.4);

        // The second card is clicked and entry 1 of the state must change, which would catch a
        // card bound to the wrong paragraph.
        QTest::mouseClick(t.cards()[1]->checkbox(), Qt::LeftButton);
        QVERIFY(f->state->extractedParagraphs()[1].isSelected);
        QCOMPARE(t.selectedCount()->countText(), QStringLiteral("1"));
        QVERIFY(t.generateButton()->isEnabled());
        QCOMPARE(t.generateButton()->fillOpacity(), 1.0);
        QCOMPARE(t.generateButton()->labelText(), QStringLiteral("Válaszlevél generálása"));
        QCOMPARE(t.generateButton()->symbol(), QStringLiteral("doc.text.fill"));
        // The symbol depends on the chosen service: the document symbol before this click,
        // "sparkles" after it.
        QTest::mouseClick(t.claudeButton(), Qt::LeftButton);
        QVERIFY(f->state->useClaudeAI());
        QCOMPARE(t.generateButton()->symbol(), QStringLiteral("sparkles"));

        // A paragraph is still selected, so the button is pale and disabled because of the running
        // generation alone.
        f->state->setIsGeneratingLetter(true);
        QVERIFY(!t.generateButton()->isEnabled());
        QVERIFY(t.generateButton()->isBusy());
        QCOMPARE(t.generateButton()->fillOpacity(), 0.4);
        QCOMPARE(t.generateButton()->labelText(), QStringLiteral("Levél generálása…"));
    }

    // The chooser shows the reply type's Hungarian name in every language; the default
    // "Észrevétel" carries the check mark; picking a row closes the popup and updates the label.
    void chooser()
    {
        auto f = make(AppLanguage::en);
        f->state->setExtractedParagraphs({paragraph(QStringLiteral("Ptk. 1:1. §"))});
        auto &t = tab(*f);
        QCOMPARE(t.responseTypeText()->text(), QStringLiteral("Észrevétel"));
        QTest::mouseClick(t.responseTypeButton(), Qt::LeftButton);
        QVERIFY(f->state->showResponseTypePopover());
        // The state flag is set at once, but the popup may come later, so the test waits. The
        // pointer is tested first because it is null until the menu exists.
        QTRY_VERIFY(t.responseTypeMenu() && t.responseTypeMenu()->isVisible());
        pvx::ResponseTypeMenu *menu = t.responseTypeMenu();
        QVERIFY(menu->windowFlags().testFlag(Qt::Popup));
        QCOMPARE(menu->width(), pvx::ResponseTypeMenu::menuWidth);
        QVERIFY(menu->rowIsPicked(pvx::DocumentResponseType::eszrevetel));
        QVERIFY(!menu->rowIsPicked(pvx::DocumentResponseType::kereset));
        QTest::mouseClick(menu->row(pvx::DocumentResponseType::egyeb), Qt::LeftButton);
        QCOMPARE(f->state->selectedResponse(), pvx::DocumentResponseType::egyeb);
        // The flag is cleared at once, while the menu object may take a turn of the event loop to
        // go. The menu pointer must not be used after this; the tab is asked again.
        QVERIFY(!f->state->showResponseTypePopover());
        QCOMPARE(t.responseTypeText()->text(), QStringLiteral("Egyéb válasz"));
        QTRY_VERIFY(!t.responseTypeMenu());

        // Dismissing the popup another way clears the flag too.
        QTest::mouseClick(t.responseTypeButton(), Qt::LeftButton);
        QTRY_VERIFY(t.responseTypeMenu());
        // Closing the widget directly picks no row, so the flag has to follow the closing itself;
        // otherwise the state would claim that a popup is open when none is.
        t.responseTypeMenu()->close();
        QVERIFY(!f->state->showResponseTypePopover());
    }

    // Reference rows: one row cannot be removed; six rows cannot grow; the field writes its
    // reference; messages are green for "✅", orange otherwise, hidden when empty.
    void referenceRows()
    {
        auto f = make(AppLanguage::ru);
        f->state->setExtractedParagraphs({paragraph(QStringLiteral("Ptk. 1:1. §"))});
        auto &t = tab(*f);
        QCOMPARE(t.referenceFields().size(), 1);
        QVERIFY(!t.removeReferenceButtons()[0]->isEnabled());
        QCOMPARE(t.referenceFields()[0]->placeholderText(), QStringLiteral("e.g. Art. II Basic Law, GDPR Art. 17…"));
        // One row is there from the start, so five clicks reach the limit of six, where the add
        // button goes disabled and the first row can be removed.
        for (int i = 0; i < 5; ++i)
            QTest::mouseClick(t.addReferenceButton(), Qt::LeftButton);
        QCOMPARE(t.referenceFields().size(), 6);
        QVERIFY(!t.addReferenceButton()->isEnabled());
        QVERIFY(t.removeReferenceButtons()[0]->isEnabled());

        // The second row is used on purpose: it shows that a field writes to the entry with its
        // own index.
        QTest::keyClicks(t.referenceFields()[1], QStringLiteral("GDPR 17"));
        QCOMPARE(f->state->userExtraReferences()[1], QStringLiteral("GDPR 17"));

        // Two messages for six rows: the rows from index 2 on have none and must keep their
        // message hidden.
        f->state->setExtraRefValidationMessages(
            {QStringLiteral("✅ Releváns — beépítve a levélbe"), QStringLiteral("⚠️ Nem releváns")});
        QVERIFY(t.referenceMessages()[0]->isVisible());
        QCOMPARE(t.referenceMessages()[0]->property("tone").toString(), QStringLiteral("green"));
        QCOMPARE(t.referenceMessages()[1]->property("tone").toString(), QStringLiteral("orange"));
        QVERIFY(!t.referenceMessages()[2]->isVisible());

        // Removing row 0 must move the rest up together: the text "GDPR 17" and the second message
        // both go from index 1 to index 0. If just one of the lists shrank, a message would stand
        // under the wrong reference.
        QTest::mouseClick(t.removeReferenceButtons()[0], Qt::LeftButton);
        QTRY_COMPARE(t.referenceFields().size(), 5);
        QCOMPARE(t.referenceFields()[0]->text(), QStringLiteral("GDPR 17"));
        QCOMPARE(t.referenceMessages()[0]->text(), QStringLiteral("⚠️ Nem releváns"));
        // Five rows are below the limit again, so the add button comes back.
        QVERIFY(t.addReferenceButton()->isEnabled());
    }

    // Needs a paragraph in the state, because without one the tab shows its empty state and not
    // the panel. The row is hidden while there is no message and then shows the message unchanged.
    void errorRow()
    {
        auto f = make();
        f->state->setExtractedParagraphs({paragraph(QStringLiteral("Ptk. 1:1. §"))});
        auto &t = tab(*f);
        QVERIFY(!t.errorRow()->isVisible());
        f->state->setErrorMessage(QStringLiteral("Levél generálási hiba: időtúllépés"));
        QVERIFY(t.errorRow()->isVisible());
        QCOMPARE(t.errorText()->text(), QStringLiteral("Levél generálási hiba: időtúllépés"));
    }

    // --- Paragraph card ------------------------------------------------------------------------------

    // Badges: ascending codes with matches, "INT" in the position colour like the others; the
    // international group first in the body, then a divider and the other rows.
    void cardBadgesAndGroups()
    {
        auto f = make(AppLanguage::en);
        ExtractedLegalParagraph p = paragraph(QStringLiteral("Ptk. 6:519. §"), true);
        p.matchesByJurisdiction.insert(QStringLiteral("US"),
                                       {match(LegalJurisdiction::usa, QStringLiteral("UCC 2-207"))});
        p.matchesByJurisdiction.insert(QStringLiteral("INT"),
                                       {match(LegalJurisdiction::international, QStringLiteral("ECHR 6")),
                                        match(LegalJurisdiction::international, QStringLiteral("ICCPR 14"))});
        // A key with an empty list must give no badge. "HU" sorts before "INT", so if it counted
        // it would stand first in the comparison below.
        p.matchesByJurisdiction.insert(QStringLiteral("HU"), {});
        f->state->setPositionMode(LegalPositionMode::pro);
        f->state->setExtractedParagraphs({p});
        auto &t = tab(*f);
        pvx::ParagraphCardView *card = t.cards().first();
        QCOMPARE(card->badgeTexts(), (QStringList{"INT", "US"}));
        const QString orange = style::css(style::orange());
        for (QLabel *badge : card->badges()) {
            QVERIFY2(badge->styleSheet().contains(QStringLiteral("color: ") + orange), qPrintable(badge->styleSheet()));
            // Guards against the international badge having a colour of its own: both badges take
            // the colour of the position.
            QVERIFY(!badge->styleSheet().contains(style::css(style::purple())));
        }
        // rgb() leaves out the alpha value, so this compares the colour and not how opaque the
        // border is.
        QCOMPARE(card->borderColor().rgb(), style::orange().rgb());
        // The body is built on the first expansion; until then a collapsed card has none.
        QVERIFY(!card->body());

        card->setExpanded(true);
        QWidget *body = card->body();
        QVERIFY(body && body->isVisible());
        QCOMPARE(body->findChild<QLabel *>(QStringLiteral("matchesHeading"))->text(),
                 QStringLiteral("Supporting matches:"));
        QWidget *group = body->findChild<QWidget *>(QStringLiteral("internationalGroup"));
        QVERIFY(group);
        QCOMPARE(group->findChildren<QFrame *>(QStringLiteral("internationalMatchRow")).size(), 2);
        // findChildren() compares whole object names, so the two "internationalMatchRow" frames
        // are not counted here and the single US row remains.
        QCOMPARE(body->findChildren<QFrame *>(QStringLiteral("matchRow")).size(), 1);
        QStringList codes;
        // The codes come in the order in which the labels stand in the widget tree, so the list
        // shows that the international group comes before the US row.
        for (QLabel *code : body->findChildren<QLabel *>(QStringLiteral("matchCode")))
            codes.append(code->text());
        QCOMPARE(codes, (QStringList{"ECHR 6", "ICCPR 14", "UCC 2-207"}));
        // Just the US row names its jurisdiction; the rows in the international group do without
        // the label.
        QCOMPARE(body->findChildren<QLabel *>(QStringLiteral("matchJurisdiction")).size(), 1);

        // A further equivalent arrives: the rows shown stay as they are and one row comes in.
        const QList<QFrame *> international = group->findChildren<QFrame *>(QStringLiteral("internationalMatchRow"));
        QFrame *first = body->findChild<QFrame *>(QStringLiteral("matchRow"));
        p.matchesByJurisdiction[QStringLiteral("US")].append(
            match(LegalJurisdiction::usa, QStringLiteral("UCC 2-209")));
        f->state->setExtractedParagraphs({p});
        // These checks compare pointers, not contents: the card, its body and the rows must be the
        // same widgets as before. A rebuilt card with equal texts would fail.
        QCOMPARE(t.cards().first(), card);
        QCOMPARE(card->body(), body);
        QCOMPARE(group->findChildren<QFrame *>(QStringLiteral("internationalMatchRow")), international);
        const QList<QFrame *> others = body->findChildren<QFrame *>(QStringLiteral("matchRow"));
        QCOMPARE(others.size(), 2);
        QCOMPARE(others.first(), first);
        QCOMPARE(others.last()->findChild<QLabel *>(QStringLiteral("matchCode"))->text(), QStringLiteral("UCC 2-209"));

        // Contra: the colours and the heading change, the card stays expanded.
        f->state->setPositionMode(LegalPositionMode::contra);
        // The new position recolours the existing card, and so its expanded state survives.
        QCOMPARE(t.cards().first(), card);
        QVERIFY(card->isExpanded());
        QCOMPARE(card->borderColor().rgb(), style::blue().rgb());
        QCOMPARE(card->body()->findChild<QLabel *>(QStringLiteral("matchesHeading"))->text(),
                 QStringLiteral("Contradicting matches:"));
        QVERIFY(card->badges().first()->styleSheet().contains(style::css(style::blue())));
    }

    // No keys: the "no results" badge and, expanded, the "no paragraphs" text without a heading;
    // a key with an empty list adds nothing; the UCC shows "US" and "📜 UCC".
    void cardWithoutMatches_data()
    {
        QTest::addColumn<AppLanguage>("language");
        QTest::addColumn<QString>("noResults");
        QTest::addColumn<QString>("sourceLine");
        QTest::newRow("hu") << AppLanguage(AppLanguage::hu) << QStringLiteral("nincs találat")
                            << QStringLiteral("Forrás (📜 UCC)");
        // Each text falls back separately: Russian has its own "no results" but the English source
        // line, while French takes both from English.
        QTest::newRow("ru") << AppLanguage(AppLanguage::ru) << QStringLiteral("нет результатов")
                            << QStringLiteral("Source (📜 UCC)");
        QTest::newRow("fr") << AppLanguage(AppLanguage::fr) << QStringLiteral("no results")
                            << QStringLiteral("Source (📜 UCC)");
    }

    void cardWithoutMatches()
    {
        QFETCH(AppLanguage, language);
        auto f = make(language);
        ExtractedLegalParagraph none = paragraph(QStringLiteral("UCC § 2-207"));
        // The UCC is a jurisdiction of its own here, but its badge must read "US".
        none.jurisdiction = LegalJurisdiction::ucc;
        none.title.clear();
        // Two keys, one of them with an empty list: "HU" must give neither a badge nor a row,
        // which leaves "DE" with its single match.
        ExtractedLegalParagraph emptyKey = paragraph(QStringLiteral("Ptk. 1:1. §"));
        emptyKey.matchesByJurisdiction.insert(QStringLiteral("HU"), {});
        emptyKey.matchesByJurisdiction.insert(QStringLiteral("DE"),
                                              {match(LegalJurisdiction::germany, QStringLiteral("BGB 1"))});
        f->state->setExtractedParagraphs({none, emptyKey});
        auto &t = tab(*f);
        pvx::ParagraphCardView *card = t.cards()[0];
        QCOMPARE(card->jurisdictionBadge()->text(), QStringLiteral("US"));
        QFETCH(QString, noResults);
        QCOMPARE(card->badgeTexts(), QStringList{noResults});
        card->setExpanded(true);
        QTEST(card->body()->findChild<QLabel *>(QStringLiteral("paragraphSourceLine"))->text(), "sourceLine");
        // The label and the heading exist in either case and are shown or hidden, so finding them
        // proves nothing. isVisibleTo(card) tests them within the card, whatever the state of the
        // parents around it.
        QVERIFY(card->body()->findChild<QLabel *>(QStringLiteral("noParasFound"))->isVisibleTo(card));
        QVERIFY(!card->body()->findChild<QLabel *>(QStringLiteral("matchesHeading"))->isVisibleTo(card));

        pvx::ParagraphCardView *second = t.cards()[1];
        QCOMPARE(second->badgeTexts(), QStringList{"DE"});
        second->setExpanded(true);
        QCOMPARE(second->body()->findChildren<QFrame *>(QStringLiteral("matchRow")).size(), 1);
        // The group widget is there even without international matches; it is hidden, not missing.
        QVERIFY(!second->body()->findChild<QWidget *>(QStringLiteral("internationalGroup"))->isVisibleTo(second));
    }

    // A click in the header's empty space toggles the card; the checkbox selects without
    // expanding; hundreds of matches and a long text expand without trouble.
    void headerClickAndCheckbox()
    {
        auto f = make();
        ExtractedLegalParagraph p = paragraph(QStringLiteral("Ptk. 6:519. §"));
        // The phrase is 14 characters long, so the content has 28,000 characters.
        p.content = QStringLiteral("hosszú szöveg ").repeated(2000);
        QList<JurisdictionMatch> many;
        for (int i = 0; i < 300; ++i)
            many.append(match(LegalJurisdiction::germany, QStringLiteral("BGB %1").arg(i)));
        p.matchesByJurisdiction.insert(QStringLiteral("DE"), many);
        f->state->setExtractedParagraphs({p});
        auto &t = tab(*f);
        pvx::ParagraphCardView *card = t.cards().first();
        QWidget *header = card->header();
        const QPoint emptySpace(header->width() - 30, header->height() / 2);
        // QTest sends the click straight to the header, even if a child covers the point. This
        // check makes sure that the point really is empty, as a user would find it.
        QVERIFY(!header->childAt(emptySpace));
        QTest::mouseClick(header, Qt::LeftButton, {}, emptySpace);
        QVERIFY(card->isExpanded());
        // The card draws all 300 rows; it has no limit like the one in the detail view.
        QCOMPARE(card->body()->findChildren<QFrame *>(QStringLiteral("matchRow")).size(), 300);
        QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(20, header->height() / 2));
        QVERIFY(!card->isExpanded());

        // The card is collapsed at this point, so a click that also reached the header would show
        // up as an expanded card.
        QTest::mouseClick(card->checkbox(), Qt::LeftButton);
        QVERIFY(f->state->extractedParagraphs().first().isSelected);
        QVERIFY(!card->isExpanded());
        // Selecting changes the paragraph in the state, and the tab must update the card it has
        // and not replace it.
        QCOMPARE(t.cards().first(), card);
    }
};

// Stands inside the namespace so that the class name is found. The generated .moc file is included
// after it, outside the namespace, because a class with Q_OBJECT in a .cpp file needs its moc code
// in the same file, after the class.
PVX_WIDGETS_TEST_MAIN(tst_FactsViews)

} // namespace tst_FactsViews

#include "tst_FactsViews.moc"
