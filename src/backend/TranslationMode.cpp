/*
 * Both conversions and the list of cases read one table, so each mode's raw text is written in a
 * single place.
 */
#include "backend/TranslationMode.h"

#include <array>

namespace pvx {

namespace {

// Declaration order.
constexpr std::array<QStringView, 2> modeTable{{u"general", u"legal"}};

}  // namespace

QString toRaw(TranslationMode mode)
{
    return rawenum::toRaw(modeTable, mode);
}

template<>
std::optional<TranslationMode> fromRaw<TranslationMode>(QStringView raw)
{
    return rawenum::fromRaw<TranslationMode>(modeTable, raw);
}

template<>
const QList<TranslationMode> &allCases<TranslationMode>()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const QList<TranslationMode> cases = rawenum::allCases<TranslationMode>(modeTable);
    return cases;
}

}  // namespace pvx
