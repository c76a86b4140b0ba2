#pragma once

#include <QString>
#include <QStringList>

namespace pvx {

// Finds the Hungarian citations of a text (acts and decrees with their sections, sections of the
// well-known codes, articles of the Fundamental Law) and returns them without duplicates: act
// citations first, then decree, code and article citations, each group in text order. A section
// belongs to the nearest act or decree title before it, within 3000 characters and before the next
// title. Matching is case-sensitive; every citation is the text as written, trimmed. Reentrant.
QStringList extractCitations(const QString &text);

// How far after an act or decree title its sections are looked for, in user-perceived characters.
constexpr qsizetype citationWindowLength = 3000;

}  // namespace pvx
