/*
 * Translates appearance modes to and from their stored texts, using one table for every direction.
 */
#include "common/AppearanceMode.h"

#include <array>

namespace pvx {

namespace {

// Declaration order.
constexpr std::array<QStringView, 3> table{{u"dark", u"automatic", u"light"}};

}  // namespace

QString toRaw(AppearanceMode mode)
{
    return rawenum::toRaw(table, mode);
}

template<>
std::optional<AppearanceMode> fromRaw<AppearanceMode>(QStringView raw)
{
    return rawenum::fromRaw<AppearanceMode>(table, raw);
}

template<>
const QList<AppearanceMode> &allCases<AppearanceMode>()
{
    // A function-local static, so callers can hold the reference for as long as the program runs.
    static const QList<AppearanceMode> cases = rawenum::allCases<AppearanceMode>(table);
    return cases;
}

}  // namespace pvx
