#pragma once

#include <QString>

namespace pvx {

// The dictaphone's duration text for the elapsed time, the rows and the playback times: whole
// seconds (truncated toward zero) as minutes and two-digit seconds, "75.9" → "1:15", "600" →
// "10:00", minutes without an upper bound. A negative, NaN or infinite duration, or one too large
// to count in whole seconds, gives "0:00".
QString formatTime(double seconds);

}  // namespace pvx
