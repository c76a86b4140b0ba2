/*
 * Keeps the list of found scanners with one selected, and runs a scan as a chain of requests and
 * answers instead of one blocking call. startScan() asks for a session, onDeviceReady() picks a
 * unit, onFunctionalUnitSelected() turns what the unit offers into settings and requests the page,
 * and onScanCompleted() hands the image on; a failed step ends the chain in fail(). m_isScanning
 * covers the whole chain, while m_pendingScan holds only until the page is requested.
 * m_discovering decides whether device reports are listened to at all.
 */
#include "scanner/ScannerDeviceManager.h"

#include "localization/InterfaceLanguage.h"
#include "scanner/ScannerTexts.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcScan, "pvx.scanner")

namespace pvx {

namespace {

// The diagnostic form of a step's outcome.
QString outcome(const ScannerDevices::Problem &problem, const QString &text)
{
    return problem ? text : QStringLiteral("nincs");
}

}  // namespace

ScannerDeviceManager::ScannerDeviceManager(ScannerDevices &scanners, InterfaceLanguage &language, QObject *parent)
    : QObject(parent)
    , m_scanners(scanners)
    , m_language(language)
{
    connect(&m_scanners, &ScannerDevices::deviceFound, this, &ScannerDeviceManager::onDeviceFound);
    connect(&m_scanners, &ScannerDevices::deviceRemoved, this, &ScannerDeviceManager::onDeviceRemoved);
    connect(&m_scanners, &ScannerDevices::sessionOpened, this, &ScannerDeviceManager::onSessionOpened);
    connect(&m_scanners, &ScannerDevices::deviceReady, this, &ScannerDeviceManager::onDeviceReady);
    connect(&m_scanners, &ScannerDevices::functionalUnitSelected, this, &ScannerDeviceManager::onFunctionalUnitSelected);
    connect(&m_scanners, &ScannerDevices::scanCompleted, this, &ScannerDeviceManager::onScanCompleted);

    // Starting a running single-shot timer begins its wait again, so several searchNetwork() calls
    // in quick succession lead to one restart.
    m_restartTimer.setSingleShot(true);
    m_restartTimer.setInterval(discoveryRestartDelayMs);
    connect(&m_restartTimer, &QTimer::timeout, this, [this] {
        // Counts as browsing started, so a later startBrowsing() does not start discovery a second
        // time.
        m_browsingStarted = true;
        m_discovering = true;
        m_scanners.startDiscovery();
    });
}

void ScannerDeviceManager::startBrowsing()
{
    // A network search under way restarts discovery itself.
    if (m_browsingStarted || m_restartTimer.isActive())
        return;
    m_browsingStarted = true;
    // Set before the call, because onDeviceFound() drops reports while this is false, even those
    // made during startDiscovery().
    m_discovering = true;
    m_scanners.startDiscovery();
}

ScannerDeviceManager::~ScannerDeviceManager()
{
    // Disconnected first, so nothing reported while stopping or cancelling reaches the handlers of
    // an object being destroyed.
    m_scanners.disconnect(this);
    m_scanners.stopDiscovery();
    if (m_isScanning)
        m_scanners.cancel();
}

std::optional<ScannerDevices::UnitType> ScannerDeviceManager::chooseUnit(const QList<UnitType> &available)
{
    for (UnitType preferred : {UnitType::flatbed, UnitType::documentFeeder, UnitType::positiveTransparency,
                               UnitType::negativeTransparency}) {
        if (available.contains(preferred))
            return preferred;
    }
    // A device with none of the preferred units still scans, with the first unit it lists.
    if (!available.isEmpty())
        return available.front();
    return std::nullopt;
}

int ScannerDeviceManager::resolutionFor(const ScannerDevices::ResolutionChoices &choices)
{
    if (choices.values.contains(preferredResolution))
        return preferredResolution;
    // The fallback is the lowest value, not the nearest: 150, 200 and 600 give 150.
    std::optional<int> lowest;
    if (!choices.values.isEmpty())
        lowest = *std::min_element(choices.values.cbegin(), choices.values.cend());
    if (const auto &range = choices.range; range && range->minimum <= range->maximum) {
        // 300 must lie on the range's own grid, counted from its minimum. From 75 to 600 in steps
        // of 75, 225 / 75 is 3, so 300 is taken; from 100 to 1200 in steps of 150, 200 / 150 is
        // 1.33, so 100 becomes the candidate for the lowest. The tolerance absorbs floating-point
        // rounding, and a step of zero or less accepts any value within the range.
        const double offset = preferredResolution - range->minimum;
        const bool onStep = range->step <= 0
            || std::abs(offset / range->step - std::round(offset / range->step)) < 1e-6;
        if (offset >= 0 && preferredResolution <= range->maximum && onStep)
            return preferredResolution;
        // Rounded up to stay at or above the minimum, as 50.5 becomes 51, and at least 1 when the
        // range begins at zero.
        const int rangeLowest = std::max(1, int(std::ceil(range->minimum)));
        lowest = lowest ? std::min(*lowest, rangeLowest) : rangeLowest;
    }
    return lowest.value_or(fallbackResolution);
}

void ScannerDeviceManager::onDeviceFound(const Device &device)
{
    if (!m_discovering)
        return;  // from before searchNetwork stopped discovery; it comes again after the restart
    const bool listed = std::any_of(m_devices.cbegin(), m_devices.cend(),
                                    [&](const Device &d) { return d.name == device.name; });
    if (listed)
        return;
    DeviceList devices = m_devices;
    devices << device;
    // The list changes before the selection, so whoever reacts to the new selection finds the
    // device in the list.
    setDevices(devices);
    if (!m_selectedDevice)
        setSelectedDevice(device);
}

void ScannerDeviceManager::onDeviceRemoved(const Device &device)
{
    if (!m_discovering)
        return;
    DeviceList devices = m_devices;
    devices.removeIf([&](const Device &d) { return d.name == device.name; });
    if (devices.size() == m_devices.size())
        return;
    setDevices(devices);
    if (m_selectedDevice && m_selectedDevice->name == device.name)
        setSelectedDevice(devices.isEmpty() ? OptionalDevice() : OptionalDevice(devices.front()));
}

void ScannerDeviceManager::startScan()
{
    if (m_isScanning) {
        qCInfo(lcScan) << "[SCAN] startScan() while a scan runs: ignored";
        return;
    }
    if (!m_selectedDevice) {
        setScanError(noScannerSelectedText(m_language.language()));
        return;
    }
    const Device device = *m_selectedDevice;
    const QString name = device.displayName();
    qCInfo(lcScan).noquote() << QStringLiteral("[SCAN] startScan() — eszköz: ") + (name.isEmpty() ? QStringLiteral("?") : name)
            + QStringLiteral(", uuid: ") + (device.name.isEmpty() ? QStringLiteral("?") : device.name);
    // The scan state is set before the request, because the handlers drop an answer that finds
    // m_isScanning false or another name in m_scanDevice. That name is kept apart from the
    // selection, which may change while the scan runs.
    setIsScanning(true);
    setScanError(QString());
    m_pendingScan = true;
    m_scanDevice = device.name;
    m_scanners.requestOpenSession(device.name);
    qCInfo(lcScan).noquote() << QStringLiteral("[SCAN] requestOpenSession() elküldve");
}

void ScannerDeviceManager::searchNetwork()
{
    // Lowered before stopping, so reports made meanwhile do not refill the list emptied below. The
    // state of a running scan is left alone.
    m_discovering = false;
    m_scanners.stopDiscovery();
    setDevices({});
    setSelectedDevice(std::nullopt);
    m_restartTimer.start();
}

QString ScannerDeviceManager::problemText(const ScannerDevices::Problem &problem) const
{
    return scanProblemText(problem, m_language.language());
}

void ScannerDeviceManager::fail(const QString &text)
{
    m_pendingScan = false;
    // The error is in place before isScanning falls, so a listener to that change can already read
    // the reason.
    setScanError(text);
    setIsScanning(false);
}

void ScannerDeviceManager::onSessionOpened(const QString &deviceName, const ScannerDevices::Problem &problem)
{
    qCInfo(lcScan).noquote() << QStringLiteral("[SCAN] didOpenSessionWithError — hiba: ") + outcome(problem, problemText(problem));
    if (!m_isScanning || deviceName != m_scanDevice)
        return;
    if (problem)
        fail(sessionErrorPrefix + problemText(problem));
    // Otherwise the scan goes on when the device says it is ready.
}

void ScannerDeviceManager::onDeviceReady(const QString &deviceName, const QList<UnitType> &unitTypes)
{
    qCInfo(lcScan).noquote() << QStringLiteral("[SCAN] scannerDeviceDidBecomeAvailable — pendingScan=")
            + (m_pendingScan ? QStringLiteral("true") : QStringLiteral("false"));
    if (!m_pendingScan || !m_isScanning || deviceName != m_scanDevice)
        return;
    qCInfo(lcScan).noquote() << QStringLiteral("[SCAN] availableFunctionalUnitTypes count: ") + QString::number(unitTypes.size());
    if (const std::optional<UnitType> unit = chooseUnit(unitTypes)) {
        qCInfo(lcScan).noquote() << QStringLiteral("[SCAN] requestSelect(%1)").arg(int(*unit));
        // m_pendingScan stays set: the answer in onFunctionalUnitSelected() is what requests the
        // page.
        m_scanners.requestSelectFunctionalUnit(*unit);
        return;
    }
    // No choice of units: the device scans as it is set.
    m_pendingScan = false;
    qCInfo(lcScan).noquote() << QStringLiteral("[SCAN] requestScan() közvetlen — ") + deviceName;
    m_scanners.requestScan({});
}

void ScannerDeviceManager::onFunctionalUnitSelected(const ScannerDevices::Unit &unit, const ScannerDevices::Problem &problem)
{
    qCInfo(lcScan).noquote() << QStringLiteral("[SCAN] didSelect functional unit: ") + unit.description
            + QStringLiteral(", hiba: ") + outcome(problem, problemText(problem));
    if (!m_isScanning)
        return;
    if (problem) {
        fail(functionalUnitErrorPrefix + problemText(problem));
        return;
    }
    if (!m_pendingScan)
        return;
    // Cleared before the request, so a repeated selection answer does not ask for a second page.
    m_pendingScan = false;
    ScannerDevices::ScanSettings settings;
    if (unit.type == UnitType::flatbed || unit.type == UnitType::documentFeeder) {
        settings.colour = true;
        settings.resolution = resolutionFor(unit.resolutions);
        settings.wholeArea = unit.type == UnitType::flatbed;
    }
    // The transparency units scan with the device's own settings.
    m_scanners.requestScan(settings);
}

void ScannerDeviceManager::onScanCompleted(const QImage &page, const ScannerDevices::Problem &problem)
{
    qCInfo(lcScan).noquote() << QStringLiteral("[SCAN] didCompleteScanWithError — hiba: ") + outcome(problem, problemText(problem));
    if (!m_isScanning)
        return;
    m_pendingScan = false;
    if (problem || page.isNull()) {
        // A page that came without an image is a failure too, with its reason.
        fail(problemText(problem));
        return;
    }
    // Lowered before the callback, which may then call startScan() without being ignored.
    setIsScanning(false);
    if (m_onScanComplete)
        m_onScanComplete(page);
}

}  // namespace pvx

#include "moc_ScannerDeviceManager.cpp"
