#pragma once

#include "deadlines/Deadline.h"
#include "localization/AppLanguage.h"

#include <QAbstractButton>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPointer>

#include <functional>

namespace pvx {

class Clock;
class DayPopoverView;

// One day of the calendar grid: its number (heavy and black on a white circle for today, red for
// a day with an urgent deadline, blue for one with others) over a small mark. A click opens the
// day's popover under the cell, also for a day without deadlines.
class CalendarDayButton : public QAbstractButton
{
    Q_OBJECT

public:
    struct Day
    {
        QDate date;
        QDateTime start;  // the day at 00:00 in the clock's zone: what the add action hands on
        bool isToday = false;
        bool hasUrgent = false;
        bool hasNormal = false;
        QList<Deadline> deadlines;
    };

    CalendarDayButton(Day day, AppLanguage language, const Clock &clock,
                      std::function<void(const QDateTime &)> onAddDeadline, QWidget *parent = nullptr);

    const Day &day() const { return m_day; }
    // The open popover, null while none is open.
    DayPopoverView *popover() const;
    // The colour the number is drawn in.
    QColor numberColour() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void openPopover();

    Day m_day;
    AppLanguage m_language;
    const Clock &m_clock;
    std::function<void(const QDateTime &)> m_onAddDeadline;
    QPointer<DayPopoverView> m_popover;
};

}  // namespace pvx
