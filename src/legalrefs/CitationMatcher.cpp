/*
 * Matches a pattern, held as a tree of parts, against a text at one given position by recursive
 * backtracking. matchAt checks its arguments and starts run on the outermost sequence. There run
 * loops from part to part while only one way on is open, and calls itself where a part leaves a
 * choice, so a false result sends the caller to its next choice. The pattern is only read while
 * matching; position and continuation travel as arguments, so a failed try needs no undoing.
 */
#include "legalrefs/CitationMatcher.h"

#include "legalrefs/CharacterClasses.h"

#include <unicode/uchar.h>

#include <utility>

namespace pvx {

// What is left to match once the current sequence is done: the rest of the enclosing sequence,
// and after it the rest of its own enclosing one, and so on.
struct CitationMatcher::Continuation
{
    // Each link is a local of the run call that entered a group, so it must not be kept after that
    // call returns.
    const Sequence *sequence;
    size_t index;
    const Continuation *next;
};

struct CitationMatcher::Input
{
    const QString &text;
    std::string_view image;
};

// The part keeps only a view, so the characters behind the image must outlive the pattern.
CitationMatcher::Part CitationMatcher::word(std::string_view image)
{
    Part part{Part::Kind::word};
    part.word = image;
    return part;
}

// Only the text's side is case-folded in run, so a capital passed here would match nothing but
// itself.
CitationMatcher::Part CitationMatcher::letter(char16_t lowerCase)
{
    Part part{Part::Kind::letter};
    part.character = lowerCase;
    return part;
}

CitationMatcher::Part CitationMatcher::character(char16_t c)
{
    Part part{Part::Kind::character};
    part.character = c;
    return part;
}

CitationMatcher::Part CitationMatcher::optionalCharacter(char16_t c)
{
    Part part = character(c);
    part.min = 0;
    return part;
}

// With min equal to max there is nothing to give back, and the run is then handled like a
// possessive one.
CitationMatcher::Part CitationMatcher::repeated(Accepts accepts, int min, int max, bool possessive)
{
    Part part{Part::Kind::characters};
    part.accepts = accepts;
    part.min = min;
    part.max = max;
    part.possessive = possessive;
    return part;
}

CitationMatcher::Part CitationMatcher::group(std::vector<Sequence> alternatives)
{
    Part part{Part::Kind::group};
    part.alternatives = std::move(alternatives);
    return part;
}

CitationMatcher::Part CitationMatcher::optionalGroup(std::vector<Sequence> alternatives)
{
    Part part = group(std::move(alternatives));
    part.optional = true;
    return part;
}

CitationMatcher::Part CitationMatcher::notWordBefore()
{
    return Part{Part::Kind::notWordBefore};
}

CitationMatcher::Part CitationMatcher::notWordAfter()
{
    return Part{Part::Kind::notWordAfter};
}

CitationMatcher::CitationMatcher(Sequence pattern) : m_pattern(std::move(pattern)) {}

bool CitationMatcher::matchAt(const QString &text, std::string_view image, qsizetype at, qsizetype *end) const
{
    // One index serves both text and image, so they must have the same length in UTF-16 units. A
    // start equal to the text's size is allowed, for parts that take no characters.
    if (at < 0 || at > text.size() || image.size() != static_cast<size_t>(text.size()))
        return false;
    const Input input{text, image};
    return run(input, m_pattern, 0, at, nullptr, end);
}

bool CitationMatcher::run(const Input &input, const Sequence &sequence, size_t index, qsizetype position,
                          const Continuation *next, qsizetype *end)
{
    const QString &text = input.text;
    const qsizetype size = text.size();
    for (;;) {
        if (index == sequence.size()) {
            // No continuation left means the outermost sequence is done too. This is the only
            // place where *end is written, so a failed match leaves it untouched.
            if (!next) {
                *end = position;
                return true;
            }
            return run(input, *next->sequence, next->index, position, next->next, end);
        }
        const Part &part = sequence[index];
        switch (part.kind) {
        case Part::Kind::word:
            // A word that runs past the end compares unequal to the shorter rest of the image.
            if (input.image.compare(static_cast<size_t>(position), part.word.size(), part.word) != 0)
                return false;
            // Equality proves that the whole word was there, so position stays within the text;
            // compare throws std::out_of_range for a start beyond the end.
            position += static_cast<qsizetype>(part.word.size());
            ++index;
            continue;
        case Part::Kind::letter: {
            if (position >= size)
                return false;
            qsizetype length = 0;
            const UChar32 c = legalrefs::codePointAt(text, position, &length);
            // Simple case folding maps one code point to one: "S" and the long s both fold to "s".
            if (c != part.character && static_cast<UChar32>(u_foldCase(c, U_FOLD_CASE_DEFAULT)) != part.character)
                return false;
            position += length;
            ++index;
            continue;
        }
        case Part::Kind::character: {
            const bool present = position < size && text.at(position).unicode() == part.character;
            if (present && part.min == 0) {
                // "x?": with the character first, then without.
                if (run(input, sequence, index + 1, position + 1, next, end))
                    return true;
                ++index;
                continue;
            }
            if (!present && part.min > 0)
                return false;
            if (present)
                ++position;
            ++index;
            continue;
        }
        case Part::Kind::characters: {
            // The longest run first; then, unless possessive, one character less at a time.
            qsizetype runEnd = position;
            int count = 0;
            qsizetype length = 0;
            while ((part.max < 0 || count < part.max) && runEnd < size
                   && part.accepts(static_cast<char32_t>(legalrefs::codePointAt(text, runEnd, &length)))) {
                runEnd += length;
                ++count;
            }
            if (count < part.min)
                return false;
            // No shorter run may be tried, so the loop can go on without a recursive call.
            if (part.possessive || count == part.min) {
                position = runEnd;
                ++index;
                continue;
            }
            for (;;) {
                // With min 1 and max 3 on "1234", the rest is tried after "123", then after "12",
                // then after "1", and then the part fails.
                if (run(input, sequence, index + 1, runEnd, next, end))
                    return true;
                if (count == part.min)
                    return false;
                // Stepping back by code point gives back a surrogate pair whole, in step with
                // count.
                legalrefs::codePointBefore(text, runEnd, &runEnd);
                --count;
            }
        }
        case Part::Kind::group: {
            // An alternative must succeed together with all that follows the group. In a(b|bc)d on
            // "abcd", "b" matches but "d" then fails at "c", so "bc" is tried next.
            const Continuation after{&sequence, index + 1, next};
            for (const Sequence &alternative : part.alternatives) {
                if (run(input, alternative, 0, position, &after, end))
                    return true;
            }
            if (!part.optional)
                return false;
            // Skipping the optional group comes last; position is still where the group began.
            ++index;
            continue;
        }
        case Part::Kind::notWordBefore:
            if (position > 0) {
                qsizetype start = 0;
                if (legalrefs::isWordCharacter(legalrefs::codePointBefore(text, position, &start)))
                    return false;
            }
            ++index;
            continue;
        case Part::Kind::notWordAfter:
            if (position < size) {
                qsizetype length = 0;
                if (legalrefs::isWordCharacter(legalrefs::codePointAt(text, position, &length)))
                    return false;
            }
            ++index;
            continue;
        }
        return false;
    }
}

}  // namespace pvx
