#pragma once

#include "deadlines/Deadline.h"
#include "deadlines/ui/DeadlineViewServices.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QWidget>

class QGridLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace pvx {

class AddDeadlineSheet;
class CalendarDayButton;
class DeadlineCalendarModel;

// The calendar tab of the deadlines screen: one month as a grid of days that starts on Monday,
// a mark on each day with deadlines (red when one falls due within two days), the month's
// deadlines in due order below, and a popover per day from which a new deadline on that day is
// started. It only reads the deadlines it is given; the one thing it starts is the add sheet.
class DeadlineCalendarView : public QWidget
{
    Q_OBJECT

public:
    explicit DeadlineCalendarView(const DeadlineViewServices &services, QWidget *parent = nullptr);
    ~DeadlineCalendarView() override;

    DeadlineCalendarModel &model() const { return *m_model; }
    // The deadlines to show: the open ones of the book.
    void setDeadlines(const QList<Deadline> &deadlines);

    QString titleText() const;
    CalendarDayButton *dayButton(int day) const;
    // The add sheet opened from a popover, null while none is open.
    AddDeadlineSheet *addSheet() const { return m_addSheet; }
    // Opens the add sheet with this initial due date.
    void openAddSheet(const QDateTime &dueDate);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *makeHeader();
    void rebuild();
    void refreshTitle();
    void rebuildGrid();
    void rebuildMonthList();
    QWidget *makeMonthRow(const Deadline &deadline);

    const DeadlineViewServices m_services;
    DeadlineCalendarModel *m_model = nullptr;
    QLabel *m_title = nullptr;
    // The month's title is written when the view is shown: formatting it reads the locale's
    // calendar data, which a calendar tab nobody opened does not need.
    bool m_titleStale = true;
    QGridLayout *m_grid = nullptr;
    QWidget *m_gridHolder = nullptr;
    QWidget *m_divider = nullptr;
    QScrollArea *m_monthScroll = nullptr;
    QVBoxLayout *m_monthRows = nullptr;
    QLabel *m_empty = nullptr;
    QList<CalendarDayButton *> m_days;
    QPointer<AddDeadlineSheet> m_addSheet;
};

}  // namespace pvx
