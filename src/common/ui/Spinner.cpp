/*
 * Draws a faint ring and, over it, an arc of 100 degrees that an endless animation turns. Each
 * step of the animation stores the angle and asks for a repaint. The animation setting is read
 * once, in the constructor, so a later change does not reach a spinner already made.
 */
#include "common/ui/Spinner.h"

#include "common/Animations.h"

#include <QPainter>
#include <QVariantAnimation>

namespace pvx {

Spinner::Spinner(const QColor &colour, int side, QWidget *parent) : QWidget(parent), m_colour(colour)
{
    setFixedSize(side, side);
    if (!Animations::enabled())
        return;
    auto *turn = new QVariantAnimation(this);
    turn->setStartValue(0);
    turn->setEndValue(360);
    turn->setDuration(900);
    turn->setLoopCount(-1);
    connect(turn, &QVariantAnimation::valueChanged, this, [this](const QVariant &angle) {
        m_angle = angle.toInt();
        update();
    });
    turn->start();
}

void Spinner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // An eighth of the side, but at least 1.2: a side of 16 gives a pen of 2.
    const double pen = std::max(1.2, width() / 8.0);
    const QRectF box = QRectF(rect()).adjusted(pen, pen, -pen, -pen);
    QColor faint = m_colour;
    faint.setAlphaF(0.25);
    painter.setPen(QPen(faint, pen));
    painter.drawEllipse(box);
    painter.setPen(QPen(m_colour, pen, Qt::SolidLine, Qt::RoundCap));
    // Angles are in sixteenths of a degree and count anticlockwise, so the minus sign turns the
    // arc clockwise.
    painter.drawArc(box, -m_angle * 16, 100 * 16);
}

}  // namespace pvx

#include "moc_Spinner.cpp"
