#pragma once

#include <QString>

#include <optional>

namespace pvx {

// The usage type chosen in the onboarding; the raw value is what the keychain holds.
enum class UsageType { personal, professional };

QString toRaw(UsageType type);
// Exact match only: "Professional" is no usage type.
std::optional<UsageType> usageTypeFromRaw(const QString &raw);

}  // namespace pvx
