#pragma once

#include "platform/ScannerDevices.h"

#include <QMetaObject>
#include <QStringList>

#include <optional>

namespace pvx::test {

// A scanner layer whose answers a test sets beforehand: the devices present, the units, the
// resolutions, the page and the failure of each step. Every answer arrives later on the event loop,
// in request order, as from the real layer. Each request is written to `calls`.
class ScriptedScannerDevices : public ScannerDevices
{
public:
    QList<Device> present;
    Problem sessionProblem;
    QList<UnitType> units;
    Problem unitProblem;
    ResolutionChoices resolutions;
    QImage page = defaultPage();
    Problem scanProblem;
    // False: the scan never answers by itself (a scan that runs until finishScan()).
    bool scanAnswers = true;

    QStringList calls;
    std::optional<ScanSettings> lastSettings;
    bool discovering = false;

    static QImage defaultPage()
    {
        QImage image(8, 4, QImage::Format_RGB888);
        image.fill(Qt::white);
        return image;
    }

    void startDiscovery() override
    {
        calls << QStringLiteral("startDiscovery");
        discovering = true;
        for (const Device &device : std::as_const(present))
            later([this, device] { Q_EMIT deviceFound(device); });
    }
    void stopDiscovery() override
    {
        calls << QStringLiteral("stopDiscovery");
        discovering = false;
    }
    void requestOpenSession(const QString &deviceName) override
    {
        calls << QStringLiteral("open ") + deviceName;
        const Problem problem = sessionProblem;
        const QList<UnitType> types = units;
        later([this, deviceName, problem, types] {
            Q_EMIT sessionOpened(deviceName, problem);
            if (!problem)
                Q_EMIT deviceReady(deviceName, types);
        });
    }
    void requestSelectFunctionalUnit(UnitType type) override
    {
        calls << QStringLiteral("select %1").arg(int(type));
        const Unit unit{type, QStringLiteral("unit %1").arg(int(type)), resolutions};
        const Problem problem = unitProblem;
        later([this, unit, problem] { Q_EMIT functionalUnitSelected(unit, problem); });
    }
    void requestScan(const ScanSettings &settings) override
    {
        calls << QStringLiteral("scan");
        lastSettings = settings;
        if (scanAnswers)
            finishScan();
    }
    void finishScan()
    {
        const QImage image = page;
        const Problem problem = scanProblem;
        later([this, image, problem] { Q_EMIT scanCompleted(image, problem); });
    }
    void cancel() override { calls << QStringLiteral("cancel"); }

    // Devices arriving or leaving while discovery runs.
    void attach(const Device &device)
    {
        present << device;
        if (discovering)
            later([this, device] { Q_EMIT deviceFound(device); });
    }
    void detach(const Device &device)
    {
        present.removeAll(device);
        if (discovering)
            later([this, device] { Q_EMIT deviceRemoved(device); });
    }

private:
    template<typename Then>
    void later(Then then)
    {
        QMetaObject::invokeMethod(this, std::move(then), Qt::QueuedConnection);
    }
};

}  // namespace pvx::test
