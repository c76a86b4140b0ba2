#pragma once

#include <QString>

#include <optional>

namespace pvx {

// The pass every finished recording goes through: a high-pass at 120 Hz and the user's input gain,
// written as "f_" + the recording's name next to it. The recording is deleted only once its filtered
// copy has been closed and read back whole; on any failure the recording stays untouched and no
// filtered file remains. Synchronous; any thread; several passes may run at once.
class VoiceFilterPass
{
public:
    // The gain as the pass applies it: the stored factor, at least 0.01 (NaN counts as 0.01).
    static double effectiveGain(double storedGain);
    // The filtered copy's path: the recording's folder, "f_" and its file name.
    static QString outputPathFor(const QString &recording);

    // The filtered file, or nothing when the pass failed (the caller then keeps the recording).
    static std::optional<QString> applyVoiceFilter(const QString &recording, double storedGain);
};

}  // namespace pvx
