/*
 * Sorts deadlines into sections, card tints and counts by their completion and the days left on
 * the clock, and serves them as list rows. The model keeps a copy of the manager's list and
 * replaces it whenever the manager reports a change. Sections, counts and day numbers are worked
 * out from that copy at each request, so they move with the clock without a new list.
 */
#include "deadlines/DeadlineScreenModel.h"

#include "deadlines/DeadlineManager.h"
#include "localization/InterfaceLanguage.h"
#include "localization/UIStr.h"

namespace pvx {

DeadlineCardTint cardTint(const Deadline &deadline, const Clock &clock)
{
    static const QColor red = QColor::fromRgbF(1.0f, 0.23f, 0.19f);
    static const QColor orange = QColor::fromRgbF(1.0f, 0.58f, 0.0f);
    if (deadline.isCompleted)
        return {Qt::white, 0.03, 0.06};
    // The order of the tests matters: -1 and 7 both fail the red range, then -1 passes the orange
    // test below and 7 does not.
    const int days = daysUntilDue(deadline, clock);
    if (days >= 0 && days <= 2)
        return {red, 0.07, 0.3};
    if (days <= 6)
        return {orange, 0.05, 0.25};
    return {Qt::white, 0.05, 0.08};
}

DeadlineSection sectionOf(const Deadline &deadline, const Clock &clock)
{
    if (deadline.isCompleted)
        return DeadlineSection::completed;
    const int days = daysUntilDue(deadline, clock);
    // The lower bound keeps overdue deadlines out of the urgent section: -1 gives active, 0 to 2
    // give urgent, 3 gives active.
    return days >= 0 && days <= 2 ? DeadlineSection::urgent : DeadlineSection::active;
}

DeadlineScreenModel::DeadlineScreenModel(DeadlineManager &manager, const Clock &clock, InterfaceLanguage &language,
                                         QObject *parent)
    : RecordListModel<Deadline>(parent), m_manager(manager), m_clock(clock), m_language(language)
{
    setItems(manager.deadlines());
    // The rows are replaced before the signal goes out, so a listener that asks for counts or
    // sections already gets the new list.
    connect(&manager, &DeadlineManager::deadlinesChanged, this, [this] {
        setItems(m_manager.deadlines());
        Q_EMIT deadlinesChanged();
    });
    connect(&language, &InterfaceLanguage::languageChanged, this, &DeadlineScreenModel::languageChanged);
}

AppLanguage DeadlineScreenModel::language() const
{
    return m_language.language();
}

QList<Deadline> DeadlineScreenModel::openDeadlines() const
{
    QList<Deadline> open;
    for (const Deadline &deadline : items()) {
        if (!deadline.isCompleted)
            open.append(deadline);
    }
    return open;
}

DeadlineCounts DeadlineScreenModel::counts() const
{
    DeadlineCounts counts;
    for (const Deadline &deadline : items()) {
        if (deadline.isCompleted) {
            ++counts.completed;
            continue;
        }
        // Overdue and urgent are parts of open, not additions to it: open deadlines at -1, 1 and 5
        // days give open 3, overdue 1, urgent 1.
        ++counts.open;
        const int days = daysUntilDue(deadline, m_clock);
        if (days < 0)
            ++counts.overdue;
        else if (days <= 2)
            ++counts.urgent;
    }
    return counts;
}

QString DeadlineScreenModel::dangerLine(int count, AppLanguage language)
{
    return UIStr::label(UIStr::LabelKey::deadlinesDangerLine, language).arg(count);
}

QList<Deadline> DeadlineScreenModel::inSection(DeadlineSection section) const
{
    QList<Deadline> list;
    for (const Deadline &deadline : items()) {
        if (sectionOf(deadline, m_clock) == section)
            list.append(deadline);
    }
    return list;
}

QVariant DeadlineScreenModel::recordData(const Deadline &deadline, int, int role) const
{
    switch (role) {
    case SectionRole:
        return int(sectionOf(deadline, m_clock));
    // Completed deadlines get a day number too, and it is negative once their due day has passed.
    case DaysRole:
        return daysUntilDue(deadline, m_clock);
    default:
        return {};
    }
}

QHash<int, QByteArray> DeadlineScreenModel::ownRoleNames() const
{
    return {{SectionRole, "section"}, {DaysRole, "days"}};
}

}  // namespace pvx

#include "moc_DeadlineScreenModel.cpp"
