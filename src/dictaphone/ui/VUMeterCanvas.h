#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QWidget>

#include <array>

class QPainter;
class QVariantAnimation;

namespace pvx {

// The face of an analog VU meter: a scale arc in green, yellow and red zones, ticks with their dB
// labels, a red peak marker and a needle on a pivot, drawn into whatever size it is given. The
// needle glides to a new level in a short eased movement (none while animations are off); the peak
// marker jumps. It keeps nothing but its two inputs and paints over its parent's background.
//
// The geometry is pure functions of the size, so it can be checked without drawing. Angles are in
// degrees from the positive x axis with y downwards: negative angles point above the pivot.
class VUMeterCanvas : public QWidget
{
    Q_OBJECT

public:
    struct ScaleMark
    {
        float value;
        const char *label;
    };
    // The scale, in drawing order.
    static constexpr std::array<ScaleMark, 9> scale{{{-40, "-40"},
                                                     {-20, "-20"},
                                                     {-10, "-10"},
                                                     {-7, "-7"},
                                                     {-5, "-5"},
                                                     {-3, "-3"},
                                                     {-2, "-2"},
                                                     {0, "0"},
                                                     {3, "+3"}}};

    // The labels are centred this far along their ticks' lines, as a fraction of the radius.
    static constexpr double labelDistance = 0.62;
    // The least room between two labels' boxes, in pixels.
    static constexpr double labelGap = 2.5;
    static constexpr double leftStop = -160.0;
    static constexpr double rightStop = -20.0;
    static constexpr int needleMoveMs = 150;

    explicit VUMeterCanvas(QWidget *parent = nullptr);

    // The angle of a value: -50 dB and below (and a value that is no number) at the left stop, +3 dB
    // and above at the right stop, linear in dB between them over 140°.
    static double angle(float decibels);
    static QPointF pivot(const QSizeF &size);
    // The smaller of 0.88 of the height and 0.46 of the width.
    static double radius(const QSizeF &size);
    // The point at an angle and a distance from the pivot.
    static QPointF point(const QSizeF &size, double angleDegrees, double distance);
    // Where each scale label is drawn (its tight box), in scale order, each centred on its tick's
    // line: labelDistance along it, or, where that would come within labelGap of a label placed
    // before it, just beyond the ticks and the peak marker's reach; nearer the pivot only where
    // neither side has room.
    static std::array<QRectF, scale.size()> labelRects(const QSizeF &size);
    // Draws the whole face for a level and a peak into an area of that size at the origin.
    static void paint(QPainter &painter, const QSizeF &size, float level, float peak);

    static QColor needleColour();
    static QColor peakColour();
    static QColor zoneColour(int zone);  // 0 green, 1 yellow, 2 red (opaque)

    float level() const { return m_level; }
    float peak() const { return m_peak; }
    // Where the needle is drawn now (it reaches level at the end of its movement).
    float needleLevel() const { return m_needleLevel; }

    void setLevel(float decibels);
    void setPeak(float decibels);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    float m_level = -60.0f;
    float m_peak = -60.0f;
    float m_needleLevel = -60.0f;
    QVariantAnimation *m_needle = nullptr;
};

}  // namespace pvx
