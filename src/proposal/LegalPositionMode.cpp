#include "proposal/LegalPositionMode.h"

#include <array>

namespace pvx {

namespace {

// Declaration order. The raw values are stored or shown texts: never edit them.
constexpr std::array<QStringView, 2> table{{
    u"PRO",
    u"CONTRA",
}};

}  // namespace

QString toRaw(LegalPositionMode value)
{
    return table[static_cast<std::size_t>(value)].toString();
}

template<>
std::optional<LegalPositionMode> fromRaw<LegalPositionMode>(QStringView raw)
{
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i] == raw)
            return static_cast<LegalPositionMode>(i);
    }
    return std::nullopt;
}

template<>
const QList<LegalPositionMode> &allCases<LegalPositionMode>()
{
    static const QList<LegalPositionMode> cases = [] {
        QList<LegalPositionMode> result;
        for (std::size_t i = 0; i < table.size(); ++i)
            result.append(static_cast<LegalPositionMode>(i));
        return result;
    }();
    return cases;
}

size_t qHash(LegalPositionMode value, size_t seed)
{
    return ::qHash(static_cast<int>(value), seed);
}

}  // namespace pvx
