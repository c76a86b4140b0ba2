#pragma once

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QSizeF>

class QPainter;
class QRandomGenerator;

namespace pvx {

// One falling piece of the completion confetti. Positions and timing are fractions of one fall, so
// the same piece fits any canvas size.
struct ConfettiPiece
{
    double startX = 0;     // horizontal start, as a fraction of the width
    double delay = 0;      // offset in the fall, as a fraction of one fall
    double wobble = 1;     // sideways sway periods per fall
    double rotation = 0;   // starting angle in degrees
    double spinSpeed = 1;  // turns per fall
    int colorIndex = 0;    // index into the colour list

    friend bool operator==(const ConfettiPiece &, const ConfettiPiece &) = default;
};

// The seven confetti colours: red, orange, yellow, green, blue, the deadline accent and pink.
QList<QColor> confettiColors();

// `count` pieces drawn independently from the generator: every double uniform in its closed range,
// the colour index uniform in 0…6.
QList<ConfettiPiece> makeConfettiPieces(QRandomGenerator &generator, int count = 60);

// Seconds from 2001-01-01 00:00 UTC (the confetti's time origin) to this moment.
double confettiTime(const QDateTime &moment);

// One frame of the confetti at time t (seconds since 2001-01-01 00:00 UTC): a pure function of its
// arguments, so a frame can be drawn again exactly. Every piece restarts its fall each 3 s.
void drawConfetti(QPainter &painter, const QSizeF &size, double t, const QList<ConfettiPiece> &pieces,
                  const QList<QColor> &colors);

}  // namespace pvx
