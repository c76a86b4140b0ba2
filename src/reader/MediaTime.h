#pragma once

#include <QtGlobal>

#include <cmath>

namespace pvx {

// A point in media time as a count of 1/timescale seconds. Audio cuts use the time scale 600, so chunk
// boundaries fall on multiples of 1/600 s whatever the chunk length.
struct MediaTime
{
    qint64 value = 0;
    qint32 timescale = 600;

    static MediaTime fromSeconds(double seconds, qint32 timescale = 600)
    {
        return MediaTime{qint64(std::llround(seconds * timescale)), timescale};
    }
    double seconds() const { return double(value) / double(timescale); }

    friend bool operator==(const MediaTime &, const MediaTime &) = default;
};

// The span [start, end) of a media timeline.
struct MediaTimeRange
{
    MediaTime start;
    MediaTime end;

    double durationSeconds() const { return end.seconds() - start.seconds(); }

    friend bool operator==(const MediaTimeRange &, const MediaTimeRange &) = default;
};

}  // namespace pvx
