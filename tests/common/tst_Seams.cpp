#include "common/Clipboard.h"
#include "common/Links.h"
#include "support/MemoryClipboard.h"
#include "support/RecordingLinks.h"
#include "support/TestMain.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_Seams {

using namespace pvx;

// Receives what the desktop's link opening hands to a registered scheme, so the desktop side of the
// seam can be watched without starting a browser.
class SchemeReceiver : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl &url) { opened.append(url); }
};

class TestSeams : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // While a test's clipboard is installed nothing reaches the system clipboard; once it is gone,
    // the system clipboard answers again.
    void clipboard()
    {
        QGuiApplication::clipboard()->setText(QStringLiteral("system"));
        {
            test::MemoryClipboard memory;
            QCOMPARE(&Clipboard::instance(), &memory);
            Clipboard::instance().setText(QStringLiteral("copied"));
            QCOMPARE(Clipboard::instance().text(), QStringLiteral("copied"));
            QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("system"));
        }
        QCOMPARE(Clipboard::instance().text(), QStringLiteral("system"));
        Clipboard::instance().setText(QStringLiteral("pasted"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("pasted"));
    }

    // While a test's links are installed nothing is handed to the desktop; once they are gone, the
    // desktop opens the address.
    void links()
    {
        SchemeReceiver desktop;
        QDesktopServices::setUrlHandler(QStringLiteral("pvxtest"), &desktop, "open");
        const QUrl url(QStringLiteral("pvxtest://case/42?page=3"));
        {
            test::RecordingLinks recording;
            QVERIFY(Links::instance().open(url));
            QCOMPARE(recording.opened, QList<QUrl>{url});
            QVERIFY(desktop.opened.isEmpty());
        }
        QVERIFY(Links::instance().open(url));
        QCOMPARE(desktop.opened, QList<QUrl>{url});
        QDesktopServices::unsetUrlHandler(QStringLiteral("pvxtest"));
    }
};

PVX_GUI_TEST_MAIN(TestSeams)

} // namespace tst_Seams

#include "tst_Seams.moc"
