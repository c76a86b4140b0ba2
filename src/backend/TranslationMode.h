#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace pvx {

// How a text is translated: plainly, or with the rules for legal texts.
enum class TranslationMode { general, legal };

QString toRaw(TranslationMode mode);
// Exact match only.
std::optional<TranslationMode> translationModeFromRaw(const QString &raw);
// All cases in declaration order.
const QList<TranslationMode> &allTranslationModes();

}  // namespace pvx
