#pragma once

#include <QFlags>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

namespace pvx {

// A compiled ICU regular expression over QString. The patterns the app carries are written in ICU's
// syntax and rely on its meaning: inline flags such as "(?i)", look-behind,
// Unicode-aware \w \s \d \b, and case-insensitive matching with full Unicode case folding (á/Á,
// ő/Ő, ű/Ű, д/Д). Every position is a UTF-16 offset into the searched QString, so it can be used
// with QString::mid and friends directly.
//
// A Regex is compiled once and never changes afterwards. Copies share the compiled pattern, and
// one Regex may be used from several threads at the same time: each search gets its own matcher.
//
// A pattern that does not compile gives an invalid Regex: isValid() is false, errorString() says
// why, and every search finds nothing (replaceAll returns the text unchanged).
class Regex
{
    struct Compiled;  // the ICU pattern and what is known about it; shared by copies and matches

public:
    // Pattern options, with ICU's meanings; beside each is its inline flag, where it has one.
    enum class Option {
        caseInsensitive = 0x1,             // (?i)
        allowCommentsAndWhitespace = 0x2,  // (?x): white space and #-comments in the pattern are ignored
        ignoreMetacharacters = 0x4,        // the whole pattern is a literal text
        dotMatchesLineSeparators = 0x8,    // (?s)
        anchorsMatchLines = 0x10,          // (?m): ^ and $ also match at line starts and ends
        useUnixLineSeparators = 0x20,      // (?d): only LF ends a line for ., ^ and $
        useUnicodeWordBoundaries = 0x40,   // (?w): \b follows Unicode word segmentation
    };
    Q_DECLARE_FLAGS(Options, Option)

    // One match: the range of the whole match (group 0) and of each capture group.
    class Match
    {
    public:
        Match() = default;  // no match at all: every group is absent

        // Number of capture groups in the pattern, not counting group 0. Valid group numbers are
        // 0..groupCount().
        int groupCount() const { return m_bounds.isEmpty() ? 0 : static_cast<int>(m_bounds.size() / 2) - 1; }

        // UTF-16 range of a group. A group that took no part in the match, or that the pattern
        // does not have, has start -1, end -1 and length 0.
        qsizetype start(int group = 0) const;
        qsizetype end(int group = 0) const;
        qsizetype length(int group = 0) const;

        // Whether the group took part in the match (it may still have matched an empty text).
        bool hasCaptured(int group) const { return start(group) >= 0; }

        // The group's text; empty when the group took no part.
        QString captured(int group = 0) const;

        // The same for a named group "(?<name>...)"; empty for a name the pattern does not have.
        QString captured(const QString &name) const;
        int groupNumber(const QString &name) const;  // -1 for a name the pattern does not have

    private:
        friend class Regex;
        Match(QString text, QList<qsizetype> bounds, std::shared_ptr<const Compiled> compiled)
            : m_text(std::move(text)), m_bounds(std::move(bounds)), m_compiled(std::move(compiled))
        {}

        QString m_text;             // shares the searched text's buffer
        QList<qsizetype> m_bounds;  // start and end of group 0, 1, ...
        std::shared_ptr<const Compiled> m_compiled;
    };

    // An invalid Regex without a pattern; it finds nothing.
    Regex();
    explicit Regex(const QString &pattern, Options options = {});

    // Copies only; a move would leave a Regex without its compiled pattern behind, and a copy
    // costs no more than a reference count.
    Regex(const Regex &) = default;
    Regex &operator=(const Regex &) = default;

    bool isValid() const;
    QString errorString() const;  // empty when valid
    QString pattern() const;
    Options options() const;
    int groupCount() const;  // capture groups of the pattern; 0 when invalid

    // The first match that starts at or after `from` (a UTF-16 offset). The text before `from`
    // still counts as context, as when a scan continues: a look-behind or \b can see it, and ^
    // matches at `from` only when a line starts there (with anchorsMatchLines) or from is 0.
    std::optional<Match> firstMatch(const QString &text, qsizetype from = 0) const;

    // All matches, left to right and not overlapping. After an empty match the next search starts
    // one code point further, never inside a surrogate pair: "a*" over "baaac" finds 0-0, 1-4,
    // 4-4 and 5-5.
    QList<Match> allMatches(const QString &text) const;

    // Tries the pattern at chosen positions of one text, for a caller that knows where matches can
    // begin and skips the rest. It holds a copy of the text (sharing its buffer).
    class Matcher
    {
    public:
        Matcher(const Regex &regex, const QString &text);
        ~Matcher();
        Matcher(const Matcher &) = delete;
        Matcher &operator=(const Matcher &) = delete;

        // Whether a match begins exactly at `at`, and where it ends. The whole text is context, as
        // in a scan (a look-behind sees what lies before `at`), so this is the match a scan that
        // goes on from `at` finds when it finds one there. False for an invalid pattern or a
        // position outside the text.
        bool matchAt(qsizetype at, qsizetype *end);

    private:
        struct State;
        std::unique_ptr<State> m_state;
    };

    // Whether the pattern matches anywhere in the text.
    bool matches(const QString &text) const;

    // Number of matches that allMatches would return.
    qsizetype count(const QString &text) const;

    // The text with every match replaced by the template. In the template "$" followed by a digit
    // is the text of that capture group ($0 the whole match; "$" with any other character is
    // itself); groups that took no part or do not exist give empty text. When the pattern has ten
    // or more groups, "$" takes as many digits as the highest group number has. A backslash takes
    // the next character literally ("\$" is a dollar sign, "\\" a backslash) and vanishes at the
    // very end.
    QString replaceAll(const QString &text, const QString &templ) const;

    // The text with every pattern metacharacter (* ? + [ ( ) { } ^ $ | \ . /) behind a backslash,
    // so that it matches itself when used as a pattern or inside one.
    static QString escapedPattern(const QString &text);

    // The text with "\" and "$" behind a backslash, so that replaceAll inserts it literally.
    static QString escapedTemplate(const QString &text);

private:
    std::shared_ptr<const Compiled> m_compiled;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Regex::Options)

}  // namespace pvx
