/*
 * Repaints the confetti from the clock's current time on a timer that runs only while the widget
 * is shown. Pieces and colours are fixed at construction, and the clock is held by reference, so
 * it must outlive the view.
 */
#include "deadlines/ui/ConfettiView.h"

#include "common/Clock.h"

#include <QPainter>

namespace pvx {

ConfettiView::ConfettiView(const Clock &clock, QList<ConfettiPiece> pieces, QList<QColor> colors, QWidget *parent)
    : QWidget(parent), m_clock(clock), m_pieces(std::move(pieces)), m_colors(std::move(colors))
{
    setObjectName(QStringLiteral("confetti"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    // About one frame of a 60 Hz display; the picture depends on the time, not on the tick count.
    m_frames.setInterval(16);
    m_frames.setTimerType(Qt::PreciseTimer);
    connect(&m_frames, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

void ConfettiView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The time is read anew at each paint, so a late or merged update skips ahead instead of
    // slowing the motion.
    drawConfetti(painter, QSizeF(size()), confettiTime(m_clock.now()), m_pieces, m_colors);
}

void ConfettiView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_frames.start();
}

void ConfettiView::hideEvent(QHideEvent *event)
{
    // A hidden view needs no frames; showEvent starts the timer again.
    m_frames.stop();
    QWidget::hideEvent(event);
}

}  // namespace pvx

#include "moc_ConfettiView.cpp"
