#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace pvx {

// Finds exactly the matches of the act rule
//
//     (?i)(?<!\w)[A-Za-z]+(?:\s+[A-Za-z]+)*\s+Act\s+\d{4}(?!\w)
//
// ("under the Data Protection Act 2018"), in time linear in the text.
//
// A backtracking engine runs that pattern from every word of a run of plain words and walks the
// whole run again each time, so a megabyte of prose without punctuation takes hours. Yet every
// start inside one run reaches the same end: the match can only close with the run's last word
// "Act" followed by the year. So the matcher looks for that ending first ("Act" after white space,
// then white space and four digits) and walks back from it over the run to the first word the
// pattern may start at: a word of the letters A to Z (or the two letters that fold to them, the
// long s and the Kelvin sign) not preceded by a word character. The character classes are ICU's
// own: \s is White_Space, \w is Alphabetic, marks, decimal digits, connector punctuation, ZWNJ and
// ZWJ.
class ActYearMatcher
{
public:
    // The matches one at a time, left to right: (start, length) in UTF-16 units of the next match
    // the scan finds from *from on (0 for the first call), with *from moved past it; nothing when
    // there are no more.
    std::optional<std::pair<qsizetype, qsizetype>> nextMatch(const QString &text, qsizetype *from) const;

    // The same for a caller that knows where "act" occurs in any letter case: `acts` holds every
    // such position that follows a character other than a letter, in order. *next is the first
    // of them still to look at (0 for the first call), and moves on with *from.
    std::optional<std::pair<qsizetype, qsizetype>> nextMatch(const QString &text, const std::vector<qsizetype> &acts,
                                                             size_t *next, qsizetype *from) const;

private:
    // (start, end) of the next "Act 2018" at or after `from`.
    static std::optional<std::pair<qsizetype, qsizetype>> nextEnding(const QString &text, qsizetype from);

    // Where "Act 2018" that begins at `act` (which holds "act" in some letter case) ends.
    static std::optional<qsizetype> endingAt(const QString &text, qsizetype act);

    // The match that ends with "Act 2018" at (act, end), if the words before it allow one.
    static std::optional<std::pair<qsizetype, qsizetype>> matchEndingWith(const QString &text, qsizetype act,
                                                                          qsizetype end);
};

}  // namespace pvx
