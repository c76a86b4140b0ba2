#pragma once

#include "common/RecordListModel.h"
#include "deadlines/Deadline.h"
#include "localization/AppLanguage.h"

#include <QColor>
#include <QList>

namespace pvx {

class Clock;
class DeadlineManager;
class InterfaceLanguage;

// Where the deadlines screen lists a deadline. Only completion and the due day decide it; the
// workflow status plays no part.
enum class DeadlineSection {
    urgent,     // open, due today or within the next two calendar days
    active,     // open, due later, or already overdue
    completed,  // done
};

// The four numbers of the screen's counter row.
struct DeadlineCounts
{
    int open = 0;
    int urgent = 0;
    int overdue = 0;
    int completed = 0;

    friend bool operator==(const DeadlineCounts &, const DeadlineCounts &) = default;
};

// The colour a deadline card is tinted with and how strongly its fill and its border show it.
struct DeadlineCardTint
{
    QColor colour;
    double background = 0;
    double border = 0;

    friend bool operator==(const DeadlineCardTint &, const DeadlineCardTint &) = default;
};

// The tint of a deadline's card: faint white when done, red when due within two days, orange up to
// six days and for every overdue deadline, plain white otherwise.
DeadlineCardTint cardTint(const Deadline &deadline, const Clock &clock);

// The section of a deadline at the clock's present moment.
DeadlineSection sectionOf(const Deadline &deadline, const Clock &clock);

// The deadlines screen's view of the book: the store's list in store order, each row with its
// section, and the derived lists and counts. The lists are worked out when asked (the day count
// moves with the clock), never sorted here. Follows the store and the interface language.
class DeadlineScreenModel : public RecordListModel<Deadline>
{
    Q_OBJECT

public:
    enum Role {
        SectionRole = FirstOwnRole,
        DaysRole,
    };

    DeadlineScreenModel(DeadlineManager &manager, const Clock &clock, InterfaceLanguage &language,
                        QObject *parent = nullptr);

    const Clock &clock() const { return m_clock; }
    AppLanguage language() const;

    QList<Deadline> urgentDeadlines() const { return inSection(DeadlineSection::urgent); }
    QList<Deadline> activeDeadlines() const { return inSection(DeadlineSection::active); }
    QList<Deadline> completedDeadlines() const { return inSection(DeadlineSection::completed); }
    // What the calendar is given: every deadline not completed, in store order.
    QList<Deadline> openDeadlines() const;
    DeadlineCounts counts() const;

    // The danger zone's line for this many urgent deadlines.
    static QString dangerLine(int count, AppLanguage language);

Q_SIGNALS:
    // The store's list changed (after the rows were updated).
    void deadlinesChanged();
    void languageChanged();

protected:
    QVariant recordData(const Deadline &deadline, int row, int role) const override;
    QHash<int, QByteArray> ownRoleNames() const override;

private:
    QList<Deadline> inSection(DeadlineSection section) const;

    DeadlineManager &m_manager;
    const Clock &m_clock;
    InterfaceLanguage &m_language;
};

}  // namespace pvx
