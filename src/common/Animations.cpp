/*
 * Keeps one process-wide switch that decides whether durations pass through or become 0.
 */
#include "common/Animations.h"

#include <QtGlobal>

#include <atomic>

namespace pvx {

namespace {

std::atomic<bool> &enabledFlag()
{
    // Read once, on first use: an unset or non-numeric variable gives 0, so animations start
    // enabled.
    static std::atomic<bool> flag{qEnvironmentVariableIntValue("PARLAVOX_NO_ANIMATIONS") == 0};
    return flag;
}

}  // namespace

int Animations::duration(int milliseconds)
{
    return enabled() ? milliseconds : 0;
}

bool Animations::enabled()
{
    return enabledFlag().load(std::memory_order_relaxed);
}

void Animations::setEnabled(bool enabled)
{
    enabledFlag().store(enabled, std::memory_order_relaxed);
}

}  // namespace pvx
