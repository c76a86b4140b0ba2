#pragma once

#include <QImage>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <optional>

namespace pvx {

// The scanners of the machine and of the network, and one scan at a time on one of them, told in
// the steps a scanner front end goes through: a device is found or goes away, a session on it
// opens, it is ready with its functional units, a unit is selected and described, a page is
// scanned. Every request returns at once; its answer arrives later as a signal on the main thread,
// in the order of the requests. SaneScannerDevices is the real one; tests script their own.
//
// Requests are made from the main thread only. cancel() may be called at any time.
class ScannerDevices : public QObject
{
    Q_OBJECT

public:
    struct Device {
        QString name;  // the backend's own name of the device ("test:0"); what identifies it
        QString vendor;
        QString model;
        QString type;  // "flatbed scanner", "virtual device", ...

        // Vendor and model as a person reads them; empty when the device tells neither.
        QString displayName() const;
        bool operator==(const Device &) const = default;
    };

    // The numbers are those the scanning front ends of other platforms give the same units.
    enum class UnitType : int {
        flatbed = 0,
        positiveTransparency = 1,
        negativeTransparency = 2,
        documentFeeder = 3,
    };

    // The resolutions a unit offers: a list of values, a range (step 0: any value), or neither
    // when the device gives no choice or no resolution setting at all.
    struct ResolutionChoices {
        QList<int> values;
        struct Range {
            double minimum = 0;
            double maximum = 0;
            double step = 0;
            bool operator==(const Range &) const = default;
        };
        std::optional<Range> range;
        bool operator==(const ResolutionChoices &) const = default;
    };

    struct Unit {
        std::optional<UnitType> type;  // none: the device has no choice of units
        QString description;           // the unit as the device names it
        ResolutionChoices resolutions;
    };

    // What a scan sets before it starts; anything not asked for stays as the device has it.
    struct ScanSettings {
        bool colour = false;  // colour pixels, 8 bits per sample
        std::optional<int> resolution;
        bool wholeArea = false;  // the scan area over the whole surface of the unit
        bool operator==(const ScanSettings &) const = default;
    };

    // Why a step failed.
    struct Problem {
        enum class Kind {
            none,
            device,    // the device or its driver said no; detail holds its reason
            tooLarge,  // the page is beyond the size this application takes
            noImage,   // nothing came that makes an image: no lines, an unknown or mixed format
            unavailable,  // the device is not (or no longer) there to open; detail holds the driver's word
        };
        Kind kind = Kind::none;
        QString detail;

        explicit operator bool() const { return kind != Kind::none; }
        static Problem device(const QString &reason) { return {Kind::device, reason}; }
        static Problem tooLarge(const QString &detail = {}) { return {Kind::tooLarge, detail}; }
        static Problem noImage(const QString &detail = {}) { return {Kind::noImage, detail}; }
        static Problem unavailable(const QString &detail = {}) { return {Kind::unavailable, detail}; }
    };

    using QObject::QObject;

    // Discovery: every device present is reported through deviceFound after start, devices that
    // come later or go away while it runs through deviceFound and deviceRemoved. Stopping forgets
    // what was found, so a new start reports every device anew.
    virtual void startDiscovery() = 0;
    virtual void stopDiscovery() = 0;

    // Opens a session on the device: sessionOpened, and when that succeeded, deviceReady with the
    // device's functional units in its own order (empty when it has no choice of units).
    virtual void requestOpenSession(const QString &deviceName) = 0;
    // Selects a unit of the open session: functionalUnitSelected.
    virtual void requestSelectFunctionalUnit(UnitType type) = 0;
    // Scans one page with the session's unit: scanCompleted. The session ends with the scan.
    virtual void requestScan(const ScanSettings &settings) = 0;
    // Stops a running scan, which then completes with a problem, and ends the session. Safe from
    // any thread.
    virtual void cancel() = 0;

Q_SIGNALS:
    void deviceFound(const pvx::ScannerDevices::Device &device);
    void deviceRemoved(const pvx::ScannerDevices::Device &device);
    void sessionOpened(const QString &deviceName, const pvx::ScannerDevices::Problem &problem);
    void deviceReady(const QString &deviceName, const QList<pvx::ScannerDevices::UnitType> &unitTypes);
    void functionalUnitSelected(const pvx::ScannerDevices::Unit &unit, const pvx::ScannerDevices::Problem &problem);
    // A null image exactly when there is a problem.
    void scanCompleted(const QImage &page, const pvx::ScannerDevices::Problem &problem);
};

}  // namespace pvx

Q_DECLARE_METATYPE(pvx::ScannerDevices::Device)
Q_DECLARE_METATYPE(pvx::ScannerDevices::Problem)
Q_DECLARE_METATYPE(pvx::ScannerDevices::Unit)
