#pragma once

#include "localization/AppLanguage.h"

#include <QString>

#include <optional>

namespace pvx {

// Checks a model's translation before it is accepted. Both functions are pure apart from the
// language recogniser.

// Drops the lines in which the model refuses or apologises ("I can't assist with that", "Sorry, I
// cannot …", "As an AI … cannot"), keeps every other line as it was, and trims the result.
QString stripRefusalLines(const QString &text);

// Nothing when the text passes, else the reason of the first failed check, one of: "Empty output",
// "Refusal text present", "Meta/assistant disclaimer present", "Output language mismatch (detected
// xx, expected yy)", "English leakage detected".
std::optional<QString> validateTranslation(const QString &text, AppLanguage target);

// The recogniser's dominant language of the text, nothing when it is undetermined.
std::optional<QString> dominantLanguage(const QString &text);

// The recogniser's code expected for a target: "en", "hu", "de" and "pl" are checked, every other
// target (and "auto") has none.
std::optional<QString> expectedNLLanguage(AppLanguage target);

}  // namespace pvx
