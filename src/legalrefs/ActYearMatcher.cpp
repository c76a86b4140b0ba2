#include "legalrefs/ActYearMatcher.h"

#include "legalrefs/CharacterClasses.h"

namespace pvx {

using legalrefs::codePointAt;
using legalrefs::codePointBefore;

namespace {

// The three character classes of the pattern, as the regex engine defines them.
bool isLetter(UChar32 c)  // [A-Za-z] under case-insensitive matching
{
    return legalrefs::isCaseInsensitiveLatinLetter(c);
}

bool isSpace(UChar32 c)  // \s
{
    return legalrefs::isWhiteSpace(c);
}

bool isWord(UChar32 c)  // \w
{
    return legalrefs::isWordCharacter(c);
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
    const qsizetype size = text.size();
    qsizetype before = 0;
    qsizetype length = 0;
    if (act == 0 || !isSpace(codePointBefore(text, act, &before)))
        return std::nullopt;
    // White space is all in the BMP, so it can be stepped over unit by unit.
    qsizetype digitsStart = act + 3;
    while (digitsStart < size && isSpace(text.at(digitsStart).unicode()))
        ++digitsStart;
    if (digitsStart == act + 3)
        return std::nullopt;
    qsizetype end = digitsStart;
    int digits = 0;
    while (digits < 4 && end < size && legalrefs::isDecimalDigit(codePointAt(text, end, &length))) {
        end += length;
        ++digits;
    }
    if (digits < 4 || (end < size && isWord(codePointAt(text, end, &length))))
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
    // Back over the white space before "Act"; a plain word must come before it.
    qsizetype position = act;
    qsizetype before = 0;
    while (position > 0 && isSpace(codePointBefore(text, position, &before)))
        position = before;
    if (position == 0 || !isLetter(codePointBefore(text, position, &before)))
        return std::nullopt;

    // Walk back word by word. `later` is the start of the word after the current one, the
    // fallback start when the current word is glued to a word character and so cannot begin
    // the match.
    qsizetype start = -1;
    qsizetype later = act;
    for (;;) {
        qsizetype wordStart = position;
        while (wordStart > 0 && isLetter(codePointBefore(text, wordStart, &before)))
            wordStart = before;
        if (wordStart == 0) {
            start = wordStart;
            break;
        }
        const UChar32 previous = codePointBefore(text, wordStart, &before);
        if (isSpace(previous)) {
            qsizetype gap = before;
            while (gap > 0 && isSpace(codePointBefore(text, gap, &before)))
                gap = before;
            if (gap > 0 && isLetter(codePointBefore(text, gap, &before))) {
                later = wordStart;
                position = gap;
                continue;  // the run goes on with the word before the white space
            }
            start = wordStart;
            break;
        }
        // Punctuation or a symbol before the word: it may start there. A word character
        // (an accented letter, a digit) glues onto it: the next word is the first start.
        start = isWord(previous) ? later : wordStart;
        break;
    }
    // The start must leave at least one word before "Act" itself.
    if (start < 0 || start >= act)
        return std::nullopt;
    return std::make_pair(start, end - start);
}

}  // namespace pvx
