/*
 * Holds the regular expressions for the line shapes of a letter body, each built on first call and
 * then shared by reference.
 */
#include "proposal/letter/LetterLinePatterns.h"

#include "common/Regex.h"

namespace pvx {

const Regex &letterTitlePattern()
{
    // Both phrases take letters and spaces only, so a digit or comma makes the line ordinary text.
    static const Regex pattern(QStringLiteral(u"^[A-ZÁÉÍÓÖŐÚÜŰ][a-záéíóöőúüűA-ZÁÉÍÓÖŐÚÜŰ ]+\\s[–—-]\\s"
                                              u"[a-záéíóöőúüűA-ZÁÉÍÓÖŐÚÜŰ ]+\\.$"));
    return pattern;
}

const Regex &letterSectionPattern()
{
    static const Regex pattern(QStringLiteral(u"^[IVX]+\\.\\s+[A-ZÁÉÍÓÖŐÚÜŰ]"));
    return pattern;
}

const Regex &letterHeadingMarks()
{
    static const Regex pattern(QStringLiteral("^#+\\s*"));
    return pattern;
}

}  // namespace pvx
