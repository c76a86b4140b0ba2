#include "common/ui/WidgetPrinting.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QPrintDialog>
#include <QTimer>
#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_WidgetPrinting {

using namespace pvx;

class TestWidgetPrinting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A cancelled dialog prints nothing; the job's page set-up and name stay on the shared printer.
    void cancelledJobKeepsTheSetUp()
    {
        WidgetPrinting printing;
        bool dialogShown = false;
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
            dialogShown = dialog != nullptr;
            if (dialog)
                dialog->reject();
        });
        bool painted = false;
        Printing::Job job;
        job.title = QStringLiteral("Válaszlevél");
        job.pageLayout =
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(72, 72, 72, 72), QPageLayout::Point);
        job.paint = [&](QPagedPaintDevice &) { painted = true; };
        QVERIFY(!printing.print(job));
        QVERIFY(dialogShown);
        QVERIFY(!painted);
        QCOMPARE(printing.printer().docName(), QStringLiteral("Válaszlevél"));
        QCOMPARE(printing.printer().pageLayout().pageSize().id(), QPageSize::A4);
        QCOMPARE(printing.printer().pageLayout().margins(QPageLayout::Point), QMarginsF(72, 72, 72, 72));
    }
};

PVX_WIDGETS_TEST_MAIN(TestWidgetPrinting)

} // namespace tst_WidgetPrinting

#include "tst_WidgetPrinting.moc"
