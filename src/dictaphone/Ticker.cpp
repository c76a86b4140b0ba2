/*
 * Runs a callback from a repeating QTimer: start stores it, each timeout calls a copy, and stop
 * drops it.
 */
#include "dictaphone/Ticker.h"

namespace pvx {

Ticker::~Ticker() = default;

QtTicker::QtTicker()
{
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        // A copy: the tick may stop or restart this ticker.
        const std::function<void()> onTick = m_onTick;
        // Calling an empty std::function would throw.
        if (onTick)
            onTick();
    });
}

QtTicker::~QtTicker() = default;

void QtTicker::start(std::chrono::milliseconds interval, std::function<void()> onTick)
{
    m_onTick = std::move(onTick);
    m_timer.start(interval);
}

void QtTicker::stop()
{
    m_timer.stop();
    // Frees whatever the callback captured now, not at the next start.
    m_onTick = nullptr;
}

TickerFactory QtTicker::factory()
{
    return [] { return std::make_unique<QtTicker>(); };
}

}  // namespace pvx
