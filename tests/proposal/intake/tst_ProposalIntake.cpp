/*
 * Runs the document intake against a fake backend and checks what it leaves in the proposal state:
 * text, file, error line, busy flags and counts. The input files are written into one temporary
 * folder, the backend is given its replies, a load or drop is started, and the state is compared
 * once that work has ended or while a reply is held back. Page texts come from the replies, so a
 * test decides what is "recognised" and in which order runs finish. The backend, folder and shared
 * prompts are set up once and serve the whole run, while the backend's replies and requests are
 * cleared before each row. The state and the intake are built anew in the test bodies, so no text
 * or flag passes from one test to the next.
 */
#include "common/UserDefaults.h"
#include "common/AppPaths.h"
#include "documents/DocumentFixtures.h"
#include "documents/DocumentText.h"
#include "platform/PdfDocument.h"
#include "proposal/ProposalState.h"
#include "proposal/analysis/AnalysisTestSupport.h"
#include "proposal/intake/ProposalIntake.h"
#include "support/AwaitTask.h"
#include "support/HeicFixture.h"
#include "support/TestMain.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonObject>
#include <QMimeData>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_ProposalIntake {

using pvx::ProposalIntake;
using pvx::ProposalState;
using pvx::test::FakeBackend;

namespace {

// Replies are set for this path and requests are counted on it; requestCount() without a path is
// used where no request of any kind may go out.
const QString kLegalPath = QStringLiteral("/api/legal");

// Wraps the text as choices[0].message.content, the place the intake reads a page's text from. The
// text goes in as given, outer spaces included, so a test can check the trimming.
FakeBackend::Reply ocrReply(const QString &text)
{
    const QJsonObject message{{"role", "assistant"}, {"content", text}};
    return FakeBackend::Reply::json(QJsonObject{{"choices", QJsonArray{QJsonObject{{"message", message}}}}});
}

// How one page's request is answered.
enum class PageReply { text, serverError, dropped, malformed, noChoices, blank };

// Builds the answer for one page. The text matters for PageReply::text alone; the failing kinds
// ignore it, which lets the caller pass an empty string for them.
FakeBackend::Reply pageReply(PageReply kind, const QString &text)
{
    switch (kind) {
    case PageReply::text:
        return ocrReply(text);
    case PageReply::serverError:
        return FakeBackend::Reply::text("hiba", 500);
    case PageReply::dropped:
        // The body is a complete, usable answer before it is cut, so "Második oldal" in the result
        // would show that a broken reply had been used.
        return FakeBackend::Reply::droppedMidReply(ocrReply(QStringLiteral("Második oldal")).body, 10);
    case PageReply::malformed:
        // Status and content type are those of a success, so it is the JSON itself that has to be
        // found incomplete.
        return FakeBackend::Reply::text("{\"choices\": [", 200, "application/json");
    case PageReply::noChoices:
        // Valid JSON with an empty array: reading its first element must count as a failed page.
        return FakeBackend::Reply::json(QJsonObject{{"choices", QJsonArray{}}});
    case PageReply::blank:
        // The reply is well formed and not empty, but nothing is left of it once trimmed, and that
        // too has to count as a failed page.
        return ocrReply(QStringLiteral(" \n\t "));
    }
    // The switch handles each enumerator, so this is reached just for a value outside the enum; a
    // function with a result still needs a return here.
    return {};
}

// The page list goes into the sentence as given and counts from one: if the second of three pages
// fails, the argument is "2".
QString pagesMissing(const QString &pages)
{
    return QStringLiteral("Nem sikerült felismerni a következő oldalak szövegét: %1.").arg(pages);
}

}  // namespace

namespace {

const QString kNoPageRecognised = QStringLiteral("Egyik oldal szövegét sem sikerült felismerni.");

// The drop folders currently in the work folder.
QStringList dropFolders()
{
    // Gives bare folder names in QDir's default name order, so two lists can be compared directly.
    // Tests compare a list taken before with one taken after, since folders of earlier tests may
    // still be there.
    return QDir(pvx::AppPaths::workDir()).entryList({QStringLiteral("drop-*")}, QDir::Dirs);
}

// Encodes in memory: the buffer writes straight into the array, so nothing has to be flushed
// before the return. If Qt has no writer for the format, the array stays empty.
QByteArray imageBytes(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QByteArray pngBytes(const QImage &image)
{
    return imageBytes(image, "PNG");
}

}  // namespace

// Qt Test calls the private slots in order, and for a slot with a twin ending in _data it first
// builds the rows and then runs the slot once per row. Files written by a _data slot must
// therefore outlast that slot, which is why they go to the folder held by the object.
class tst_ProposalIntake : public QObject
{
    Q_OBJECT

private:
    // One server for the whole run. It is a member so that it outlives the tests whose requests it
    // answers.
    FakeBackend m_backend;
    // Removed with its contents when the object is destroyed. Tests share it, so a file name used
    // twice means the same file.
    QTemporaryDir m_temp;
    // Held by pointer because it must be built in initTestCase, after the work folder and the
    // backend are in place, and not together with the object.
    std::unique_ptr<pvx::test::TestPrompts> m_prompts;

    // Builds a path and creates nothing; the tests for missing files rely on that and pass names
    // that were never written.
    QString file(const QString &name) const { return m_temp.filePath(name); }

    // Writes a package with one paragraph per list entry and returns its path, so a row can use
    // the call in place. The entries are XML fragments such as "<w:t>szöveg</w:t>", not plain
    // text. A second call with the same name replaces the file.
    QString docx(const QString &name, const QStringList &paragraphs)
    {
        pvx::fixtures::writeFile(file(name), pvx::fixtures::docxPackage(pvx::fixtures::wordDocumentXml(paragraphs)));
        return file(name);
    }

    // Lists the request bodies received so far, parsed.
    QList<QJsonObject> requestBodies() const
    {
        // Kept in the order the backend lists them, so first() is the first page's request when a
        // document goes out page by page.
        QList<QJsonObject> bodies;
        for (const FakeBackend::Request &request : m_backend.requests())
            bodies.append(request.json());
        return bodies;
    }

private slots:
    void initTestCase()
    {
        // A failed check in this slot makes Qt Test skip the tests that follow, so they never run
        // without a folder or a backend.
        QVERIFY(m_temp.isValid());
        QVERIFY(m_backend.start());
        // The work folder (and so every drop folder) lives in the test's own temporary folder.
        QVERIFY(QDir().mkpath(file(QStringLiteral("tmp"))));
        // On Unix Qt takes its temporary path from this variable. It has to be set after the
        // folder exists and before anything asks for the work folder; m_temp was made earlier and
        // is not affected.
        qputenv("TMPDIR", file(QStringLiteral("tmp")).toUtf8());
        // Comes after start(), so that the requests are directed to a server that is already
        // listening.
        pvx::test::useClaudeBackend(m_backend, QStringLiteral("tst_ProposalIntake"));
        m_prompts = std::make_unique<pvx::test::TestPrompts>();
    }

    // Runs before each data row, not just before each test, so queued replies left over and
    // requests counted in one row cannot reach the next.
    void init() { m_backend.clear(); }

    // The main document by its extension: direct text, the two DOCX errors, and files that change
    // nothing.
    void loadDocument_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expectedText");
        QTest::addColumn<bool>("takesFile");
        // No value means that no error line may be set, which is not the same as an error line
        // with empty text.
        QTest::addColumn<std::optional<QString>>("expectedError");

        const std::optional<QString> none;
        // The test puts this text into the state first. Rows that load nothing expect it back,
        // which shows that a failed or ignored file does not clear the field.
        const QString before = QStringLiteral("Korábbi szöveg");

        // Two pages with a text layer are joined by one line feed, with none left at the end:
        // "Kelt: Budapest", "2024" gives "Kelt: Budapest\n2024". Recognised pages are joined by an
        // empty line instead.
        pvx::fixtures::writeTextPdf(file("ketoldal.pdf"), {QStringLiteral("Kelt: Budapest"), QStringLiteral("2024")});
        QTest::newRow("pages end with a line feed")
            << file("ketoldal.pdf") << QStringLiteral("Kelt: Budapest\n2024") << true << none;
        pvx::fixtures::writeTextPdf(file("NAGY.PDF"), {QStringLiteral("Határozat")});
        QTest::newRow("extension in capitals") << file("NAGY.PDF") << QStringLiteral("Határozat") << true << none;
        // The empty first and last paragraphs would leave line breaks around the text. The main
        // document drops them, whereas the case history keeps them for a file of the same shape.
        QTest::newRow("docx trimmed") << docx("level.docx", {"<w:t></w:t>", "<w:t>Tisztelt Cím!</w:t>", "<w:t></w:t>"})
                                      << QStringLiteral("Tisztelt Cím!") << true << none;
        // The package itself can be read, but its paragraphs hold nothing except a space, so this
        // gets another message than a file that cannot be opened.
        QTest::newRow("docx only empty paragraphs")
            << docx("ures.docx", {"<w:t></w:t>", "<w:t> </w:t>"}) << before << false
            << std::optional(QStringLiteral("A DOCX fájl üres vagy nem olvasható."));
        // Starts with the ZIP signature, as a DOCX does, but has no readable entry behind it, so
        // opening the package is what fails.
        pvx::fixtures::writeFile(file("serult.docx"), QByteArray("PK\x03\x04", 4) + QByteArray(64, '\x01'));
        QTest::newRow("docx unreadable") << file("serult.docx") << before << false
                                         << std::optional(QStringLiteral("DOCX betöltés sikertelen."));
        // An extension the main document does not handle is passed over in silence: no error, no
        // file taken, the earlier text kept.
        pvx::fixtures::writeFile(file("level.txt"), "Szöveg");
        QTest::newRow("text file") << file("level.txt") << before << false << none;
        pvx::fixtures::writeFile(file("kiterjesztes_nelkul"), "Szöveg");
        QTest::newRow("no extension") << file("kiterjesztes_nelkul") << before << false << none;
        // The extension alone sends this down the PDF road, where opening it fails. The message
        // names the file without its folder.
        pvx::fixtures::writeFile(file("szoveg.pdf"), "Ez nem PDF, csak a neve az.");
        QTest::newRow("text named pdf") << file("szoveg.pdf") << before << false
                                        << std::optional(QStringLiteral("A fájl nem olvasható: szoveg.pdf"));
        // A PDF keeps its cross-reference data at the end, so the first third still begins like a
        // PDF but cannot be opened as one. The inner block closes the source file before the rest
        // goes on.
        QByteArray truncated;
        {
            pvx::fixtures::writeTextPdf(file("egesz.pdf"), {QStringLiteral("Határozat")});
            QFile whole(file("egesz.pdf"));
            QVERIFY(whole.open(QIODevice::ReadOnly));
            truncated = whole.read(whole.size() / 3);
        }
        pvx::fixtures::writeFile(file("csonka.pdf"), truncated);
        QTest::newRow("damaged pdf") << file("csonka.pdf") << before << false
                                     << std::optional(QStringLiteral("A fájl nem olvasható: csonka.pdf"));
        pvx::fixtures::writeFile(file("rossz.png"), "nem kép");
        QTest::newRow("bad image") << file("rossz.png") << before << false
                                   << std::optional(QStringLiteral("A fájl nem olvasható: rossz.png"));
    }

    void loadDocument()
    {
        QFETCH(QString, path);
        QFETCH(QString, expectedText);
        QFETCH(bool, takesFile);
        QFETCH(std::optional<QString>, expectedError);

        ProposalState state(pvx::UserDefaults::shared());
        state.setDocumentText(QStringLiteral("Korábbi szöveg"));
        ProposalIntake intake(state, m_prompts->manager());
        // The load is a coroutine; waiting for its end lets the checks below read the state
        // directly, without retrying.
        pvx::test::awaitTask(intake.loadDocument(path));

        QCOMPARE(state.documentText(), expectedText);
        // A file that was not taken must leave the URL empty, not pointing at the document that
        // failed.
        QCOMPARE(state.uploadedFileURL(), takesFile ? QUrl::fromLocalFile(path) : QUrl());
        QCOMPARE(state.errorMessage(), expectedError);
        QVERIFY(!state.isOCRRunning());
        // Counts requests on any path: documents with their own text are read locally, and the
        // unreadable ones must fail before recognition starts.
        QCOMPARE(m_backend.requestCount(), 0);
    }

    // The drop takes the first item only, chosen by its type; a file of another type delivers
    // nothing.
    void documentDrop_data()
    {
        QTest::addColumn<QStringList>("names");
        // The return value of the drop handler, which tells that the drop held a file, not that
        // its type could be read; "regi.doc" is accepted and still delivers nothing.
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("expectedText");  // empty: nothing delivered

        docx("elso.docx", {"<w:t>Első dokumentum</w:t>"});
        docx("masodik.docx", {"<w:t>Második dokumentum</w:t>"});
        pvx::fixtures::writeTextPdf(file("hatarozat.pdf"), {QStringLiteral("Határozat szövege")});
        pvx::fixtures::writeFile(file("regi.doc"), "régi formátum");
        pvx::fixtures::writeFile(file("jegyzet.txt"), "jegyzet");

        QTest::newRow("nothing") << QStringList{} << false << QString();
        QTest::newRow("docx") << QStringList{"elso.docx"} << true << QStringLiteral("Első dokumentum");
        QTest::newRow("pdf") << QStringList{"hatarozat.pdf"} << true << QStringLiteral("Határozat szövege");
        // The names stand in the opposite order to the one the files were written in, and to the
        // alphabet, so a choice by anything but the drop's own order would give the wrong text.
        QTest::newRow("first of two") << QStringList{"masodik.docx", "elso.docx"} << true
                                      << QStringLiteral("Második dokumentum");
        QTest::newRow("doc is not asked for") << QStringList{"regi.doc"} << true << QString();
        QTest::newRow("text is not asked for") << QStringList{"jegyzet.txt"} << true << QString();
    }

    void documentDrop()
    {
        QFETCH(QStringList, names);
        QFETCH(bool, accepted);
        QFETCH(QString, expectedText);

        ProposalState state(pvx::UserDefaults::shared());
        ProposalIntake intake(state, m_prompts->manager());
        QMimeData drop;
        QList<QUrl> urls;
        for (const QString &name : names)
            urls.append(QUrl::fromLocalFile(file(name)));
        // The handler gets a pointer to this object, so it stays in scope while the load that
        // follows is still running.
        drop.setUrls(urls);

        const QStringList foldersBefore = dropFolders();
        // The answer comes at once, while the copying and reading may end later; the text is
        // therefore awaited further down and not compared here.
        QCOMPARE(intake.handleDocumentDrop(&drop), accepted);
        if (expectedText.isEmpty()) {
            // For a type that is not taken no folder may be made at all, and this is checked
            // before any event can run that might tidy one away.
            QCOMPARE(dropFolders(), foldersBefore);
            // Gives work that was wrongly queued a chance to run, so that the empty text below
            // means more than "not yet".
            QCoreApplication::processEvents();
            QVERIFY(state.documentText().isEmpty());
            return;
        }
        // Keeps the event loop running until the text arrives or the wait times out; the file URL
        // is read after it, when the load has set both.
        QTRY_COMPARE(state.documentText(), expectedText);
        // The text comes from the copy in a drop folder of its own, which stays while it is the
        // document's file.
        const QString copy = state.uploadedFileURL().toLocalFile();
        // The copy keeps the dropped file's name, because that name is what the document is known
        // by.
        QCOMPARE(QFileInfo(copy).fileName(), names.first());
        QVERIFY(QFileInfo(copy).absolutePath().startsWith(pvx::AppPaths::workDir()));
        QVERIFY(QFile::exists(copy));
    }

    // A second drop of a file with the same name reads the new file, and the earlier copy's folder
    // goes once the new copy is the document's file.
    void sameNameDroppedTwice()
    {
        ProposalState state(pvx::UserDefaults::shared());
        ProposalIntake intake(state, m_prompts->manager());
        QMimeData drop;
        drop.setUrls({QUrl::fromLocalFile(docx("ugyanaz.docx", {"<w:t>Első változat</w:t>"}))});
        QVERIFY(intake.handleDocumentDrop(&drop));
        // The first text must be in before the source is overwritten, otherwise the first load
        // could read the second version.
        QTRY_COMPARE(state.documentText(), QStringLiteral("Első változat"));
        const QString firstCopy = state.uploadedFileURL().toLocalFile();

        // Replaces the file under the same path, so the unchanged drop object now leads to new
        // content. A copy or a text reused by name would still give "Első változat".
        docx("ugyanaz.docx", {"<w:t>Második változat</w:t>"});
        QVERIFY(intake.handleDocumentDrop(&drop));
        QTRY_COMPARE(state.documentText(), QStringLiteral("Második változat"));
        QVERIFY(state.uploadedFileURL().toLocalFile() != firstCopy);
        // Checked without a retry: once the new text can be seen, the switch of the file and the
        // removal of the earlier folder must already be done.
        QVERIFY(!QFileInfo::exists(QFileInfo(firstCopy).absolutePath()));
    }

    void failedCopySetsTheErrorLine()
    {
        ProposalState state(pvx::UserDefaults::shared());
        ProposalIntake intake(state, m_prompts->manager());
        const QStringList foldersBefore = dropFolders();
        bool called = false;
        // This file was never written, so the copy has to fail. The callback stands for the load
        // that would follow and must not be called with a path to nothing.
        intake.copyDroppedDocument(file("eltunt.pdf"), [&called](const QString &) { called = true; });
        QCoreApplication::processEvents();
        QVERIFY(!called);
        QCOMPARE(state.errorMessage(), std::optional(QStringLiteral("A fájl másolása sikertelen.")));
        // A failed copy must not leave an empty drop folder behind.
        QCOMPARE(dropFolders(), foldersBefore);
    }

    // One request per page: one user message whose text part (first) carries the prompt and whose
    // image part carries the page as a JPEG data URL.
    void requestBody_data()
    {
        QTest::addColumn<std::optional<QString>>("bundlePrompt");  // none: no bundle active
        QTest::addColumn<QString>("expectedPrompt");

        QTest::newRow("no bundle") << std::optional<QString>() << ProposalIntake::defaultOCRPrompt();
        QTest::newRow("bundle prompt") << std::optional(QStringLiteral("Írd ki az oldal szövegét."))
                                       << QStringLiteral("Írd ki az oldal szövegét.");
        // An empty prompt in an active bundle is still the bundle's prompt and goes out empty; the
        // built-in one is used when no bundle is active, not when the text is empty.
        QTest::newRow("empty bundle prompt") << std::optional(QString()) << QString();
    }

    void requestBody()
    {
        QFETCH(std::optional<QString>, bundlePrompt);
        QFETCH(QString, expectedPrompt);

        // Has prompts of its own because activating a bundle changes them, and the shared ones in
        // m_prompts serve the other tests.
        pvx::test::TestPrompts prompts;
        if (bundlePrompt) {
            pvx::RemotePromptBundle bundle = pvx::test::TestPrompts::bundle();
            // Starts the global prompts from empty, so the recognition prompt is the one entry set
            // there.
            bundle.global = pvx::RemoteGlobalPrompts{};
            bundle.global->ocrUserPrompt = bundlePrompt;
            QVERIFY(prompts.activate(bundle));
        }
        // Pins the length of the built-in prompt, counted in UTF-16 units. A change to its text
        // that alters the length fails here and has to be made in both places.
        QCOMPARE(ProposalIntake::defaultOCRPrompt().size(), 233);

        // JPEG has no alpha channel, and Qt::transparent is black with zero opacity. Unless the
        // image is painted over white first, dropping the alpha would send a black page.
        QImage page(300, 120, QImage::Format_ARGB32);
        page.fill(Qt::transparent);
        pvx::fixtures::writeFile(file("kep.png"), pngBytes(page));
        // The spaces and the line feed around the text are there to be trimmed off before it is
        // stored.
        m_backend.setReply(kLegalPath, ocrReply(QStringLiteral("  Képről felismert szöveg \n")));

        ProposalState state(pvx::UserDefaults::shared());
        ProposalIntake intake(state, prompts.manager());
        pvx::test::awaitTask(intake.loadDocument(file("kep.png")));
        QCOMPARE(state.documentText(), QStringLiteral("Képről felismert szöveg"));
        // The image becomes the document's file together with its recognised text.
        QCOMPARE(state.uploadedFileURL(), QUrl::fromLocalFile(file("kep.png")));

        const QList<QJsonObject> bodies = requestBodies();
        QCOMPARE(bodies.size(), 1);
        const QJsonObject body = bodies.first();
        QStringList keys = body.keys();
        keys.sort();
        // Compares the whole list of keys, so an added field fails the test as well as a missing
        // one.
        QCOMPARE(keys, QStringList({"max_tokens", "messages", "model"}));
        QCOMPARE(body["model"].toString(), QStringLiteral("gpt-4o"));
        QCOMPARE(body["max_tokens"].toInteger(), 4000);
        const QJsonArray messages = body["messages"].toArray();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0]["role"].toString(), QStringLiteral("user"));
        const QJsonArray parts = messages[0]["content"].toArray();
        QCOMPARE(parts.size(), 2);
        QCOMPARE(parts[0]["type"].toString(), QStringLiteral("text"));
        QCOMPARE(parts[0]["text"].toString(), expectedPrompt);
        QCOMPARE(parts[1]["type"].toString(), QStringLiteral("image_url"));
        const QString url = parts[1]["image_url"]["url"].toString();
        const QString prefix = QStringLiteral("data:image/jpeg;base64,");
        QVERIFY(url.startsWith(prefix));
        const QByteArray jpeg =
            QByteArray::fromBase64(url.mid(prefix.size()).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        QVERIFY(jpeg.startsWith("\xFF\xD8"));
        const QImage sent = QImage::fromData(jpeg, "JPEG");
        // A picture is sent at its own size, here 300 by 120, unlike a PDF page, which is rendered
        // at a scale.
        QCOMPARE(sent.size(), page.size());
        // A transparent image goes out as white, not black.
        QVERIFY(qGray(sent.pixel(150, 60)) > 240);
    }

    // A scanned PDF goes page by page; a middle page that fails in any way is left out of the
    // joined text and named in the error line.
    void scannedPdfWithFailedMiddlePage_data()
    {
        QTest::addColumn<PageReply>("middle");
        QTest::newRow("server error") << PageReply::serverError;
        QTest::newRow("connection lost") << PageReply::dropped;
        QTest::newRow("malformed reply") << PageReply::malformed;
        QTest::newRow("no choices") << PageReply::noChoices;
        QTest::newRow("blank text") << PageReply::blank;
    }

    // Checks the partial result: good pages are kept and the document is taken although the error
    // line is set.
    void scannedPdfWithFailedMiddlePage()
    {
        QFETCH(PageReply, middle);
        pvx::fixtures::writeScannedPdf(file("szkennelt.pdf"), {"Egy", "Kettő", "Három"});
        // Queued replies are used up in turn, one per request, so the second goes to page 2. This
        // holds because the pages are sent one after another.
        m_backend.enqueueReply(kLegalPath, ocrReply(QStringLiteral("Első oldal")));
        m_backend.enqueueReply(kLegalPath, pageReply(middle, QString()));
        m_backend.enqueueReply(kLegalPath, ocrReply(QStringLiteral("Harmadik oldal\n")));

        ProposalState state(pvx::UserDefaults::shared());
        // Earlier text and file are set so that the checks show both being replaced, even though
        // one page failed.
        state.setDocumentText(QStringLiteral("Korábbi szöveg"));
        state.setUploadedFileURL(QUrl::fromLocalFile(file("korabbi.pdf")));
        // Notes the flag at each change signal. The expected true, false means it went up once and
        // down once, without flickering between pages.
        QList<bool> busy;
        connect(&state, &ProposalState::isOCRRunningChanged, this, [&] { busy.append(state.isOCRRunning()); });
        ProposalIntake intake(state, m_prompts->manager());
        pvx::test::awaitTask(intake.loadDocument(file("szkennelt.pdf")));

        // The failed page leaves no gap: the two others are joined by a single empty line, and the
        // line feed that ended page 3 is gone.
        QCOMPARE(state.documentText(), QStringLiteral("Első oldal\n\nHarmadik oldal"));
        QCOMPARE(state.uploadedFileURL(), QUrl::fromLocalFile(file("szkennelt.pdf")));
        QCOMPARE(state.errorMessage(), std::optional(pagesMissing(QStringLiteral("2"))));
        QCOMPARE(busy, QList<bool>({true, false}));
        // Three requests for three pages: a failed page is neither tried again nor allowed to stop
        // the pages after it.
        QCOMPARE(m_backend.requestCount(kLegalPath), 3);

        // Pages go out at 2 pixels per point.
        const QString url = requestBodies().first()["messages"][0]["content"][1]["image_url"]["url"].toString();
        // Takes what follows the first comma of the data URL, which is the Base64 part.
        const QImage sent = QImage::fromData(QByteArray::fromBase64(url.section(',', 1).toLatin1()), "JPEG");
        const auto pdf = pvx::PdfDocument::open(file("szkennelt.pdf"));
        QVERIFY(pdf);
        // The page size is in points and may be fractional; the conversion cuts the doubled width
        // down to whole pixels. A page 595 points wide would give 1190.
        QCOMPARE(sent.width(), int(pdf->pageSize(0).width() * 2));
    }

    // A recognition in which no page gives text keeps the field's earlier text.
    void everyPageFailing_data()
    {
        QTest::addColumn<bool>("caseHistory");
        QTest::newRow("main document") << false;
        QTest::newRow("case history") << true;
    }

    void everyPageFailing()
    {
        QFETCH(bool, caseHistory);
        pvx::fixtures::writeScannedPdf(file("olvashatatlan.pdf"), {"Egy", "Kettő"});
        // A standing reply, in contrast to a queued one, answers as many requests as come, here
        // both pages.
        m_backend.setReply(kLegalPath, FakeBackend::Reply::text("hiba", 500));

        ProposalState state(pvx::UserDefaults::shared());
        // Both fields are filled in both rows, so a failure that clears the other road's field is
        // noticed too.
        state.setDocumentText(QStringLiteral("Dokumentum"));
        state.setCaseBackground(QStringLiteral("Előzmények"));
        ProposalIntake intake(state, m_prompts->manager());
        if (caseHistory)
            pvx::test::awaitTask(intake.loadCaseBackground(file("olvashatatlan.pdf")));
        else
            pvx::test::awaitTask(intake.loadDocument(file("olvashatatlan.pdf")));

        QCOMPARE(state.documentText(), QStringLiteral("Dokumentum"));
        QCOMPARE(state.caseBackground(), QStringLiteral("Előzmények"));
        // With no page recognised, one sentence for the whole document takes the place of the list
        // of missing pages.
        QCOMPARE(state.errorMessage(), std::optional(kNoPageRecognised));
        QVERIFY(!state.isOCRRunning());
        QVERIFY(!state.isBackgroundOCRRunning());
        QCOMPARE(m_backend.requestCount(kLegalPath), 2);
    }

    // An older recognition that ends after a newer load does not overwrite it, stops before its
    // next page and leaves the busy flag to the newer load.
    void olderRunFinishingLast()
    {
        pvx::fixtures::writeScannedPdf(file("lassu.pdf"), {"Egy", "Kettő"});
        pvx::fixtures::writeTextPdf(file("gyors.pdf"), {QStringLiteral("Új dokumentum")});
        FakeBackend::Reply slow = ocrReply(QStringLiteral("Régi felismerés"));
        // Holds the first page back long enough for the newer load to start and finish while the
        // older run is still waiting.
        slow.delayMs = 500;
        m_backend.setReply(kLegalPath, slow);

        ProposalState state(pvx::UserDefaults::shared());
        ProposalIntake intake(state, m_prompts->manager());
        // The coroutine starts running at the call. The task is kept so that the test can await
        // the older run's end later on.
        QCoro::Task<void> older = intake.loadDocument(file("lassu.pdf"));
        // Makes sure the older run has really reached the backend; otherwise the newer load could
        // finish before there was anything to overtake.
        QVERIFY(m_backend.waitForRequests(1));
        QVERIFY(state.isOCRRunning());
        pvx::test::awaitTask(intake.loadDocument(file("gyors.pdf")));
        QCOMPARE(state.documentText(), QStringLiteral("Új dokumentum"));
        // The older reply is still out at this point, yet the flag is down, because it follows the
        // newest load and not the number of runs.
        QVERIFY(!state.isOCRRunning());

        // Lets the older run receive its late reply and end, so the checks below see whatever it
        // would still have written.
        pvx::test::awaitTask(std::move(older));
        QCOMPARE(state.documentText(), QStringLiteral("Új dokumentum"));
        QCOMPARE(state.uploadedFileURL(), QUrl::fromLocalFile(file("gyors.pdf")));
        QVERIFY(!state.isOCRRunning());
        // The older file has two pages but made one request: after its first reply the run saw
        // that it was outdated and stopped.
        QCOMPARE(m_backend.requestCount(kLegalPath), 1);
    }

    // A newer recognition holds the busy flag until it ends, even when an older one ends first.
    void busyFlagBelongsToTheNewestRun()
    {
        pvx::fixtures::writeScannedPdf(file("regi_szken.pdf"), {"Egy"});
        // The older run's page is answered while the newer run's page is still out.
        FakeBackend::Reply first = ocrReply(QStringLiteral("Régebbi felismerés"));
        // The newer run starts after the older one and waits longer, 1500 against 1000 ms, so the
        // older ends first with about half a second or more to spare for the checks in between.
        first.delayMs = 1000;
        FakeBackend::Reply second = ocrReply(QStringLiteral("Újabb felismerés"));
        second.delayMs = 1500;
        m_backend.enqueueReply(kLegalPath, first);
        m_backend.enqueueReply(kLegalPath, second);

        ProposalState state(pvx::UserDefaults::shared());
        ProposalIntake intake(state, m_prompts->manager());
        QCoro::Task<void> older = intake.loadDocument(file("regi_szken.pdf"));
        // The first queued reply must go to the older run, so the newer one may not start until
        // that request has arrived. Both runs load the same file and are told apart by their reply
        // texts alone.
        QVERIFY(m_backend.waitForRequests(1));
        QCoro::Task<void> newer = intake.loadDocument(file("regi_szken.pdf"));
        QVERIFY(m_backend.waitForRequests(2));
        pvx::test::awaitTask(std::move(older));
        // The older run has ended, but it may neither lower the flag nor store its text, since it
        // is no longer the newest.
        QVERIFY(state.isOCRRunning());
        QVERIFY(state.documentText().isEmpty());
        pvx::test::awaitTask(std::move(newer));
        QVERIFY(!state.isOCRRunning());
        QCOMPARE(state.documentText(), QStringLiteral("Újabb felismerés"));
    }

    // The case history's roads: a file shows its name; dragged content is stored untrimmed and
    // leaves the name; PDF bytes without a name still take the PDF rule.
    void caseHistoryRoads_data()
    {
        QTest::addColumn<QString>("path");           // the file road when set
        QTest::addColumn<QByteArray>("dataFormat");  // else the data road with this content
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("expectedText");
        QTest::addColumn<QString>("expectedName");

        pvx::fixtures::writeTextPdf(file("elozmeny.pdf"), {QStringLiteral("Korábbi levelezés")});
        QTest::newRow("pdf file") << file("elozmeny.pdf") << QByteArray() << QByteArray()
                                  << QStringLiteral("Korábbi levelezés") << QStringLiteral("elozmeny.pdf");
        const QString docxPath = docx("elozmeny.docx", {"<w:t></w:t>", "<w:t>Levél szövege</w:t>", "<w:t></w:t>"});
        // The expected text comes from the reader itself, so the row compares against the
        // untrimmed result without fixing how paragraphs are separated.
        const QString docxText = pvx::readAttributedDocument(docxPath);
        // Guards the row's meaning: with no white space around the text, trimmed and untrimmed
        // would be equal and the row would prove nothing.
        QVERIFY(docxText != docxText.trimmed());
        QTest::newRow("docx untrimmed") << docxPath << QByteArray() << QByteArray() << docxText
                                        << QStringLiteral("elozmeny.docx");
        // The expected name is the one the test sets beforehand; dragged content has no file name,
        // so the name shown must stay as it was.
        QTest::newRow("dragged text") << QString() << QByteArray("text/plain")
                                      << QStringLiteral("\nHúzott szöveg\n\n").toUtf8()
                                      << QStringLiteral("\nHúzott szöveg\n\n") << QStringLiteral("korábbi.pdf");
        // Reads back the file written for the first row, so the same PDF is tested both as a file
        // and as bare bytes.
        QFile pdf(file("elozmeny.pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QTest::newRow("pdf bytes") << QString() << QByteArray("application/pdf") << pdf.readAll()
                                   << QStringLiteral("Korábbi levelezés") << QStringLiteral("korábbi.pdf");
    }

    void caseHistoryRoads()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, dataFormat);
        QFETCH(QByteArray, data);
        QFETCH(QString, expectedText);
        QFETCH(QString, expectedName);

        ProposalState state(pvx::UserDefaults::shared());
        state.setCaseBackgroundFilename(QStringLiteral("korábbi.pdf"));
        ProposalIntake intake(state, m_prompts->manager());
        QMimeData drop;
        // An empty path selects the data road; a drop object carries either a file URL or content,
        // never both.
        if (!path.isEmpty())
            drop.setUrls({QUrl::fromLocalFile(path)});
        else
            drop.setData(QString::fromLatin1(dataFormat), data);
        const QStringList foldersBefore = dropFolders();
        QVERIFY(intake.handleCaseBackgroundDrop(&drop));
        // The handler returns before the load has ended, so the text is awaited. The name and the
        // error line are then compared at once, as they have to be settled by that time.
        QTRY_COMPARE(state.caseBackground(), expectedText);
        QCOMPARE(state.caseBackgroundFilename(), expectedName);
        QCOMPARE(state.errorMessage(), std::optional<QString>());
        // The data road's folder goes with its load.
        QTRY_COMPARE(dropFolders(), foldersBefore);
    }

    void unreadableCaseHistoryKeepsTheText()
    {
        ProposalState state(pvx::UserDefaults::shared());
        state.setCaseBackground(QStringLiteral("Előzmények"));
        ProposalIntake intake(state, m_prompts->manager());
        // Has the same content as the damaged DOCX of the main document, but the case history
        // reports it with a sentence of its own.
        pvx::fixtures::writeFile(file("serult_elozmeny.docx"), QByteArray("PK\x03\x04", 4) + QByteArray(64, '\x01'));
        pvx::test::awaitTask(intake.loadCaseBackground(file("serult_elozmeny.docx")));
        QCOMPARE(state.caseBackground(), QStringLiteral("Előzmények"));
        QCOMPARE(state.errorMessage(), std::optional(QStringLiteral("Az előzmények fájlja nem olvasható.")));
    }

    // A scanned case history is recognised into the case history only.
    void scannedCaseHistory()
    {
        pvx::fixtures::writeScannedPdf(file("elozmeny_szken.pdf"), {"Egy"});
        m_backend.setReply(kLegalPath, ocrReply(QStringLiteral("Felismert előzmény\n")));
        ProposalState state(pvx::UserDefaults::shared());
        state.setDocumentText(QStringLiteral("Dokumentum"));
        // The case history has a busy flag apart from the main document's; the last check of this
        // test makes sure that the other one is down.
        QList<bool> busy;
        connect(&state, &ProposalState::isBackgroundOCRRunningChanged, this,
                [&] { busy.append(state.isBackgroundOCRRunning()); });
        ProposalIntake intake(state, m_prompts->manager());
        pvx::test::awaitTask(intake.loadCaseBackground(file("elozmeny_szken.pdf")));
        QCOMPARE(state.caseBackground(), QStringLiteral("Felismert előzmény"));
        QCOMPARE(busy, QList<bool>({true, false}));
        QCOMPARE(state.documentText(), QStringLiteral("Dokumentum"));
        QVERIFY(!state.isOCRRunning());
    }

    // Facts documents: text files verbatim in the encoding they come in, scanned PDFs and images
    // through the page recognition; a document without text is added and named.
    void factsDocument_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expectedText");
        QTest::addColumn<std::optional<QString>>("expectedError");

        const std::optional<QString> none;
        // The two line feeds at the end must survive: a facts text file is not trimmed, unlike the
        // text of a main document.
        pvx::fixtures::writeFile(file("utf8.txt"), QStringLiteral("Árvíztűrő tükörfúrógép\n\n").toUtf8());
        QTest::newRow("utf-8 verbatim") << "utf8.txt" << QStringLiteral("Árvíztűrő tükörfúrógép\n\n") << none;
        // "Tőzsdeügynök: ő, ű" in Windows-1250.
        pvx::fixtures::writeFile(file("cp1250.txt"), QByteArray("T\xF5zsde\xFCgyn\xF6k: \xF5, \xFB"));
        // Byte F5 never occurs in UTF-8, so reading the file as UTF-8 fails and the fallback has
        // to be used. In Windows-1250 F5 is ő and FB is ű, while Latin-1 would give õ and û, so
        // the expected text tells the two fallbacks apart.
        QTest::newRow("windows-1250") << "cp1250.txt" << QStringLiteral("Tőzsdeügynök: ő, ű") << none;
        pvx::fixtures::writeTextPdf(file("tenyek.pdf"), {QStringLiteral("Tényállás")});
        QTest::newRow("text pdf") << "tenyek.pdf" << QStringLiteral("Tényállás") << none;
        pvx::fixtures::writeScannedPdf(file("tenyek_szken.pdf"), {"Egy"});
        // The page's own word is "Egy", but the expected text is the backend's reply, which shows
        // that the text came through recognition.
        QTest::newRow("scanned pdf") << "tenyek_szken.pdf" << QStringLiteral("Felismert tény") << none;
        pvx::fixtures::writeFile(file("tenyek.png"), pngBytes(pvx::fixtures::textImage(QStringLiteral("Kép"))));
        QTest::newRow("image") << "tenyek.png" << QStringLiteral("Felismert tény") << none;
        pvx::fixtures::writeFile(file("tenyek.tif"),
                                 imageBytes(pvx::fixtures::textImage(QStringLiteral("Kép")), "TIFF"));
        QTest::newRow("tiff") << "tenyek.tif" << QStringLiteral("Felismert tény") << none;
        pvx::fixtures::writeFile(file("tenyek.bmp"),
                                 imageBytes(pvx::fixtures::textImage(QStringLiteral("Kép")), "BMP"));
        QTest::newRow("bmp") << "tenyek.bmp" << QStringLiteral("Felismert tény") << none;
        pvx::fixtures::writeFile(file("tenyek.webp"),
                                 imageBytes(pvx::fixtures::textImage(QStringLiteral("Kép")), "WEBP"));
        QTest::newRow("webp") << "tenyek.webp" << QStringLiteral("Felismert tény") << none;
        // Told by its content, not its name.
        pvx::fixtures::writeFile(file("kep_nevu.txt"), pngBytes(pvx::fixtures::textImage(QStringLiteral("Kép"))));
        QTest::newRow("picture named .txt") << "kep_nevu.txt" << QStringLiteral("Felismert tény") << none;
        // HEIC through libheif, as the scanner card reads it, also under another name.
        QVERIFY(pvx::test::writeHeic(pvx::fixtures::textImage(QStringLiteral("Kép")), file("tenyek.heic")));
        QTest::newRow("heic") << "tenyek.heic" << QStringLiteral("Felismert tény") << none;
        // The content stays HEIC under a JPEG name, so a decoder chosen by extension would fail on
        // it.
        QVERIFY(QFile::copy(file("tenyek.heic"), file("tenyek_heic.jpg")));
        QTest::newRow("heic named .jpg") << "tenyek_heic.jpg" << QStringLiteral("Felismert tény") << none;
        // Damaged pictures: no text, and the error line says why.
        QByteArray heic("\0\0\0\x18" "ftypheic\0\0\0\0mif1heic", 24);
        // The first 24 bytes are one whole opening box whose size field, 0x18, is 24. Filler
        // follows, so the file is known as HEIC but holds no picture that can be decoded.
        heic += QByteArray(4000, '\x7f');
        pvx::fixtures::writeFile(file("foto.heic"), heic);
        QTest::newRow("damaged heic")
            << "foto.heic" << QString()
            << std::optional(
                   QStringLiteral("A kép formátuma nem olvasható, a szövegét nem lehetett felismerni: foto.heic"));
        // Opens like a little-endian TIFF and then breaks off where its directory should be. The
        // length is given because the literal contains zero bytes, the first of which would
        // otherwise end it after "II*".
        pvx::fixtures::writeFile(file("serult.tiff"), QByteArray("II*\0\x08\0\0\0\xff\xff", 10));
        QTest::newRow("damaged tiff")
            << "serult.tiff" << QString()
            << std::optional(
                   QStringLiteral("A kép formátuma nem olvasható, a szövegét nem lehetett felismerni: serult.tiff"));
        // Any other binary file decodes in the fallback encodings, to control characters among others.
        QByteArray binary;
        // Since 37 is odd, each run of 256 steps yields every byte value once, in scattered order:
        // 0, 37, 74 and so on, with 7 * 37 = 259 wrapping to 3. Control characters are thus spread
        // through the file.
        for (int i = 0; i < 4096; ++i)
            binary += char((i * 37) & 0xff);
        pvx::fixtures::writeFile(file("adat.bin"), binary);
        QTest::newRow("binary file")
            << "adat.bin" << QString()
            << std::optional(
                   QStringLiteral("A fájl nem szöveges dokumentum, szöveget nem tartalmaz: adat.bin"));
        // The counterpart of the binary file: tab, carriage return, line feed, page break and 0x1A
        // are control characters that plain text may hold, so they must not get it refused. F5
        // makes it Windows-1250 once more.
        pvx::fixtures::writeFile(file("dos.txt"), QByteArray("Sor egy\r\n\tSor kett\xF5\x0c\x1a"));
        QTest::newRow("DOS text with tab, page break and end mark")
            << "dos.txt" << QStringLiteral("Sor egy\r\n\tSor kettő\f\x1a") << none;
        // An empty file and a missing one end alike: the document is added with no text, and the
        // same sentence names it.
        pvx::fixtures::writeFile(file("ures.txt"), QByteArray());
        QTest::newRow("empty file") << "ures.txt" << QString()
                                    << std::optional(
                                           QStringLiteral("A dokumentumból nem sikerült szöveget kinyerni: ures.txt"));
        QTest::newRow("missing file") << "nincs.txt" << QString()
                                      << std::optional(QStringLiteral(
                                             "A dokumentumból nem sikerült szöveget kinyerni: nincs.txt"));
    }

    void factsDocument()
    {
        QFETCH(QString, name);
        QFETCH(QString, expectedText);
        QFETCH(std::optional<QString>, expectedError);
        // Set for all the rows, also those that need no recognition; if a text file were wrongly
        // sent to the backend, this text would appear in place of its own.
        m_backend.setReply(kLegalPath, ocrReply(QStringLiteral("Felismert tény")));

        ProposalState state(pvx::UserDefaults::shared());
        ProposalIntake intake(state, m_prompts->manager());
        pvx::test::awaitTask(intake.addUploadedDocument(QUrl::fromLocalFile(file(name))));
        // Holds for the failing rows as well: a document without text is still added, so the user
        // sees it in the list beside the error line.
        QCOMPARE(state.additionalDocs().size(), 1);
        const pvx::UploadedDoc added = state.additionalDocs().first();
        QCOMPARE(added.filename, name);
        QCOMPARE(added.text, expectedText);
        QCOMPARE(added.fileURL, QUrl::fromLocalFile(file(name)));
        QVERIFY(!added.tenyallas);
        QVERIFY(!added.isExtracting);
        QCOMPARE(state.errorMessage(), expectedError);
    }

    // A picture whose recognition fails gives no text, never its bytes decoded as text (a TIFF
    // read as Windows-1250 starts "II*").
    void unrecognisedPicturesGiveNoText_data()
    {
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("tiff") << QByteArray("TIFF");
        QTest::newRow("bmp") << QByteArray("BMP");
    }

    void unrecognisedPicturesGiveNoText()
    {
        QFETCH(QByteArray, format);
        // The name is in small letters, "lap.tiff" or "lap.bmp", while the image writer gets the
        // format as the row gives it.
        const QString name = QStringLiteral("lap.") + QString::fromLatin1(format).toLower();
        pvx::fixtures::writeFile(file(name), imageBytes(pvx::fixtures::textImage(QStringLiteral("Kép")), format));
        m_backend.setReply(kLegalPath, FakeBackend::Reply::text("hiba", 500));

        ProposalState state(pvx::UserDefaults::shared());
        ProposalIntake intake(state, m_prompts->manager());
        pvx::test::awaitTask(intake.addUploadedDocument(QUrl::fromLocalFile(file(name))));
        // One request shows that the picture was decoded and sent, so it is the recognition that
        // failed and not the reading of the file.
        QCOMPARE(m_backend.requestCount(kLegalPath), 1);
        QCOMPARE(state.additionalDocs().size(), 1);
        QCOMPARE(state.additionalDocs().first().text, QString());
        // This is the general "no text" sentence; the one about an unreadable format is kept for
        // pictures that cannot be decoded.
        QCOMPARE(state.errorMessage(),
                 std::optional(QStringLiteral("A dokumentumból nem sikerült szöveget kinyerni: ") + name));
    }

    // While a scanned document's pages are recognised the state counts the document and its pages,
    // and is busy; everything is back at 0 when the text is in.
    void recognitionOfAFactsDocumentIsCounted()
    {
        pvx::fixtures::writeScannedPdf(file("harom.pdf"), {"Egy", "Kettő", "Három"});
        FakeBackend::Reply slow = ocrReply(QStringLiteral("Oldal"));
        // Each page takes at least this long, which leaves time to look at the counters while the
        // work is going on.
        slow.delayMs = 300;
        m_backend.setReply(kLegalPath, slow);

        ProposalState state(pvx::UserDefaults::shared());
        ProposalIntake intake(state, m_prompts->manager());
        QList<int> pagesDone;
        connect(&state, &ProposalState::factsOCRPagesDoneChanged, this,
                [&] { pagesDone.append(state.factsOCRPagesDone()); });
        QCoro::Task<void> adding = intake.addUploadedDocument(QUrl::fromLocalFile(file("harom.pdf")));
        // Polls with the event loop running, since the coroutine cannot go on while the test
        // blocks. The page total must be known as soon as the document is counted.
        QVERIFY(QTest::qWaitFor([&] { return state.factsOCRDocuments() == 1; }, 10000));
        QCOMPARE(state.factsOCRPagesTotal(), 3);
        QVERIFY(state.isBusy());
        // The work is an activity the status window and the board show, with the pages as progress.
        QVERIFY(intake.activity().isRunning());
        // The document is not listed while its pages are being read; it is appended together with
        // its text.
        QVERIFY(state.additionalDocs().isEmpty());
        QVERIFY(QTest::qWaitFor([&] { return state.factsOCRPagesDone() >= 1; }, 10000));
        // The progress is optional, so its presence is checked before it is dereferenced on the
        // next line.
        QVERIFY(intake.activity().progress().has_value());
        QVERIFY(*intake.activity().progress() > 0.0);
        pvx::test::awaitTask(std::move(adding));
        QVERIFY(!intake.activity().isRunning());
        QVERIFY(intake.activity().error().isEmpty());
        // One signal per page and a last one for the return to 0. The outer brackets are needed
        // because the macro would take the commas inside the braces as separators between its
        // arguments.
        QCOMPARE(pagesDone, (QList<int>{1, 2, 3, 0}));
        QCOMPARE(state.factsOCRDocuments(), 0);
        QCOMPARE(state.factsOCRPagesTotal(), 0);
        QVERIFY(!state.isBusy());
        // The counters are back at 0 by the time the task ends, and the three equal page texts are
        // joined by empty lines.
        QCOMPARE(state.additionalDocs().first().text, QStringLiteral("Oldal\n\nOldal\n\nOldal"));
    }

    // Each facts document is appended when its own text has been read.
    void factsDocumentsInCompletionOrder()
    {
        pvx::fixtures::writeScannedPdf(file("nagy.pdf"), {"Egy"});
        pvx::fixtures::writeFile(file("kicsi.txt"), "Kicsi");
        FakeBackend::Reply slow = ocrReply(QStringLiteral("Nagy"));
        // Keeps the scanned file waiting while the text file, added second, is read without the
        // backend.
        slow.delayMs = 500;
        m_backend.setReply(kLegalPath, slow);

        ProposalState state(pvx::UserDefaults::shared());
        ProposalIntake intake(state, m_prompts->manager());
        QCoro::Task<void> first = intake.addUploadedDocument(QUrl::fromLocalFile(file("nagy.pdf")));
        // The scanned document must be under way before the small one is added, or the order of
        // completion would prove nothing.
        QVERIFY(m_backend.waitForRequests(1));
        pvx::test::awaitTask(intake.addUploadedDocument(QUrl::fromLocalFile(file("kicsi.txt"))));
        pvx::test::awaitTask(std::move(first));
        QCOMPARE(state.additionalDocs().size(), 2);
        // Added second but finished first, so it stands first; code that uses the list must not
        // take its order for the order of adding.
        QCOMPARE(state.additionalDocs()[0].filename, QStringLiteral("kicsi.txt"));
        QCOMPARE(state.additionalDocs()[1].filename, QStringLiteral("nagy.pdf"));
        QCOMPARE(state.additionalDocs()[1].text, QStringLiteral("Nagy"));
    }
};

// Has to stand inside the namespace: the class has the same name, and outside, tst_ProposalIntake
// would mean the namespace.
PVX_GUI_TEST_MAIN(tst_ProposalIntake)

} // namespace tst_ProposalIntake

#include "tst_ProposalIntake.moc"
