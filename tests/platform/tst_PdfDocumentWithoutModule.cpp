#include "../documents/DocumentFixtures.h"

#include "common/DomainError.h"
#include "documents/DocumentText.h"
#include "platform/PdfDocument.h"
#include "support/TestMain.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_PdfDocumentWithoutModule {

using namespace pvx;

// A run whose PDF module is not where it is looked for: PDFs cannot be opened, the reading paths
// report that as for an unreadable file, and the log says why once, not at every file.
class TestPdfDocumentWithoutModule : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QTemporaryDir m_emptyModules;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid() && m_emptyModules.isValid());
        qputenv("PARLAVOX_MODULES_DIR", QFile::encodeName(m_emptyModules.path()));
    }

    void aGoodPdfCannotBeOpened()
    {
        const QString path = m_dir.filePath(QStringLiteral("good.pdf"));
        fixtures::writeTextPdf(path, {QStringLiteral("Readable with the module")});

        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^PDF files cannot be read: Cannot load ") +
                                                QRegularExpression::escape(m_emptyModules.filePath(
                                                    QStringLiteral("libpvx_module_pdf.so"))) +
                                                QStringLiteral(": .+")));
        QVERIFY(!PdfDocument::open(path));

        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        QVERIFY(!PdfDocument::open(path));
        try {
            extractPDFText(path);
            QFAIL("the text of a PDF that cannot be opened");
        } catch (const DomainError &error) {
            QCOMPARE(error.code(), int(cannotOpenPDF));
        }
    }
};

PVX_GUI_TEST_MAIN(TestPdfDocumentWithoutModule)

} // namespace tst_PdfDocumentWithoutModule

#include "tst_PdfDocumentWithoutModule.moc"
