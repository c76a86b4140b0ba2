#pragma once

#include "legaldb/LegalGlossaryEntry.h"
#include "localization/AppLanguage.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace pvx {

// What the glossary shows and copies of one entry, in the window's text language
// (UCCCrossRefViewState::textLanguage: Hungarian, English, German or Polish). A field is present
// when it exists and is not empty; blanks alone count as present.
namespace GlossaryEntryTexts {

bool isPresent(const std::optional<QString> &field);

// The translation and description in the language, without falling back to another one; none when
// that field is not present.
std::optional<QString> translation(const LegalGlossaryEntry &entry, AppLanguage language);
std::optional<QString> description(const LegalGlossaryEntry &entry, AppLanguage language);

// The related terms: the stored text split at every comma, each piece trimmed of spaces and tabs
// (not of line breaks), empty pieces dropped; order and duplicates kept.
QStringList relatedTerms(const QString &stored);

// The legal systems with " · " in place of every comma; none when not present.
std::optional<QString> legalSystemsLine(const LegalGlossaryEntry &entry);
// The jurisdictions as stored; none when not present or exactly "ALL" (every jurisdiction).
std::optional<QString> jurisdictionsLine(const LegalGlossaryEntry &entry);

// The copy text: the term, " — " and the translation when present, a line feed and the
// description when present.
QString copyText(const LegalGlossaryEntry &entry, AppLanguage language);

}  // namespace GlossaryEntryTexts

}  // namespace pvx
