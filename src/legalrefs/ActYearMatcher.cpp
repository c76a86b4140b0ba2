#include "legalrefs/ActYearMatcher.h"

#include <unicode/uchar.h>
#include <unicode/uniset.h>

namespace pvx {

namespace {

// The three character classes of the pattern, as ICU's regex engine defines them.
struct Classes
{
    icu::UnicodeSet letter;  // [A-Za-z] under case-insensitive matching
    icu::UnicodeSet space;   // \s
    icu::UnicodeSet word;    // \w

    // The same three tests with a shortcut for ASCII, which nearly every text is mostly made of.
    bool isLetter(UChar32 c) const { return c < 0x80 ? ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') : letter.contains(c); }
    bool isSpace(UChar32 c) const { return c < 0x80 ? (c == ' ' || (c >= 0x09 && c <= 0x0D)) : space.contains(c); }
    bool isWord(UChar32 c) const
    {
        if (c < 0x80)
            return (c | 0x20) >= 'a' && (c | 0x20) <= 'z' ? true : (c >= '0' && c <= '9') || c == '_';
        return word.contains(c);
    }

    Classes()
    {
        UErrorCode status = U_ZERO_ERROR;
        letter.applyPattern(icu::UnicodeString(u"[A-Za-z]"), status);
        letter.closeOver(USET_CASE_INSENSITIVE);
        space.applyPattern(icu::UnicodeString(u"[\\p{WhiteSpace}]"), status);
        word.applyPattern(icu::UnicodeString(u"[\\p{Alphabetic}\\p{M}\\p{Nd}\\p{Pc}\\u200c\\u200d]"), status);
        Q_ASSERT(U_SUCCESS(status));
        letter.freeze();
        space.freeze();
        word.freeze();
    }
};

const Classes &classes()
{
    static const Classes instance;
    return instance;
}

// The code point that ends just before `at` (> 0), and where it starts. A lone surrogate counts
// as a code point of its own, as it does for the regex engine.
UChar32 codePointBefore(const QString &text, qsizetype at, qsizetype *start)
{
    const char16_t low = text.at(at - 1).unicode();
    if (QChar::isLowSurrogate(low) && at >= 2 && QChar::isHighSurrogate(text.at(at - 2).unicode())) {
        *start = at - 2;
        return static_cast<UChar32>(QChar::surrogateToUcs4(text.at(at - 2).unicode(), low));
    }
    *start = at - 1;
    return low;
}

// The code point that starts at `at` (< size), and its length in UTF-16 units.
UChar32 codePointAt(const QString &text, qsizetype at, qsizetype *length)
{
    const char16_t high = text.at(at).unicode();
    if (QChar::isHighSurrogate(high) && at + 1 < text.size() && QChar::isLowSurrogate(text.at(at + 1).unicode())) {
        *length = 2;
        return static_cast<UChar32>(QChar::surrogateToUcs4(high, text.at(at + 1).unicode()));
    }
    *length = 1;
    return high;
}

}  // namespace

// Where the ending "Act", white space, four digits begins and ends: the part of the pattern
// (?<=\s)Act\s+\d{4}(?!\w). Case-insensitive "act" is exactly [aA][cC][tT]: no other character
// folds to one of these letters, nor into two of them. The search goes on after a hit, as a regex
// scan would.
std::optional<std::pair<qsizetype, qsizetype>> ActYearMatcher::nextEnding(const QString &text, qsizetype from)
{
    const qsizetype size = text.size();
    for (;;) {
        qsizetype act = from;
        while (act + 3 <= size
               && ((text.at(act).unicode() | 0x20) != u'a' || (text.at(act + 1).unicode() | 0x20) != u'c'
                   || (text.at(act + 2).unicode() | 0x20) != u't'))
            ++act;
        if (act + 3 > size)
            return std::nullopt;
        from = act + 1;
        if (const auto end = endingAt(text, act))
            return std::make_pair(act, *end);
    }
}

std::optional<qsizetype> ActYearMatcher::endingAt(const QString &text, qsizetype act)
{
    const Classes &sets = classes();
    const qsizetype size = text.size();
    qsizetype before = 0;
    qsizetype length = 0;
    if (act == 0 || !sets.isSpace(codePointBefore(text, act, &before)))
        return std::nullopt;
    // White space is all in the BMP, so it can be stepped over unit by unit.
    qsizetype digitsStart = act + 3;
    while (digitsStart < size && sets.isSpace(text.at(digitsStart).unicode()))
        ++digitsStart;
    if (digitsStart == act + 3)
        return std::nullopt;
    qsizetype end = digitsStart;
    int digits = 0;
    while (digits < 4 && end < size && u_charType(codePointAt(text, end, &length)) == U_DECIMAL_DIGIT_NUMBER) {
        end += length;
        ++digits;
    }
    if (digits < 4 || (end < size && sets.isWord(codePointAt(text, end, &length))))
        return std::nullopt;
    return end;
}

std::optional<std::pair<qsizetype, qsizetype>> ActYearMatcher::nextMatch(const QString &text, qsizetype *from) const
{
    while (const auto ending = nextEnding(text, *from)) {
        const auto [act, end] = *ending;
        *from = end;
        if (const auto match = matchEndingWith(text, act, end))
            return match;
    }
    return std::nullopt;
}

std::optional<std::pair<qsizetype, qsizetype>>
ActYearMatcher::nextMatch(const QString &text, const std::vector<qsizetype> &acts, size_t *next, qsizetype *from) const
{
    // An "act" right after a letter never begins the ending (it needs white space before it), so
    // these positions are all nextEnding would stop at.
    for (; *next < acts.size(); ++*next) {
        const qsizetype act = acts[*next];
        if (act < *from)
            continue;
        const auto end = endingAt(text, act);
        if (!end)
            continue;
        *from = *end;
        if (const auto match = matchEndingWith(text, act, *end))
            return match;
    }
    return std::nullopt;
}

std::optional<std::pair<qsizetype, qsizetype>> ActYearMatcher::matchEndingWith(const QString &text, qsizetype act,
                                                                               qsizetype end)
{
    const Classes &sets = classes();
    // Back over the white space before "Act"; a plain word must come before it.
    qsizetype position = act;
    qsizetype before = 0;
    while (position > 0 && sets.isSpace(codePointBefore(text, position, &before)))
        position = before;
    if (position == 0 || !sets.isLetter(codePointBefore(text, position, &before)))
        return std::nullopt;

    // Walk back word by word. `later` is the start of the word after the current one, the
    // fallback start when the current word is glued to a word character and so cannot begin
    // the match.
    qsizetype start = -1;
    qsizetype later = act;
    for (;;) {
        qsizetype wordStart = position;
        while (wordStart > 0 && sets.isLetter(codePointBefore(text, wordStart, &before)))
            wordStart = before;
        if (wordStart == 0) {
            start = wordStart;
            break;
        }
        const UChar32 previous = codePointBefore(text, wordStart, &before);
        if (sets.isSpace(previous)) {
            qsizetype gap = before;
            while (gap > 0 && sets.isSpace(codePointBefore(text, gap, &before)))
                gap = before;
            if (gap > 0 && sets.isLetter(codePointBefore(text, gap, &before))) {
                later = wordStart;
                position = gap;
                continue;  // the run goes on with the word before the white space
            }
            start = wordStart;
            break;
        }
        // Punctuation or a symbol before the word: it may start there. A word character
        // (an accented letter, a digit) glues onto it: the next word is the first start.
        start = sets.isWord(previous) ? later : wordStart;
        break;
    }
    // The start must leave at least one word before "Act" itself.
    if (start < 0 || start >= act)
        return std::nullopt;
    return std::make_pair(start, end - start);
}

}  // namespace pvx
