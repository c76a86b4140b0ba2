#pragma once

#include "common/RawEnum.h"
#include "common/Settings.h"

#include <QString>

#include <optional>

namespace pvx {

// The stored appearance setting, user default "kw_appearanceMode" (default "dark"); read and
// written by the application, the menu and the settings sheet.
enum class AppearanceMode { dark, automatic, light };

QString toRaw(AppearanceMode mode);

// Exact match only: "Dark" and "" give no value.
template<>
std::optional<AppearanceMode> fromRaw<AppearanceMode>(QStringView raw);

template<>
const QList<AppearanceMode> &allCases<AppearanceMode>();

// The key of the stored setting (declared with the other settings).
inline const QString &appearanceModeKey = Settings::appearanceMode.key;

}  // namespace pvx
