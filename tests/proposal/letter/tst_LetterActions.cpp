/*
 * Tests what the user can do with a finished letter: save it as text, PDF or DOCX, print it, and
 * check whether the acts it cites are still in force. LetterActions takes the letter from
 * ProposalState, asks for a path or a confirmation through scripted dialogs and recorded printing,
 * and returns an Outcome or a bool. The written files are then read back, the PDF with Poppler and
 * the DOCX by unpacking it. The validity check runs a reader function passed to the constructor on
 * another thread and puts its rows back into the state. State and dialogs are new for every test,
 * while the folder and the defaults are shared.
 */
#include "common/UserDefaults.h"
#include "legaldb/LegalDatabaseService.h"
#include "legaldb/ValidityCheckService.h"
#include "proposal/ProposalState.h"
#include "proposal/letter/LetterActions.h"
#include "proposal/letter/LetterPlainText.h"
#include "proposal/letter/LetterTestSupport.h"
#include "support/AwaitTask.h"
#include "support/DocxInspection.h"
#include "support/FixedClock.h"
#include "support/RecordingPrinting.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QFile>
#include <QSemaphore>
#include <QThread>
#include <QtTest>

#include <poppler-qt6.h>

#include <memory>
#include <stdexcept>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_LetterActions {

using namespace pvx;
using Outcome = LetterActions::Outcome;

namespace {

// Every call builds an equal letter, so tests also use it as the expected value after the state
// has been changed. The body must not be empty, or checkLetterValidity() would refuse to start.
ProposalLetterDocument sampleLetter()
{
    ProposalLetterDocument letter;
    letter.senderName = QStringLiteral(u"Kiss Béla");
    letter.senderAddress = QStringLiteral(u"1111 Budapest, Fő utca 1.");
    letter.recipientName = QStringLiteral(u"Fővárosi Kormányhivatal");
    letter.referenceNumber = QStringLiteral("BP/05/123-2/2026");
    letter.subject = QStringLiteral(u"Fellebbezés");
    letter.bodyText = QStringLiteral(u"Kérem a határozat megváltoztatását az Ákr. 116. § alapján.");
    return letter;
}

// Gives an empty array when the file cannot be opened, so a comparison with expected content fails
// for a missing file as well.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// WriteOnly empties an existing file first. A short write counts as failure, so a test does not
// start from half a file.
bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// Joins the text of all pages. Data that is not a PDF gives an empty string and leaves pageSize
// untouched, so the caller's size check fails too.
QString pdfText(const QByteArray &pdf, QSizeF *pageSize = nullptr)
{
    std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(pdf);
    if (!document)
        return {};
    QString text;
    for (int i = 0; i < document->numPages(); ++i) {
        std::unique_ptr<Poppler::Page> page = document->page(i);
        // The first page stands for the document; its size is in points.
        if (pageSize && i == 0)
            *pageSize = page->pageSizeF();
        // A null rectangle makes Poppler return the text of the whole page.
        text += page->text(QRectF());
    }
    return text;
}

}  // namespace

class tst_LetterActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void suggestedNames_data();
    void suggestedNames();
    void cancelledPanelsTouchNothing();
    void savesText();
    void savesPDF();
    void savesDOCX();
    void failedSaveIsShownAndKeepsOldFile_data();
    void failedSaveIsShownAndKeepsOldFile();
    void prints_data();
    void prints();
    void validityCheckRunsOffMainThread();
    void validityCheckNeedsBody();
    void validityCheckWithService();
    void validityCheckFailureKeepsReport();

private:
    // Shared by all tests and not emptied between them, so file names are chosen per test and,
    // where rows write files, per row.
    QTemporaryDir m_dir;
    // Declared before m_state, which is built on a reference to it and has to be destroyed first.
    std::unique_ptr<UserDefaults> m_defaults;
    std::unique_ptr<ProposalState> m_state;
    std::unique_ptr<test::ScriptedDialogs> m_dialogs;
    // 10:00 UTC on 5 March is 11:00 in Budapest, so the date is the same in both zones and does
    // not depend on the day the tests run.
    test::FixedClock m_clock{QDateTime(QDate(2026, 3, 5), QTime(10, 0), QTimeZone::utc()),
                             QTimeZone("Europe/Budapest")};
};

void tst_LetterActions::initTestCase()
{
    m_defaults = std::make_unique<UserDefaults>(m_dir.filePath(QStringLiteral("defaults.conf")));
}

// Runs before each data row too, so no letter, report or queued answer carries over. The clock is
// set before any letter text is made, since savesText() compares with text made from the same
// clock.
void tst_LetterActions::init()
{
    m_state = std::make_unique<ProposalState>(*m_defaults, m_dir.filePath(QStringLiteral("checkpoint.json")));
    m_state->setClock(&m_clock);
    m_state->setLetterDocument(sampleLetter());
    m_dialogs = std::make_unique<test::ScriptedDialogs>();
}

// Takes down in the reverse order of init(), while the defaults and the clock the state was given
// still exist.
void tst_LetterActions::cleanup()
{
    m_dialogs.reset();
    m_state.reset();
}

// Each language has its own base name, and the three formats differ in the extension alone.
void tst_LetterActions::suggestedNames_data()
{
    QTest::addColumn<AppLanguage>("language");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pdf");
    QTest::addColumn<QString>("docx");
    // The explicit AppLanguage(...) gives the cell the type named in addColumn; Qt Test stops at a
    // cell of another type.
    QTest::newRow("hu") << AppLanguage(AppLanguage::hu) << "valaszlevel.txt"
                        << "valaszlevel.pdf"
                        << "valaszlevel.docx";
    QTest::newRow("en") << AppLanguage(AppLanguage::en) << "response_letter.txt"
                        << "response_letter.pdf"
                        << "response_letter.docx";
    QTest::newRow("pl") << AppLanguage(AppLanguage::pl) << "pismo_odpowiedzi.txt"
                        << "pismo_odpowiedzi.pdf"
                        << "pismo_odpowiedzi.docx";
    QTest::newRow("ru") << AppLanguage(AppLanguage::ru) << "otvet.txt"
                        << "otvet.pdf"
                        << "otvet.docx";
}

// The panels offer the file name of the interface language and only their own file type.
void tst_LetterActions::suggestedNames()
{
    QFETCH(AppLanguage, language);
    QFETCH(QString, text);
    QFETCH(QString, pdf);
    QFETCH(QString, docx);
    // The reader serves the validity check alone, so the save and print tests pass one that finds
    // nothing.
    LetterActions actions(*m_state, [](const QString &) { return QList<LegalCodeValidity>(); });
    // No answer is queued, and the scripted panel then counts as cancelled. The requests are
    // recorded all the same, in the order of these three calls.
    QCOMPARE(actions.saveLetterAsText(language), Outcome::cancelled);
    QCOMPARE(actions.exportLetterPDF(language), Outcome::cancelled);
    QCOMPARE(actions.exportLetterDOCX(language), Outcome::cancelled);
    QCOMPARE(m_dialogs->saveRequests.size(), 3);
    QCOMPARE(m_dialogs->saveRequests[0].suggestedName, text);
    QCOMPARE(m_dialogs->saveRequests[1].suggestedName, pdf);
    QCOMPARE(m_dialogs->saveRequests[2].suggestedName, docx);
    QCOMPARE(m_dialogs->saveRequests[0].nameFilters, QStringList{QStringLiteral("Plain text (*.txt)")});
    QCOMPARE(m_dialogs->saveRequests[1].nameFilters, QStringList{QStringLiteral("PDF (*.pdf)")});
    QCOMPARE(m_dialogs->saveRequests[2].nameFilters, QStringList{QStringLiteral("Word (*.docx)")});
}

void tst_LetterActions::cancelledPanelsTouchNothing()
{
    // Named like the Hungarian suggestion for text, so a save that went ahead with the suggested
    // name in this folder would overwrite it.
    const QString existing = m_dir.filePath(QStringLiteral("valaszlevel.txt"));
    QVERIFY(writeFile(existing, "régi"));
    LetterActions actions(*m_state, [](const QString &) { return QList<LegalCodeValidity>(); });
    // An empty path is what a closed panel returns; one is queued for each of the three calls.
    m_dialogs->saveAnswers << QString() << QString() << QString();
    QCOMPARE(actions.saveLetterAsText(AppLanguage::hu), Outcome::cancelled);
    QCOMPARE(actions.exportLetterPDF(AppLanguage::hu), Outcome::cancelled);
    QCOMPARE(actions.exportLetterDOCX(AppLanguage::hu), Outcome::cancelled);
    QCOMPARE(readFile(existing), QByteArray("régi"));
    // Cancelling is the user's choice and not an error, so no message may appear.
    QVERIFY(m_dialogs->messageRequests.isEmpty());
}

// The plain text replaces an earlier file whole, as UTF-8.
void tst_LetterActions::savesText()
{
    const QString path = m_dir.filePath(QStringLiteral("level.txt"));
    // Long old content: if the new text were written over it without emptying the file, a tail of
    // x would remain and the comparison would fail.
    QVERIFY(writeFile(path, QByteArray(10000, 'x')));
    m_dialogs->saveAnswers << path;
    LetterActions actions(*m_state, [](const QString &) { return QList<LegalCodeValidity>(); });
    QCOMPARE(actions.saveLetterAsText(AppLanguage::hu), Outcome::saved);
    // The expected text is made with the clock init() gave to the state; a different clock could
    // give a different date.
    QCOMPARE(QString::fromUtf8(readFile(path)), letterPlainText(sampleLetter(), m_clock));
    QVERIFY(m_dialogs->messageRequests.isEmpty());
}

// An empty body still gives a letter: the frame and the warning.
void tst_LetterActions::savesPDF()
{
    ProposalLetterDocument letter = sampleLetter();
    // Saving does not insist on a body, unlike the validity check, which refuses an empty one.
    letter.bodyText.clear();
    m_state->setLetterDocument(letter);
    const QString path = m_dir.filePath(QStringLiteral("level.pdf"));
    m_dialogs->saveAnswers << path;
    LetterActions actions(*m_state, [](const QString &) { return QList<LegalCodeValidity>(); });
    QCOMPARE(actions.exportLetterPDF(AppLanguage::en), Outcome::saved);
    QSizeF pageSize;
    const QString text = pdfText(readFile(path), &pageSize);
    // A4 is 210 x 297 mm, or about 595.28 x 841.89 points, which toSize() rounds to 595 x 842.
    QCOMPARE(pageSize.toSize(), QSize(595, 842));
    QVERIFY2(text.contains(QStringLiteral(u"Fővárosi Kormányhivatal")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("BP/05/123-2/2026")));
    // Loaded again because pdfText() returns page text alone, and the title is in the document's
    // metadata. It follows the language passed to the export, here English.
    std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(readFile(path));
    QCOMPARE(document->info(QStringLiteral("Title")), QStringLiteral("Response Letter"));
}

void tst_LetterActions::savesDOCX()
{
    const QString path = m_dir.filePath(QStringLiteral("level.docx"));
    m_dialogs->saveAnswers << path;
    LetterActions actions(*m_state, [](const QString &) { return QList<LegalCodeValidity>(); });
    QCOMPARE(actions.exportLetterDOCX(AppLanguage::de), Outcome::saved);
    // Filled when the package cannot be unpacked, and printed by the check below so that a failure
    // shows its cause.
    QString error;
    const QList<docx::Entry> entries = docx::entries(readFile(path), &error);
    QVERIFY2(!entries.isEmpty(), qPrintable(error));
    // The content types part has to be the first entry of the package, not merely present.
    QCOMPARE(entries.first().name, QStringLiteral("[Content_Types].xml"));
    const docx::Document document = docx::parseDocument(docx::entry(entries, QStringLiteral("word/document.xml")));
    QVERIFY(document.parseError.isEmpty());
    QStringList paragraphs;
    for (const docx::Paragraph &paragraph : document.paragraphs)
        paragraphs << paragraph.text();
    // contains() on a string list compares whole strings, so the body must form one paragraph of
    // its own, neither split nor joined with a label.
    QVERIFY2(paragraphs.contains(sampleLetter().bodyText), qPrintable(paragraphs.join(QLatin1Char('\n'))));
}

void tst_LetterActions::failedSaveIsShownAndKeepsOldFile_data()
{
    QTest::addColumn<int>("kind");  // 0 text, 1 PDF, 2 DOCX
    QTest::newRow("text") << 0;
    QTest::newRow("PDF") << 1;
    QTest::newRow("DOCX") << 2;
}

// A write that fails says so, and what stood at the chosen place stays as it was: here the chosen
// name is first a folder holding a file, which no rename can replace, then a name below a file.
void tst_LetterActions::failedSaveIsShownAndKeepsOldFile()
{
    QFETCH(int, kind);
    // The kind is part of both names because the folder is shared by the rows: row 1 uses mappa1
    // and fajl1/level, and finds nothing left by row 0.
    const QString folder = m_dir.filePath(QStringLiteral("mappa%1").arg(kind));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(writeFile(folder + QStringLiteral("/bent.txt"), "marad"));
    const QString plainFile = m_dir.filePath(QStringLiteral("fajl%1").arg(kind));
    QVERIFY(writeFile(plainFile, "marad"));
    const QString belowFile = plainFile + QStringLiteral("/level");
    // Answers are taken in order: the first save gets the folder, the second the path below a
    // file. Each failure shows one message, so two button answers are queued.
    m_dialogs->saveAnswers << folder << belowFile;
    m_dialogs->messageAnswers << Dialogs::Button::ok << Dialogs::Button::ok;
    LetterActions actions(*m_state, [](const QString &) { return QList<LegalCodeValidity>(); });
    // A plain QObject is enough, since the test merely compares the pointer that reaches the
    // message as its parent.
    QObject window;
    const auto save = [&] {
        switch (kind) {
        case 0:
            return actions.saveLetterAsText(AppLanguage::en, &window);
        case 1:
            return actions.exportLetterPDF(AppLanguage::en, &window);
        default:
            return actions.exportLetterDOCX(AppLanguage::en, &window);
        }
    };
    QCOMPARE(save(), Outcome::failed);
    QCOMPARE(save(), Outcome::failed);
    // Checked after both attempts: the folder, the file in it and the plain file must all have
    // survived.
    QVERIFY(QFileInfo(folder).isDir());
    QCOMPARE(readFile(folder + QStringLiteral("/bent.txt")), QByteArray("marad"));
    QCOMPARE(readFile(plainFile), QByteArray("marad"));
    QCOMPARE(m_dialogs->messageRequests.size(), 2);
    const Dialogs::MessageRequest &message = m_dialogs->messageRequests.constFirst();
    QCOMPARE(message.icon, Dialogs::Icon::critical);
    QCOMPARE(message.title, QStringLiteral("Saving failed"));
    QCOMPARE(message.text, QStringLiteral("The letter was not saved to ") + folder);
    // Just its presence is checked, because the wording of the cause can differ between systems.
    QVERIFY(!message.informativeText.isEmpty());
    QCOMPARE(message.parent, &window);
    QCOMPARE(m_dialogs->messageRequests[1].text, QStringLiteral("The letter was not saved to ") + belowFile);
}

// The confirm column is the answer of the print dialog and also the expected return value. The
// Russian row expects the English title, although the suggested file names do have a Russian form.
void tst_LetterActions::prints_data()
{
    QTest::addColumn<AppLanguage>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("confirm");
    QTest::newRow("hu printed") << AppLanguage(AppLanguage::hu) << QStringLiteral(u"Válaszlevél") << true;
    QTest::newRow("de printed") << AppLanguage(AppLanguage::de) << QStringLiteral("Antwortschreiben") << true;
    QTest::newRow("pl cancelled") << AppLanguage(AppLanguage::pl) << QStringLiteral("Pismo odpowiedzi") << false;
    QTest::newRow("ru printed in English") << AppLanguage(AppLanguage::ru) << QStringLiteral("Response Letter") << true;
}

// Printing goes through the print seam: the job title of the language, A4 with 72-point margins,
// the print text without the warning block.
void tst_LetterActions::prints()
{
    QFETCH(AppLanguage, language);
    QFETCH(QString, title);
    QFETCH(bool, confirm);
    // Local to the row, so its list of jobs starts empty and holds the one job of this call.
    test::RecordingPrinting printing;
    printing.answers << confirm;
    LetterActions actions(*m_state, [](const QString &) { return QList<LegalCodeValidity>(); });
    QCOMPARE(actions.printLetter(language), confirm);
    // A cancelled job is recorded as well, so the title and the page layout are checked in that
    // row too.
    QCOMPARE(printing.jobs.size(), 1);
    const test::RecordingPrinting::Record &job = printing.jobs.constFirst();
    QCOMPARE(job.title, title);
    QCOMPARE(job.pageLayout.pageSize().id(), QPageSize::A4);
    QCOMPARE(job.pageLayout.margins(QPageLayout::Point), QMarginsF(72, 72, 72, 72));
    QCOMPARE(job.confirmed, confirm);
    if (confirm) {
        const QString text = pdfText(job.pdf);
        // Comes before the check for the missing warning: a PDF without readable text would pass
        // that one by itself.
        QVERIFY2(text.contains(QStringLiteral(u"megváltoztatását")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral(u"AI által generált mintalevél")));
    }
    QVERIFY(m_dialogs->messageRequests.isEmpty());
}

// The citations are read off the main thread while the flag is set; then the rows are stored
// unchanged and the sheet opens.
void tst_LetterActions::validityCheckRunsOffMainThread()
{
    // Starts at zero, so the reader blocks in acquire() until the test releases it. That keeps the
    // check running long enough to look at the state in between.
    QSemaphore release;
    QThread *readerThread = nullptr;
    QString readText;
    LegalCodeValidity row;
    row.code = QStringLiteral("AKR");
    row.name = QStringLiteral(u"2016. évi CL. törvény");
    row.status = LegalCodeValidity::ValidityStatus::valid;
    LetterActions actions(*m_state, [&](const QString &text) {
        readerThread = QThread::currentThread();
        readText = text;
        release.acquire();
        return QList<LegalCodeValidity>{row};
    });
    QVERIFY(actions.checkLetterValidity());
    // No events have been processed since the call, so the flags must already be set when
    // checkLetterValidity() returns. Otherwise a second press could slip in before the first check
    // begins.
    QVERIFY(m_state->isCheckingValidity());
    QVERIFY(m_state->isBusy());
    QVERIFY(!actions.checkLetterValidity());  // one check at a time
    // Once this holds, the reader has been entered and cannot return before release(), so the
    // change of the letter below falls within the running check.
    QVERIFY(QTest::qWaitFor([&] { return readerThread != nullptr; }, 10000));
    // Typing on while the check runs does not change what is checked.
    ProposalLetterDocument letter = m_state->letterDocument();
    letter.bodyText += QStringLiteral(" Ptk.");
    m_state->setLetterDocument(letter);
    // The sheet must wait for the rows; opened now, it would show the old report.
    QVERIFY(!m_state->showValiditySheet());
    release.release();
    // qWaitFor() processes events while it waits, which lets the result get back to the main
    // thread. The release has to come first, or the reader would stay blocked for the full ten
    // seconds.
    QVERIFY(QTest::qWaitFor([&] { return !m_state->isCheckingValidity(); }, 10000));
    QVERIFY(readerThread != QThread::currentThread());
    QCOMPARE(readText, sampleLetter().bodyText);
    QCOMPARE(m_state->validityItems(), QList<LegalCodeValidity>{row});
    QVERIFY(m_state->showValiditySheet());
    QVERIFY(!m_state->isBusy());
}

// An empty body is turned down at once with false, and no flag, thread or sheet follows.
void tst_LetterActions::validityCheckNeedsBody()
{
    ProposalLetterDocument letter = sampleLetter();
    letter.bodyText.clear();
    m_state->setLetterDocument(letter);
    int calls = 0;
    LetterActions actions(*m_state, [&](const QString &) {
        ++calls;
        return QList<LegalCodeValidity>();
    });
    QVERIFY(!actions.checkLetterValidity());
    // Gives a start that was merely queued the chance to run, so that zero calls means more than
    // "not yet".
    QCoreApplication::processEvents();
    QCOMPARE(calls, 0);
    QVERIFY(!m_state->isCheckingValidity());
    QVERIFY(!m_state->showValiditySheet());
}

// Through the real validity service over a small database: an abbreviation of a well-known act
// gives its row with the repository address. An earlier report is replaced, not added to.
void tst_LetterActions::validityCheckWithService()
{
    QTemporaryDir dir;
    // The one paragraph belongs to Akr, so the PTK row expected below cannot stem from a stored
    // paragraph of that act.
    const QList<test::FixtureParagraph> paragraphs{
        {QStringLiteral("HU"), QStringLiteral("Akr"), QStringLiteral("116"), QString(), QStringLiteral("Próba")},
    };
    const QString path = test::buildLegalDatabase(dir, paragraphs);
    QVERIFY(!path.isEmpty());
    // The service works on this database and the reader on the service, so they are declared in
    // that order and go out of scope in reverse.
    LegalDatabaseService database(LegalDatabaseService::openReadOnly(path));
    ValidityCheckService service(database, dir.filePath(QStringLiteral("cache")));

    LegalCodeValidity stale;
    stale.code = QStringLiteral("REGI");
    // With the stale row in place, one item at the end proves replacement; appending would give
    // two.
    m_state->setValidityItems({stale});
    LetterActions actions(*m_state, [&](const QString &text) { return service.extractCodeReferences(text); });
    // Here the text is passed in directly, so the letter in the state plays no part. Waiting for
    // the task ensures the reader is done before the local service goes away. "Ptk." in the text
    // comes back as the code PTK.
    test::awaitTask(actions.runValidityCheck(QStringLiteral(u"A Ptk. 6:519. § szerint kérem a kár megtérítését.")));
    const QList<LegalCodeValidity> items = m_state->validityItems();
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.constFirst().code, QStringLiteral("PTK"));
    QVERIFY(items.constFirst().njtURL.has_value());
    QVERIFY(m_state->showValiditySheet());
}

// A reader that fails does not pass for a letter without citations: the earlier report stays, the
// sheet stays closed and the busy flag is cleared.
void tst_LetterActions::validityCheckFailureKeepsReport()
{
    LegalCodeValidity earlier;
    earlier.code = QStringLiteral("PTK");
    m_state->setValidityItems({earlier});
    LetterActions actions(
        *m_state, [](const QString &) -> QList<LegalCodeValidity> { throw std::runtime_error("database gone"); });
    // Still true, because the return value tells whether a check was started; the exception arises
    // later, inside the reader.
    QVERIFY(actions.checkLetterValidity());
    QVERIFY(QTest::qWaitFor([&] { return !m_state->isCheckingValidity(); }, 10000));
    QCOMPARE(m_state->validityItems(), QList<LegalCodeValidity>{earlier});
    QVERIFY(!m_state->showValiditySheet());
    QVERIFY(actions.checkLetterValidity());  // a later press works again
    // The second run fails like the first, but it has to end before actions and its reader are
    // destroyed at the end of the test.
    QVERIFY(QTest::qWaitFor([&] { return !m_state->isCheckingValidity(); }, 10000));
}

// The GUI variant is used because laying out text for the PDF and for printing needs fonts, which
// Qt provides with a GUI application.
PVX_GUI_TEST_MAIN(tst_LetterActions)

} // namespace tst_LetterActions

#include "tst_LetterActions.moc"
