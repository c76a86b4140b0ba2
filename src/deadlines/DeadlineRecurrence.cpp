/*
 * Turns recurrence values into stored texts and interface labels, and stored texts back into
 * values. Both tables are read by the enumerator's number, so the enum, recurrenceTable and
 * recurrenceLabels have to stay in one order.
 */
#include "deadlines/DeadlineRecurrence.h"

#include "localization/UIStr.h"

#include <array>

namespace pvx {

namespace {

// Declaration order. The raw values are stored texts: never edit them.
constexpr std::array<QStringView, 4> recurrenceTable{{
    u"none",
    u"weekly",
    u"monthly",
    u"yearly",
}};

// Indexed by enumerator: monthly is 2 and so takes the third key. A new recurrence needs an entry
// at the same position here and in recurrenceTable.
constexpr std::array<UIStr::LabelKey, 4> recurrenceLabels{{
    UIStr::LabelKey::deadlineRecurrenceNone,
    UIStr::LabelKey::deadlineRecurrenceWeekly,
    UIStr::LabelKey::deadlineRecurrenceMonthly,
    UIStr::LabelKey::deadlineRecurrenceYearly,
}};

}  // namespace

QString toRaw(DeadlineRecurrence value)
{
    return rawenum::toRaw(recurrenceTable, value);
}

template<>
std::optional<DeadlineRecurrence> fromRaw<DeadlineRecurrence>(QStringView raw)
{
    return rawenum::fromRaw<DeadlineRecurrence>(recurrenceTable, raw);
}

template<>
const QList<DeadlineRecurrence> &allCases<DeadlineRecurrence>()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const QList<DeadlineRecurrence> cases = rawenum::allCases<DeadlineRecurrence>(recurrenceTable);
    return cases;
}

size_t qHash(DeadlineRecurrence value, size_t seed)
{
    return ::qHash(static_cast<int>(value), seed);
}

QString label(DeadlineRecurrence value, AppLanguage language)
{
    return UIStr::label(recurrenceLabels[static_cast<std::size_t>(value)], language);
}

}  // namespace pvx
