/*
 * Turns a flat list of deadlines into a month grid for a view, plus a sorted list of what falls
 * due in that month. Every change of deadlines, month or day goes through one rebuild, which
 * refills the sets of marked days and the month list; cell queries then look the marks up by date
 * text. The rebuild has to run between the begin and end of a model reset, because the row count
 * depends on the month on show. Dates are always taken in the clock's zone, so a moment near
 * midnight lands on the same day everywhere.
 */
#include "deadlines/DeadlineCalendarModel.h"

#include "common/Clock.h"
#include "common/DateFormat.h"
#include "localization/UIStr.h"

#include <algorithm>

namespace pvx {

namespace {

using UIStr::LabelKey;

// The order is that of the grid's columns and must agree with leadingFillers, which counts from
// Monday.
constexpr LabelKey weekdayKeys[] = {
    LabelKey::deadlineCalendarMonday,   LabelKey::deadlineCalendarTuesday, LabelKey::deadlineCalendarWednesday,
    LabelKey::deadlineCalendarThursday, LabelKey::deadlineCalendarFriday,  LabelKey::deadlineCalendarSaturday,
    LabelKey::deadlineCalendarSunday,
};

}  // namespace

DeadlineCalendarModel::DeadlineCalendarModel(const Clock &clock, QObject *parent)
    : QAbstractListModel(parent), m_clock(clock), m_displayedMonth(clock.localNow().date())
{
    // No reset is signalled, since no view can be attached yet. The deadline list is still empty,
    // so this leaves empty marks and an empty month list.
    rebuild();
}

void DeadlineCalendarModel::setDeadlines(const QList<Deadline> &deadlines)
{
    // An equal list is ignored, which spares attached views a reset that would show the same
    // thing.
    if (m_deadlines == deadlines)
        return;
    beginResetModel();
    m_deadlines = deadlines;
    rebuild();
    endResetModel();
}

void DeadlineCalendarModel::refreshDay()
{
    beginResetModel();
    rebuild();
    endResetModel();
}

void DeadlineCalendarModel::setDisplayedMonth(const QDate &day)
{
    // Compares whole days, not months: another day of the month already on show still resets the
    // model and emits the signal.
    if (!day.isValid() || day == m_displayedMonth)
        return;
    beginResetModel();
    m_displayedMonth = day;
    rebuild();
    endResetModel();
    Q_EMIT displayedMonthChanged();
}

void DeadlineCalendarModel::showPreviousMonth()
{
    // addMonths clamps to the length of the target month: from 31 March this stores 28 February in
    // a common year, and going forward again gives 28 March.
    setDisplayedMonth(m_displayedMonth.addMonths(-1));
}

void DeadlineCalendarModel::showNextMonth()
{
    // 31 January gives the last day of February: only the year and month matter.
    setDisplayedMonth(m_displayedMonth.addMonths(1));
}

QDate DeadlineCalendarModel::monthStart() const
{
    return QDate(m_displayedMonth.year(), m_displayedMonth.month(), 1);
}

QDateTime DeadlineCalendarModel::monthStartMoment() const
{
    return monthStart().startOfDay(m_clock.timeZone());
}

int DeadlineCalendarModel::leadingFillers() const
{
    // Monday is 1 and Sunday 7, so weeks start on Monday whatever the locale's first weekday.
    return monthStart().dayOfWeek() - 1;
}

int DeadlineCalendarModel::dayCount() const
{
    return monthStart().daysInMonth();
}

QDateTime DeadlineCalendarModel::dayStart(int day) const
{
    const QDate date(m_displayedMonth.year(), m_displayedMonth.month(), day);
    // A day the month doesn't have, such as 31 in April, falls back to the start of the month.
    // startOfDay is used instead of a fixed 00:00 because some zones skip midnight when their
    // clocks change.
    return date.isValid() ? date.startOfDay(m_clock.timeZone()) : monthStartMoment();
}

QString DeadlineCalendarModel::monthTitle() const
{
    // The moment is a midnight in the clock's zone and must be formatted in that same zone; one
    // further west would show the previous month.
    return formatDate(monthStartMoment(), m_clock.timeZone(), "hu_HU", u"yyyy. MMMM");
}

QString DeadlineCalendarModel::dayKey(const QDateTime &moment) const
{
    // data() builds its lookup key with this same format. If the two differ, no mark or deadline
    // is found for any cell.
    return moment.toTimeZone(m_clock.timeZone()).date().toString(QStringLiteral("yyyy-MM-dd"));
}

bool DeadlineCalendarModel::isUrgent(const Deadline &deadline) const
{
    // Overdue ones are not urgent: they show blue on their past day.
    const int days = daysUntilDue(deadline, m_clock);
    return days >= 0 && days <= 2;
}

void DeadlineCalendarModel::rebuild()
{
    m_deadlineDays.clear();
    m_urgentDays.clear();
    QList<Deadline> month;
    const QDate start = monthStart();
    for (const Deadline &deadline : std::as_const(m_deadlines)) {
        const QString key = dayKey(deadline.dueDate);
        // Marks are collected for all deadlines, not just those of the month; full dates as keys
        // keep equal day numbers of different months apart.
        m_deadlineDays.insert(key);
        if (isUrgent(deadline))
            m_urgentDays.insert(key);
        const QDate due = deadline.dueDate.toTimeZone(m_clock.timeZone()).date();
        if (due.year() == start.year() && due.month() == start.month())
            month.append(deadline);
    }
    std::stable_sort(month.begin(), month.end(),
                     [](const Deadline &a, const Deadline &b) { return a.dueDate < b.dueDate; });
    // Set even when nothing falls due, so the previous month's deadlines don't linger.
    m_monthList.setItems(month);
}

int DeadlineCalendarModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : dayCount();
}

QVariant DeadlineCalendarModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int day = index.row() + 1;
    const QDate date(m_displayedMonth.year(), m_displayedMonth.month(), day);
    const QString key = date.toString(QStringLiteral("yyyy-MM-dd"));
    switch (role) {
    case Qt::DisplayRole:
    case DayNumberRole:
        return day;
    case DateRole:
        return date;
    case IsTodayRole:
        // Read from the clock on each query, but a view asks again only after a reset, hence
        // refreshDay when the day changes.
        return date == m_clock.localNow().date();
    case HasUrgentRole:
        return m_urgentDays.contains(key);
    case HasNormalRole:
        return m_deadlineDays.contains(key) && !m_urgentDays.contains(key);
    case DeadlinesRole: {
        QList<Deadline> ofDay;
        // Scans the full list on every query, since the sets record only that a day has deadlines,
        // not which ones.
        for (const Deadline &deadline : m_deadlines) {
            if (dayKey(deadline.dueDate) == key)
                ofDay.append(deadline);
        }
        return QVariant::fromValue(ofDay);
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> DeadlineCalendarModel::roleNames() const
{
    // Starts from the inherited names so that the standard roles stay available beside the new
    // ones.
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(DateRole, "date");
    names.insert(DayNumberRole, "dayNumber");
    names.insert(IsTodayRole, "isToday");
    names.insert(HasUrgentRole, "hasUrgent");
    names.insert(HasNormalRole, "hasNormal");
    names.insert(DeadlinesRole, "deadlines");
    return names;
}

QStringList DeadlineCalendarModel::weekdayNames(AppLanguage language)
{
    QStringList names;
    for (LabelKey key : weekdayKeys)
        names.append(UIStr::label(key, language));
    return names;
}

QString DeadlineCalendarModel::emptyMonthText(AppLanguage language)
{
    return UIStr::label(LabelKey::deadlineCalendarEmptyMonth, language);
}

QString DeadlineCalendarModel::addForDayText(AppLanguage language)
{
    return UIStr::label(LabelKey::deadlineCalendarAddForDay, language);
}

QString DeadlineCalendarModel::popoverTitle(const QDate &day, AppLanguage language)
{
    // Formatted at noon in UTC, so no zone can move the day.
    const QDateTime moment(day, QTime(12, 0), QTimeZone::utc());
    switch (language) {
    case AppLanguage::en:
        return formatDate(moment, QTimeZone::utc(), "en_US", u"MMMM d, yyyy");
    case AppLanguage::de:
        return formatDate(moment, QTimeZone::utc(), "de_DE", u"d. MMMM yyyy");
    case AppLanguage::pl:
        // ICU's month in its format context: "3 marca 2026".
        return formatDate(moment, QTimeZone::utc(), "pl_PL", u"d MMMM yyyy");
    default:
        return formatDate(moment, QTimeZone::utc(), "hu_HU", u"yyyy. MMMM d.");
    }
}

}  // namespace pvx

#include "moc_DeadlineCalendarModel.cpp"
