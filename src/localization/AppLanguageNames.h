#pragma once

// Internal to the localization library and its tests: where the languages' names come from.

#include <QString>

#include <optional>

namespace pvx::detail {

// The name ICU's locale data gives a language code as seen from en_US, or from the language itself;
// nothing where it has no name of its own for it.
std::optional<QString> englishNameFromLocaleData(const QString &code);
std::optional<QString> nativeNameFromLocaleData(const QString &code);

// The same answers as the names are made from: the built-in rows for the 57 languages, the locale
// data for other codes.
std::optional<QString> englishNameFromTable(const QString &code);
std::optional<QString> nativeNameFromTable(const QString &code);

}  // namespace pvx::detail
