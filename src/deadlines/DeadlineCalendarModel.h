#pragma once

#include "deadlines/Deadline.h"
#include "deadlines/DeadlineListModel.h"
#include "localization/AppLanguage.h"

#include <QAbstractListModel>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace pvx {

class Clock;

// One month of the deadline calendar: the day cells of the displayed month (one row per day, with
// the marks and the deadlines of that day), how many empty cells come before the first day so that
// weeks start on Monday, and the month's deadlines in due order. It only reads the deadlines it is
// given (the open ones of the book). Days are dates in the clock's zone. Main thread only.
class DeadlineCalendarModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        DateRole = Qt::UserRole + 1,  // QDate of the day
        DayNumberRole,                // int, 1-based
        IsTodayRole,
        HasUrgentRole,  // a deadline of the day falls due today or within two days: red
        HasNormalRole,  // deadlines, none of them urgent: blue
        DeadlinesRole,  // QList<Deadline> of the day, in the order given
    };

    explicit DeadlineCalendarModel(const Clock &clock, QObject *parent = nullptr);

    const QList<Deadline> &deadlines() const { return m_deadlines; }
    void setDeadlines(const QList<Deadline> &deadlines);

    // A day inside the month on show; the month of today at first.
    QDate displayedMonth() const { return m_displayedMonth; }
    void setDisplayedMonth(const QDate &day);
    // One month back or forward; the year changes at its end.
    void showPreviousMonth();
    void showNextMonth();
    // Works the marks and today's cell out again after the day changed.
    void refreshDay();

    // The first day of the displayed month, and its start in the clock's zone.
    QDate monthStart() const;
    QDateTime monthStartMoment() const;
    // Empty cells before the first day: 0 when the month starts on a Monday, 6 on a Sunday.
    int leadingFillers() const;
    int dayCount() const;
    // The start of day d of the month in the clock's zone: the date handed to the add sheet.
    QDateTime dayStart(int day) const;

    // "2026. december": Hungarian in every language.
    QString monthTitle() const;
    // The open deadlines due in the month, earliest first; equal moments keep their order.
    DeadlineListModel &monthList() { return m_monthList; }

    // The day key of the marks: the due day in the clock's zone as "yyyy-MM-dd".
    QString dayKey(const QDateTime &moment) const;

    // Monday first, Hungarian in every language.
    static QStringList weekdayNames(AppLanguage language);
    static QString emptyMonthText(AppLanguage language);
    static QString addForDayText(AppLanguage language);
    // The popover's title of a day: English, German and Polish as those languages write dates,
    // Hungarian for every other language.
    static QString popoverTitle(const QDate &day, AppLanguage language);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void displayedMonthChanged();

private:
    void rebuild();
    bool isUrgent(const Deadline &deadline) const;

    const Clock &m_clock;
    QList<Deadline> m_deadlines;
    QDate m_displayedMonth;
    QSet<QString> m_deadlineDays;
    QSet<QString> m_urgentDays;
    DeadlineListModel m_monthList;
};

}  // namespace pvx
