#include "common/AppPaths.h"
#include "common/DomainError.h"
#include "documents/KWDocumentIO.h"
#include "documents/SaveAsExporter.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QSignalSpy>
#include <QtTest>

#include <QCoro/QCoroTask>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_DocumentWriteFailures {

using namespace pvx;

// Every DOCX build fails here: the run has no work folder.
class TestDocumentWriteFailures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // A temporary folder that is a device, not a folder: no work folder can be made in it. Set
        // before anything asks for the work folder, which is decided once per run.
        qputenv("TMPDIR", "/dev/null");
        QVERIFY2(AppPaths::workDir().isEmpty(), qPrintable(AppPaths::workDir()));
    }

    void textPackageFailsWithTheFileError()
    {
        try {
            KWDocumentIO::buildTextDOCX(QStringLiteral("Cím"), QStringLiteral("szöveg"));
            QFAIL("no error");
        } catch (const DomainError &error) {
            QCOMPARE(error.domain(), QStringLiteral("File"));
            QVERIFY(!error.description().isEmpty());
        }
    }

    void failedWriterLeavesTheExporterIdleAndSaysSo()
    {
        SaveAsExporter exporter;
        test::ScriptedDialogs dialogs;
        QSignalSpy failed(&exporter, &SaveAsExporter::exportFailed);

        // An earlier export prepared a document; the failing one must not leave it behind.
        QCoro::waitFor(
            exporter.exportText(QStringLiteral("x"), SaveAsExporter::ExportKind::pdf, QStringLiteral("elso")));
        QVERIFY(exporter.isPresentingExporter());
        QVERIFY(exporter.exportDocument());

        QCoro::waitFor(
            exporter.exportText(QStringLiteral("x"), SaveAsExporter::ExportKind::docx, QStringLiteral("masodik")));
        QVERIFY(!exporter.isPresentingExporter());
        QVERIFY(!exporter.exportDocument());
        QCOMPARE(failed.size(), 1);
        QVERIFY(!exporter.errorMessage().isEmpty());
        // Name and type stay those of the earlier export.
        QCOMPARE(exporter.exportSuggestedFileName(), QStringLiteral("elso.pdf"));
        QCOMPARE(exporter.exportContentType(), UTType::pdf());
        QVERIFY(!exporter.presentExporter());
        QVERIFY(dialogs.saveRequests.isEmpty());
    }
};

PVX_GUI_TEST_MAIN(TestDocumentWriteFailures)

} // namespace tst_DocumentWriteFailures

#include "tst_DocumentWriteFailures.moc"
