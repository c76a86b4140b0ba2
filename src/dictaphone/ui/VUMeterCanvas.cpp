/*
 * Draws the face of a level meter and moves its needle. setLevel and setPeak store the inputs; the
 * animation started by setLevel writes m_needleLevel step by step and requests a repaint each
 * time, and paintEvent hands that value and m_peak to the static paint. Paint layers the zones,
 * the scale, the peak marker, the needle and the pivot cap, later ones on top. Each layer takes
 * its positions from pivot, radius and angle for the same size, which keeps them aligned when the
 * widget is resized.
 */
#include "dictaphone/ui/VUMeterCanvas.h"

#include "common/Animations.h"
#include "common/SystemColors.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace pvx {

namespace {

using SystemColors::rgb;

constexpr double radians(double degreesValue)
{
    return degreesValue * std::numbers::pi / 180.0;
}

// Shared by labelRects, which measures the labels, and drawScale, which draws them. Both must use
// the same font, or the text would no longer fill the boxes that were kept apart.
QFont labelFont(bool zero)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(zero ? 9 : 8);
    font.setWeight(zero ? QFont::Bold : QFont::Normal);
    return font;
}

// The distances are pixels from the pivot. Flat caps end the line exactly there, whatever its
// width. The painter keeps the pen set here.
void strokeLine(QPainter &painter, const QSizeF &size, double angleDegrees, double from, double to,
                const QColor &colour, double width)
{
    QPen pen(colour, width);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(VUMeterCanvas::point(size, angleDegrees, from), VUMeterCanvas::point(size, angleDegrees, to));
}

void drawZones(QPainter &painter, const QSizeF &size)
{
    const double r = 0.86 * VUMeterCanvas::radius(size);
    const QPointF centre = VUMeterCanvas::pivot(size);
    const QRectF circle(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
    // Zone i runs from bounds[i] to bounds[i + 1], so four bounds make three zones: -160 to about
    // -43.8 (-6 dB), on to about -27.9 (0 dB), then to -20.
    const double bounds[] = {VUMeterCanvas::leftStop, VUMeterCanvas::angle(-6), VUMeterCanvas::angle(0),
                             VUMeterCanvas::rightStop};
    QPen pen;
    pen.setWidthF(10);
    // Round caps carry each arc 5 pixels past its bounds, so neighbours overlap there, and the
    // later zone lies on top.
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setMiterLimit(10);
    for (int zone = 0; zone < 3; ++zone) {
        // Qt counts arc angles anticlockwise with y upwards: the mirror of the meter's angles.
        QPainterPath arc;
        arc.arcMoveTo(circle, -bounds[zone]);
        // Zone 0 starts at 160 in Qt's angles and sweeps by about -116.2, clockwise over the top
        // to 43.8.
        arc.arcTo(circle, -bounds[zone], -(bounds[zone + 1] - bounds[zone]));
        QColor colour = VUMeterCanvas::zoneColour(zone);
        colour.setAlphaF(0.75f);
        pen.setColor(colour);
        painter.strokePath(arc, pen);
    }
}

void drawScale(QPainter &painter, const QSizeF &size)
{
    const double r = VUMeterCanvas::radius(size);
    const std::array<QRectF, VUMeterCanvas::scale.size()> labels = VUMeterCanvas::labelRects(size);
    for (size_t i = 0; i < VUMeterCanvas::scale.size(); ++i) {
        const VUMeterCanvas::ScaleMark &mark = VUMeterCanvas::scale[i];
        const bool zero = mark.value == 0;
        const double a = VUMeterCanvas::angle(mark.value);
        strokeLine(painter, size, a, 0.9 * r, 0.75 * r, rgb(0.25, 0.15, 0.10, 0.7), zero ? 2.5 : 1.2);
        // Must come before the measuring below, which reads the font back from the painter.
        painter.setFont(labelFont(zero));
        painter.setPen(rgb(0.2, 0.12, 0.08, 0.85));
        // At the baseline that puts the glyphs' ink into the label's tight box, where the layout
        // keeps the labels apart.
        const QString text = QString::fromLatin1(mark.label);
        const QRectF ink = QFontMetricsF(painter.font()).tightBoundingRect(text);
        // With ink starting at (1, -6) from the text origin and a box at (100, 40), the origin
        // goes to (99, 46).
        painter.drawText(labels[i].topLeft() - ink.topLeft(), text);
    }
}

}  // namespace

std::array<QRectF, VUMeterCanvas::scale.size()> VUMeterCanvas::labelRects(const QSizeF &size)
{
    // Between -7 and +3 dB the marks lie only 2.6° to 7.9° apart, closer than their labels are
    // wide at the labels' distance. A label that would come too near one already placed goes to
    // the far side of the ticks, on the same line out from the pivot, so it still names its own
    // tick and the two read as separate words. Where that side has no room either (a face too
    // small for the scale), the label moves towards the pivot until it is clear.
    const double r = radius(size);
    const QRectF face(QPointF(0, 0), size);
    std::array<QRectF, scale.size()> rects;
    for (size_t i = 0; i < scale.size(); ++i) {
        const bool zero = scale[i].value == 0;
        const QSizeF box = QFontMetricsF(labelFont(zero)).tightBoundingRect(QString::fromLatin1(scale[i].label)).size();
        const double a = angle(scale[i].value);
        const auto rectAt = [&](double distance) {
            const QPointF at = point(size, a, distance);
            return QRectF(at.x() - box.width() / 2, at.y() - box.height() / 2, box.width(), box.height());
        };
        const auto clear = [&](const QRectF &rect) {
            // Only one of the two boxes is padded, so the room between them is labelGap once, not
            // twice.
            const QRectF padded = rect.adjusted(-labelGap, -labelGap, labelGap, labelGap);
            // Only the entries before i are placed yet. The first label therefore goes inside, and
            // the order of the scale decides which labels have to give way.
            return std::none_of(rects.cbegin(), rects.cbegin() + std::ptrdiff_t(i),
                                [&](const QRectF &placed) { return padded.intersects(placed); });
        };
        const QRectF inside = rectAt(labelDistance * r);
        if (clear(inside)) {
            rects[i] = inside;
            continue;
        }
        // Beyond the peak marker's reach: half the box's extent along the line, and the gap.
        const double t = radians(a);
        // The box's half extent projected on the tick's line: a box 12 wide and 6 high needs 3
        // pixels straight above the pivot, but 6 on a horizontal line.
        const double halfAlong = 0.5 * (box.width() * std::abs(std::cos(t)) + box.height() * std::abs(std::sin(t)));
        // 0.92 of the radius is the outer end of the peak marker in paint; the two must change
        // together.
        const QRectF outside = rectAt(0.92 * r + labelGap + halfAlong);
        if (clear(outside) && face.contains(outside)) {
            rects[i] = outside;
            continue;
        }
        double distance = labelDistance * r;
        // The lower limit ends the search even when no distance is clear; the label then takes the
        // last one tried.
        while (!clear(rectAt(distance)) && distance > 0.3 * r)
            distance -= 1.0;
        rects[i] = rectAt(distance);
    }
    return rects;
}

VUMeterCanvas::VUMeterCanvas(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("vuMeterCanvas"));
    // Mouse events go to whatever lies beneath the meter.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_needle = new QVariantAnimation(this);
    m_needle->setEasingCurve(QEasingCurve::OutCubic);
    // The only link from the animation to the drawing: each step stores the needle's position and
    // schedules a repaint.
    connect(m_needle, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_needleLevel = value.toFloat();
        update();
    });
}

double VUMeterCanvas::angle(float decibels)
{
    // NaN has to be caught first: it fails the comparison below and would pass through std::max
    // into the angle.
    if (std::isnan(decibels))
        return leftStop;
    if (decibels >= 3.0f)
        return rightStop;
    // The 53 dB from -50 to +3 spread over 140 degrees, starting at -160. For -20 dB: 30 / 53 *
    // 140 is about 79.2, which gives about -80.8, slightly right of... straight up.
    return (std::max(double(decibels), -50.0) + 50.0) / 53.0 * 140.0 - 70.0 - 90.0;
}

QPointF VUMeterCanvas::pivot(const QSizeF &size)
{
    return {0.5 * size.width(), 0.88 * size.height()};
}

double VUMeterCanvas::radius(const QSizeF &size)
{
    // The pivot lies 0.88 of the height below the top, so a line straight up just fits, and 0.46
    // of the width leaves a margin at both sides. At 352 by 152 the height decides: 133.76 against
    // 161.92.
    return std::min(0.88 * size.height(), 0.46 * size.width());
}

QPointF VUMeterCanvas::point(const QSizeF &size, double angleDegrees, double distance)
{
    const QPointF c = pivot(size);
    const double a = radians(angleDegrees);
    return {c.x() + distance * std::cos(a), c.y() + distance * std::sin(a)};
}

QColor VUMeterCanvas::needleColour()
{
    return rgb(0.15, 0.08, 0.05);
}

QColor VUMeterCanvas::peakColour()
{
    QColor red = SystemColors::red();
    red.setAlphaF(0.7f);
    return red;
}

QColor VUMeterCanvas::zoneColour(int zone)
{
    switch (zone) {
    case 0:
        return rgb(0.18, 0.55, 0.22);
    case 1:
        return rgb(0.88, 0.72, 0.08);
    default:
        return rgb(0.85, 0.15, 0.10);
    }
}

void VUMeterCanvas::paint(QPainter &painter, const QSizeF &size, float level, float peak)
{
    // The helpers change pen, brush and font; the caller gets its own state back at the end.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    drawZones(painter, size);
    drawScale(painter, size);
    const double r = radius(size);
    strokeLine(painter, size, angle(peak), 0.92 * r, 0.78 * r, peakColour(), 2);
    // Drawn from the pivot itself; the two discs that follow cover the needle's base.
    strokeLine(painter, size, angle(level), 0, 0.85 * r, needleColour(), 2);
    const QPointF c = pivot(size);
    painter.setPen(Qt::NoPen);
    painter.setBrush(rgb(0.2, 0.12, 0.08));
    painter.drawEllipse(c, 5, 5);
    painter.setBrush(rgb(0.75, 0.6, 0.35));
    painter.drawEllipse(c, 2.5, 2.5);
    painter.restore();
}

void VUMeterCanvas::setLevel(float decibels)
{
    // Repeating the current target leaves a movement already under way alone instead of restarting
    // it.
    if (m_level == decibels)
        return;
    m_level = decibels;
    // Stops the old movement where it is: m_needleLevel keeps its last step and becomes the start
    // of the new one.
    m_needle->stop();
    const int duration = Animations::duration(needleMoveMs);
    // A jump may store a value beyond the scale; angle limits it when it is drawn.
    if (duration <= 0 || !isVisible()) {
        m_needleLevel = decibels;
        update();
        return;
    }
    // The needle moves in angle, so values past either stop travel no further than the stop.
    const auto clampToScale = [](float value) { return std::isnan(value) ? -50.0f : std::clamp(value, -50.0f, 3.0f); };
    m_needle->setDuration(duration);
    // From the initial -60 the movement starts at -50; otherwise its first part would pass with
    // the needle resting on the stop.
    m_needle->setStartValue(clampToScale(m_needleLevel));
    m_needle->setEndValue(clampToScale(decibels));
    m_needle->start();
}

void VUMeterCanvas::setPeak(float decibels)
{
    if (m_peak == decibels)
        return;
    m_peak = decibels;
    update();
}

QSize VUMeterCanvas::sizeHint() const
{
    return {352, 152};
}

void VUMeterCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter, QSizeF(size()), m_needleLevel, m_peak);
}

}  // namespace pvx

#include "moc_VUMeterCanvas.cpp"
