/*
 * Draws a checkable button as a sliding switch and animates its knob. State changes reach
 * slideTo() through the overridden state hooks or setCheckedSilently(), and it moves
 * m_knobPosition towards 0 or 1, either directly or through m_slide. Each step requests a repaint,
 * and paintEvent() derives both the fill colour and the knob's place from that one position, so
 * the two stay in step.
 */
#include "common/ui/ToggleSwitch.h"

#include "common/Animations.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace pvx {

ToggleSwitch::ToggleSwitch(const QColor &tint, QWidget *parent) : QAbstractButton(parent), m_tint(tint)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    m_slide = new QVariantAnimation(this);
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_knobPosition = value.toReal();
        update();
    });
}

void ToggleSwitch::setTint(const QColor &tint)
{
    m_tint = tint;
    update();
}

void ToggleSwitch::setCheckedSilently(bool checked)
{
    if (checked == isChecked())
        return;
    // Blocks only the switch's own signals; m_slide is a separate object, so its valueChanged
    // still moves the knob.
    const QSignalBlocker blocker(this);
    setChecked(checked);
    slideTo(checked);
}

QSize ToggleSwitch::sizeHint() const
{
    return {trackWidth, trackHeight};
}

bool ToggleSwitch::hitButton(const QPoint &pos) const
{
    // The whole widget takes clicks, including space around the centred track when a layout makes
    // it larger.
    return rect().contains(pos);
}

void ToggleSwitch::checkStateSet()
{
    QAbstractButton::checkStateSet();
    slideTo(isChecked());
}

void ToggleSwitch::nextCheckState()
{
    QAbstractButton::nextCheckState();
    slideTo(isChecked());
}

void ToggleSwitch::slideTo(bool checked)
{
    const qreal target = checked ? 1.0 : 0.0;
    m_slide->stop();
    const int duration = Animations::duration(slideDurationMs);
    // With no duration, or while the switch is not visible, the knob jumps straight to its end.
    if (duration <= 0 || !isVisible()) {
        m_knobPosition = target;
        update();
        return;
    }
    m_slide->setDuration(duration);
    m_slide->setEasingCurve(QEasingCurve::InOutQuad);
    // Starting from the current position lets a change made mid-slide turn back without a jump:
    // switched off at 0.6, the knob runs from 0.6 to 0.
    m_slide->setStartValue(m_knobPosition);
    m_slide->setEndValue(target);
    m_slide->start();
}

void ToggleSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(0.5);

    const QRectF track =
        QRectF(0, 0, trackWidth, trackHeight).translated((width() - trackWidth) / 2.0, (height() - trackHeight) / 2.0);
    const qreal radius = track.height() / 2;
    // The off colour blends into the tint as the knob travels.
    const QColor off(120, 120, 128, 92);
    QColor fill;
    fill.setRgbF(off.redF() + (m_tint.redF() - off.redF()) * m_knobPosition,
                 off.greenF() + (m_tint.greenF() - off.greenF()) * m_knobPosition,
                 off.blueF() + (m_tint.blueF() - off.blueF()) * m_knobPosition,
                 off.alphaF() + (m_tint.alphaF() - off.alphaF()) * m_knobPosition);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(track, radius, radius);

    const qreal knob = track.height() - 2 * knobMargin;
    // The knob is 24 - 2 * 2 = 20 wide, so travel is 40 - 20 - 4 = 16: its left edge runs from 2
    // to 18 within the track, leaving the same margin at both ends.
    const qreal travel = track.width() - knob - 2 * knobMargin;
    const QRectF knobRect(track.left() + knobMargin + travel * m_knobPosition, track.top() + knobMargin, knob, knob);
    painter.setBrush(QColor(0, 0, 0, 40));
    painter.drawEllipse(knobRect.translated(0, 1));
    painter.setBrush(Qt::white);
    painter.drawEllipse(knobRect);

    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(m_tint.lighter(130), 1.5));
        painter.drawRoundedRect(track.adjusted(-1.5, -1.5, 1.5, 1.5), radius + 1.5, radius + 1.5);
    }
}

}  // namespace pvx

#include "moc_ToggleSwitch.cpp"
