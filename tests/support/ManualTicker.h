#pragma once

// Tickers the test steps by hand: tick() runs one tick of a running ticker, as its timer would.

#include "dictaphone/Ticker.h"

#include <QList>

#include <chrono>
#include <functional>
#include <memory>

namespace pvx::test {

// What one ticker has been told; outlives the ticker, so the test can still read it.
struct ManualTickerState
{
    std::chrono::milliseconds interval{0};
    std::function<void()> onTick;
    int starts = 0;
    bool alive = true;

    bool isActive() const { return alive && bool(onTick); }
    // One tick; false when the ticker does not run (or is gone).
    bool tick()
    {
        if (!isActive())
            return false;
        const std::function<void()> copy = onTick;
        copy();
        return true;
    }
};

class ManualTicker final : public Ticker
{
public:
    explicit ManualTicker(std::shared_ptr<ManualTickerState> state) : m_state(std::move(state)) {}
    ~ManualTicker() override
    {
        m_state->alive = false;
        m_state->onTick = nullptr;
    }

    void start(std::chrono::milliseconds every, std::function<void()> onTick) override
    {
        m_state->interval = every;
        m_state->onTick = std::move(onTick);
        ++m_state->starts;
    }
    void stop() override { m_state->onTick = nullptr; }
    bool isActive() const override { return m_state->isActive(); }

private:
    std::shared_ptr<ManualTickerState> m_state;
};

// Makes manual tickers and keeps what each was told, in order of creation.
class ManualTickerFactory
{
public:
    QList<std::shared_ptr<ManualTickerState>> made;

    TickerFactory factory()
    {
        return [this]() -> std::unique_ptr<Ticker> {
            auto state = std::make_shared<ManualTickerState>();
            made.append(state);
            return std::make_unique<ManualTicker>(state);
        };
    }

    // Steps the ticker made last `count` times; the number of ticks that ran.
    int tick(int count = 1)
    {
        int ran = 0;
        for (int i = 0; i < count && !made.isEmpty(); ++i)
            ran += made.constLast()->tick() ? 1 : 0;
        return ran;
    }
    bool isActive() const { return !made.isEmpty() && made.constLast()->isActive(); }
};

}  // namespace pvx::test
