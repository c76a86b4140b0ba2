/*
 * Paints the whole button itself: background, pressed shade, then either a progress ring or the
 * symbol with its text. Two independent flags steer this, one choosing the colours and one the
 * content, and their setters repaint only on a real change without touching the enabled state.
 * While saving, a timer advances the angle that paintEvent reads.
 */
#include "deadlines/ui/DeadlineSaveButton.h"

#include "common/Animations.h"
#include "common/Icons.h"
#include "common/ui/Style.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace pvx {

namespace {

constexpr int verticalPadding = 16;
constexpr int saveButtonRadius = 16;
constexpr int symbolSize = 16;

}  // namespace

DeadlineSaveButton::DeadlineSaveButton(const QString &symbol, const QString &text, QWidget *parent)
    : QPushButton(text, parent), m_symbol(symbol)
{
    setCursor(Qt::PointingHandCursor);
    setFont(Style::pixelFont(16, QFont::Bold));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Steps of 30 degrees every 50 ms give a full turn in 12 ticks, or 0.6 seconds; the modulo
    // keeps the angle between 0 and 330.
    m_turn.setInterval(50);
    connect(&m_turn, &QTimer::timeout, this, [this] {
        m_angle = (m_angle + 30) % 360;
        update();
    });
}

void DeadlineSaveButton::setActiveLook(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    update();
}

void DeadlineSaveButton::setSaving(bool saving)
{
    if (m_saving == saving)
        return;
    m_saving = saving;
    // With animations off the ring is still painted but stands still, since only the timer moves
    // it.
    if (saving && Animations::enabled())
        m_turn.start();
    else
        m_turn.stop();
    update();
}

QSize DeadlineSaveButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    // Has to match the paddings in paintEvent: a text 100 wide asks for 172, which leaves exactly
    // 100 for it there.
    return {metrics.horizontalAdvance(text()) + symbolSize + 8 + 2 * 24, metrics.height() + 2 * verticalPadding};
}

QSize DeadlineSaveButton::minimumSizeHint() const
{
    return {120, sizeHint().height()};
}

void DeadlineSaveButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    const QRectF area(rect());
    shape.addRoundedRect(area, saveButtonRadius, saveButtonRadius);
    if (m_active) {
        QLinearGradient gradient(area.topLeft(), area.topRight());
        gradient.setColorAt(0, QColor::fromRgbF(0.35f, 0.34f, 0.84f));
        gradient.setColorAt(1, QColor::fromRgbF(0.0f, 0.48f, 1.0f));
        painter.fillPath(shape, gradient);
    } else {
        painter.fillPath(shape, Style::white(0.1));
    }
    if (isDown())
        painter.fillPath(shape, QColor(0, 0, 0, 40));

    if (m_saving) {
        // The progress mark, drawn in black as on the gradient.
        const qreal side = 18;
        const QRectF ring(area.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
        painter.setPen(QPen(QColor(0, 0, 0, 200), 2.5, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree, anticlockwise, so the negated start
        // makes the three-quarter ring turn clockwise.
        painter.drawArc(ring, -m_angle * 16, 270 * 16);
        return;
    }
    const QColor foreground = m_active ? QColor(Qt::white) : Style::white(0.3);
    const QFontMetrics metrics(font());
    const int spacing = 8;
    const int available = width() - 2 * 24 - symbolSize - spacing;
    // At the minimum width of 120, 48 remain for the text; the clamp keeps a narrower button from
    // asking for a negative width.
    const QString shown = metrics.elidedText(text(), Qt::ElideRight, std::max(available, 0));
    const int contentWidth = symbolSize + spacing + metrics.horizontalAdvance(shown);
    const int left = (width() - contentWidth) / 2;
    const QPixmap symbol = Icons::tintedPixmap(m_symbol, symbolSize, foreground, devicePixelRatioF());
    if (!symbol.isNull())
        painter.drawPixmap(QPointF(left, (height() - symbolSize) / 2.0), symbol);
    painter.setPen(foreground);
    painter.setFont(font());
    painter.drawText(QRect(left + symbolSize + spacing, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, shown);
}

}  // namespace pvx

#include "moc_DeadlineSaveButton.cpp"
