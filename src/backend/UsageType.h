#pragma once

#include "common/RawEnum.h"

#include <QString>

#include <optional>

namespace pvx {

// The usage type chosen in the onboarding; the raw value is what the keychain holds.
enum class UsageType { personal, professional };

QString toRaw(UsageType type);

// Exact match only: "Professional" is no usage type.
template<>
std::optional<UsageType> fromRaw<UsageType>(QStringView raw);

template<>
const QList<UsageType> &allCases<UsageType>();

}  // namespace pvx
