#include "backend/TranslationMode.h"

#include <array>

namespace pvx {

namespace {

// Declaration order.
constexpr std::array<QStringView, 2> table{{u"general", u"legal"}};

}  // namespace

QString toRaw(TranslationMode mode)
{
    return rawenum::toRaw(table, mode);
}

template<>
std::optional<TranslationMode> fromRaw<TranslationMode>(QStringView raw)
{
    return rawenum::fromRaw<TranslationMode>(table, raw);
}

template<>
const QList<TranslationMode> &allCases<TranslationMode>()
{
    static const QList<TranslationMode> cases = rawenum::allCases<TranslationMode>(table);
    return cases;
}

}  // namespace pvx
