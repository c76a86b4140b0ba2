#pragma once

#include <QColor>

namespace pvx::LEDLevel {

// The row of LED segments that shows a level in dBFS: segments light from the left as the level
// rises over the -60 … 0 dB range, in a green, a yellow and a red zone. Pure functions, so the
// widget that draws them holds no state of its own.

// The lowest level the meter shows; anything quieter lights nothing.
inline constexpr float floorDb = -60.0f;
// The opacity of a segment that is not lit, so the zones stay visible in silence.
inline constexpr double dimOpacity = 0.12;

// How many segments, counted from the left, a level lights. A level that is not a number counts as
// full scale; a negative total lights nothing.
int litSegmentCount(int total, float level);
// The zone colour of the segment at a 0-based index, full when lit, dim otherwise.
QColor segmentColor(int index, int total, int nGreen, int nYellow, float level);

}  // namespace pvx::LEDLevel
