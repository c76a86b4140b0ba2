#include "common/UserDefaults.h"
#include "localization/InterfaceLanguage.h"
#include "platform/SaneScannerDevices.h"
#include "scanner/ScannerDeviceManager.h"
#include "support/TestMain.h"

#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <memory>
#include <thread>

#include <dlfcn.h>
#include <pthread.h>
#include <signal.h>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_SaneScanning {

using namespace pvx;
using Device = ScannerDevices::Device;
using Problem = ScannerDevices::Problem;
using UnitType = ScannerDevices::UnitType;
using ScanSettings = ScannerDevices::ScanSettings;

namespace {

// SANE's test backend as its own test.conf sets it up, each line overridable by a row.
const QList<std::pair<QString, QString>> baseConfiguration{
    {"number_of_devices", "2"},  {"mode", "Gray"},         {"depth", "8"},
    {"hand-scanner", "false"},   {"three-pass", "false"},  {"three-pass-order", "RGB"},
    {"resolution_min", "1.0"},   {"resolution_max", "1200.0"}, {"resolution_quant", "1.0"},
    {"resolution", "50.0"},      {"test-picture", "\"Solid black\""}, {"invert-endianess", "false"},
    {"read-limit", "false"},     {"read-limit-size", "1"}, {"read-delay", "false"},
    {"read-delay-duration", "1000"}, {"read-status-code", "\"Default\""}, {"fuzzy-parameters", "false"},
    {"ppl-loss", "0"},           {"non-blocking", "false"}, {"select-fd", "false"},
    {"enable-test-options", "false"}, {"geometry_min", "0.0"}, {"geometry_max", "200.0"},
    {"geometry_quant", "1.0"},   {"tl_x", "0.0"},          {"tl_y", "0.0"},
    {"br_x", "80.0"},            {"br_y", "100.0"},
};

// Pixels across `mm` millimetres at `dpi`, as the test backend counts them.
int pixels(double mm, int dpi)
{
    return int(mm / 25.4 * dpi);
}

using Conf = QMap<QString, QString>;

// A page that takes minutes to arrive: a whole-area 300 dpi page, delayed after every buffer.
const Conf slowScan{{"resolution", "300.0"}, {"br_x", "200.0"}, {"br_y", "200.0"}, {"read-delay", "true"},
                    {"read-delay-duration", "200000"}, {"read-limit", "true"}, {"read-limit-size", "64"}};

struct Scan {
    QImage page;
    Problem problem;
};

}  // namespace

class tst_SaneScanning : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QTemporaryDir m_defaultsDir;

    // Points SANE at a folder naming only the test backend, set up as the overrides say. SANE reads
    // it when a layer starts.
    void configure(const Conf &overrides = {})
    {
        QFile dll(m_dir.filePath(QStringLiteral("dll.conf")));
        QVERIFY(dll.open(QIODevice::WriteOnly | QIODevice::Truncate));
        dll.write("test\n");
        dll.close();
        QFile conf(m_dir.filePath(QStringLiteral("test.conf")));
        QVERIFY(conf.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const auto &[key, value] : baseConfiguration)
            conf.write((key + u' ' + overrides.value(key, value) + u'\n').toUtf8());
        conf.close();
        qputenv("SANE_CONFIG_DIR", QFile::encodeName(m_dir.path()));
    }

    // Opens the device, selects the unit when asked, and scans with the settings.
    static Scan scan(SaneScannerDevices &scanners, const ScanSettings &settings, std::optional<UnitType> unit = {},
                     const QString &device = QStringLiteral("test:0"))
    {
        QSignalSpy opened(&scanners, &ScannerDevices::sessionOpened);
        QSignalSpy ready(&scanners, &ScannerDevices::deviceReady);
        QSignalSpy selected(&scanners, &ScannerDevices::functionalUnitSelected);
        QSignalSpy completed(&scanners, &ScannerDevices::scanCompleted);
        scanners.requestOpenSession(device);
        if (!opened.wait(10000) && opened.isEmpty())
            return {{}, Problem::device(QStringLiteral("no answer to the session"))};
        const auto sessionProblem = opened.first().at(1).value<Problem>();
        if (sessionProblem)
            return {{}, sessionProblem};
        if (ready.isEmpty() && !ready.wait(10000))
            return {{}, Problem::device(QStringLiteral("never ready"))};
        if (unit) {
            scanners.requestSelectFunctionalUnit(*unit);
            if (!selected.wait(10000))
                return {{}, Problem::device(QStringLiteral("no answer to the unit"))};
            const auto problem = selected.first().at(1).value<Problem>();
            if (problem)
                return {{}, problem};
        }
        scanners.requestScan(settings);
        if (!completed.wait(120000))
            return {{}, Problem::device(QStringLiteral("no answer to the scan"))};
        return {completed.first().at(0).value<QImage>(), completed.first().at(1).value<Problem>()};
    }

private Q_SLOTS:
    void initTestCase()
    {
        qRegisterMetaType<Problem>();
        qRegisterMetaType<Device>();
        qRegisterMetaType<ScannerDevices::Unit>();
        QVERIFY(m_dir.isValid());
        // The test backend leaks a few buffers of its own when a scan is cut short. SANE unloads it at
        // every sane_exit, which leaves those leaks without a module name to suppress them by; held
        // open here, they show under its name (tests/support/lsan.supp).
        dlopen("/usr/lib/" PVX_MULTIARCH "/sane/libsane-test.so.1", RTLD_NOW | RTLD_NODELETE);
    }

    void init()
    {
        // A driver that does not stop in time is a failure here, not a thread left behind.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("did not stop within")));
    }

    // libsane is loaded by the first request that needs it, not with the program or the object.
    void libsaneIsOpenedOnFirstUse()
    {
        const auto libsaneLoaded = [] {
            QFile maps(QStringLiteral("/proc/self/maps"));
            return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/libsane.so");
        };
        QVERIFY(!libsaneLoaded());
        configure();
        SaneScannerDevices scanners;
        QSignalSpy found(&scanners, &ScannerDevices::deviceFound);
        QVERIFY(!libsaneLoaded());
        scanners.startDiscovery();
        QTRY_COMPARE_WITH_TIMEOUT(found.count(), 2, 10000);
        QVERIFY(libsaneLoaded());
    }

    void discoveryListsBothTestDevices()
    {
        configure();
        SaneScannerDevices scanners;
        QSignalSpy found(&scanners, &ScannerDevices::deviceFound);
        scanners.startDiscovery();
        QTRY_COMPARE_WITH_TIMEOUT(found.count(), 2, 10000);
        const auto first = found.at(0).at(0).value<Device>();
        const auto second = found.at(1).at(0).value<Device>();
        QCOMPARE(first.name, QStringLiteral("test:0"));
        QCOMPARE(second.name, QStringLiteral("test:1"));
        QCOMPARE(first.model, QStringLiteral("frontend-tester"));
        QCOMPARE(first.displayName(), QStringLiteral("frontend-tester"));
        QCOMPARE(first.type, QStringLiteral("virtual device"));

        // Stopped and started: both are told anew.
        scanners.stopDiscovery();
        scanners.startDiscovery();
        QTRY_COMPARE_WITH_TIMEOUT(found.count(), 4, 10000);
    }

    void unitsAreTheSources()
    {
        configure();
        SaneScannerDevices scanners;
        QSignalSpy ready(&scanners, &ScannerDevices::deviceReady);
        scanners.requestOpenSession(QStringLiteral("test:0"));
        QVERIFY(ready.wait(10000));
        QCOMPARE(ready.first().at(1).value<QList<UnitType>>(), (QList<UnitType>{UnitType::flatbed, UnitType::documentFeeder}));
        QSignalSpy selected(&scanners, &ScannerDevices::functionalUnitSelected);
        scanners.requestSelectFunctionalUnit(UnitType::flatbed);
        QVERIFY(selected.wait(10000));
        const auto unit = selected.first().at(0).value<ScannerDevices::Unit>();
        QVERIFY(!selected.first().at(1).value<Problem>());
        QCOMPARE(unit.description, QStringLiteral("Flatbed"));
        QVERIFY(unit.resolutions.range);
        QCOMPARE(unit.resolutions.range->minimum, 1.0);
        QCOMPARE(unit.resolutions.range->maximum, 1200.0);
        QCOMPARE(ScannerDeviceManager::resolutionFor(unit.resolutions), 300);
        scanners.cancel();
    }

    void sourceNames_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("type");
        QTest::newRow("Flatbed") << "Flatbed" << 0;
        QTest::newRow("Normal") << "Normal" << 0;
        QTest::newRow("ADF") << "ADF" << 3;
        QTest::newRow("Automatic Document Feeder") << "Automatic Document Feeder" << 3;
        QTest::newRow("ADF Duplex") << "ADF Duplex" << 3;
        QTest::newRow("Transparency Adapter") << "Transparency Adapter" << 1;
        QTest::newRow("Slide") << "Slide" << 1;
        QTest::newRow("Negative Film") << "Negative Film" << 2;
        QTest::newRow("TMA Negative") << "TMA Negative" << 2;
        QTest::newRow("unknown") << "Camera roll" << -1;
    }
    void sourceNames()
    {
        QFETCH(QString, source);
        QFETCH(int, type);
        const auto unit = SaneScannerDevices::unitTypeOfSource(source);
        QCOMPARE(unit ? int(*unit) : -1, type);
    }

    // The page the manager scans from the test backend: flatbed, colour, 300 dpi, whole area.
    void managerScansAWholeColourPage()
    {
        configure({{"test-picture", "\"Color pattern\""}});
        SaneScannerDevices scanners;
        UserDefaults defaults(m_defaultsDir.filePath(QStringLiteral("defaults.conf")));
        InterfaceLanguage language(defaults);
        ScannerDeviceManager manager(scanners, language);
        manager.startBrowsing();
        QTRY_COMPARE_WITH_TIMEOUT(manager.devices().size(), 2, 10000);
        QCOMPARE(manager.selectedDevice()->name, QStringLiteral("test:0"));
        QImage page;
        manager.setOnScanComplete([&](const QImage &image) { page = image; });
        manager.startScan();
        QVERIFY(manager.isScanning());
        QTRY_VERIFY_WITH_TIMEOUT(!manager.isScanning(), 120000);
        QVERIFY2(manager.scanError().isNull(), qPrintable(manager.scanError()));
        QCOMPARE(page.size(), QSize(pixels(200, 300), pixels(200, 300)));
        QCOMPARE(page.format(), QImage::Format_RGB888);
        QVERIFY(page.pixelColor(page.width() / 2, page.height() / 2) != page.pixelColor(5, 5) || !page.isGrayscale());
    }

    void managerReportsAReadError()
    {
        configure({{"read-status-code", "\"SANE_STATUS_IO_ERROR\""}});
        SaneScannerDevices scanners;
        UserDefaults defaults(m_defaultsDir.filePath(QStringLiteral("defaults.conf")));
        InterfaceLanguage language(defaults);
        ScannerDeviceManager manager(scanners, language);
        manager.startBrowsing();
        QTRY_COMPARE_WITH_TIMEOUT(manager.devices().size(), 2, 10000);
        bool delivered = false;
        manager.setOnScanComplete([&](const QImage &) { delivered = true; });
        manager.startScan();
        QTRY_VERIFY_WITH_TIMEOUT(!manager.isScanning(), 60000);
        QCOMPARE(manager.scanError(), QStringLiteral("Error during device I/O"));
        QVERIFY(!delivered);
    }

    // The resolution the manager asks for, by the steps the device allows.
    void resolutionStep_data()
    {
        QTest::addColumn<QString>("minimum");
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("dpi");
        QTest::newRow("steps of 1 from 1") << "1.0" << "1.0" << 300;
        QTest::newRow("steps of 100 from 100") << "100.0" << "100.0" << 300;
        QTest::newRow("steps of 7 from 1 miss 300") << "1.0" << "7.0" << 1;
        QTest::newRow("steps of 50 from 75 miss 300") << "75.0" << "50.0" << 75;
    }
    void resolutionStep()
    {
        QFETCH(QString, minimum);
        QFETCH(QString, step);
        QFETCH(int, dpi);
        configure({{"resolution_min", minimum}, {"resolution_quant", step}});
        SaneScannerDevices scanners;
        UserDefaults defaults(m_defaultsDir.filePath(QStringLiteral("defaults.conf")));
        InterfaceLanguage language(defaults);
        ScannerDeviceManager manager(scanners, language);
        manager.startBrowsing();
        QTRY_COMPARE_WITH_TIMEOUT(manager.devices().size(), 2, 10000);
        QImage page;
        manager.setOnScanComplete([&](const QImage &image) { page = image; });
        manager.startScan();
        QTRY_VERIFY_WITH_TIMEOUT(!manager.isScanning(), 120000);
        QVERIFY2(manager.scanError().isNull(), qPrintable(manager.scanError()));
        QCOMPARE(page.width(), pixels(200, dpi));
    }

    // Frames of every kind the backend sends, each made into the image it describes.
    void frames_data()
    {
        QTest::addColumn<Conf>("conf");
        QTest::addColumn<bool>("colour");
        QTest::addColumn<QImage::Format>("format");
        QTest::addColumn<QColor>("corner");
        const QColor black(0, 0, 0);
        const QColor white(255, 255, 255);
        QTest::newRow("gray 8 bit") << Conf{} << false << QImage::Format_Grayscale8 << black;
        QTest::newRow("gray 8 bit white") << Conf{{"test-picture", "\"Solid white\""}} << false
                                          << QImage::Format_Grayscale8 << white;
        QTest::newRow("gray 16 bit") << Conf{{"depth", "16"}, {"test-picture", "\"Solid white\""}}
                                     << false << QImage::Format_Grayscale16 << white;
        QTest::newRow("line art black") << Conf{{"depth", "1"}} << false << QImage::Format_Mono << black;
        QTest::newRow("line art white") << Conf{{"depth", "1"}, {"test-picture", "\"Solid white\""}}
                                        << false << QImage::Format_Mono << white;
        QTest::newRow("colour 8 bit") << Conf{{"test-picture", "\"Solid white\""}} << true
                                      << QImage::Format_RGB888 << white;
        QTest::newRow("colour 16 bit") << Conf{{"mode", "Color"}, {"depth", "16"}, {"test-picture", "\"Solid white\""}}
                                       << false << QImage::Format_RGBX64 << white;
        QTest::newRow("colour 1 bit") << Conf{{"mode", "Color"}, {"depth", "1"}, {"test-picture", "\"Solid white\""}}
                                      << false << QImage::Format_RGB888 << white;
        QTest::newRow("three-pass") << Conf{{"three-pass", "true"}, {"test-picture", "\"Solid white\""}}
                                    << true << QImage::Format_RGB888 << white;
        QTest::newRow("three-pass 16 bit")
            << Conf{{"mode", "Color"}, {"depth", "16"}, {"three-pass", "true"}, {"test-picture", "\"Solid white\""}}
            << false << QImage::Format_RGBX64 << white;
    }
    void frames()
    {
        QFETCH(Conf, conf);
        QFETCH(bool, colour);
        QFETCH(QImage::Format, format);
        QFETCH(QColor, corner);
        configure(conf);
        SaneScannerDevices scanners;
        ScanSettings settings;
        settings.colour = colour;
        const Scan result = scan(scanners, settings);
        QVERIFY2(!result.problem, qPrintable(result.problem.detail));
        QCOMPARE(result.page.format(), format);
        QCOMPARE(result.page.size(), QSize(pixels(80, 50), pixels(100, 50)));
        QCOMPARE(result.page.pixelColor(0, 0).toRgb(), corner);
        QCOMPARE(result.page.pixelColor(result.page.width() - 1, result.page.height() - 1).toRgb(), corner);
    }

    // Three frames of one page make the same picture as one interleaved frame, in any frame order.
    void threePassMatchesOnePass_data()
    {
        QTest::addColumn<QString>("order");
        QTest::newRow("RGB") << "RGB";
        QTest::newRow("BGR") << "BGR";
        QTest::newRow("GBR") << "GBR";
    }
    void threePassMatchesOnePass()
    {
        QFETCH(QString, order);
        const Conf pattern{{"mode", "Color"}, {"test-picture", "\"Color pattern\""}};
        configure(pattern);
        QImage onePass;
        {
            SaneScannerDevices scanners;
            const Scan result = scan(scanners, {});
            QVERIFY(!result.problem);
            onePass = result.page;
        }
        auto threePass = pattern;
        threePass.insert(QStringLiteral("three-pass"), QStringLiteral("true"));
        threePass.insert(QStringLiteral("three-pass-order"), order);
        configure(threePass);
        SaneScannerDevices scanners;
        const Scan result = scan(scanners, {});
        QVERIFY2(!result.problem, qPrintable(result.problem.detail));
        QCOMPARE(result.page.size(), onePass.size());
        QVERIFY(!onePass.isGrayscale());
        QVERIFY(result.page == onePass);
    }

    // A hand scanner tells no height: the lines are taken as they come.
    void handScanner()
    {
        configure({{"hand-scanner", "true"}, {"test-picture", "\"Solid white\""}});
        SaneScannerDevices scanners;
        const Scan result = scan(scanners, {});
        QVERIFY2(!result.problem, qPrintable(result.problem.detail));
        QCOMPARE(result.page.width(), pixels(110, 50));
        QVERIFY(result.page.height() > 0);
        QCOMPARE(result.page.pixelColor(0, result.page.height() - 1).toRgb(), QColor(255, 255, 255));
    }

    void sizeLimit_data()
    {
        QTest::addColumn<Conf>("conf");
        QTest::newRow("known height") << Conf{};
        QTest::newRow("hand scanner") << Conf{{"hand-scanner", "true"}};
    }
    void sizeLimit()
    {
        QFETCH(Conf, conf);
        configure(conf);
        SaneScannerDevices scanners;
        scanners.setMaximumPixels(2000);
        const Scan result = scan(scanners, {});
        QCOMPARE(result.problem.kind, Problem::Kind::tooLarge);
        QVERIFY(result.page.isNull());
        // The device is free again for a page within the limit.
        scanners.setMaximumPixels(SaneScannerDevices::defaultMaximumPixels);
        QVERIFY(!scan(scanners, {}).problem);
    }

    void readFailures_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("text");
        QTest::newRow("I/O error (device gone)") << "SANE_STATUS_IO_ERROR" << "Error during device I/O";
        QTest::newRow("jammed") << "SANE_STATUS_JAMMED" << "Document feeder jammed";
        QTest::newRow("cover open") << "SANE_STATUS_COVER_OPEN" << "Scanner cover is open";
        QTest::newRow("out of memory") << "SANE_STATUS_NO_MEM" << "Out of memory";
        QTest::newRow("feeder empty") << "SANE_STATUS_NO_DOCS" << "Document feeder out of documents";
    }
    void readFailures()
    {
        QFETCH(QString, status);
        QFETCH(QString, text);
        configure({{"read-status-code", u'"' + status + u'"'}});
        SaneScannerDevices scanners;
        const Scan result = scan(scanners, {});
        QCOMPARE(result.problem.kind, Problem::Kind::device);
        QCOMPARE(result.problem.detail, text);
        QVERIFY(result.page.isNull());
    }

    // A scan cut short leaves the backend's reader thread writing into a pipe whose read end is
    // closed. A SIGPIPE handler of the process (a test harness's, a crash reporter's; here one that
    // counts) must not run there: the backend cancels that thread asynchronously, in the middle of
    // the handler, and whatever lock the handler held stays held for good.
    void brokenPipeStaysOffTheReader()
    {
        configure({{"resolution", "300.0"},
                   {"br_x", "200.0"},
                   {"br_y", "200.0"},
                   {"read-status-code", "\"SANE_STATUS_IO_ERROR\""}});
        static std::atomic<int> raised{0};
        raised = 0;
        struct sigaction counting
        {};
        struct sigaction previous
        {};
        counting.sa_handler = [](int) { raised.fetch_add(1); };
        sigemptyset(&counting.sa_mask);
        QCOMPARE(sigaction(SIGPIPE, &counting, &previous), 0);
        const auto restore = qScopeGuard([&] { sigaction(SIGPIPE, &previous, nullptr); });
        SaneScannerDevices scanners;
        for (int i = 0; i < 20; ++i)
            QCOMPARE(scan(scanners, {}).problem.detail, QStringLiteral("Error during device I/O"));
        QCOMPARE(raised.load(), 0);
    }

    // Backends cancel their reader threads, which ask for asynchronous cancellation; a thread
    // cancelled that way anywhere in the C library dies holding its locks. A process that uses the
    // scanners keeps every thread on deferred cancellation.
    void readerThreadsGetDeferredCancellation_data()
    {
        QTest::addColumn<bool>("asLibrariesFindIt");
        QTest::newRow("called by the program") << false;
        // libsane and its backends are opened with dlopen on first use; their calls are bound
        // through the process's symbol lookup, as dlsym(RTLD_DEFAULT) looks.
        QTest::newRow("as libraries opened later find it") << true;
    }

    void readerThreadsGetDeferredCancellation()
    {
        QFETCH(bool, asLibrariesFindIt);
        using Function = int (*)(int, int *);
        const Function setCancelType = asLibrariesFindIt
            ? reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, "pthread_setcanceltype"))
            : &pthread_setcanceltype;
        QVERIFY(setCancelType);
        int typeAfterAsking = -1;
        std::thread thread([&] {
            int previous = -1;
            setCancelType(PTHREAD_CANCEL_ASYNCHRONOUS, &previous);
            setCancelType(PTHREAD_CANCEL_DEFERRED, &typeAfterAsking);
        });
        thread.join();
        QCOMPARE(typeAfterAsking, int(PTHREAD_CANCEL_DEFERRED));
    }

    // A device that is not there (gone since it was listed): SANE says "Invalid argument", which the
    // layer reports as a device that is not available.
    void unknownDevice()
    {
        configure();
        SaneScannerDevices scanners;
        const Scan result = scan(scanners, {}, {}, QStringLiteral("test:7"));
        QCOMPARE(result.problem.kind, Problem::Kind::unavailable);
        QCOMPARE(result.problem.detail, QStringLiteral("Invalid argument"));
    }

    // Every scan is a session of its own, closed when the page is in: the test backend, which
    // refills its ten-page feeder whenever the device is opened, never runs empty here. (Within one
    // session the eleventh page would find it empty; the empty feeder's text is a row of
    // readFailures.)
    void feederScansEachInASessionOfItsOwn()
    {
        configure({{"resolution", "10.0"}});
        SaneScannerDevices scanners;
        for (int page = 1; page <= 11; ++page) {
            const Scan result = scan(scanners, {}, UnitType::documentFeeder);
            QVERIFY2(!result.problem, qPrintable(QStringLiteral("page %1: ").arg(page) + result.problem.detail));
        }
    }

    // A scan that delivers slowly is stopped by cancel() and by the end of the layer, promptly.
    void cancelMidScan()
    {
        configure(slowScan);
        SaneScannerDevices scanners;
        QSignalSpy ready(&scanners, &ScannerDevices::deviceReady);
        QSignalSpy completed(&scanners, &ScannerDevices::scanCompleted);
        scanners.requestOpenSession(QStringLiteral("test:0"));
        QVERIFY(ready.wait(10000));
        scanners.requestScan({});
        QTest::qWait(300);
        QVERIFY(completed.isEmpty());
        scanners.cancel();
        QVERIFY(completed.wait(20000));
        QCOMPARE(completed.first().at(1).value<Problem>().detail, QStringLiteral("Operation was canceled"));
        // The device was closed: it opens again.
        QSignalSpy opened(&scanners, &ScannerDevices::sessionOpened);
        scanners.requestOpenSession(QStringLiteral("test:0"));
        QVERIFY(opened.wait(10000));
        QVERIFY(!opened.first().at(1).value<Problem>());
        scanners.cancel();
    }

    void destroyedMidScan()
    {
        configure(slowScan);
        auto scanners = std::make_unique<SaneScannerDevices>();
        QSignalSpy ready(scanners.get(), &ScannerDevices::deviceReady);
        scanners->requestOpenSession(QStringLiteral("test:0"));
        QVERIFY(ready.wait(10000));
        scanners->requestScan({});
        QTest::qWait(300);
        scanners.reset();  // returns once the worker has closed the device
    }

    void managerDestroyedMidScan()
    {
        configure(slowScan);
        SaneScannerDevices scanners;
        UserDefaults defaults(m_defaultsDir.filePath(QStringLiteral("defaults.conf")));
        InterfaceLanguage language(defaults);
        QSignalSpy completed(&scanners, &ScannerDevices::scanCompleted);
        {
            ScannerDeviceManager manager(scanners, language);
            manager.startBrowsing();
            QTRY_COMPARE_WITH_TIMEOUT(manager.devices().size(), 2, 10000);
            manager.startScan();
            QTest::qWait(500);
            QVERIFY(manager.isScanning());
        }
        // The cancelled scan ends promptly and the device is free for the next one. SANE took its
        // settings when this layer started, so that page arrives slowly too: a small one.
        QVERIFY(completed.wait(20000));
        QCOMPARE(completed.first().at(1).value<Problem>().detail, QStringLiteral("Operation was canceled"));
        ScanSettings small;
        small.resolution = 10;
        const Scan result = scan(scanners, small, {}, QStringLiteral("test:0"));
        QVERIFY2(!result.problem, qPrintable(result.problem.detail));
        QCOMPARE(result.page.width(), pixels(200, 10));
    }
};

PVX_GUILESS_TEST_MAIN(tst_SaneScanning)

} // namespace tst_SaneScanning

#include "tst_SaneScanning.moc"
