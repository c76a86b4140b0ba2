#pragma once

namespace pvx {

// Every view animation asks here for its duration, so one switch can turn them all off: tests (and
// users who set PARLAVOX_NO_ANIMATIONS=1) get the end state at once.
class Animations
{
public:
    // The duration to use for an animation meant to last `milliseconds`: 0 while animations are off.
    static int duration(int milliseconds);

    static bool enabled();
    static void setEnabled(bool enabled);
};

}  // namespace pvx
