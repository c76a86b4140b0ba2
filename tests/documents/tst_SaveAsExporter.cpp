/*
 * Takes SaveAsExporter through its two steps: exportText() prepares a document and marks the
 * exporter as presenting, then presentExporter() asks for a path, writes the bytes and returns to
 * idle. The dialogs are scripted, so a queued path stands for the user's choice and an empty queue
 * for a cancel. Prepared bytes are checked in memory or by reading them back as PDF or DOCX. The
 * last tests cover the content types and the file document that the exporter relies on. The tests
 * share one temporary folder and use different file names in it.
 */
#include "documents/ExportFileDocument.h"
#include "documents/SaveAsExporter.h"
#include "documents/UTType.h"
#include "platform/PdfDocument.h"
#include "support/DocxInspection.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <QCoro/QCoroTask>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_SaveAsExporter {

using namespace pvx;
using Kind = SaveAsExporter::ExportKind;

namespace {

const QString docxType = QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document");

// exportText() is a coroutine; waiting for it here runs the event loop until it ends, so callers
// can check the exporter right after. Leaving out the title passes nullopt, which makes the base
// name the title.
void run(SaveAsExporter &exporter, const QString &text, Kind kind, const QString &baseName,
         std::optional<QString> title = std::nullopt)
{
    QCoro::waitFor(exporter.exportText(text, kind, baseName, std::move(title)));
}

// A file that cannot be opened reads as empty, so a missing file fails the comparison with the
// prepared bytes.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class TestSaveAsExporter : public QObject
{
    Q_OBJECT

private:
    // Removed with its contents when the test object is destroyed.
    QTemporaryDir m_dir;

private Q_SLOTS:
    // When this fails, Qt Test runs none of the test functions, so they can rely on the folder.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void startsIdle()
    {
        SaveAsExporter exporter;
        QVERIFY(!exporter.isPresentingExporter());
        QVERIFY(!exporter.exportDocument());
        QCOMPARE(exporter.exportSuggestedFileName(), QStringLiteral("export"));
        QCOMPARE(exporter.exportContentType(), UTType::data());
        QVERIFY(exporter.errorMessage().isEmpty());
        // With nothing prepared, presentExporter() must return false before it asks for a path,
        // hence no save request.
        test::ScriptedDialogs dialogs;
        QVERIFY(!exporter.presentExporter());
        QVERIFY(dialogs.saveRequests.isEmpty());
    }

    void preparesEachKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("baseName");
        QTest::addColumn<QString>("suggested");
        QTest::addColumn<QString>("contentType");

        QTest::newRow("txt") << int(Kind::txt) << QStringLiteral("jegyzet") << QStringLiteral("jegyzet.txt")
                             << QStringLiteral("text/plain");
        // The extension is appended even where the base name already has it.
        QTest::newRow("name already ending in .txt")
            << int(Kind::txt) << QStringLiteral("a.txt") << QStringLiteral("a.txt.txt") << QStringLiteral("text/plain");
        QTest::newRow("pdf") << int(Kind::pdf) << QStringLiteral("fordítás") << QStringLiteral(u"fordítás.pdf")
                             << QStringLiteral("application/pdf");
        QTest::newRow("docx") << int(Kind::docx) << QStringLiteral("levél") << QStringLiteral(u"levél.docx")
                              << docxType;
    }

    void preparesEachKind()
    {
        QFETCH(int, kind);
        QFETCH(QString, baseName);
        QFETCH(QString, suggested);
        QFETCH(QString, contentType);

        SaveAsExporter exporter;
        // Listens before the export starts, to catch the one change from idle to presenting.
        QSignalSpy presenting(&exporter, &SaveAsExporter::isPresentingExporterChanged);
        run(exporter, QStringLiteral(u"első sor\r\nmásodik\rsor ł ж"), Kind(kind), baseName);
        QVERIFY(exporter.isPresentingExporter());
        QCOMPARE(presenting.size(), 1);
        QCOMPARE(exporter.exportSuggestedFileName(), suggested);
        QCOMPARE(exporter.exportContentType().identifier(), contentType);
        QVERIFY(exporter.exportDocument());
        // The type is held both by the exporter and by the document, and the two must agree.
        QCOMPARE(exporter.exportDocument()->contentType, exporter.exportContentType());
        QVERIFY(!exporter.exportDocument()->data.isEmpty());
        QVERIFY(exporter.errorMessage().isEmpty());
    }

    void txtTurnsCrLfIntoLf()
    {
        SaveAsExporter exporter;
        // Only the CR LF pair is replaced. The lone CR and the final LF must come through
        // unchanged.
        run(exporter, QStringLiteral(u"egy\r\nkettő\rhárom\n"), Kind::txt, QStringLiteral("x"));
        QCOMPARE(exporter.exportDocument()->data, QStringLiteral(u"egy\nkettő\rhárom\n").toUtf8());
    }

    void baseNameIsTheTitleWithoutOne()
    {
        SaveAsExporter exporter;
        run(exporter, QStringLiteral("Törzs"), Kind::pdf, QStringLiteral("Irat"));
        // PdfDocument opens a path, so the prepared bytes are written out first.
        const QString pdfPath = m_dir.filePath(QStringLiteral("irat.pdf"));
        QVERIFY(exporter.exportDocument()->write(pdfPath));
        std::unique_ptr<PdfDocument> pdf = PdfDocument::open(pdfPath);
        QVERIFY(pdf);
        // Skipping empty parts drops blank lines between title and body. A page without readable
        // text gives an empty list and fails here.
        QCOMPARE(pdf->pageText(0).value_or(QString()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 QStringList({QStringLiteral("Irat"), QStringLiteral(u"Törzs")}));

        // The PDF was never presented, so this also shows that a new export replaces one still
        // waiting.
        run(exporter, QStringLiteral("Törzs"), Kind::docx, QStringLiteral("Irat"));
        const QList<docx::Entry> entries = docx::entries(exporter.exportDocument()->data);
        // A DOCX carries the title twice: in the core properties and as a bold first paragraph.
        QCOMPARE(
            docx::elementText(docx::entry(entries, QStringLiteral("docProps/core.xml")), QStringLiteral("dc:title")),
            QStringLiteral("Irat"));
        const docx::Document document = docx::parseDocument(docx::entry(entries, QStringLiteral("word/document.xml")));
        QCOMPARE(document.paragraphs.at(0).text(), QStringLiteral("Irat"));
        QVERIFY(document.paragraphs.at(0).runs.at(0).bold);

        // An explicit title wins over the base name.
        run(exporter, QStringLiteral("Törzs"), Kind::docx, QStringLiteral("Irat"), QStringLiteral("Végzés"));
        QCOMPARE(docx::elementText(
                     docx::entry(docx::entries(exporter.exportDocument()->data), QStringLiteral("docProps/core.xml")),
                     QStringLiteral("dc:title")),
                 QStringLiteral(u"Végzés"));
    }

    void savesTheChosenFile()
    {
        SaveAsExporter exporter;
        test::ScriptedDialogs dialogs;
        const QString target = m_dir.filePath(QStringLiteral("mentett.docx"));
        // Must be queued before presentExporter() is called, which would otherwise count as
        // cancelled.
        dialogs.saveAnswers.enqueue(target);
        run(exporter, QStringLiteral("Tartalom"), Kind::docx, QStringLiteral("mentett"));
        // Copied now, because a successful save clears the exporter's document.
        const QByteArray prepared = exporter.exportDocument()->data;

        QVERIFY(exporter.presentExporter());
        QCOMPARE(dialogs.saveRequests.size(), 1);
        QCOMPARE(dialogs.saveRequests.at(0).suggestedName, QStringLiteral("mentett.docx"));
        // The filters are joined so that the pattern may stand in any of them.
        QVERIFY(dialogs.saveRequests.at(0).nameFilters.join(QString()).contains(QStringLiteral("*.docx")));
        QCOMPARE(readFile(target), prepared);
        QVERIFY(docx::unzipTestFailure(readFile(target)).isEmpty());
        // A finished save leaves the exporter idle, as it was before exportText().
        QVERIFY(!exporter.isPresentingExporter());
        QVERIFY(!exporter.exportDocument());
        QVERIFY(exporter.errorMessage().isEmpty());
    }

    void cancelledPanelWritesNothing()
    {
        SaveAsExporter exporter;
        test::ScriptedDialogs dialogs;  // no answer: cancelled
        // Cancelling returns false as a failure does, but gives no signal and no message. That is
        // how a caller tells the two apart.
        QSignalSpy failed(&exporter, &SaveAsExporter::exportFailed);
        run(exporter, QStringLiteral("x"), Kind::txt, QStringLiteral("x"));
        QVERIFY(!exporter.presentExporter());
        QCOMPARE(dialogs.saveRequests.size(), 1);
        QVERIFY(!exporter.isPresentingExporter());
        QVERIFY(!exporter.exportDocument());
        QVERIFY(failed.isEmpty());
        QVERIFY(exporter.errorMessage().isEmpty());
    }

    void unwritableTargetIsReported()
    {
        SaveAsExporter exporter;
        test::ScriptedDialogs dialogs;
        // A folder that is a file: not writable for anyone, root included.
        const QString blocker = m_dir.filePath(QStringLiteral("nem-mappa"));
        // Creates an empty file; the temporary QFile closes it at the end of the statement. The
        // target then treats this file as its folder, so opening the target must fail.
        QFile(blocker).open(QIODevice::WriteOnly);
        const QString target = blocker + QStringLiteral("/jegyzet.txt");
        dialogs.saveAnswers.enqueue(target);
        QSignalSpy failed(&exporter, &SaveAsExporter::exportFailed);
        run(exporter, QStringLiteral("x"), Kind::txt, QStringLiteral("jegyzet"));

        QVERIFY(!exporter.presentExporter());
        QVERIFY(!QFileInfo::exists(target));
        QCOMPARE(failed.size(), 1);
        // The wording is left open, but the message has to name the file.
        QVERIFY2(exporter.errorMessage().contains(QStringLiteral("jegyzet.txt")), qPrintable(exporter.errorMessage()));
        // The signal carries the same text that errorMessage() returns.
        QCOMPARE(failed.at(0).at(0).toString(), exporter.errorMessage());
        // A failed write drops the prepared document too, so another try has to start with
        // exportText().
        QVERIFY(!exporter.isPresentingExporter());
        QVERIFY(!exporter.exportDocument());

        // The next successful export clears the report.
        run(exporter, QStringLiteral("x"), Kind::txt, QStringLiteral("jegyzet"));
        // Preparing is enough to clear the message; nothing has been presented yet.
        QVERIFY(exporter.errorMessage().isEmpty());
    }

    void laterExportReplacesAnEarlierOne()
    {
        SaveAsExporter exporter;
        QString longText;
        // 3000 times 14 characters make 42,000, enough to keep the PDF export busy while the short
        // one is started.
        for (int i = 0; i < 3000; ++i)
            longText += QStringLiteral("hosszú szöveg ");
        // QCoro tasks start when they are called, so both exports are under way before either is
        // waited for.
        QCoro::Task<void> slow = exporter.exportText(longText, Kind::pdf, QStringLiteral("lassú"));
        QCoro::Task<void> quick = exporter.exportText(QStringLiteral("gyors"), Kind::txt, QStringLiteral("gyors"));
        QCoro::waitFor(std::move(quick));
        // The replaced export is waited for as well. Checking earlier would miss a late result
        // that overwrites the newer one.
        QCoro::waitFor(std::move(slow));
        QCOMPARE(exporter.exportSuggestedFileName(), QStringLiteral("gyors.txt"));
        QCOMPARE(exporter.exportDocument()->data, QByteArray("gyors"));
        QCOMPARE(exporter.exportContentType(), UTType::plainText());
    }

    void contentTypes()
    {
        QCOMPARE(UTType::data().identifier(), QStringLiteral("application/octet-stream"));
        QCOMPARE(UTType::mp3().identifier(), QStringLiteral("audio/mpeg"));
        QCOMPARE(UTType::m4a().identifier(), QStringLiteral("audio/mp4"));
        QCOMPARE(UTType::docx().identifier(), docxType);
        // An unknown extension gives no type, not the general data type.
        QVERIFY(!UTType::forExtension(QStringLiteral("no-such-extension-here")));

        QCOMPARE(ExportFileDocument::readableContentTypes(), QList<UTType>{UTType::data()});
        const QList<UTType> writable = ExportFileDocument::writableContentTypes();
        // Lists compare by position, so this fixes the order as well as the members.
        QCOMPARE(writable,
                 (QList<UTType>{UTType::data(), UTType::plainText(), UTType::pdf(), UTType::mp3(), UTType::m4a(),
                                UTType::zip(), UTType::docx()}));
        QStringList identifiers;
        for (const UTType &type : writable)
            identifiers.append(type.identifier());
        // If two types shared an identifier, the list would shrink here and the sizes would
        // differ.
        identifiers.removeDuplicates();
        QCOMPARE(identifiers.size(), writable.size());
    }

    void documentFromFile()
    {
        const QString path = m_dir.filePath(QStringLiteral("adat.bin"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The length is given because the first byte is zero, where a plain C string would end at
        // once.
        file.write(QByteArray("\x00\x01\x02", 3));
        // Closing flushes the bytes, so that the read below finds them.
        file.close();
        // The bytes are no ZIP archive: the type is taken from the caller and not worked out from
        // the content.
        const ExportFileDocument read = ExportFileDocument::read(path, UTType::zip());
        QCOMPARE(read.data, QByteArray("\x00\x01\x02", 3));
        QCOMPARE(read.contentType, UTType::zip());
        // A folder cannot be read as a file, and the result is empty data.
        QVERIFY(ExportFileDocument::read(m_dir.path(), UTType::data()).data.isEmpty());
    }
};

PVX_GUI_TEST_MAIN(TestSaveAsExporter)

} // namespace tst_SaveAsExporter

#include "tst_SaveAsExporter.moc"
