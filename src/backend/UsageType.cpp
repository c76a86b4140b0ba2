/*
 * Maps usage types to their raw texts and back through one shared table.
 */
#include "backend/UsageType.h"

#include <array>

namespace pvx {

namespace {

// Declaration order.
constexpr std::array<QStringView, 2> usageTable{{u"personal", u"professional"}};

}  // namespace

QString toRaw(UsageType type)
{
    return rawenum::toRaw(usageTable, type);
}

template<>
std::optional<UsageType> fromRaw<UsageType>(QStringView raw)
{
    return rawenum::fromRaw<UsageType>(usageTable, raw);
}

template<>
const QList<UsageType> &allCases<UsageType>()
{
    // Filled once, on the first call; later calls return the same list.
    static const QList<UsageType> cases = rawenum::allCases<UsageType>(usageTable);
    return cases;
}

}  // namespace pvx
