#pragma once

#include <QString>

#include <unicode/umachine.h>

namespace pvx::legalrefs {

// The character classes of the detection patterns and what ICU's regex engine makes of them, for
// code that finds the patterns' matches without running them. Each test gives exactly the answer
// the regex engine gives, with a shortcut for ASCII.
//
// \w is Alphabetic, marks, decimal digits, connector punctuation, ZWNJ and ZWJ; \s is White_Space;
// \d is a decimal digit (general category Nd).
bool isWordCharacter(UChar32 c);
bool isWhiteSpace(UChar32 c);
bool isDecimalDigit(UChar32 c);

// [a-z] (or [A-Za-z]) under case-insensitive matching: the ASCII letters and the characters whose
// case closure holds one of them, the long s and the Kelvin sign.
bool isCaseInsensitiveLatinLetter(UChar32 c);

// Whether \b is at `at` in the text, as ICU decides it outside its Unicode word mode: the
// characters on either side differ in being \w, where a grapheme extender or a format character
// never stands beside a boundary and is looked through on the left.
bool isWordBoundary(const QString &text, qsizetype at);

// The code point that starts at `at` (< size) and its length in UTF-16 units; a lone surrogate
// is a code point of its own, as it is for the regex engine.
UChar32 codePointAt(const QString &text, qsizetype at, qsizetype *length);

// The code point that ends just before `at` (> 0), and where it starts.
UChar32 codePointBefore(const QString &text, qsizetype at, qsizetype *start);

}  // namespace pvx::legalrefs
