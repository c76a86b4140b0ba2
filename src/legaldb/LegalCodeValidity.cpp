#include "legaldb/LegalCodeValidity.h"

#include "common/RawEnum.h"

#include <array>

namespace pvx {

namespace {

// Declaration order of ValidityStatus; the texts are stored in the validity cache.
constexpr std::array<QStringView, 7> statusTable{{
    u"unknown",
    u"valid",
    u"modified",
    u"revoked",
    u"notInDB",
    u"noURL",
    u"error",
}};

}  // namespace

QString LegalCodeValidity::toRaw(ValidityStatus status)
{
    return rawenum::toRaw(statusTable, status);
}

std::optional<LegalCodeValidity::ValidityStatus> LegalCodeValidity::statusFromRaw(QStringView raw)
{
    return rawenum::fromRaw<ValidityStatus>(statusTable, raw);
}

}  // namespace pvx
