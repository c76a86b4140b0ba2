#pragma once

#include <QString>

namespace pvx {

// The fixed texts of the letter prompt: the hidden reasoning block that opens the user prompt and
// the letter skeletons the model fills. The skeletons' "# " headings are what the letter renderings
// recognise as section titles, so they must not change.

// The reasoning block, ending in a blank line.
QString letterReasoningBlock();

// Languages of the letter skeletons.
enum class LetterLanguage { hungarian, german, polish };

// The skeleton for a language and a reply type (its raw value). A court filing takes the court
// form; in Hungarian the representative form (a person under guardianship represented by a legal
// representative) or the plaintiff form. Starts with " — " and the title line.
QString letterTemplate(LetterLanguage language, bool courtFiling, bool representativeVariant,
                       const QString &responseRaw);

}  // namespace pvx
