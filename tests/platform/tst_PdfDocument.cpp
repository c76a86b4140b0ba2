/*
 * Writes small PDFs into a temporary folder, opens them with PdfDocument::open and checks what
 * comes back: page count, text, page size, rendered images, and null for what cannot be opened.
 * Each slot makes its files under names of its own, so the slots share just the folder and do not
 * depend on their order. Pages are counted from 0, and an index outside the document is expected
 * to give an empty result.
 */
#include "../documents/DocumentFixtures.h"

#include "platform/PdfDocument.h"
#include "support/TestMain.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_PdfDocument {

using namespace pvx;

class TestPdfDocument : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private Q_SLOTS:
    void pagesTextAndSize()
    {
        const QString path = m_dir.filePath(QStringLiteral("three.pdf"));
        // The empty middle entry makes a page without text. Page 1 must then give an empty string,
        // while 3 and -1 give nullopt: "no text" and "no such page" stay distinct.
        fixtures::writeTextPdf(path, {QStringLiteral(u"Első oldal\nmásodik sor"), QString(), QStringLiteral("Last")});
        const std::unique_ptr<PdfDocument> document = PdfDocument::open(path);
        QVERIFY(document);
        QCOMPARE(document->pageCount(), 3);
        QCOMPARE(document->pageText(0), std::optional<QString>(QStringLiteral(u"Első oldal\nmásodik sor")));
        QCOMPARE(document->pageText(1), std::optional<QString>(QString()));
        QCOMPARE(document->pageText(2), std::optional<QString>(QStringLiteral("Last")));
        QCOMPARE(document->pageText(3), std::nullopt);
        QCOMPARE(document->pageText(-1), std::nullopt);
        const QSizeF a4 = document->pageSize(0);
        // A4 is 210 × 297 mm, which is 595.3 × 841.9 points at 72 to the inch.
        QVERIFY(qAbs(a4.width() - 595.3) < 1 && qAbs(a4.height() - 841.9) < 1);
        QVERIFY(document->pageSize(3).isEmpty());
    }

    void rendersAtTheScaleGiven()
    {
        const QString path = m_dir.filePath(QStringLiteral("one.pdf"));
        fixtures::writeTextPdf(path, {QStringLiteral("Ink")});
        const std::unique_ptr<PdfDocument> document = PdfDocument::open(path);
        QVERIFY(document);
        const QImage image = document->renderPage(0, 2.0);
        // The scale is in pixels per point: 595.3 × 2 is about 1191 and 841.9 × 2 about 1684, give
        // or take one for rounding.
        QVERIFY(qAbs(image.width() - 1191) <= 1 && qAbs(image.height() - 1684) <= 1);
        QVERIFY(!image.hasAlphaChannel());
        // A point in the blank margin: the page must come out on white paper, not on transparent
        // or unfilled pixels.
        QCOMPARE(image.pixelColor(5, 5), QColor(Qt::white));
        QVERIFY(document->renderPage(1, 2.0).isNull());
        QVERIFY(document->renderPage(0, 0).isNull());
    }

    // A page box of 200 inches square would need 2.6 GB at 2 pixels per point: drawn smaller.
    void hugePagesAreCapped()
    {
        const QString path = m_dir.filePath(QStringLiteral("huge.pdf"));
        {
            // The inner scope destroys the painter and then the writer, so the PDF is finished on
            // disk before it is opened.
            QPdfWriter writer(path);
            writer.setPageSize(QPageSize(QSizeF(14400, 14400), QPageSize::Point));
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            QPainter painter(&writer);
            painter.drawText(100, 100, QStringLiteral("big"));
        }
        const std::unique_ptr<PdfDocument> document = PdfDocument::open(path);
        QVERIFY(document);
        const QImage image = document->renderPage(0, 2.0, 4'000'000);
        QVERIFY(!image.isNull());
        // Uncapped, a side would be 14400 × 2 = 28800 pixels, about 829 million in all. The extra
        // 100,000 over the limit leaves room for rounding the sides.
        QVERIFY(qint64(image.width()) * image.height() <= 4'100'000);
    }

    void unreadableFiles()
    {
        QVERIFY(!PdfDocument::open(m_dir.filePath(QStringLiteral("missing.pdf"))));
        const QString junk = m_dir.filePath(QStringLiteral("junk.pdf"));
        // The header is that of a PDF but no objects follow, so a check of the first bytes alone
        // would not be enough.
        fixtures::writeFile(junk, QByteArray("%PDF-1.4\nnonsense"));
        QVERIFY(!PdfDocument::open(junk));
        QVERIFY(!PdfDocument::open(QStringLiteral(PVX_TEST_DATA "/documents/locked.pdf")));
    }
};

PVX_GUI_TEST_MAIN(TestPdfDocument)

} // namespace tst_PdfDocument

#include "tst_PdfDocument.moc"
