#pragma once

#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>

namespace pvx {

// A repeating timer on the main thread, behind a seam: the dictaphone's elapsed time is a count of
// ticks, so tests step the ticks by hand (a real timer would add ticks whenever a test waits for
// something else) while the application runs on a QTimer.
class Ticker
{
public:
    virtual ~Ticker();

    // Calls onTick every interval until stop(); a running ticker restarts with the new values.
    virtual void start(std::chrono::milliseconds interval, std::function<void()> onTick) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

using TickerFactory = std::function<std::unique_ptr<Ticker>()>;

// The application's ticker: a precise QTimer on the thread that starts it.
class QtTicker final : public Ticker
{
public:
    QtTicker();
    ~QtTicker() override;

    void start(std::chrono::milliseconds interval, std::function<void()> onTick) override;
    void stop() override;
    bool isActive() const override { return m_timer.isActive(); }

    static TickerFactory factory();

private:
    QTimer m_timer;
    std::function<void()> m_onTick;
};

}  // namespace pvx
