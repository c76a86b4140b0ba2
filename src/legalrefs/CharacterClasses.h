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
inline bool isWordCharacter(UChar32 c);
inline bool isWhiteSpace(UChar32 c);
inline bool isDecimalDigit(UChar32 c);

// The same tests beyond ASCII.
bool isWordCharacterBeyondAscii(UChar32 c);
bool isWhiteSpaceBeyondAscii(UChar32 c);
bool isDecimalDigitBeyondAscii(UChar32 c);

// [a-z] (or [A-Za-z]) under case-insensitive matching: the ASCII letters and the characters whose
// case closure holds one of them, the long s and the Kelvin sign.
bool isCaseInsensitiveLatinLetter(UChar32 c);

// Whether \b is at `at` in the text, as ICU decides it outside its Unicode word mode: the
// characters on either side differ in being \w, where a grapheme extender or a format character
// never stands beside a boundary and is looked through on the left.
bool isWordBoundary(const QString &text, qsizetype at);

// The code point that starts at `at` (< size) and its length in UTF-16 units; a lone surrogate
// is a code point of its own, as it is for the regex engine.
inline UChar32 codePointAt(const QString &text, qsizetype at, qsizetype *length)
{
    const char16_t high = text.at(at).unicode();
    if (QChar::isHighSurrogate(high) && at + 1 < text.size() && QChar::isLowSurrogate(text.at(at + 1).unicode())) {
        *length = 2;
        return static_cast<UChar32>(QChar::surrogateToUcs4(high, text.at(at + 1).unicode()));
    }
    *length = 1;
    return high;
}

// The code point that ends just before `at` (> 0), and where it starts.
inline UChar32 codePointBefore(const QString &text, qsizetype at, qsizetype *start)
{
    const char16_t low = text.at(at - 1).unicode();
    if (QChar::isLowSurrogate(low) && at >= 2 && QChar::isHighSurrogate(text.at(at - 2).unicode())) {
        *start = at - 2;
        return static_cast<UChar32>(QChar::surrogateToUcs4(text.at(at - 2).unicode(), low));
    }
    *start = at - 1;
    return low;
}

inline bool isWordCharacter(UChar32 c)
{
    if (c < 0x80)
        return ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') || (c >= '0' && c <= '9') || c == '_';
    return isWordCharacterBeyondAscii(c);
}

inline bool isWhiteSpace(UChar32 c)
{
    if (c < 0x80)
        return c == ' ' || (c >= 0x09 && c <= 0x0D);
    return isWhiteSpaceBeyondAscii(c);
}

inline bool isDecimalDigit(UChar32 c)
{
    if (c < 0x80)
        return c >= '0' && c <= '9';
    return isDecimalDigitBeyondAscii(c);
}

}  // namespace pvx::legalrefs
