#pragma once

#include <QString>

#include <string_view>
#include <vector>

namespace pvx {

// One detection pattern spelt out as a structure of parts (words, character classes with their
// repeats, optional parts, alternatives and the word-edge look-arounds) and matched at a given
// position the way a backtracking regex engine matches it: every part tries its choices in the
// engine's order (a greedy repeat the longest run first, a "?" part with it first, alternatives
// left to right) and the first complete path is the match. So it finds exactly the match the
// pattern finds there, without the cost of interpreting the pattern on every citation.
//
// Words are compared in the text's search image (SearchFold.h), which is what case-insensitive
// matching of them means; the classes are the regex engine's own (CharacterClasses.h).
class CitationMatcher
{
public:
    // What a character class accepts, one code point at a time.
    using Accepts = bool (*)(char32_t c);

    struct Part;
    using Sequence = std::vector<Part>;

    struct Part
    {
        enum class Kind {
            word,           // a case-insensitive word of the pattern, in the search image
            letter,         // one letter, case-insensitively: a character whose case folding it is
            character,      // one exact character (with case-insensitive matching: one without case)
            characters,     // a class, repeated between min and max times
            group,          // alternatives, left to right; with optional, "(...)?" and tried first
            notWordBefore,  // (?<!\w)
            notWordAfter,   // (?!\w)
        };
        Kind kind;
        std::string_view word;  // word: its image
        char16_t character = 0;
        Accepts accepts = nullptr;
        int min = 1;
        int max = 1;              // -1: no limit
        bool possessive = false;  // characters: the whole run, never given back
        bool optional = false;
        std::vector<Sequence> alternatives;
    };

    // Parts to build a pattern with.
    static Part word(std::string_view image);
    static Part letter(char16_t lowerCase);
    static Part character(char16_t c);
    static Part optionalCharacter(char16_t c);
    static Part repeated(Accepts accepts, int min, int max, bool possessive = false);
    static Part optionalGroup(std::vector<Sequence> alternatives);
    static Part group(std::vector<Sequence> alternatives);
    static Part notWordBefore();
    static Part notWordAfter();

    explicit CitationMatcher(Sequence pattern);

    // Whether the pattern matches at `at`, and where that match ends. The whole text is context:
    // the look-arounds see past `at` and the end of the match. `image` is searchFold(text).
    bool matchAt(const QString &text, std::string_view image, qsizetype at, qsizetype *end) const;

private:
    struct Continuation;
    struct Input;

    static bool run(const Input &input, const Sequence &sequence, size_t index, qsizetype position,
                    const Continuation *next, qsizetype *end);

    Sequence m_pattern;
};

}  // namespace pvx
