#include "proposal/LegalPositionMode.h"

#include <array>

namespace pvx {

namespace {

// Declaration order. The raw values are stored or shown texts: never edit them.
constexpr std::array<QStringView, 2> positionModeTable{{
    u"PRO",
    u"CONTRA",
}};

}  // namespace

QString toRaw(LegalPositionMode value)
{
    return rawenum::toRaw(positionModeTable, value);
}

template<>
std::optional<LegalPositionMode> fromRaw<LegalPositionMode>(QStringView raw)
{
    return rawenum::fromRaw<LegalPositionMode>(positionModeTable, raw);
}

template<>
const QList<LegalPositionMode> &allCases<LegalPositionMode>()
{
    static const QList<LegalPositionMode> cases = rawenum::allCases<LegalPositionMode>(positionModeTable);
    return cases;
}

size_t qHash(LegalPositionMode value, size_t seed)
{
    return ::qHash(static_cast<int>(value), seed);
}

}  // namespace pvx
