/*
 * Paints one calendar day from a Day value fixed at construction and opens that day's popover on a
 * click. The click runs through openPopover, which keeps the popover in a guarded pointer; its add
 * request comes back here, closes it and hands the day's start to the callback. The clock is held
 * by reference, so it must outlive the button.
 */
#include "deadlines/ui/CalendarDayButton.h"

#include "common/ui/Style.h"
#include "deadlines/ui/DayPopoverView.h"
#include "deadlines/ui/DeadlineSheetParts.h"

#include <QPainter>

namespace pvx {

namespace {

constexpr int cellHeight = 44;
constexpr int circleSide = 32;
constexpr int markSide = 5;

QColor urgentRed()
{
    return QColor::fromRgbF(1.0f, 0.23f, 0.19f);
}

}  // namespace

CalendarDayButton::CalendarDayButton(Day day, AppLanguage language, const Clock &clock,
                                     std::function<void(const QDateTime &)> onAddDeadline, QWidget *parent)
    : QAbstractButton(parent), m_day(std::move(day)), m_language(language), m_clock(clock),
      m_onAddDeadline(std::move(onAddDeadline))
{
    setCursor(Qt::PointingHandCursor);
    setText(QString::number(m_day.date.day()));
    setAccessibleName(m_day.date.toString(Qt::ISODate));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, &CalendarDayButton::openPopover);
}

DayPopoverView *CalendarDayButton::popover() const
{
    return m_popover.data();
}

QColor CalendarDayButton::numberColour() const
{
    // The order is the priority: today wins over urgent, because the number then stands on the
    // white circle. An urgent deadline today still shows in the red mark below.
    if (m_day.isToday)
        return Qt::black;
    if (m_day.hasUrgent)
        return urgentRed();
    if (m_day.hasNormal)
        return DeadlineSheetParts::blue();
    return Style::white(0.7);
}

QSize CalendarDayButton::sizeHint() const
{
    return {circleSide, cellHeight};
}

QSize CalendarDayButton::minimumSizeHint() const
{
    // Narrower than the circle, so a tight grid can squeeze the columns; the circle stays centred
    // and is clipped at the sides.
    return {10, cellHeight};
}

void CalendarDayButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Circle, gap and mark are centred as one block: at height 44, (44 - 39) / 2 gives 2, so the
    // circle spans 2 to 34 and the mark 36 to 41.
    const int top = (height() - (circleSide + 2 + markSide)) / 2;
    const QRectF circle((width() - circleSide) / 2.0, top, circleSide, circleSide);
    if (m_day.isToday) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawEllipse(circle);
    } else if (isDown()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Style::white(0.1));
        painter.drawEllipse(circle);
    }
    painter.setFont(Style::pixelFont(14, m_day.isToday ? QFont::Black : QFont::Normal));
    painter.setPen(numberColour());
    painter.drawText(circle, Qt::AlignCenter, text());

    QColor mark;
    if (m_day.hasUrgent)
        mark = urgentRed();
    else if (m_day.hasNormal)
        mark = Style::withAlpha(DeadlineSheetParts::blue(), 0.8);
    // A default QColor is invalid, so a day with neither flag gets no mark.
    if (mark.isValid()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(mark);
        painter.drawEllipse(QRectF((width() - markSide) / 2.0, circle.bottom() + 2, markSide, markSide));
    }
}

void CalendarDayButton::openPopover()
{
    // The pointer clears itself when the popover is deleted, so this blocks a second one only
    // while the first exists.
    if (m_popover)
        return;
    auto *popover = new DayPopoverView(m_day.date, m_day.deadlines, m_language, m_clock, this);
    m_popover = popover;
    // The popover closes first, then the add sheet opens with this day at 00:00.
    connect(popover, &DayPopoverView::addDeadlineRequested, this, [this] {
        if (m_popover)
            m_popover->close();
        if (m_onAddDeadline)
            m_onAddDeadline(m_day.start);
    });
    popover->showBelow(this);
}

}  // namespace pvx

#include "moc_CalendarDayButton.cpp"
