/*
 * Draws looping confetti from a time, a canvas size and a list of pieces made beforehand. The
 * random choices are made once, when the pieces are built; after that each frame derives position,
 * angle and opacity from the time, so nothing is carried from one frame to the next. A piece
 * stores its colour as an index, which ties the range drawn for it to the length of the colour
 * list.
 */
#include "deadlines/Confetti.h"

#include "common/SystemColors.h"

#include <QDateTime>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QTimeZone>
#include <QTransform>

#include <cmath>

namespace pvx {

namespace {

constexpr double pi = 3.141592653589793;
constexpr double degree = 0.017453292519943295;

// Uniform in [low, high] with both bounds reachable: 2^53 + 1 equally likely steps.
double closedUniform(QRandomGenerator &generator, double low, double high)
{
    constexpr quint64 steps = quint64(1) << 53;
    const double unit = double(generator.bounded(steps + 1)) / double(steps);
    return low + unit * (high - low);
}

}  // namespace

QList<QColor> confettiColors()
{
    return {SystemColors::red(),   SystemColors::orange(), SystemColors::yellow(),
            SystemColors::green(), SystemColors::blue(),   SystemColors::rgb(0.35, 0.34, 0.84),
            SystemColors::pink()};
}

QList<ConfettiPiece> makeConfettiPieces(QRandomGenerator &generator, int count)
{
    QList<ConfettiPiece> pieces;
    pieces.reserve(qMax(0, count));
    for (int i = 0; i < count; ++i) {
        ConfettiPiece piece;
        // The order of these draws is part of the result: with a seeded generator, swapping two
        // lines gives different pieces for the same seed.
        piece.startX = closedUniform(generator, 0, 1);
        piece.delay = closedUniform(generator, 0, 1);
        piece.wobble = closedUniform(generator, 0.5, 2.0);
        piece.rotation = closedUniform(generator, 0, 360);
        piece.spinSpeed = closedUniform(generator, 0.5, 3.0);
        piece.colorIndex = int(generator.bounded(7));
        pieces.append(piece);
    }
    return pieces;
}

double confettiTime(const QDateTime &moment)
{
    static const QDateTime origin(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
    return double(origin.msecsTo(moment)) / 1000.0;
}

void drawConfetti(QPainter &painter, const QSizeF &size, double t, const QList<ConfettiPiece> &pieces,
                  const QList<QColor> &colors)
{
    if (pieces.isEmpty())
        return;
    // One fall lasts 2.5 s but the time wraps at 3 s, so phase runs from 0 to just under 1.2. At t
    // = 4 it is 1 / 2.5 = 0.4; a piece with delay 0.7 then has q = 1.1 and p = 0.1, already in its
    // next fall.
    const double phase = std::fmod(t, 3.0) / 2.5;
    const double fallHeight = size.height() + 40;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (const ConfettiPiece &piece : pieces) {
        const double q = piece.delay + phase;
        const double p = q - std::trunc(q);
        const double x = piece.startX * size.width() + std::sin(p * pi * 2 * piece.wobble) * 30;
        // Before the turn, y goes from -20 to height + 20: with a height of 400, p = 0.5 gives 440
        // * 0.5 - 20 = 200.
        const double y = p * fallHeight - 20;
        const double angle = (p * 360 * piece.spinSpeed + piece.rotation) * degree;
        QPainterPath ellipse;
        ellipse.setFillRule(Qt::WindingFill);
        ellipse.addEllipse(QRectF(x - 4, y - 6, 8, 12));
        // The turn is about the canvas's top-left corner, not the piece's centre: pieces sweep
        // across the canvas as they spin.
        QTransform turn;
        turn.rotateRadians(angle);
        if (piece.colorIndex < 0 || piece.colorIndex >= colors.size())
            continue;
        QColor colour = colors.at(piece.colorIndex);
        colour.setAlphaF(float(colour.alphaF() * (1 - 0.5 * p)));
        painter.fillPath(turn.map(ellipse), colour);
    }
    painter.restore();
}

}  // namespace pvx
