/*
 * Drives the proposal screen through its public actions and reads the results from the
 * ProposalState it works on. Each test builds a fresh screen and state over emptied settings,
 * while one fake backend, one temporary directory and one set of prompts serve the whole run.
 * Backend replies and dialog answers must be set before the action that uses them. Some actions
 * finish within the call and are checked at once; a real analysis and the opening of a document
 * are waited for. Covered are activities, the analysis cache, the response chooser, file intake,
 * jurisdictions, notes and saved presets.
 */
#include "common/UserDefaults.h"
#include "documents/DocumentFixtures.h"
#include "legaldb/LegalDatabaseService.h"
#include "proposal/ProposalSchemaStore.h"
#include "proposal/ProposalState.h"
#include "proposal/analysis/AnalysisRun.h"
#include "proposal/intake/ProposalIntake.h"
#include "proposal/analysis/AnalysisTestSupport.h"
#include "proposal/screen/ProposalScreen.h"
#include "reader/ReaderModel.h"
#include "support/AwaitTask.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_ProposalScreen {

using pvx::DocumentResponseType;
using pvx::LegalJurisdiction;
using pvx::ProposalScreen;
using pvx::ProposalState;
using pvx::test::FakeBackend;
using Tab = pvx::ProposalState::ProposalTab;

namespace {

// The tests set the reply for this path to make an analysis fail and to answer text recognition.
const QString kLegalPath = QStringLiteral("/api/legal");

// Wraps the text as a chat completion: the recognised text sits in the content of the message of
// the first choice.
FakeBackend::Reply ocrReply(const QString &text)
{
    const QJsonObject message{{"role", "assistant"}, {"content", text}};
    return FakeBackend::Reply::json(QJsonObject{{"choices", QJsonArray{QJsonObject{{"message", message}}}}});
}

// Only the reference is filled in, which is enough to tell cached paragraphs apart.
pvx::ExtractedLegalParagraph paragraph(const QString &reference)
{
    pvx::ExtractedLegalParagraph p;
    p.code = reference;
    return p;
}

using Action = std::function<void(ProposalScreen &)>;

}  // namespace

class tst_ProposalScreen : public QObject
{
    Q_OBJECT

    FakeBackend m_backend;
    // Holds the settings, the checkpoint and the sample documents, and is deleted with its
    // contents when the test object goes.
    QTemporaryDir m_dir;
    std::unique_ptr<pvx::test::TestPrompts> m_prompts;
    // Replaced before every test. A state made by make() refers to the current object, so no
    // fixture may be kept from one test to the next.
    std::unique_ptr<pvx::UserDefaults> m_defaults;

    QString file(const char *name) const { return m_dir.filePath(QString::fromUtf8(name)); }

    // A fresh screen over its own defaults and checkpoint path.
    struct Fixture
    {
        // Members are destroyed in reverse order: the screen goes first, then the state, then the
        // model. The screen is built on references to the other two, so this order must stay.
        pvx::ReaderModel model{pvx::UserDefaults::shared()};
        std::unique_ptr<ProposalState> state;
        std::unique_ptr<ProposalScreen> screen;
    };
    // The state comes before the screen because the screen's constructor takes it by reference.
    // The prompts must exist too, which initTestCase() sees to.
    std::unique_ptr<Fixture> make()
    {
        auto f = std::make_unique<Fixture>();
        f->state = std::make_unique<ProposalState>(*m_defaults, file("legalCheckpoint.json"));
        f->screen = std::make_unique<ProposalScreen>(f->model, *f->state, m_prompts->manager(),
                                                     pvx::LegalDatabaseService::shared());
        return f;
    }

private Q_SLOTS:
    // Runs once, before any other slot. The backend has to be listening before the client is
    // pointed at it.
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        pvx::test::useClaudeBackend(m_backend, QStringLiteral("tst_ProposalScreen"));
        m_prompts = std::make_unique<pvx::test::TestPrompts>();
    }

    // Runs before each test and each data row, so replies and settings left by one row do not
    // reach the next. The file is removed before the new settings object is made on its path;
    // otherwise it could start out with old values.
    void init()
    {
        m_backend.clear();
        QFile::remove(file("defaults.conf"));
        m_defaults = std::make_unique<pvx::UserDefaults>(file("defaults.conf"));
    }

    // The screen lists the activities of the operations made for it: its own intake and analysis
    // from the start, those its tabs make as they announce them. Each follows its flags on the
    // state, and an operation that goes takes its activity out of the list. The screen itself no
    // longer writes the model's proposal flag (the application derives it from the activities).
    void activitiesOfTheScreensOperations()
    {
        auto f = make();
        ProposalState &state = *f->state;
        ProposalScreen &screen = *f->screen;
        // The order counts here: intake first, then analysis.
        QCOMPARE(screen.activities(),
                 (QList<pvx::Activity *>{&screen.intake().activity(), &screen.analysis().activity()}));
        for (pvx::Activity *activity : screen.activities())
            QCOMPARE(activity->kind(), std::optional(pvx::WatchedProcess::proposal));

        state.setIsAnalyzing(true);
        QVERIFY(screen.analysis().activity().isRunning());
        QVERIFY(!screen.intake().activity().isRunning());
        // Recognition is switched on before the analysis is switched off, so for a moment both
        // flags are set. The checks that follow show that each activity listens to its own flag
        // alone.
        state.setIsBackgroundOCRRunning(true);
        state.setIsAnalyzing(false);
        QVERIFY(!screen.analysis().activity().isRunning());
        QVERIFY(screen.intake().activity().isRunning());
        // Recognition is still running at this point, and even so the screen has left the model's
        // flag untouched.
        QVERIFY(!f->model.isProposalRunning());
        state.setIsBackgroundOCRRunning(false);

        // Created only now, so the count starts from zero for the activity added below.
        QSignalSpy added(&screen, &ProposalScreen::activityAdded);
        auto letter = std::make_unique<pvx::Activity>(pvx::WatchedProcess::proposal);
        screen.addActivity(*letter);
        // Adding the same activity twice is deliberate: the second call must neither announce it
        // nor list it again.
        screen.addActivity(*letter);
        QCOMPARE(added.count(), 1);
        QCOMPARE(screen.activities().size(), 3);
        // Destroying the activity is all its owner does; the list drops from three to two without
        // a call to the screen.
        letter.reset();
        QCOMPARE(screen.activities().size(), 2);
    }

    // A run that fails ends its activity with the error text the screen shows.
    void analysisFailureEndsItsActivityWithTheScreensText()
    {
        // Both paths answer with status 500, so the run fails whichever of them it asks.
        m_backend.setReply(kLegalPath, FakeBackend::Reply::text("hiba", 500));
        m_backend.setReply(QStringLiteral("/api/claude"), FakeBackend::Reply::text("hiba", 500));
        auto f = make();
        ProposalState &state = *f->state;
        // The text cites no law on purpose, as its own wording says.
        state.setDocumentText(QStringLiteral("Egy végzés, amely semmilyen jogszabályra nem hivatkozik."));
        // Connected before the start, so that an early end of the run is not missed.
        QSignalSpy finished(&f->screen->analysis().activity(), &pvx::Activity::finished);
        f->screen->startAnalysis();
        QVERIFY(f->screen->analysis().activity().isRunning());
        // The run needs the event loop, which this macro keeps turning until the flag falls or
        // twenty seconds have passed.
        QTRY_VERIFY_WITH_TIMEOUT(!state.isAnalyzing(), 20000);
        QCOMPARE(finished.count(), 1);
        // The signal carries two arguments, whether the run succeeded and the error text.
        QCOMPARE(finished.at(0).at(0).toBool(), false);
        // Leaves the test if there is no error text, because the next lines dereference the
        // optional.
        QVERIFY(state.errorMessage());
        QCOMPARE(finished.at(0).at(1).toString(), *state.errorMessage());
        QCOMPARE(f->screen->analysis().activity().error(), *state.errorMessage());
        QVERIFY(state.errorMessage()->startsWith(pvx::AnalysisRun::errorPrefix));
    }

    // Documents A, B, A: coming back to A analyses afresh instead of putting A's cached
    // paragraphs beside B's kind, suggestions and letter parties. Whitespace at the ends of the
    // text is no change.
    void cacheHoldsOnlyTheCurrentText()
    {
        auto f = make();
        ProposalState &state = *f->state;
        const QString a = QStringLiteral("A határozat szövege.");
        const QString b = QStringLiteral("Egy másik végzés.");

        state.setDocumentText(a);
        // The key is derived from the current state, so it has to be read while A is the document
        // text.
        const QString keyA = state.currentCacheKey();
        state.setAnalysisCache({{keyA, {paragraph(QStringLiteral("Ákr. 1. §"))}}});
        // Two spaces in front and a line feed behind leave the trimmed text as it was, so the
        // entry must survive.
        state.setDocumentText(QStringLiteral("  ") + a + QStringLiteral("\n"));
        QCOMPARE(state.analysisCache().keys(), QStringList{keyA});
        // The entry under the current key is used directly: the analysis is complete when the call
        // returns, with no waiting and no reply set up on the backend.
        f->screen->startAnalysis();
        QVERIFY(state.analysisComplete());
        QVERIFY(!state.isAnalyzing());
        QCOMPARE(state.extractedParagraphs().first().code, QStringLiteral("Ákr. 1. §"));

        // A different text empties the cache at once, before any analysis is started.
        state.setDocumentText(b);
        QVERIFY(state.analysisCache().isEmpty());
        const QString keyB = state.currentCacheKey();
        state.setAnalysisCache({{keyB, {paragraph(QStringLiteral("Ptk. 6:1. §"))}}});
        // Going back to A drops B's entry as well, and A's first entry does not return. An
        // analysis would therefore find nothing to reuse.
        state.setDocumentText(a);
        QVERIFY(state.analysisCache().isEmpty());

        // A changed setting of the same text keeps the text's other entries.
        state.setAnalysisCache({{keyA, {}}});
        // Changes the set of jurisdictions while the text stays the same. The entry stored under
        // the earlier key has to remain after that, and after the trailing space added next.
        f->screen->toggleJurisdiction(LegalJurisdiction::hungary);
        state.setDocumentText(a + QStringLiteral(" "));
        QCOMPARE(state.analysisCache().keys(), QStringList{keyA});
    }

    // A reset of the analysis keeps the background of the case, both its text and its file name,
    // but clears the references typed in by the user.
    void resetKeepsCaseHistory()
    {
        auto f = make();
        ProposalState &state = *f->state;
        state.setCaseBackground(QStringLiteral("Korábbi levél szövege"));
        state.setCaseBackgroundFilename(QStringLiteral("level.pdf"));
        state.setUserExtraReferences({QStringLiteral("Ákr. 5. §")});
        f->screen->analysis().resetAnalysisState();
        QCOMPARE(state.caseBackground(), QStringLiteral("Korábbi levél szövege"));
        QCOMPARE(state.caseBackgroundFilename(), QStringLiteral("level.pdf"));
        // Cleared means one empty entry, not an empty list.
        QCOMPARE(state.userExtraReferences(), QStringList{QString()});
    }

    void chooserActions_data()
    {
        // The action itself is a column, so one test body serves every button. The lambdas capture
        // nothing and get the screen as an argument, because the rows are made before any screen
        // exists.
        QTest::addColumn<Action>("action");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<bool>("banner");
        QTest::addColumn<bool>("sheet");
        QTest::addColumn<bool>("modify");
        QTest::addColumn<Tab>("tab");
        QTest::addColumn<DocumentResponseType>("selected");

        // Start: banner shown, confirmed, panel open in the recommended list, document tab,
        // selection "Fellebbezés".
        const auto fellebbezes = DocumentResponseType::fellebbezes;
        // Closing the card is the one action here that hides the banner. It also shuts the panel
        // and leaves the confirmation standing.
        QTest::newRow("close the card") << Action([](ProposalScreen &s) { s.closeSuggestionCard(); }) << true << false
                                        << false << false << Tab::document << fellebbezes;
        // Choosing on the card takes the confirmation back and leaves the panel open, so the
        // choice still has to be confirmed.
        QTest::newRow("pick a recommended type")
            << Action([](ProposalScreen &s) { s.pickRecommendedResponse(DocumentResponseType::panasz); }) << false
            << true << true << false << Tab::document << DocumentResponseType::panasz;
        // Picking what is already selected is not ignored: the confirmation is withdrawn just as
        // for a new type.
        QTest::newRow("pick the selected type")
            << Action([](ProposalScreen &s) { s.pickRecommendedResponse(DocumentResponseType::fellebbezes); }) << false
            << true << true << false << Tab::document << fellebbezes;
        // Accepting moves on to the paragraphs tab with the selection unchanged.
        QTest::newRow("accept") << Action([](ProposalScreen &s) { s.acceptSuggestion(); }) << true << true << false
                                << false << Tab::paragraphs << fellebbezes;
        // Opens the full list instead of the recommended one, and withdraws the confirmation.
        QTest::newRow("open the chooser") << Action([](ProposalScreen &s) { s.openResponseChooser(); }) << false << true
                                          << true << true << Tab::document << fellebbezes;
        QTest::newRow("close the panel") << Action([](ProposalScreen &s) { s.closeResponseChooser(); }) << true << true
                                         << false << false << Tab::document << fellebbezes;
        // Unlike a pick on the card, a pick inside the panel leaves the confirmation as it was;
        // compare the row for a recommended type.
        QTest::newRow("pick in the panel")
            << Action([](ProposalScreen &s) { s.pickResponseInChooser(DocumentResponseType::egyeb); }) << true << true
            << true << false << Tab::document << DocumentResponseType::egyeb;
        QTest::newRow("switch the list") << Action([](ProposalScreen &s) { s.toggleChooserList(); }) << true << true
                                         << true << true << Tab::document << fellebbezes;
        // Differs from closing the panel only in the tab: confirming goes on to the paragraphs,
        // closing stays on the document.
        QTest::newRow("confirm") << Action([](ProposalScreen &s) { s.confirmResponseChooser(); }) << true << true
                                 << false << false << Tab::paragraphs << fellebbezes;
    }

    void chooserActions()
    {
        QFETCH(Action, action);
        auto f = make();
        ProposalState &state = *f->state;
        // Sets up the start described above the rows. The list mode and the tab are not set here,
        // so they rely on what a new state begins with.
        state.setSuggestedResponses({DocumentResponseType::fellebbezes, DocumentResponseType::panasz});
        state.setSelectedResponse(DocumentResponseType::fellebbezes);
        state.setShowSuggestionBanner(true);
        // Set to true so that an action which withdraws the confirmation can be told from one that
        // leaves it alone.
        state.setSuggestionConfirmed(true);
        state.setShowSuggestionSheet(true);
        action(*f->screen);
        // QTEST compares with the value of the named column in the current row, so no QFETCH is
        // needed for these.
        QTEST(state.suggestionConfirmed(), "confirmed");
        QTEST(state.showSuggestionBanner(), "banner");
        QTEST(state.showSuggestionSheet(), "sheet");
        QTEST(state.showModifyOptions(), "modify");
        QTEST(state.activeTab(), "tab");
        QTEST(state.selectedResponse(), "selected");
    }

    void openDocumentPanel_data()
    {
        QTest::addColumn<QStringList>("answer");
        QTest::addColumn<QString>("ocrText");  // the backend's reply to every page; empty: failure
        QTest::addColumn<QString>("expectedText");
        QTest::addColumn<bool>("takesFile");
        QTest::addColumn<std::optional<QString>>("expectedError");
        // Must equal the text openDocumentPanel() starts from, since the rows that fail or are
        // cancelled expect it back.
        const QString before = QStringLiteral("Korábbi szöveg");
        const std::optional<QString> none;

        // The sample files are written once, while the rows are being built, and stay in the
        // shared directory until all rows have run.
        pvx::fixtures::writeTextPdf(file("HATAROZAT.PDF"), {QStringLiteral("Első oldal"), QStringLiteral("Második")});
        // A readable package whose only text is a space, to separate an empty document from a
        // broken one.
        pvx::fixtures::writeFile(file("ures.docx"),
                                 pvx::fixtures::docxPackage(pvx::fixtures::wordDocumentXml({"<w:t> </w:t>"})));
        // Starts with the signature of a zip archive and goes on with filler, so it looks like a
        // package but cannot be unpacked.
        pvx::fixtures::writeFile(file("serult.docx"), QByteArray("PK\x03\x04", 4) + QByteArray(64, '\x01'));
        pvx::fixtures::writeScannedPdf(file("szkennelt.pdf"), {"Egy"});
        pvx::fixtures::writeFile(file("rossz.jpg"), "nem kép");

        QTest::newRow("cancelled") << QStringList() << QString() << before << false << none;
        // Tests two things at once: the extension is recognised in capitals, and the text of the
        // two pages is joined by a line feed.
        QTest::newRow("upper-case extension")
            << QStringList{file("HATAROZAT.PDF")} << QString() << QStringLiteral("Első oldal\nMásodik") << true << none;
        QTest::newRow("blank docx") << QStringList{file("ures.docx")} << QString() << before << false
                                    << std::optional(QStringLiteral("A DOCX fájl üres vagy nem olvasható."));
        QTest::newRow("unreadable docx") << QStringList{file("serult.docx")} << QString() << before << false
                                         << std::optional(QStringLiteral("DOCX betöltés sikertelen."));
        // The recognised text comes from the backend's reply, not from the word drawn on the page.
        QTest::newRow("scan recognised") << QStringList{file("szkennelt.pdf")} << QStringLiteral("Felismert")
                                         << QStringLiteral("Felismert") << true << none;
        // The same scan with a failing backend: the earlier text and file stay, and the error says
        // that no page could be recognised.
        QTest::newRow("scan not recognised")
            << QStringList{file("szkennelt.pdf")} << QString() << before << false
            << std::optional(QStringLiteral("Egyik oldal szövegét sem sikerült felismerni."));
        QTest::newRow("unreadable image") << QStringList{file("rossz.jpg")} << QString() << before << false
                                          << std::optional(QStringLiteral("A fájl nem olvasható: rossz.jpg"));
    }

    // The file is recorded only together with text obtained from it; an earlier error goes first.
    void openDocumentPanel()
    {
        QFETCH(QStringList, answer);
        QFETCH(QString, ocrText);
        QFETCH(QString, expectedText);
        QFETCH(bool, takesFile);
        QFETCH(std::optional<QString>, expectedError);
        // An empty text in the row turns into a server error, not into a successful reply with
        // nothing in it.
        m_backend.setReply(kLegalPath, ocrText.isEmpty() ? FakeBackend::Reply::text("hiba", 500) : ocrReply(ocrText));

        pvx::test::ScriptedDialogs dialogs;
        // Queued before the panel opens; an empty list plays the user who cancels.
        dialogs.openAnswers.enqueue(answer);
        auto f = make();
        ProposalState &state = *f->state;
        const QUrl earlier = QUrl::fromLocalFile(file("korabbi.pdf"));
        state.setDocumentText(QStringLiteral("Korábbi szöveg"));
        state.setUploadedFileURL(earlier);
        // Rows with a file begin with an old error, which must be gone or replaced at the end. The
        // cancelled row begins without one, as it expects none.
        state.setErrorMessage(answer.isEmpty() ? std::nullopt : std::optional(QStringLiteral("régi hiba")));
        // Waits for the whole task, including recognition, so the state below is final.
        pvx::test::awaitTask(f->screen->openDocumentPanel());

        // The panel must have been opened exactly once and for a single file.
        QCOMPARE(dialogs.openRequests.size(), 1);
        QVERIFY(!dialogs.openRequests.first().multiple);
        QCOMPARE(state.documentText(), expectedText);
        // On failure the earlier file has to stay, so that text and file still belong together.
        QCOMPARE(state.uploadedFileURL(), takesFile ? QUrl::fromLocalFile(answer.first()) : earlier);
        QCOMPARE(state.errorMessage(), expectedError);
        QVERIFY(!state.isOCRRunning());
    }

    void positionAndJurisdictions()
    {
        auto f = make();
        ProposalState &state = *f->state;
        f->screen->selectPosition(pvx::LegalPositionMode::contra);
        QCOMPARE(state.positionMode(), pvx::LegalPositionMode::contra);
        // The set becomes empty, which shows that a new state starts with this one jurisdiction
        // selected.
        f->screen->toggleJurisdiction(LegalJurisdiction::usa);
        QVERIFY(state.selectedJurisdictions().isEmpty());
        // Text and jurisdiction are both missing here, so the message reveals which is checked
        // first.
        f->screen->startAnalysis();
        // No text yet: that is reported first.
        QCOMPARE(state.errorMessage(), std::optional(QStringLiteral("Nincs dokumentum szöveg.")));
        // With text present, the second check is reached and its message replaces the first.
        state.setDocumentText(QStringLiteral("Szöveg"));
        f->screen->startAnalysis();
        QCOMPARE(state.errorMessage(), std::optional(QStringLiteral("Válassz legalább egy jogrendet.")));
        // Both are added to the empty set, so the choice is not limited to one.
        f->screen->toggleJurisdiction(LegalJurisdiction::ucc);
        f->screen->toggleJurisdiction(LegalJurisdiction::hungary);
        QCOMPARE(state.selectedJurisdictions(),
                 (ProposalState::JurisdictionSet{LegalJurisdiction::ucc, LegalJurisdiction::hungary}));
    }

    // Notes: open, clear (sheet stays), done. Presets: the count shows only once the list was
    // loaded on this screen; blank names do not save; trimmed names do; apply changes exactly the
    // four settings; delete reloads; cancel leaves an empty name.
    void notesAndPresets()
    {
        {
            // Saved through a separate store over the same settings, before the screen exists, so
            // the screen can learn of it only by loading.
            pvx::ProposalSchema stored;
            stored.name = QStringLiteral("Régi");
            stored.caseType = pvx::LegalCaseType::labor;
            stored.positionMode = pvx::LegalPositionMode::contra;
            stored.jurisdictions = {LegalJurisdiction::germany, LegalJurisdiction::uk};
            stored.useClaudeAI = true;
            QVERIFY(pvx::ProposalSchemaStore(*m_defaults).saveSchema(stored));
        }
        auto f = make();
        ProposalState &state = *f->state;
        ProposalScreen &screen = *f->screen;

        screen.openCaseContext();
        QVERIFY(state.showCaseContextSheet());
        state.setUserCaseContext(QStringLiteral(" "));
        screen.clearCaseContext();
        QVERIFY(state.userCaseContext().isEmpty());
        QVERIFY(state.showCaseContextSheet());
        screen.finishCaseContext();
        QVERIFY(!state.showCaseContextSheet());

        // One preset is already stored, but the count stays zero until openSchemas() has loaded
        // the list.
        QCOMPARE(screen.shownSchemaCount(), 0);
        screen.openSchemas();
        QVERIFY(state.showSchemaSheet());
        QCOMPARE(screen.shownSchemaCount(), 1);
        screen.closeSchemas();
        QVERIFY(!state.showSchemaSheet());

        // A leftover name, to show that opening the save sheet begins with an empty field.
        state.setSchemaNameInput(QStringLiteral("x"));
        screen.openSaveSchema();
        QVERIFY(state.schemaNameInput().isEmpty());
        QVERIFY(state.showSaveSchemaSheet());
        // Space, tab and no-break space: all three must count as blank. Nothing is saved and the
        // sheet stays open for another try.
        state.setSchemaNameInput(QStringLiteral(" \t\u00a0"));
        screen.saveSchema();
        QVERIFY(state.showSaveSchemaSheet());
        QCOMPARE(screen.shownSchemaCount(), 1);
        // The name is saved without the surrounding white space, and the new preset goes to the
        // end of the list.
        state.setSchemaNameInput(QStringLiteral("  Közigazgatási alap\t"));
        screen.saveSchema();
        QVERIFY(!state.showSaveSchemaSheet());
        QVERIFY(state.schemaNameInput().isEmpty());
        QCOMPARE(screen.shownSchemaCount(), 2);
        QCOMPARE(state.savedSchemas().last().name, QStringLiteral("Közigazgatási alap"));

        screen.openSaveSchema();
        // Cancelling discards the half-typed name, and the count stays at two.
        state.setSchemaNameInput(QStringLiteral("félbe"));
        screen.cancelSaveSchema();
        QVERIFY(!state.showSaveSchemaSheet());
        QVERIFY(state.schemaNameInput().isEmpty());
        QCOMPARE(screen.shownSchemaCount(), 2);

        // Text and notes are not part of a preset; they are filled in here so that applying one
        // can be seen to leave them alone.
        state.setDocumentText(QStringLiteral("Marad"));
        state.setUserCaseContext(QStringLiteral("Jegyzet"));
        screen.openSchemas();
        // The first entry is the preset stored at the top of the test; the one saved later is
        // last. Applying it also closes the sheet.
        screen.applySchema(state.savedSchemas().first());
        QVERIFY(!state.showSchemaSheet());
        QCOMPARE(state.selectedCaseType(), pvx::LegalCaseType::labor);
        QCOMPARE(state.positionMode(), pvx::LegalPositionMode::contra);
        QCOMPARE(state.selectedJurisdictions(),
                 (ProposalState::JurisdictionSet{LegalJurisdiction::germany, LegalJurisdiction::uk}));
        QVERIFY(state.useClaudeAI());
        // The choice of engine is written to the settings too, not only to the state.
        QVERIFY(m_defaults->value(QStringLiteral("proposalAIMotor")).toBool());
        QCOMPARE(state.documentText(), QStringLiteral("Marad"));
        QCOMPARE(state.userCaseContext(), QStringLiteral("Jegyzet"));

        screen.openSchemas();
        screen.deleteSchema(state.savedSchemas().first());
        // The same expression names the other preset now, because the first deletion has reloaded
        // the list. The sheet stays open even when the list is empty.
        screen.deleteSchema(state.savedSchemas().first());
        QVERIFY(state.savedSchemas().isEmpty());
        QVERIFY(state.showSchemaSheet());
        QCOMPARE(screen.shownSchemaCount(), 0);
    }
};

PVX_GUI_TEST_MAIN(tst_ProposalScreen)

} // namespace tst_ProposalScreen

#include "tst_ProposalScreen.moc"
