/*
 * Ties each cross-reference mode to its stored text through one table, which the conversions in
 * both directions and the list of modes share.
 */
#include "crossref/UCCCrossRefDirection.h"

#include <array>

namespace pvx {

namespace {

constexpr std::array<QStringView, 4> rawValues{u"UCC → Magyar", u"UCC → Genfi Egyezmény", u"Magyar → UCC",
                                               u"Zirudi Razoz"};

}  // namespace

QString toRaw(UCCCrossRefDirection direction)
{
    return rawenum::toRaw(rawValues, direction);
}

template<>
std::optional<UCCCrossRefDirection> fromRaw<UCCCrossRefDirection>(QStringView raw)
{
    return rawenum::fromRaw<UCCCrossRefDirection>(rawValues, raw);
}

template<>
const QList<UCCCrossRefDirection> &allCases<UCCCrossRefDirection>()
{
    // Built once, on the first call, so the returned reference stays valid for later callers.
    static const QList<UCCCrossRefDirection> cases = rawenum::allCases<UCCCrossRefDirection>(rawValues);
    return cases;
}

}  // namespace pvx
