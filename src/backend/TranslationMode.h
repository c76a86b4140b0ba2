#pragma once

#include "common/RawEnum.h"

#include <QList>
#include <QString>

#include <optional>

namespace pvx {

// How a text is translated: plainly, or with the rules for legal texts.
enum class TranslationMode { general, legal };

QString toRaw(TranslationMode mode);

// Exact match only.
template<>
std::optional<TranslationMode> fromRaw<TranslationMode>(QStringView raw);

template<>
const QList<TranslationMode> &allCases<TranslationMode>();

}  // namespace pvx
