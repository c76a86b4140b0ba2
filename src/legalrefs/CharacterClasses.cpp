#include "legalrefs/CharacterClasses.h"

#include <unicode/uchar.h>
#include <unicode/uniset.h>
#include <unicode/unistr.h>

namespace pvx::legalrefs {

namespace {

// \w as the regex engine defines it.
const icu::UnicodeSet &wordSet()
{
    static const icu::UnicodeSet set = [] {
        UErrorCode status = U_ZERO_ERROR;
        icu::UnicodeSet result(icu::UnicodeString(u"[\\p{Alphabetic}\\p{M}\\p{Nd}\\p{Pc}\\u200c\\u200d]"), status);
        Q_ASSERT(U_SUCCESS(status));
        result.freeze();
        return result;
    }();
    return set;
}

// [a-z] closed over case, as the regex engine builds the class for a case-insensitive pattern.
const icu::UnicodeSet &latinLetterSet()
{
    static const icu::UnicodeSet set = [] {
        UErrorCode status = U_ZERO_ERROR;
        icu::UnicodeSet result(icu::UnicodeString(u"[a-z]"), status);
        Q_ASSERT(U_SUCCESS(status));
        result.closeOver(USET_CASE_INSENSITIVE);
        result.freeze();
        return result;
    }();
    return set;
}

// A character that \b looks through: it never has a boundary before it, and the character
// before it decides for it.
bool isBoundaryTransparent(UChar32 c)
{
    if (c < 0x80)
        return false;
    return u_hasBinaryProperty(c, UCHAR_GRAPHEME_EXTEND) || u_charType(c) == U_FORMAT_CHAR;
}

}  // namespace

bool isWordCharacterBeyondAscii(UChar32 c)
{
    return wordSet().contains(c);
}

bool isWhiteSpaceBeyondAscii(UChar32 c)
{
    return u_hasBinaryProperty(c, UCHAR_WHITE_SPACE);
}

bool isDecimalDigitBeyondAscii(UChar32 c)
{
    return u_charType(c) == U_DECIMAL_DIGIT_NUMBER;
}

bool isCaseInsensitiveLatinLetter(UChar32 c)
{
    if (c < 0x80)
        return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
    return latinLetterSet().contains(c);
}

bool isWordBoundary(const QString &text, qsizetype at)
{
    bool wordAfter = false;
    if (at < text.size()) {
        // The code point that holds `at`, even when `at` falls between the halves of a pair.
        UChar32 c = text.at(at).unicode();
        if (QChar::isHighSurrogate(c) && at + 1 < text.size() && text.at(at + 1).isLowSurrogate())
            c = static_cast<UChar32>(QChar::surrogateToUcs4(text.at(at).unicode(), text.at(at + 1).unicode()));
        else if (QChar::isLowSurrogate(c) && at > 0 && text.at(at - 1).isHighSurrogate())
            c = static_cast<UChar32>(QChar::surrogateToUcs4(text.at(at - 1).unicode(), text.at(at).unicode()));
        if (isBoundaryTransparent(c))
            return false;
        wordAfter = isWordCharacter(c);
    }
    bool wordBefore = false;
    qsizetype position = at;
    while (position > 0) {
        const UChar32 previous = codePointBefore(text, position, &position);
        if (!isBoundaryTransparent(previous)) {
            wordBefore = isWordCharacter(previous);
            break;
        }
    }
    return wordAfter != wordBefore;
}

}  // namespace pvx::legalrefs
