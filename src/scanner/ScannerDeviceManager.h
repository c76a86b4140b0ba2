#pragma once

#include "common/Property.h"
#include "platform/ScannerDevices.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>

namespace pvx {

class InterfaceLanguage;

// The scanners found and the one selected, and one scan at a time on it, for the scanner card.
// Discovery runs from construction to destruction; searchNetwork() starts it again from nothing.
// A scan opens a session on the selected device, picks its unit (flatbed first, then the
// document feeder, then the transparency units), sets colour, 8 bits and the resolution, and
// hands the page image to onScanComplete; a failure leaves its reason in scanError instead.
// Main thread only; the device layer does the waiting.
class ScannerDeviceManager : public QObject
{
    Q_OBJECT

public:
    using Device = ScannerDevices::Device;
    using DeviceList = QList<ScannerDevices::Device>;
    using OptionalDevice = std::optional<ScannerDevices::Device>;
    using UnitType = ScannerDevices::UnitType;

    static constexpr int preferredResolution = 300;
    static constexpr int fallbackResolution = 150;  // when the unit offers no resolutions
    static constexpr int discoveryRestartDelayMs = 400;

    PVX_READONLY_PROPERTY(DeviceList, devices, setDevices);
    // The device startScan uses; the card's picker sets it.
    PVX_PROPERTY(OptionalDevice, selectedDevice, setSelectedDevice);
    PVX_READONLY_PROPERTY(bool, isScanning, setIsScanning, false);
    // The text of the last failure; a null text when there is none. The card clears it.
    PVX_PROPERTY(QString, scanError, setScanError);

public:
    // Discovery waits for startBrowsing(): the scanner back-ends load every driver they know of,
    // which a run that never shows the scanner card does without.
    ScannerDeviceManager(ScannerDevices &scanners, InterfaceLanguage &language, QObject *parent = nullptr);
    // Stops discovery and cancels a running scan.
    ~ScannerDeviceManager() override;

    // One scan of the selected device; the outcome arrives through isScanning, scanError and
    // onScanComplete. Does nothing while a scan runs.
    void startScan();
    // Drops the list and the selection and starts discovery again discoveryRestartDelayMs later.
    void searchNetwork();
    // Starts discovery the first time it is called (the card calls it when it first comes on
    // screen); scanners already attached are reported as later ones are.
    void startBrowsing();

    // Called on the main thread with each scanned page.
    void setOnScanComplete(std::function<void(const QImage &)> callback) { m_onScanComplete = std::move(callback); }

    // The unit a scan uses, out of the device's units in its own order.
    static std::optional<UnitType> chooseUnit(const QList<UnitType> &available);
    // The resolution a scan asks for: 300 when offered, else the lowest offered, else 150.
    static int resolutionFor(const ScannerDevices::ResolutionChoices &choices);

private:
    void onDeviceFound(const Device &device);
    void onDeviceRemoved(const Device &device);
    void onSessionOpened(const QString &deviceName, const ScannerDevices::Problem &problem);
    void onDeviceReady(const QString &deviceName, const QList<UnitType> &unitTypes);
    void onFunctionalUnitSelected(const ScannerDevices::Unit &unit, const ScannerDevices::Problem &problem);
    void onScanCompleted(const QImage &page, const ScannerDevices::Problem &problem);
    void fail(const QString &text);
    QString problemText(const ScannerDevices::Problem &problem) const;

    ScannerDevices &m_scanners;
    InterfaceLanguage &m_language;
    std::function<void(const QImage &)> m_onScanComplete;
    QTimer m_restartTimer;
    bool m_discovering = false;
    bool m_browsingStarted = false;
    bool m_pendingScan = false;
    QString m_scanDevice;  // the device of the running scan
};

}  // namespace pvx
