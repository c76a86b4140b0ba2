#pragma once

#include "deadlines/Confetti.h"

#include <QList>
#include <QTimer>
#include <QWidget>

namespace pvx {

class Clock;

// The completion confetti laid over the deadlines screen. Every frame is drawn from the clock's
// time alone, so the view keeps no animation state; clicks go through it to the screen below.
class ConfettiView : public QWidget
{
    Q_OBJECT

public:
    ConfettiView(const Clock &clock, QList<ConfettiPiece> pieces, QList<QColor> colors, QWidget *parent = nullptr);

    const QList<ConfettiPiece> &pieces() const { return m_pieces; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    const Clock &m_clock;
    QList<ConfettiPiece> m_pieces;
    QList<QColor> m_colors;
    QTimer m_frames;
};

}  // namespace pvx
