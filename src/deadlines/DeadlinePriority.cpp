/*
 * Converts a priority to and from its stored text and picks its colour; both conversions and the
 * case list read one table, so its order must match the enum's.
 */
#include "deadlines/DeadlinePriority.h"

#include <array>

namespace pvx {

namespace {

// Declaration order. The raw values are stored texts: never edit them.
constexpr std::array<QStringView, 3> priorityTable{{
    u"Ráér",
    u"Foglalkozni kell",
    u"Sürgős",
}};

}  // namespace

QString toRaw(DeadlinePriority value)
{
    return rawenum::toRaw(priorityTable, value);
}

template<>
std::optional<DeadlinePriority> fromRaw<DeadlinePriority>(QStringView raw)
{
    return rawenum::fromRaw<DeadlinePriority>(priorityTable, raw);
}

template<>
const QList<DeadlinePriority> &allCases<DeadlinePriority>()
{
    static const QList<DeadlinePriority> cases = rawenum::allCases<DeadlinePriority>(priorityTable);
    return cases;
}

size_t qHash(DeadlinePriority value, size_t seed)
{
    // The cast selects Qt's integer hash, so the enum's number is hashed, not its stored text.
    return ::qHash(static_cast<int>(value), seed);
}

QColor color(DeadlinePriority value)
{
    switch (value) {
    case DeadlinePriority::low:
        return QColor::fromRgbF(0.2f, 0.78f, 0.35f);
    case DeadlinePriority::medium:
        return QColor::fromRgbF(1.0f, 0.8f, 0.0f);
    case DeadlinePriority::high:
        // High leaves the switch for the red below, which also covers a number cast to no named
        // priority.
        break;
    }
    return QColor::fromRgbF(1.0f, 0.23f, 0.19f);
}

}  // namespace pvx
