#pragma once

#include "platform/ScannerDevices.h"

#include <QThread>

#include <memory>

namespace pvx {

// Scanners through SANE. One worker thread of its own makes every SANE call, from sane_init to
// sane_exit (sane_cancel too), and hands each answer to the main thread in order; SANE calls may
// block for seconds (network backends, a slow device), so none runs on the main thread. A cancel
// takes effect when the driver's current read returns.
//
// SANE has no hot-plug: discovery asks for the device list at start and every
// discoveryIntervalMs, and reports the difference. Cameras are not listed. A session opens the
// device; its units are the values of the "source" option, told by name. A scan closes the device
// when it ends, however it ends. Keep one instance per process: SANE is initialised once for it.
class SaneScannerDevices : public ScannerDevices
{
    Q_OBJECT

public:
    static constexpr int discoveryIntervalMs = 5000;
    // The largest page taken, in pixels (a little more than A4 at 1200 dpi): anything larger is
    // refused while it is read, before it can take the memory of the machine.
    static constexpr qint64 defaultMaximumPixels = 160'000'000;
    // How long the destructor waits for the driver to return from its current call.
    static constexpr int shutdownTimeoutMs = 15000;

    explicit SaneScannerDevices(QObject *parent = nullptr);
    // Cancels a running scan and waits for the worker to close the device and end SANE, for at most
    // shutdownTimeoutMs; a driver still busy then is left behind on its thread, with a warning.
    ~SaneScannerDevices() override;

    // The page size limit for scans requested from now on.
    void setMaximumPixels(qint64 pixels);

    void startDiscovery() override;
    void stopDiscovery() override;
    void requestOpenSession(const QString &deviceName) override;
    void requestSelectFunctionalUnit(UnitType type) override;
    void requestScan(const ScanSettings &settings) override;
    void cancel() override;

    // The unit type a "source" value stands for; none for a name not known.
    static std::optional<UnitType> unitTypeOfSource(const QString &source);

private:
    struct State;

    template<typename Work>
    void onWorker(Work work);

    std::shared_ptr<State> m_state;
    QThread *m_thread;            // deleted once it has ended
    QObject *m_worker = nullptr;  // lives in m_thread; the context of the work handed to it
};

}  // namespace pvx
