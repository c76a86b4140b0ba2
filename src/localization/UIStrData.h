#pragma once

// Internal to the localization library and its tests: the shape of the text data and the rules
// that choose among it.

#include "localization/UIStr.h"

#include <array>

namespace pvx::UIStr::detail {

// The five languages with texts of their own, in the order of a row's slots.
enum Slot { hungarian, english, german, polish, russian, slotCount };

// Texts of one label: Hungarian, English, German, Polish, Russian; nullptr where the label has
// no text in that language.
struct LabelRow
{
    std::array<const char16_t *, slotCount> texts;
};

// One row per key, in declaration order (the data file).
extern const std::array<LabelRow, labelKeyCount> labelRows;

// A label's texts as built once from its row; a null QString marks a missing language.
using LabelEntry = std::array<QString, slotCount>;

// The slot of a language, or nothing for a language without texts of its own.
std::optional<Slot> slotOf(AppLanguage language);

// The lookup rule: the entry's text in the language, else its English text, else the key's case
// name. entry is nullptr for a key the table has no entry for.
QString resolve(const LabelEntry *entry, LabelKey key, AppLanguage language);

// For the message functions: the text of the language among five, English for the rest.
QString pick(AppLanguage language, const char16_t *hu, const char16_t *en, const char16_t *de, const char16_t *pl,
             const char16_t *ru);

}  // namespace pvx::UIStr::detail
