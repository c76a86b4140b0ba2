#include "legaldb/LegalCode.h"

namespace pvx {

size_t qHash(const LegalCode &code, size_t seed) noexcept
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, code.id);
    seed = combine(seed, code.jurisdictionCode);
    seed = combine(seed, code.code);
    seed = combine(seed, code.name);
    // An absent year hashes apart from every present one, 0 included.
    seed = combine(seed, code.year.has_value());
    seed = combine(seed, code.year.value_or(0));
    return seed;
}

}  // namespace pvx
