#include "legaldb/LegalCodeValidity.h"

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
    return statusTable[static_cast<std::size_t>(status)].toString();
}

std::optional<LegalCodeValidity::ValidityStatus> LegalCodeValidity::statusFromRaw(QStringView raw)
{
    for (std::size_t i = 0; i < statusTable.size(); ++i) {
        if (statusTable[i] == raw)
            return static_cast<ValidityStatus>(i);
    }
    return std::nullopt;
}

}  // namespace pvx
