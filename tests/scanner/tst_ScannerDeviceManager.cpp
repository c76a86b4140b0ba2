/*
 * Exercises the scan flow of ScannerDeviceManager without hardware: a scripted device source plays
 * the scanner and records the requests it gets. A test scripts that source first, then lets
 * makeManager start discovery, drives the manager, and runs the event loop with settle so that
 * queued answers arrive. It then compares the manager's list, selection, scanning state and error
 * text, and often the recorded requests as well, whose order is part of what is checked. Defaults,
 * language and device source are shared through the fixture and rebuilt around each test function
 * and data row.
 */
#include "common/UserDefaults.h"
#include "localization/InterfaceLanguage.h"
#include "scanner/ScannerDeviceManager.h"
#include "scanner/ScannerTexts.h"
#include "support/ScriptedScannerDevices.h"
#include "support/TestMain.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_ScannerDeviceManager {

using namespace pvx;
using test::ScriptedScannerDevices;
using Device = ScannerDevices::Device;
using Problem = ScannerDevices::Problem;
using UnitType = ScannerDevices::UnitType;
using ResolutionChoices = ScannerDevices::ResolutionChoices;
using ScanSettings = ScannerDevices::ScanSettings;

namespace {

// The third field is the name in capitals, so that device("b") shows up in the picker as "Vendor
// B". Two calls with the same name give equal but separate values.
Device device(const QString &name)
{
    return {name, QStringLiteral("Vendor"), name.toUpper(), QStringLiteral("flatbed scanner")};
}

// Keeps the order of the list, so comparisons against it check positions as well as membership.
QStringList names(const QList<Device> &devices)
{
    QStringList list;
    for (const Device &d : devices)
        list << d.name;
    return list;
}

// Lets the scripted answers (queued on the event loop) arrive.
void settle()
{
    // One answer can lead to the next request, as opening leads to selecting a unit and then to
    // scanning, so several rounds are run to let the chain finish. No time is waited for: what
    // depends on the discovery restart delay needs qWait or QTRY_COMPARE instead.
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
}

}  // namespace

class tst_ScannerDeviceManager : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // These three are declared in order of dependence, since the language is built on the
    // defaults. A manager made from the other two is local to its test, so it is gone before
    // cleanup resets them.
    std::unique_ptr<UserDefaults> m_defaults;
    std::unique_ptr<InterfaceLanguage> m_language;
    std::unique_ptr<ScriptedScannerDevices> m_scanners;

    // Returns a manager that has already taken in the devices in m_scanners->present, so these
    // must be scripted before the call. It also leaves "startDiscovery" as the first recorded
    // request, which the tests include in the lists they expect.
    std::unique_ptr<ScannerDeviceManager> makeManager()
    {
        auto manager = std::make_unique<ScannerDeviceManager>(*m_scanners, *m_language);
        manager->startBrowsing();
        settle();
        return manager;
    }

private Q_SLOTS:
    void init()
    {
        // Qt Test runs init before each data row too. The file name changes with the millisecond
        // clock, so a row begun in a later millisecond does not load a language that an earlier
        // one stored.
        m_defaults = std::make_unique<UserDefaults>(m_dir.filePath(QStringLiteral("defaults-%1.conf").arg(QDateTime::currentMSecsSinceEpoch())));
        m_language = std::make_unique<InterfaceLanguage>(*m_defaults);
        m_scanners = std::make_unique<ScriptedScannerDevices>();
    }
    void cleanup()
    {
        // Reverse of the order in init: the language goes before the defaults it was built on.
        m_scanners.reset();
        m_language.reset();
        m_defaults.reset();
    }

    // Discovery events in order ("+a" found, "-a" removed) and the list and selection they leave.
    void discovery_data()
    {
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("selected");
        QTest::newRow("two at start, first selected") << QStringList{"+a", "+b"} << QStringList{"a", "b"} << "a";
        // With "a" selected and then removed, the selection moves to "b" instead of becoming
        // empty.
        QTest::newRow("selected removed, next selected") << QStringList{"+a", "+b", "-a"} << QStringList{"b"} << "b";
        QTest::newRow("unselected removed, selection kept") << QStringList{"+a", "+b", "-b"} << QStringList{"a"} << "a";
        QTest::newRow("middle removed") << QStringList{"+a", "+b", "+c", "-b"} << QStringList{"a", "c"} << "a";
        QTest::newRow("reported twice, listed once") << QStringList{"+a", "+a"} << QStringList{"a"} << "a";
        // The null string stands for no selection, matching what discovery() substitutes when
        // there is no selected device.
        QTest::newRow("last removed, no selection") << QStringList{"+a", "-a"} << QStringList{} << QString();
        QTest::newRow("unknown removed") << QStringList{"+a", "-x"} << QStringList{"a"} << "a";
        // Once the list has been emptied, "b" is the first device found and takes the selection.
        // When "a" returns it goes to the end and does not win its old selection back.
        QTest::newRow("emptied then found again") << QStringList{"+a", "-a", "+b", "+a"} << QStringList{"b", "a"} << "b";
    }
    void discovery()
    {
        QFETCH(QStringList, events);
        QFETCH(QStringList, listed);
        QFETCH(QString, selected);
        // Nothing is scripted as present, so the manager starts with an empty list and the events
        // alone decide the outcome.
        auto manager = makeManager();
        for (const QString &event : events) {
            // Cuts off the sign, so "-a" becomes device("a"). A removal therefore carries a
            // freshly built value, and has to be matched by content and not by identity.
            const Device d = device(event.mid(1));
            if (event.startsWith(u'+'))
                m_scanners->attach(d);
            else
                m_scanners->detach(d);
            // Settling inside the loop delivers the events one at a time; otherwise an attach and
            // a following detach would reach the manager together.
            settle();
        }
        QCOMPARE(names(manager->devices()), listed);
        QCOMPARE(manager->selectedDevice() ? manager->selectedDevice()->name : QString(), selected);
    }

    void devicesPresentAtStartAreListed()
    {
        m_scanners->present = {device("a"), device("b")};
        auto manager = makeManager();
        QCOMPARE(names(manager->devices()), (QStringList{"a", "b"}));
        QCOMPARE(manager->selectedDevice()->name, QStringLiteral("a"));
        // The exact list also shows that selecting the first device opens no session with it.
        QCOMPARE(m_scanners->calls, QStringList{"startDiscovery"});
    }

    // Nothing is looked for until the card asks, and asking again changes nothing.
    void discoveryWaitsForTheFirstBrowse()
    {
        m_scanners->present = {device("a")};
        // Built directly because makeManager would already start browsing.
        ScannerDeviceManager manager(*m_scanners, *m_language);
        settle();
        // The loop has run by now, so a request put off until the event loop would have been
        // recorded as well.
        QVERIFY(m_scanners->calls.isEmpty());
        QVERIFY(manager.devices().isEmpty());
        manager.startBrowsing();
        manager.startBrowsing();
        settle();
        QCOMPARE(m_scanners->calls, QStringList{"startDiscovery"});
        QCOMPARE(names(manager.devices()), QStringList{"a"});
    }

    void noSelectionText_data()
    {
        QTest::addColumn<QVariant>("code");
        QTest::addColumn<QString>("text");
        // Two fallbacks are at work here. No stored code and the unknown "xx" give Hungarian,
        // while "ru", "auto" and "fr", which are accepted codes without a text of their own here,
        // give English.
        QTest::newRow("absent") << QVariant() << "Nincs kiválasztott szkenner.";
        QTest::newRow("hu") << QVariant("hu") << "Nincs kiválasztott szkenner.";
        QTest::newRow("de") << QVariant("de") << "Kein Scanner ausgewählt.";
        QTest::newRow("pl") << QVariant("pl") << "Nie wybrano skanera.";
        QTest::newRow("en") << QVariant("en") << "No scanner selected.";
        QTest::newRow("ru") << QVariant("ru") << "No scanner selected.";
        QTest::newRow("auto") << QVariant("auto") << "No scanner selected.";
        QTest::newRow("fr") << QVariant("fr") << "No scanner selected.";
        QTest::newRow("unknown code") << QVariant("xx") << "Nincs kiválasztott szkenner.";
    }
    void noSelectionText()
    {
        QFETCH(QVariant, code);
        QFETCH(QString, text);
        // The "absent" row carries an invalid QVariant, which leaves the key unset instead of
        // storing an empty value.
        if (code.isValid())
            m_defaults->setValue(QStringLiteral("kw_uiLanguage"), code);
        auto manager = makeManager();
        QSignalSpy scanning(manager.get(), &ScannerDeviceManager::isScanningChanged);
        manager->startScan();
        settle();
        QCOMPARE(manager->scanError(), text);
        QVERIFY(!manager->isScanning());
        // The final state alone would not reveal a scan that had started and ended again; the zero
        // count rules out such a flicker.
        QCOMPARE(scanning.count(), 0);
        QCOMPARE(m_scanners->calls, QStringList{"startDiscovery"});
    }

    // The unit chosen and the settings asked for, by the units and resolutions the device offers.
    void unitAndSettings_data()
    {
        // The expected calls are those that follow "startDiscovery" and "open test:0". In "select
        // N" the number is 0 for flatbed, 1 for positive transparency, 2 for negative transparency
        // and 3 for the document feeder.
        QTest::addColumn<QList<UnitType>>("units");
        QTest::addColumn<ResolutionChoices>("resolutions");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<ScanSettings>("settings");
        using R = ResolutionChoices;
        using Range = ResolutionChoices::Range;
        // Default settings, expected where the manager leaves the device as it is set.
        const ScanSettings nothing{};
        // Without 300 in the list the lowest value wins, not the nearest: 150 is closer to 300,
        // yet 75 is used.
        QTest::newRow("flatbed 75/150/600 scans at 75")
            << QList<UnitType>{UnitType::flatbed} << R{{75, 150, 600}, {}} << QStringList{"select 0", "scan"}
            << ScanSettings{true, 75, true};
        QTest::newRow("flatbed offering 300")
            << QList<UnitType>{UnitType::flatbed} << R{{600, 300, 150}, {}} << QStringList{"select 0", "scan"}
            << ScanSettings{true, 300, true};
        QTest::newRow("flatbed without resolutions scans at 150")
            << QList<UnitType>{UnitType::flatbed} << R{} << QStringList{"select 0", "scan"} << ScanSettings{true, 150, true};
        QTest::newRow("range admitting 300")
            << QList<UnitType>{UnitType::flatbed} << R{{}, Range{50, 1200, 1}} << QStringList{"select 0", "scan"}
            << ScanSettings{true, 300, true};
        QTest::newRow("range without step")
            << QList<UnitType>{UnitType::flatbed} << R{{}, Range{100, 2400, 0}} << QStringList{"select 0", "scan"}
            << ScanSettings{true, 300, true};
        // Steps of 7 from 1 reach 295 (1 + 42 × 7) and then 302, so 300 cannot be set and the
        // lower end, 1, is taken.
        QTest::newRow("range whose steps miss 300")
            << QList<UnitType>{UnitType::flatbed} << R{{}, Range{1, 1200, 7}} << QStringList{"select 0", "scan"}
            << ScanSettings{true, 1, true};
        QTest::newRow("range above 300")
            << QList<UnitType>{UnitType::flatbed} << R{{}, Range{400, 1200, 1}} << QStringList{"select 0", "scan"}
            << ScanSettings{true, 400, true};
        QTest::newRow("feeder keeps its area")
            << QList<UnitType>{UnitType::documentFeeder} << R{{200, 300}, {}} << QStringList{"select 3", "scan"}
            << ScanSettings{true, 300, false};
        // The feeder is offered first and the flatbed is still chosen. Together with the next two
        // rows this fixes the preference as flatbed, feeder, positive and then negative
        // transparency, whatever order the device lists them in.
        QTest::newRow("flatbed before feeder")
            << QList<UnitType>{UnitType::documentFeeder, UnitType::flatbed} << R{{300}, {}}
            << QStringList{"select 0", "scan"} << ScanSettings{true, 300, true};
        QTest::newRow("feeder before transparency")
            << QList<UnitType>{UnitType::positiveTransparency, UnitType::documentFeeder} << R{{300}, {}}
            << QStringList{"select 3", "scan"} << ScanSettings{true, 300, false};
        QTest::newRow("positive transparency: device's own settings")
            << QList<UnitType>{UnitType::negativeTransparency, UnitType::positiveTransparency} << R{{300}, {}}
            << QStringList{"select 1", "scan"} << nothing;
        QTest::newRow("negative transparency: device's own settings")
            << QList<UnitType>{UnitType::negativeTransparency} << R{{300}, {}} << QStringList{"select 2", "scan"} << nothing;
        // With no unit to choose, the select step is skipped and the scan follows the opening
        // directly.
        QTest::newRow("no unit types: scanned at once as set")
            << QList<UnitType>{} << R{{300}, {}} << QStringList{"scan"} << nothing;
    }
    void unitAndSettings()
    {
        QFETCH(QList<UnitType>, units);
        QFETCH(ResolutionChoices, resolutions);
        QFETCH(QStringList, calls);
        QFETCH(ScanSettings, settings);
        m_scanners->present = {device("test:0")};
        m_scanners->units = units;
        m_scanners->resolutions = resolutions;
        auto manager = makeManager();
        QImage delivered;
        manager->setOnScanComplete([&](const QImage &page) { delivered = page; });
        manager->startScan();
        // Checked before the event loop runs: the scanning state is set within startScan itself
        // and does not wait for the session to open.
        QVERIFY(manager->isScanning());
        settle();
        QCOMPARE(m_scanners->calls, (QStringList{"startDiscovery", "open test:0"} + calls));
        // Must precede the dereference below; a failed QVERIFY returns from the test function.
        QVERIFY(m_scanners->lastSettings);
        QCOMPARE(*m_scanners->lastSettings, settings);
        QVERIFY(!manager->isScanning());
        // Tests for null and not merely empty: a null text is how the manager reports that there
        // is no error.
        QVERIFY(manager->scanError().isNull());
        QCOMPARE(delivered, ScriptedScannerDevices::defaultPage());
    }

    void resolutionRule_data()
    {
        QTest::addColumn<ResolutionChoices>("choices");
        QTest::addColumn<int>("resolution");
        using R = ResolutionChoices;
        using Range = ResolutionChoices::Range;
        QTest::newRow("list with 300") << R{{150, 300}, {}} << 300;
        QTest::newRow("list without 300") << R{{600, 1200, 100}, {}} << 100;
        QTest::newRow("nothing") << R{} << 150;
        // The upper end belongs to the range: 75 + 3 × 75 is exactly 300.
        QTest::newRow("range to 300 exactly") << R{{}, Range{75, 300, 75}} << 300;
        QTest::newRow("range below 300") << R{{}, Range{50, 200, 10}} << 50;
        // Resolutions are whole numbers, and a start of 0.5 becomes 1, not 0.
        QTest::newRow("fractional range start") << R{{}, Range{0.5, 200, 0}} << 1;
        // A lower end of 600 above an upper end of 100 counts as no range, so the result is the
        // 150 used when nothing is offered.
        QTest::newRow("reversed range ignored") << R{{}, Range{600, 100, 1}} << 150;
    }
    void resolutionRule()
    {
        QFETCH(ResolutionChoices, choices);
        QFETCH(int, resolution);
        // The rule is static and depends on the choices alone, so no manager or scripted device is
        // needed.
        QCOMPARE(ScannerDeviceManager::resolutionFor(choices), resolution);
    }

    // The picker's names: repeated names get what tells their devices apart, the device name SANE
    // gives or else their place among them.
    void pickerNames_data()
    {
        QTest::addColumn<QList<Device>>("devices");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("expected");
        const QString tester = QStringLiteral("frontend-tester");
        const QString noname = QStringLiteral("Noname");
        const QString virtualDevice = QStringLiteral("virtual device");
        // The vendor "Noname" is left out of the name. The two remaining names are equal, so both
        // get their device name in brackets, not just the second.
        QTest::newRow("SANE's two test devices")
            << QList<Device>{{QStringLiteral("test:0"), noname, tester, virtualDevice},
                             {QStringLiteral("test:1"), noname, tester, virtualDevice}}
            << "hu" << QStringList{QStringLiteral("frontend-tester (test:0)"), QStringLiteral("frontend-tester (test:1)")};
        QTest::newRow("names apart stay as they are")
            << QList<Device>{device(QStringLiteral("a")), device(QStringLiteral("b"))} << "hu"
            << QStringList{QStringLiteral("Vendor A"), QStringLiteral("Vendor B")};
        // Devices without vendor and model are called "Scanner", and those two then clash with
        // each other. The named device between them is unique and gets no addition.
        QTest::newRow("two unnamed, one named, English")
            << QList<Device>{{QStringLiteral("net:1"), {}, {}, {}}, device(QStringLiteral("c")), {QStringLiteral("net:2"), {}, {}, {}}}
            << "en" << QStringList{QStringLiteral("Scanner (net:1)"), QStringLiteral("Vendor C"), QStringLiteral("Scanner (net:2)")};
        // With empty device names the position is used instead, counted from 1.
        QTest::newRow("no device names to tell them apart")
            << QList<Device>{{{}, noname, tester, virtualDevice}, {{}, noname, tester, virtualDevice}} << "hu"
            << QStringList{QStringLiteral("frontend-tester (1)"), QStringLiteral("frontend-tester (2)")};
    }

    void pickerNames()
    {
        QFETCH(QList<Device>, devices);
        QFETCH(QString, language);
        // The language code is dereferenced unchecked, so rows must use one that fromCode knows.
        // QTEST fetches the "expected" column itself.
        QTEST(scannerPickerNames(devices, *AppLanguage::fromCode(language)), "expected");
    }

    // Every failure ends the scan with its text and without a page.
    void failures_data()
    {
        // The step says where the scripted failure happens: opening the session, selecting the
        // unit, scanning, or a scan that reports no problem but brings a null page.
        QTest::addColumn<QString>("step");
        QTest::addColumn<Problem>("problem");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        // A device's own message is shown untranslated, and the "Session hiba: " prefix stays the
        // same in English.
        QTest::newRow("session") << "session" << Problem::device("Device busy") << "hu" << "Session hiba: Device busy";
        QTest::newRow("session, English") << "session" << Problem::device("Device busy") << "en" << "Session hiba: Device busy";
        // For an unavailable scanner the detail "Invalid argument" is dropped in favour of a text
        // in the user's language. The "unit" row below has the same detail as a device problem,
        // where it is shown as it came.
        QTest::newRow("scanner gone") << "session" << Problem::unavailable("Invalid argument") << "hu"
                                      << "Session hiba: A szkenner nem érhető el.";
        QTest::newRow("scanner gone, English") << "session" << Problem::unavailable("Invalid argument") << "en"
                                               << "Session hiba: The scanner is not available.";
        QTest::newRow("unit") << "unit" << Problem::device("Invalid argument") << "hu"
                              << "Funkcionális egység hiba: Invalid argument";
        // Failures of the scan itself get no prefix, unlike those of the session and the unit.
        QTest::newRow("scan") << "scan" << Problem::device("Document feeder out of documents") << "hu"
                              << "Document feeder out of documents";
        QTest::newRow("device gone mid-scan") << "scan" << Problem::device("Error during device I/O") << "de"
                                              << "Error during device I/O";
        QTest::newRow("page too large") << "scan" << Problem::tooLarge() << "hu" << "A beolvasott oldal túl nagy.";
        QTest::newRow("page too large, Polish") << "scan" << Problem::tooLarge() << "pl" << "Zeskanowana strona jest za duża.";
        QTest::newRow("no image") << "scan" << Problem::noImage("empty frame") << "en"
                                  << "The scanned page cannot be made into an image.";
        // A null page counts as a failure even with an empty Problem, and gets the same kind of
        // text as noImage.
        QTest::newRow("null page without a reason") << "null page" << Problem() << "hu"
                                                    << "A beolvasott oldalból nem készíthető kép.";
        QTest::newRow("unit failure, too large text") << "unit" << Problem::tooLarge() << "de"
                                                      << "Funkcionális egység hiba: Die gescannte Seite ist zu groß.";
    }
    void failures()
    {
        QFETCH(QString, step);
        QFETCH(Problem, problem);
        QFETCH(QString, language);
        QFETCH(QString, text);
        m_defaults->setValue(QStringLiteral("kw_uiLanguage"), language);
        m_scanners->present = {device("test:0")};
        m_scanners->units = {UnitType::flatbed};
        // The problem is planted in the stage named by the row and the others stay clear. A
        // failing scan also loses its page, so that no image accompanies the problem.
        if (step == QLatin1String("session"))
            m_scanners->sessionProblem = problem;
        else if (step == QLatin1String("unit"))
            m_scanners->unitProblem = problem;
        else if (step == QLatin1String("scan"))
            m_scanners->scanProblem = problem, m_scanners->page = QImage();
        else
            m_scanners->page = QImage();
        auto manager = makeManager();
        bool delivered = false;
        manager->setOnScanComplete([&](const QImage &) { delivered = true; });
        manager->startScan();
        settle();
        QCOMPARE(manager->scanError(), text);
        QVERIFY(!manager->isScanning());
        QVERIFY(!delivered);
        // A failed session or unit must end the chain before a scan is requested; in the other two
        // rows the scan was requested and failed afterwards.
        QCOMPARE(m_scanners->calls.contains(QStringLiteral("scan")), step == QLatin1String("scan") || step == QLatin1String("null page"));

        // The next scan starts clean and succeeds.
        m_scanners->sessionProblem = m_scanners->unitProblem = m_scanners->scanProblem = Problem();
        // The page has to be restored along with the problems, or the second scan would fail as a
        // null page.
        m_scanners->page = ScriptedScannerDevices::defaultPage();
        manager->startScan();
        // Read before settling: startScan clears the old error at once, not when the new scan
        // succeeds.
        QVERIFY(manager->scanError().isNull());
        settle();
        QVERIFY(delivered);
        QVERIFY(manager->scanError().isNull());
    }

    void oneScanAtATime()
    {
        m_scanners->present = {device("test:0")};
        m_scanners->units = {UnitType::flatbed};
        // Holds back the scan's answer, so the manager stays in the scanning state until
        // finishScan is called.
        m_scanners->scanAnswers = false;
        auto manager = makeManager();
        int pages = 0;
        manager->setOnScanComplete([&](const QImage &) { ++pages; });
        manager->startScan();
        settle();
        manager->startScan();
        settle();
        // The second startScan was dropped, not queued: one session was opened, and one page
        // arrives below.
        QCOMPARE(m_scanners->calls.count(QStringLiteral("open test:0")), 1);
        QVERIFY(manager->isScanning());
        m_scanners->finishScan();
        settle();
        QCOMPARE(pages, 1);
        QVERIFY(!manager->isScanning());
    }

    void destroyedMidScanCancels()
    {
        m_scanners->present = {device("test:0")};
        m_scanners->units = {UnitType::flatbed};
        m_scanners->scanAnswers = false;
        auto manager = makeManager();
        manager->startScan();
        settle();
        manager.reset();
        // The last two entries fix the order on destruction: discovery is stopped first, then the
        // running scan is cancelled.
        QCOMPARE(m_scanners->calls.mid(m_scanners->calls.size() - 2), (QStringList{"stopDiscovery", "cancel"}));
        // A late answer reaches no one.
        m_scanners->finishScan();
        // Runs the loop with the manager gone, so an answer still delivered to it would surface
        // here.
        settle();
    }

    void destroyedIdleDoesNotCancel()
    {
        // Counterpart of the test above: cancel is sent for a scan in progress, not on every
        // destruction.
        auto manager = makeManager();
        manager.reset();
        QVERIFY(!m_scanners->calls.contains(QStringLiteral("cancel")));
    }

    void searchNetwork()
    {
        m_scanners->present = {device("a"), device("b")};
        auto manager = makeManager();
        // Selects the second device so that the outcome is telling: after the search the selection
        // is "a", hence the earlier choice is not restored.
        manager->setSelectedDevice(device("b"));
        // Attached after the first listing, so it counts just the changes the search causes.
        QSignalSpy listChanges(manager.get(), &ScannerDeviceManager::devicesChanged);
        manager->searchNetwork();
        // No settling before these checks: the list and selection are emptied, and discovery
        // stopped, within the call.
        QVERIFY(manager->devices().isEmpty());
        QVERIFY(!manager->selectedDevice());
        QCOMPARE(m_scanners->calls.last(), QStringLiteral("stopDiscovery"));
        // A device told before the stop, arriving after it, is not listed: it comes again.
        Q_EMIT m_scanners->deviceFound(device("stale"));
        settle();
        QVERIFY(manager->devices().isEmpty());
        // Halfway through the delay the count must still be 1, which shows that the restart is put
        // off and not immediate.
        QTest::qWait(ScannerDeviceManager::discoveryRestartDelayMs / 2);
        QCOMPARE(m_scanners->calls.count(QStringLiteral("startDiscovery")), 1);
        QTRY_COMPARE(names(manager->devices()), (QStringList{"a", "b"}));
        QCOMPARE(m_scanners->calls.count(QStringLiteral("startDiscovery")), 2);
        QCOMPARE(manager->selectedDevice()->name, QStringLiteral("a"));
        // One change for emptying the list and one each for "a" and "b" coming back. The stale
        // device adds none.
        QCOMPARE(listChanges.count(), 3);
    }

    void searchNetworkTwiceRestartsOnce()
    {
        auto manager = makeManager();
        manager->searchNetwork();
        QTest::qWait(ScannerDeviceManager::discoveryRestartDelayMs / 2);
        manager->searchNetwork();
        // Long enough for both restarts to have happened if the second search had not replaced or
        // joined the first. The expected 2 is the initial discovery plus a single restart.
        QTest::qWait(ScannerDeviceManager::discoveryRestartDelayMs * 2);
        QCOMPARE(m_scanners->calls.count(QStringLiteral("startDiscovery")), 2);
    }

    void sessionAnswerOfAnotherDeviceIgnored()
    {
        m_scanners->present = {device("a")};
        m_scanners->scanAnswers = false;
        auto manager = makeManager();
        manager->startScan();
        // The loop has not run since startScan, so the answer for "a" is still outstanding when
        // this failure for "other" comes in. Taking it for the session's own would end the scan
        // with an error.
        Q_EMIT m_scanners->sessionOpened(QStringLiteral("other"), Problem::device(QStringLiteral("Device busy")));
        QVERIFY(manager->isScanning());
        QVERIFY(manager->scanError().isNull());
    }
};

PVX_GUILESS_TEST_MAIN(tst_ScannerDeviceManager)

} // namespace tst_ScannerDeviceManager

#include "tst_ScannerDeviceManager.moc"
