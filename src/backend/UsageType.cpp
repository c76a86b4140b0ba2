#include "backend/UsageType.h"

#include <array>

namespace pvx {

namespace {

// Declaration order.
constexpr std::array<QStringView, 2> table{{u"personal", u"professional"}};

}  // namespace

QString toRaw(UsageType type)
{
    return rawenum::toRaw(table, type);
}

template<>
std::optional<UsageType> fromRaw<UsageType>(QStringView raw)
{
    return rawenum::fromRaw<UsageType>(table, raw);
}

template<>
const QList<UsageType> &allCases<UsageType>()
{
    static const QList<UsageType> cases = rawenum::allCases<UsageType>(table);
    return cases;
}

}  // namespace pvx
