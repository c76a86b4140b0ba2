/*
 * Drives the actions behind the facts panel against a scripted backend, scripted dialogs and an
 * in-memory clipboard, and checks what extraction, editing, merging, export and removal leave in
 * the state. Tests fill the ProposalState, call TenyallasActions, and read the outcome back from
 * that same state or from the recorded requests. Model, state, screen and actions are rebuilt for
 * each test row, while the backend, the temporary folder and the defaults last for the whole run.
 * Backend work is asynchronous, so a reply has to be set before the action starts, and its result
 * is awaited through the event loop.
 */
#include "common/UserDefaults.h"
#include "legaldb/LegalDatabaseService.h"
#include "proposal/ProposalState.h"
#include "proposal/TenyallasResult.h"
#include "proposal/analysis/AnalysisTestSupport.h"
#include "proposal/facts/TenyallasActions.h"
#include "proposal/screen/ProposalScreen.h"
#include "reader/ReaderModel.h"
#include "support/AwaitTask.h"
#include "support/DocxInspection.h"
#include "support/MemoryClipboard.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <poppler-qt6.h>

#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_TenyallasActions {

using pvx::AppLanguage;
using pvx::ProposalState;
using pvx::TenyallasActions;
using pvx::TenyallasResult;
using pvx::UploadedDoc;
using pvx::test::FakeBackend;
using MergedArea = pvx::TenyallasActions::MergedArea;

namespace {

// Serves both for scripting replies and for looking up recorded requests, so the two sides cannot
// drift apart.
const QString kClaudePath = QStringLiteral("/api/claude");

// Wraps plain answer text in the body shape the Claude client parses. A delay above zero holds the
// reply back, which lets a test act while the request is still open.
FakeBackend::Reply claudeReply(const QString &text, int delayMs = 0)
{
    FakeBackend::Reply reply = FakeBackend::Reply::text(pvx::test::claudeReplyBody(text), 200, "application/json");
    reply.delayMs = delayMs;
    return reply;
}

// Builds the answer an extraction expects: JSON with the parties and one fact, the other fields
// left out. It is text inside the reply, so claudeReply() nests this JSON in the JSON of the
// response body.
QString factsReply(const QString &parties)
{
    return QString::fromUtf8(
        QJsonDocument(
            QJsonObject{{"felek", parties}, {"tenyallasPontok", QJsonArray{"A szerződést 2024-ben kötötték."}}})
            .toJson(QJsonDocument::Compact));
}

// A result with every exported field, legal grounds and an edited summary.
TenyallasResult sampleResult()
{
    TenyallasResult result;
    result.felek = QStringLiteral("Kiss Anna felperes, Nagy Béla alperes");
    result.idozites = QStringLiteral("2024 tavasza");
    result.tenyallasPontok = {QStringLiteral("A bérleti szerződés 2024. március 1-jén jött létre.")};
    result.felperesiAllaspot = {QStringLiteral("A kaució visszajár.")};
    result.alperesiAllaspot = {QStringLiteral("A lakás megrongálódott.")};
    result.bizonyitekok = {QStringLiteral("Átadás-átvételi jegyzőkönyv")};
    result.hivatkozott = {QStringLiteral("Ptk. 6:331. §")};
    result.vitasKerdesek = {QStringLiteral("A kár mértéke")};
    result.kereselem = QStringLiteral("Kaució visszafizetése");
    result.eredmeny = QStringLiteral("Folyamatban");
    // This word and the one in editedSummaryOverride occur nowhere else in the sample, so finding
    // either in an exported file proves that the field itself leaked into it.
    result.jogalapok = {QStringLiteral("JOGALAPSORVEDETT")};
    result.forras = QStringLiteral("keresetlevel.pdf");
    result.editedSummaryOverride = QStringLiteral("SAJATOSSZEFOGLALO");
    return result;
}

// Returns the text of all pages, one after another, or an empty string when the bytes are no
// readable PDF. A check that something is absent passes on that empty string, so callers need a
// check for expected text before it.
QString pdfText(const QByteArray &bytes)
{
    std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(bytes);
    if (!document)
        return {};
    QString text;
    for (int i = 0; i < document->numPages(); ++i) {
        std::unique_ptr<Poppler::Page> page = document->page(i);
        // A null rectangle makes Poppler return the text of the whole page.
        text += page->text(QRectF()) + QLatin1Char('\n');
    }
    return text;
}

}  // namespace

// The fixture. Each of the later objects is built from references to earlier ones, so the
// declaration order matters: members are destroyed in reverse, and the folder outlives the
// defaults and the state that were given paths in it.
class tst_TenyallasActions : public QObject
{
    Q_OBJECT

    FakeBackend m_backend;
    // One folder for all rows, removed with the fixture. Files of earlier rows are still there, so
    // a test must use its own names or cope with an existing file.
    QTemporaryDir m_dir;
    // Created once in initTestCase() and handed to each row's new ProposalState, so unlike the
    // state it is not renewed between rows.
    std::unique_ptr<pvx::UserDefaults> m_defaults;
    std::unique_ptr<pvx::test::TestPrompts> m_prompts;
    std::unique_ptr<pvx::ReaderModel> m_model;
    std::unique_ptr<ProposalState> m_state;
    std::unique_ptr<pvx::ProposalScreen> m_screen;
    std::unique_ptr<TenyallasActions> m_actions;

    ProposalState &state() { return *m_state; }
    TenyallasActions &actions() { return *m_actions; }

    // Adds a document by copying the list, appending and setting the whole list again. Without
    // facts the document counts as not yet extracted. The returned value is a snapshot: its id
    // stays usable, but later changes are visible only through document().
    UploadedDoc addDocument(const QString &name, const QString &text, std::optional<TenyallasResult> facts = {})
    {
        UploadedDoc doc = UploadedDoc::make(QUrl::fromLocalFile(QStringLiteral("/iratok/") + name), text);
        doc.tenyallas = std::move(facts);
        auto docs = state().additionalDocs();
        docs.append(doc);
        state().setAdditionalDocs(docs);
        return doc;
    }

    // Looks the document up afresh and returns a copy of its present state, or nothing once it was
    // removed. Callers that dereference the result directly rely on the document still being in
    // the list.
    std::optional<UploadedDoc> document(const QUuid &id)
    {
        for (const UploadedDoc &doc : state().additionalDocs()) {
            if (doc.id == id)
                return doc;
        }
        return std::nullopt;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // QVERIFY leaves the function on failure, so the client settings are never pointed at a
        // backend that did not start, and Qt Test then skips the test functions.
        QVERIFY(m_backend.start());
        pvx::test::useClaudeBackend(m_backend, QStringLiteral("tst_TenyallasActions"));
        m_defaults = std::make_unique<pvx::UserDefaults>(m_dir.filePath(QStringLiteral("defaults.conf")));
    }

    // Qt Test calls this before each test function and before each data row, so no row sees
    // documents, results or flags set by another.
    void init()
    {
        // Tests read the first recorded request as their own, so requests of earlier rows must be
        // gone.
        m_backend.clear();
        m_prompts = std::make_unique<pvx::test::TestPrompts>();
        m_model = std::make_unique<pvx::ReaderModel>(pvx::UserDefaults::shared());
        // Several tests compare Hungarian texts, such as the failed save and the failed merge.
        // exportDOCX() sets another language for its own row.
        m_model->setUiLanguage(AppLanguage::hu);
        m_state = std::make_unique<ProposalState>(*m_defaults, m_dir.filePath(QStringLiteral("checkpoint.json")));
        // The replies are scripted for the Claude path only, so the state has to choose that
        // service.
        m_state->setUseClaudeAI(true);
        m_screen = std::make_unique<pvx::ProposalScreen>(*m_model, *m_state, m_prompts->manager(),
                                                         pvx::LegalDatabaseService::shared());
        m_actions = std::make_unique<TenyallasActions>(*m_screen, m_prompts->manager());
    }

    // Goes backwards through init(): the actions were built on the screen, and the screen on the
    // model and the state, so each user goes before what it was given.
    void cleanup()
    {
        m_actions.reset();
        m_screen.reset();
        m_state.reset();
        m_model.reset();
        m_prompts.reset();
    }

    // Which part of the merged area shows: nothing without a main result or without an added
    // document that has facts; then the editor, the merge button or the merged card.
    void mergedArea_data()
    {
        QTest::addColumn<bool>("mainResult");
        QTest::addColumn<int>("docsWithFacts");
        QTest::addColumn<int>("docsWithout");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("merged");
        QTest::addColumn<MergedArea>("area");
        // The note row depends on a main result or a merged text, not on the documents: two
        // documents with facts alone give false, while one document beside a merged text gives
        // true.
        QTest::addColumn<bool>("noteRow");
        const QString text = QStringLiteral("összevont");
        QTest::newRow("nothing at all") << false << 0 << 0 << false << QString() << MergedArea::hidden << false;
        QTest::newRow("documents but no main result")
            << false << 2 << 0 << false << QString() << MergedArea::hidden << false;
        QTest::newRow("merged text without main result keeps the note")
            << false << 1 << 0 << false << text << MergedArea::hidden << true;
        QTest::newRow("main result, documents without facts")
            << true << 0 << 2 << false << QString() << MergedArea::hidden << true;
        QTest::newRow("main result and facts: merge button")
            << true << 1 << 1 << false << QString() << MergedArea::mergeButton << true;
        QTest::newRow("merged: card") << true << 1 << 0 << false << text << MergedArea::card << true;
        // An open editor wins over the merge button, so a user who deletes all the text does not
        // lose the editor.
        QTest::newRow("editing, even with an empty text")
            << true << 1 << 0 << true << QString() << MergedArea::editor << true;
        // The need for a document with facts comes before everything else: with zero such
        // documents neither edit mode nor an existing merged text shows the area.
        QTest::newRow("editing but no facts: hidden") << true << 0 << 1 << true << text << MergedArea::hidden << true;
    }

    void mergedArea()
    {
        QFETCH(bool, mainResult);
        QFETCH(int, docsWithFacts);
        QFETCH(int, docsWithout);
        QFETCH(bool, editing);
        QFETCH(QString, merged);
        if (mainResult)
            state().setTenyallasResult(sampleResult());
        for (int i = 0; i < docsWithFacts; ++i)
            addDocument(QStringLiteral("tenyes%1.txt").arg(i), QStringLiteral("szöveg"), sampleResult());
        for (int i = 0; i < docsWithout; ++i)
            addDocument(QStringLiteral("ures%1.txt").arg(i), QStringLiteral("szöveg"));
        state().setIsTenyallasEditMode(editing);
        // Set after the result and the documents, so that filling those cannot change the text
        // this row is about.
        state().setMergedTenyallas(merged);
        QTEST(actions().mergedArea(), "area");
        QTEST(actions().showsNoteRow(), "noteRow");
        // The count covers only documents with facts: one with and one without give 1. The cast
        // gives QCOMPARE two operands of the same type.
        QCOMPARE(int(actions().documentsWithFacts()), docsWithFacts);
    }

    // Extraction may start only when the text has at least one character that is not white space
    // and no extraction is running. The last row has usable text, so only the flag can disable the
    // button there.
    void runButtonRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("extracting");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("text") << QStringLiteral("A kereset szövege.") << false << true;
        QTest::newRow("no text") << QString() << false << false;
        QTest::newRow("spaces and line breaks only") << QStringLiteral("  \n\t\r\n ") << false << false;
        QTest::newRow("extracting") << QStringLiteral("A kereset szövege.") << true << false;
    }

    void runButtonRule()
    {
        QFETCH(QString, text);
        QFETCH(bool, extracting);
        state().setDocumentText(text);
        state().setIsExtractingTenyallas(extracting);
        QTEST(actions().canRunExtraction(), "enabled");
    }

    // The run button starts the main document's extraction in its own task; the result arrives
    // later and empties an earlier merged text.
    void runExtraction()
    {
        m_backend.setReply(kClaudePath, claudeReply(factsReply(QStringLiteral("Kiss Anna, Nagy Béla"))));
        state().setDocumentText(QStringLiteral("A kereset szövege."));
        // An old merged text is planted so that the last check can tell that the new result
        // emptied it.
        state().setMergedTenyallas(QStringLiteral("régi összevont"));
        actions().runExtraction();
        // The event loop has not run since the call, so the result cannot be there yet. The QTRY
        // macros below run the loop and let the reply arrive.
        QVERIFY(!state().tenyallasResult());
        QTRY_VERIFY(state().tenyallasResult().has_value());
        // Awaited separately, because the result may be set before the running flag is lowered.
        QTRY_VERIFY(!state().isExtractingTenyallas());
        QCOMPARE(state().tenyallasResult()->felek, QStringLiteral("Kiss Anna, Nagy Béla"));
        QVERIFY(state().mergedTenyallas().isEmpty());
    }

    // Opening the editor takes the edited summary, else the generated one; done stores the text
    // unchanged (no change still counts as edited); an emptied editor removes the override, and
    // copying uses the generated summary again.
    void editCommitAndCopy()
    {
        pvx::test::MemoryClipboard clipboard;
        TenyallasResult result = sampleResult();
        // Without an override, summaryText() of the local copy gives the generated summary, which
        // stays the expected value throughout the test.
        result.editedSummaryOverride.clear();
        state().setTenyallasResult(result);

        actions().beginMainTenyallasEdit();
        QVERIFY(state().isMainTenyallasEditMode());
        QCOMPARE(state().mainTenyallasEditText(), result.summaryText());
        actions().commitMainTenyallasEdit();
        QVERIFY(!state().isMainTenyallasEditMode());
        QCOMPARE(state().tenyallasResult()->editedSummaryOverride, result.summaryText());

        actions().beginMainTenyallasEdit();
        // The leading blanks and the final line break must survive both the commit and the copy,
        // which shows that nothing is trimmed.
        state().setMainTenyallasEditText(QStringLiteral("  Saját összefoglaló\n"));
        actions().commitMainTenyallasEdit();
        QCOMPARE(state().tenyallasResult()->editedSummaryOverride, QStringLiteral("  Saját összefoglaló\n"));
        actions().copyTenyallasSummary();
        QCOMPARE(clipboard.text(), QStringLiteral("  Saját összefoglaló\n"));
        actions().beginMainTenyallasEdit();
        // Reopening loads the stored override, not the generated summary that the first opening
        // showed.
        QCOMPARE(state().mainTenyallasEditText(), QStringLiteral("  Saját összefoglaló\n"));

        state().setMainTenyallasEditText(QString());
        actions().commitMainTenyallasEdit();
        QVERIFY(state().tenyallasResult()->editedSummaryOverride.isEmpty());
        // Committing leaves the editor text empty; the generated summary is not written back into
        // it.
        QCOMPARE(state().mainTenyallasEditText(), QString());
        actions().copyTenyallasSummary();
        QCOMPARE(clipboard.text(), result.summaryText());
    }

    // A new result arriving while the editor is open: done stores the editor's text on it.
    void commitOntoNewResult()
    {
        state().setTenyallasResult(sampleResult());
        actions().beginMainTenyallasEdit();
        state().setMainTenyallasEditText(QStringLiteral("kézzel írt"));
        // Only the parties are set, so the override checked below can come only from the commit.
        // That the new parties survive shows that the commit edits the current result and does not
        // restore the one from when the editor was opened.
        TenyallasResult newer;
        newer.felek = QStringLiteral("új felek");
        state().setTenyallasResult(newer);
        actions().commitMainTenyallasEdit();
        QCOMPARE(state().tenyallasResult()->felek, QStringLiteral("új felek"));
        QCOMPARE(state().tenyallasResult()->editedSummaryOverride, QStringLiteral("kézzel írt"));
    }

    // The DOCX holds the title of the interface language, the five pairs and six sections from
    // the structured fields, never the legal grounds nor the edited summary.
    void exportDOCX_data()
    {
        QTest::addColumn<AppLanguage>("language");
        QTest::addColumn<QString>("title");
        // The constant is wrapped in AppLanguage because << stores the exact type it is given, and
        // that type must match the column.
        QTest::newRow("hu") << AppLanguage(AppLanguage::hu) << QStringLiteral("Rekonstruált tényállás");
        QTest::newRow("en") << AppLanguage(AppLanguage::en) << QStringLiteral("Reconstructed facts");
        QTest::newRow("de") << AppLanguage(AppLanguage::de) << QStringLiteral("Rekonstruierter Sachverhalt");
        QTest::newRow("pl") << AppLanguage(AppLanguage::pl) << QStringLiteral("Zrekonstruowany stan faktyczny");
        // Russian and the automatic setting have no title of their own here and take the English
        // one.
        QTest::newRow("ru") << AppLanguage(AppLanguage::ru) << QStringLiteral("Reconstructed facts");
        QTest::newRow("auto") << AppLanguage(AppLanguage::auto_) << QStringLiteral("Reconstructed facts");
    }

    void exportDOCX()
    {
        QFETCH(AppLanguage, language);
        QFETCH(QString, title);
        // Has to exist before the export, which then takes its answer from the queue. The object
        // also records each request and message for the checks below.
        pvx::test::ScriptedDialogs dialogs;
        m_model->setUiLanguage(language);
        state().setTenyallasResult(sampleResult());
        // The language code keeps the rows apart in the shared folder, so a file left by another
        // row cannot be read by mistake.
        const QString path = m_dir.filePath(QStringLiteral("tenyallas-%1.docx").arg(language.code()));
        dialogs.saveAnswers.enqueue(path);
        QVERIFY(actions().exportTenyallasDOCX());
        QCOMPARE(dialogs.saveRequests.size(), 1);
        QCOMPARE(dialogs.saveRequests.first().suggestedName, QStringLiteral("tenyallas.docx"));
        QVERIFY(dialogs.messageRequests.isEmpty());

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A DOCX is a ZIP archive whose main text lies in word/document.xml, so the test reads the
        // file as written to disk rather than some value in memory.
        const auto entries = pvx::docx::entries(file.readAll());
        const auto document = pvx::docx::parseDocument(pvx::docx::entry(entries, QStringLiteral("word/document.xml")));
        QVERIFY(document.parseError.isEmpty());
        QStringList lines;
        for (const auto &paragraph : document.paragraphs)
            lines.append(paragraph.text());
        // Joining the paragraphs lets labels and values be found wherever they stand; only the
        // title is tied to a place, the first paragraph.
        const QString all = lines.join(QLatin1Char('\n'));
        QCOMPARE(lines.first(), title);
        // These labels are Hungarian in each language row, so of the texts checked here only the
        // title follows the interface language. A failed check prints the text that was not found.
        for (const QString &expected :
             {QStringLiteral("Felek"), QStringLiteral("Kiss Anna felperes"), QStringLiteral("Időrend"),
              QStringLiteral("Kérelem"), QStringLiteral("Eredmény"), QStringLiteral("keresetlevel.pdf"),
              QStringLiteral("Vitathatatlan tények"), QStringLiteral("Felperesi álláspontok"),
              QStringLiteral("Alperesi álláspontok"), QStringLiteral("Bizonyítékok"),
              QStringLiteral("Hivatkozott jogszabályok / ítéletek"), QStringLiteral("Vitás kérdések"),
              QStringLiteral("Ptk. 6:331. §")})
            QVERIFY2(all.contains(expected), qPrintable(expected));
        QVERIFY(!all.contains(QStringLiteral("JOGALAPSORVEDETT")));
        QVERIFY(!all.contains(QStringLiteral("SAJATOSSZEFOGLALO")));
    }

    // The PDF is built from the structured fields too: no legal grounds, no edited summary.
    void exportPDF()
    {
        pvx::test::ScriptedDialogs dialogs;
        state().setTenyallasResult(sampleResult());
        const QString path = m_dir.filePath(QStringLiteral("tenyallas.pdf"));
        dialogs.saveAnswers.enqueue(path);
        QVERIFY(actions().exportTenyallasPDF());
        QCOMPARE(dialogs.saveRequests.first().suggestedName, QStringLiteral("tenyallas.pdf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = pdfText(file.readAll());
        // Checks for expected text come first, since an unreadable PDF gives an empty string in
        // which the two marker words would be missing as well.
        QVERIFY2(text.contains(QStringLiteral("Nagy Béla")), qPrintable(text));
        // Also shows that accented letters can be read back from the PDF as text.
        QVERIFY(text.contains(QStringLiteral("Átadás-átvételi")));
        QVERIFY(!text.contains(QStringLiteral("JOGALAPSORVEDETT")));
        QVERIFY(!text.contains(QStringLiteral("SAJATOSSZEFOGLALO")));
    }

    // A write that fails is reported; the earlier file at a good path is replaced whole; a
    // cancelled panel and a missing result stay silent.
    void exportFailures_data()
    {
        QTest::addColumn<bool>("pdf");
        QTest::newRow("pdf") << true;
        QTest::newRow("docx") << false;
    }

    void exportFailures()
    {
        QFETCH(bool, pdf);
        pvx::test::ScriptedDialogs dialogs;
        // Both formats go through the same steps, so each row differs only in the export called
        // and in the signature expected at the end.
        const auto run = [this, pdf] { return pdf ? actions().exportTenyallasPDF() : actions().exportTenyallasDOCX(); };

        // Without a result the export returns before it asks for a path, so no save request is
        // recorded.
        QVERIFY(!run());
        QVERIFY(dialogs.saveRequests.isEmpty());

        state().setTenyallasResult(sampleResult());
        QVERIFY(!run());  // the empty queue cancels
        // The recorded lists grow through the whole test: one request here means that the call
        // without a result added none.
        QCOMPARE(dialogs.saveRequests.size(), 1);
        QVERIFY(dialogs.messageRequests.isEmpty());

        // A "folder" that is a file: nothing can be written below it.
        QFile blocker(m_dir.filePath(QStringLiteral("fajl-nem-mappa")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // A path below a regular file cannot be created whatever rights the user has, which makes
        // the failure more dependable than a write-protected folder.
        const QString missing = blocker.fileName() + QStringLiteral("/tenyallas.out");
        dialogs.saveAnswers.enqueue(missing);
        QVERIFY(!run());
        QCOMPARE(dialogs.messageRequests.size(), 1);
        QCOMPARE(dialogs.messageRequests.first().text, TenyallasActions::saveFailedText(AppLanguage::hu));
        // The message has to name the chosen path, so the user can see which file was not written.
        QVERIFY(dialogs.messageRequests.first().informativeText.contains(missing));
        QVERIFY(!QFile::exists(missing));

        const QString existing = m_dir.filePath(QStringLiteral("korabbi.out"));
        QFile old(existing);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // Long and uniform on purpose: if the new document were written over the start of the old
        // file, a run of x would remain behind it and the search for 100 of them would find it.
        old.write(QByteArray(200000, 'x'));
        old.close();
        dialogs.saveAnswers.enqueue(existing);
        QVERIFY(run());
        QFile written(existing);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        // PDF files begin with %PDF and ZIP archives, so DOCX files too, with PK.
        QVERIFY(bytes.startsWith(pdf ? QByteArray("%PDF") : QByteArray("PK")));
        QVERIFY(!bytes.contains(QByteArray(100, 'x')));
        // Still the one message from the failed write, so a successful save says nothing.
        QCOMPARE(dialogs.messageRequests.size(), 1);
    }

    // The open panel: cancelled adds nothing; a chosen text file is added once its text was read.
    void pickAdditionalDocument()
    {
        pvx::test::ScriptedDialogs dialogs;
        // No answer was queued, so the panel counts as cancelled.
        actions().pickAdditionalDocument();
        QCOMPARE(dialogs.openRequests.size(), 1);
        QVERIFY(!dialogs.openRequests.first().multiple);
        QVERIFY(!dialogs.openRequests.first().directoriesOnly);
        // A file is added later through the event loop, so the loop must run for a moment before
        // an empty list proves anything.
        QTest::qWait(20);
        QVERIFY(state().additionalDocs().isEmpty());

        const QString path = m_dir.filePath(QStringLiteral("jegyzokonyv.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("A felek 2024. május 2-án tárgyaltak.");
        file.close();
        dialogs.openAnswers.enqueue({path});
        actions().pickAdditionalDocument();
        // The call returns before the text was read; a document without its text never appears in
        // the list.
        QVERIFY(state().additionalDocs().isEmpty());
        QTRY_COMPARE(state().additionalDocs().size(), 1);
        QCOMPARE(state().additionalDocs().first().filename, QStringLiteral("jegyzokonyv.txt"));
        QCOMPARE(state().additionalDocs().first().text, QStringLiteral("A felek 2024. május 2-án tárgyaltak."));
        // Picking only adds the document; extracting its facts is a separate step.
        QVERIFY(!state().additionalDocs().first().tenyallas);
    }

    // A card names its document by id: after an earlier document was removed, the card of the
    // later one still extracts that one.
    void extractByIdAfterTheListChanged()
    {
        m_backend.setReply(kClaudePath, claudeReply(factsReply(QStringLiteral("B felei"))));
        const UploadedDoc first = addDocument(QStringLiteral("a.txt"), QStringLiteral("Az A irat szövege."));
        const UploadedDoc second = addDocument(QStringLiteral("b.txt"), QStringLiteral("A B irat szövege."));
        // This moves b.txt from index 1 to index 0. A card that had kept the index would now point
        // past the end of the list.
        actions().removeUploadedDoc(first.id);
        actions().startDocumentExtraction(second.id);
        QTRY_VERIFY(document(second.id)->tenyallas.has_value());
        QCOMPARE(document(second.id)->tenyallas->felek, QStringLiteral("B felei"));
        // The reply would be the same for either document, so only the prompt that was sent shows
        // whose text was extracted: the content of the last message must hold the text of b.txt.
        QVERIFY(m_backend.requests(kClaudePath)
                    .first()
                    .json()
                    .value("messages")
                    .toArray()
                    .last()
                    .toObject()
                    .value("content")
                    .toString()
                    .contains(QStringLiteral("A B irat szövege.")));
        // The icon tells a repeated extraction from a first one by whether the document has facts.
        // The second check uses the copy taken when the document was added, which still works
        // after its removal.
        QCOMPARE(TenyallasActions::documentRerunIcon(*document(second.id)), QStringLiteral("arrow.clockwise"));
        QCOMPARE(TenyallasActions::documentRerunIcon(first), QStringLiteral("wand.and.stars"));
    }

    // Removing a document while its extraction runs: it disappears at once and the late result is
    // dropped; the other documents stay as they were.
    void removeDuringExtraction()
    {
        // The delay of 300 ms leaves time to remove the document while its request is open.
        m_backend.setReply(kClaudePath, claudeReply(factsReply(QStringLiteral("késő felek")), 300));
        const UploadedDoc kept = addDocument(QStringLiteral("marad.txt"), QStringLiteral("Marad."), sampleResult());
        const UploadedDoc doc = addDocument(QStringLiteral("torlendo.txt"), QStringLiteral("A törlendő irat."));
        actions().startDocumentExtraction(doc.id);
        // The first condition guards the dereference, since document() returns nothing for an
        // unknown id.
        QTRY_VERIFY(document(doc.id) && document(doc.id)->isExtracting);
        actions().removeUploadedDoc(doc.id);
        QCOMPARE(state().additionalDocs().size(), 1);
        // The request must really have reached the backend; otherwise no late result would exist
        // and the checks below would prove nothing.
        QTRY_VERIFY(m_backend.requests(kClaudePath).size() >= 1);
        // Twice the reply delay, which leaves about 300 ms for the late result to be handled
        // before the list is checked again.
        QTest::qWait(600);
        QCOMPARE(state().additionalDocs().size(), 1);
        QCOMPARE(state().additionalDocs().first(), *document(kept.id));
        QVERIFY(!document(doc.id));
        // The kept document still has its own parties, so the late reply was not stored on the
        // document that moved to the front.
        QCOMPARE(state().additionalDocs().first().tenyallas->felek, sampleResult().felek);
    }

    // Removing a document whose facts went into the merged text empties it, so the letter prompt
    // no longer reads facts of a removed document; a document without facts leaves it alone.
    void removeClearsTheMergedText()
    {
        state().setTenyallasResult(sampleResult());
        const UploadedDoc without = addDocument(QStringLiteral("tenyek-nelkul.txt"), QStringLiteral("szöveg"));
        const UploadedDoc with = addDocument(QStringLiteral("tenyekkel.txt"), QStringLiteral("szöveg"), sampleResult());
        state().setMergedTenyallas(QStringLiteral("Összevont tényállás mindkét iratból."));
        QCOMPARE(actions().mergedArea(), MergedArea::card);

        actions().removeUploadedDoc(without.id);
        QCOMPARE(state().mergedTenyallas(), QStringLiteral("Összevont tényállás mindkét iratból."));
        // An id that matches no document leaves the list as it is.
        actions().removeUploadedDoc(QUuid::createUuid());
        QCOMPARE(state().additionalDocs().size(), 1);

        actions().removeUploadedDoc(with.id);
        QVERIFY(state().additionalDocs().isEmpty());
        QVERIFY(state().mergedTenyallas().isEmpty());
        // The main result is still set, so the area is hidden because no document with facts is
        // left.
        QCOMPARE(actions().mergedArea(), MergedArea::hidden);
    }

    // The merge button fills the merged text (the card replaces the button); a failed merge shows
    // its error and brings the button back.
    void merge()
    {
        state().setTenyallasResult(sampleResult());
        addDocument(QStringLiteral("b.txt"), QStringLiteral("szöveg"), sampleResult());
        // The blanks around the answer are there to show that the merged text is stored trimmed,
        // unlike a summary edited by hand.
        m_backend.setReply(kClaudePath, claudeReply(QStringLiteral("  Az összevont tényállás.  ")));
        actions().merge();
        QTRY_VERIFY(!state().mergedTenyallas().isEmpty());
        QCOMPARE(state().mergedTenyallas(), QStringLiteral("Az összevont tényállás."));
        QCOMPARE(actions().mergedArea(), MergedArea::card);

        // An empty merged text brings the merge button back, so the second merge starts from the
        // same state as the first.
        state().setMergedTenyallas(QString());
        m_backend.setReply(kClaudePath, FakeBackend::Reply::text("hiba", 500));
        actions().merge();
        QTRY_VERIFY(state().errorMessage().has_value());
        QTRY_VERIFY(!state().isMergingTenyallas());
        // Only the start is compared, because the rest depends on how the failure is described.
        QVERIFY(state().errorMessage()->startsWith(QStringLiteral("Összevonás sikertelen: ")));
        // The failed merge left the merged text empty, and that is what returns the button.
        QCOMPARE(actions().mergedArea(), MergedArea::mergeButton);
    }
};

PVX_GUI_TEST_MAIN(tst_TenyallasActions)

} // namespace tst_TenyallasActions

#include "tst_TenyallasActions.moc"
