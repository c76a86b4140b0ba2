#include "platform/HeifImage.h"
#include "platform/SaneScannerDevices.h"
#include "scanner/PageImage.h"
#include "support/TestMain.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_ScannerLibrariesMissing {

using namespace pvx;
using Problem = ScannerDevices::Problem;

// Run with files named as libsane and libheif first on the loader's path that are no libraries at
// all (tests/scanner/CMakeLists.txt): opening either fails, as on a system without them.
class tst_ScannerLibrariesMissing : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return {};
        return path;
    }

private Q_SLOTS:
    void initTestCase()
    {
        qRegisterMetaType<Problem>();
        QVERIFY(m_dir.isValid());
    }

    // No scanners, a warning, and every request answered with the reason; nothing crashes.
    void noScannersWithoutLibsane()
    {
        SaneScannerDevices scanners;
        QSignalSpy found(&scanners, &ScannerDevices::deviceFound);
        QSignalSpy opened(&scanners, &ScannerDevices::sessionOpened);
        QSignalSpy selected(&scanners, &ScannerDevices::functionalUnitSelected);
        QSignalSpy completed(&scanners, &ScannerDevices::scanCompleted);
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^SANE did not start: Cannot load %1: ")
                                                    .arg(QRegularExpression::escape(QStringLiteral(PVX_SANE_LIBRARY)))));
        scanners.startDiscovery();
        scanners.requestOpenSession(QStringLiteral("test:0"));
        scanners.requestSelectFunctionalUnit(ScannerDevices::UnitType::flatbed);
        scanners.requestScan({});
        // The worker answers in the order it was asked: the scan's answer comes last.
        QVERIFY(completed.wait(10000));

        QCOMPARE(found.count(), 0);
        QCOMPARE(opened.count(), 1);
        const auto sessionProblem = opened.first().at(1).value<Problem>();
        QCOMPARE(sessionProblem.kind, Problem::Kind::device);
        QVERIFY2(sessionProblem.detail.contains(QStringLiteral(PVX_SANE_LIBRARY)), qPrintable(sessionProblem.detail));
        QCOMPARE(selected.count(), 1);
        QCOMPARE(selected.first().at(1).value<Problem>().kind, Problem::Kind::device);
        QVERIFY(completed.first().at(0).value<QImage>().isNull());
        QCOMPARE(completed.first().at(1).value<Problem>().kind, Problem::Kind::device);

        // Asked again: the same answer, and the warning is not repeated.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("SANE did not start")));
        opened.clear();
        scanners.startDiscovery();
        scanners.requestOpenSession(QStringLiteral("test:0"));
        QVERIFY(opened.wait(10000));
        QCOMPARE(opened.first().at(1).value<Problem>().detail, sessionProblem.detail);
        QCOMPARE(found.count(), 0);
    }

    // A HEIF picture is recognised from its bytes and refused with the reason; pictures of other
    // kinds do not need libheif at all.
    void picturesWithoutLibheif_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("heif");

        QImage page(40, 30, QImage::Format_RGB32);
        page.fill(Qt::darkBlue);
        QByteArray png;
        {
            QBuffer buffer(&png);
            QVERIFY(buffer.open(QIODevice::WriteOnly));
            QVERIFY(page.save(&buffer, "PNG"));
        }
        QTest::newRow("png") << png << false;
        QTest::newRow("heic") << QByteArray::fromHex("00000018667479706865696300000000") + "mif1heic" + QByteArray(64, '\0')
                              << true;
        QTest::newRow("avif") << QByteArray::fromHex("0000001c667479706176696600000000") + "avifmif1miaf" + QByteArray(64, '\0')
                              << true;
    }

    void picturesWithoutLibheif()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, heif);
        QCOMPARE(HeifImage::isHeif(bytes.left(64)), heif);

        QString reason;
        const QImage image = PageImage::load(write(QStringLiteral("picture"), bytes), &reason);
        if (!heif) {
            QCOMPARE(image.size(), QSize(40, 30));
            return;
        }
        QVERIFY(image.isNull());
        QVERIFY2(reason.startsWith(QStringLiteral("Cannot load %1: ").arg(QStringLiteral(PVX_HEIF_LIBRARY))),
                 qPrintable(reason));
        reason.clear();
        QVERIFY(HeifImage::read(bytes, 1 << 20, &reason).isNull());
        QVERIFY2(reason.contains(QStringLiteral(PVX_HEIF_LIBRARY)), qPrintable(reason));
    }
};

PVX_GUILESS_TEST_MAIN(tst_ScannerLibrariesMissing)

} // namespace tst_ScannerLibrariesMissing

#include "tst_ScannerLibrariesMissing.moc"
