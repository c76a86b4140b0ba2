// pvx_scan_page DEVICE OUTPUT
//
// Scans one page from a SANE device as the application does (SaneScannerDevices: a session, the
// unit the scanner device manager picks, colour at 8 bits, its resolution rule, the whole flatbed
// area) and writes it to OUTPUT as a PNM file. The counterpart of `scanimage -d DEVICE --mode Color --resolution 300` over
// the whole area in bench/compare.
#include "platform/SaneScannerDevices.h"
#include "scanner/ScannerDeviceManager.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTimer>

#include <cstdio>

using namespace pvx;

namespace {

// Binary PNM as scanimage writes it: a P6 (colour) or P5 (grey) header and the rows as they are.
// Qt's own PPM writer converts pixel by pixel, which would time Qt rather than the scan.
bool writePnm(const QImage &page, const QString &path)
{
    const bool grey = page.format() == QImage::Format_Grayscale8;
    const QImage image = grey ? page : page.convertToFormat(QImage::Format_RGB888);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const qsizetype rowBytes = qsizetype(image.width()) * (grey ? 1 : 3);
    const QByteArray header = QByteArray(grey ? "P5\n" : "P6\n") + QByteArray::number(image.width()) + ' '
        + QByteArray::number(image.height()) + "\n255\n";
    if (file.write(header) != header.size())
        return false;
    if (image.bytesPerLine() == rowBytes) {
        const qsizetype all = rowBytes * image.height();
        return file.write(reinterpret_cast<const char *>(image.constBits()), all) == all;
    }
    for (int y = 0; y < image.height(); ++y) {
        if (file.write(reinterpret_cast<const char *>(image.constScanLine(y)), rowBytes) != rowBytes)
            return false;
    }
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: pvx_scan_page DEVICE OUTPUT\n");
        return 2;
    }
    const QString device = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[2]);
    int status = 1;
    SaneScannerDevices scanners;
    const auto fail = [&](const ScannerDevices::Problem &problem) {
        std::fprintf(stderr, "pvx_scan_page: %s\n", qPrintable(problem.detail));
        app.exit(1);
    };
    QObject::connect(&scanners, &ScannerDevices::sessionOpened, &app, [&](const QString &, const ScannerDevices::Problem &problem) {
        if (problem)
            fail(problem);
    });
    QObject::connect(&scanners, &ScannerDevices::deviceReady, &app, [&](const QString &, const QList<ScannerDevices::UnitType> &units) {
        if (const auto unit = ScannerDeviceManager::chooseUnit(units))
            scanners.requestSelectFunctionalUnit(*unit);
        else
            scanners.requestScan({});
    });
    QObject::connect(&scanners, &ScannerDevices::functionalUnitSelected, &app,
                     [&](const ScannerDevices::Unit &unit, const ScannerDevices::Problem &problem) {
                         if (problem)
                             return fail(problem);
                         scanners.requestScan({true, ScannerDeviceManager::resolutionFor(unit.resolutions), true});
                     });
    QObject::connect(&scanners, &ScannerDevices::scanCompleted, &app, [&](const QImage &page, const ScannerDevices::Problem &problem) {
        if (problem)
            return fail(problem);
        if (!writePnm(page, output)) {
            std::fprintf(stderr, "pvx_scan_page: cannot write %s\n", qPrintable(output));
            app.exit(1);
            return;
        }
        app.exit(0);
    });
    QTimer::singleShot(0, &app, [&] { scanners.requestOpenSession(device); });
    status = app.exec();
    return status;
}
