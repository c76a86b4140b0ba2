/*
 * Wraps ICU's regular expressions for QString, compiling a pattern once and then searching,
 * testing or replacing with it. The constructor turns pattern and options into a Compiled record
 * that is not altered afterwards and that copies and matches share. Every search operation builds
 * a Search on the stack, or inside a Matcher, which ties an ICU matcher to one text and must
 * report a hit before group positions are read. An invalid pattern leaves the record's ICU pointer
 * null, which Search takes as "finds nothing", so the public methods need no check of their own.
 * Replacement first splits the template into pieces, then stitches unmatched text and pieces
 * together.
 */
#include "common/Regex.h"

#include <unicode/parseerr.h>
#include <unicode/regex.h>
#include <unicode/unistr.h>
#include <unicode/utext.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace pvx {

// Filled in by a Regex constructor and then held as const. Both constructors create one, so the
// methods of Regex use m_compiled without a null check.
struct Regex::Compiled
{
    QString pattern;
    Options options;
    std::unique_ptr<icu::RegexPattern> icu;  // null when the pattern did not compile
    // Set exactly when icu is null, so it is empty for a valid pattern.
    QString error;
    int groupCount = 0;
};

namespace {

// The values of Option are not ICU's bit values (caseInsensitive is 0x1, UREGEX_CASE_INSENSITIVE
// is 2), so each flag is translated by itself instead of casting the whole set.
uint32_t icuFlags(Regex::Options options)
{
    uint32_t flags = 0;
    if (options.testFlag(Regex::Option::caseInsensitive))
        flags |= UREGEX_CASE_INSENSITIVE;
    if (options.testFlag(Regex::Option::allowCommentsAndWhitespace))
        flags |= UREGEX_COMMENTS;
    if (options.testFlag(Regex::Option::ignoreMetacharacters))
        flags |= UREGEX_LITERAL;
    if (options.testFlag(Regex::Option::dotMatchesLineSeparators))
        flags |= UREGEX_DOTALL;
    if (options.testFlag(Regex::Option::anchorsMatchLines))
        flags |= UREGEX_MULTILINE;
    if (options.testFlag(Regex::Option::useUnixLineSeparators))
        flags |= UREGEX_UNIX_LINES;
    if (options.testFlag(Regex::Option::useUnicodeWordBoundaries))
        flags |= UREGEX_UWORD;
    return flags;
}

// constData(), not utf16(): utf16() may write into a raw-data string, which is not safe while other
// threads read the same QString.
const UChar *unitsOf(const QString &text)
{
    // QChar and UChar are both one 16-bit UTF-16 unit, so the buffer is reinterpreted without
    // conversion. The pointer carries no length; callers pass size() beside it.
    return reinterpret_cast<const UChar *>(text.constData());
}

// Gives ICU's symbolic error name, followed by the position if there is one. A negative offset
// means no position is known, and a line of 0 leaves the line number out.
QString describeError(UErrorCode status, const UParseError &where)
{
    QString message = QString::fromLatin1(u_errorName(status));
    if (where.line > 0 && where.offset >= 0)
        message += QStringLiteral(" at line %1, offset %2").arg(where.line).arg(where.offset);
    else if (where.offset >= 0)
        message += QStringLiteral(" at offset %1").arg(where.offset);
    return message;
}

// One search over one text. ICU matchers keep per-search state, so each search makes its own from
// the shared, immutable pattern; that is what lets many threads use one Regex at once. The matcher
// reads the QString's UTF-16 in place, and holding a copy of the QString keeps that buffer alive
// (and unchanged) for as long as the matcher may look at it.
class Search
{
public:
    Search(const icu::RegexPattern *pattern, const QString &text) : m_text(text)
    {
        // Without a pattern m_matcher stays null, and each find method tests for that first.
        if (!pattern)
            return;
        UErrorCode status = U_ZERO_ERROR;
        // Opens the member copy, not the parameter, because the UText points into the buffer for
        // the life of the Search. Its native indexes are UTF-16 units, so ICU's positions are
        // QString offsets as they stand.
        utext_openUChars(&m_utext, unitsOf(m_text), m_text.size(), &status);
        if (U_SUCCESS(status))
            m_matcher.reset(pattern->matcher(status));
        if (U_FAILURE(status) || !m_matcher) {
            m_matcher.reset();
            return;
        }
        m_matcher->reset(&m_utext);
    }

    ~Search()
    {
        // The matcher reads through the UText, so it goes first. Closing is also valid if the
        // UText was never opened, thanks to UTEXT_INITIALIZER.
        m_matcher.reset();
        utext_close(&m_utext);
    }

    Search(const Search &) = delete;
    Search &operator=(const Search &) = delete;

    // The next match after the previous one. A failure inside ICU (its backtracking stack
    // overflowing, say) ends the search as if nothing more matched.
    bool findNext()
    {
        if (!m_matcher)
            return false;
        UErrorCode status = U_ZERO_ERROR;
        const bool found = m_matcher->find(status);
        return found && U_SUCCESS(status);
    }

    bool findFrom(qsizetype from)
    {
        // An offset equal to the size is allowed, since an empty match can still sit at the end of
        // the text. Negative offsets are clamped to 0 below.
        if (!m_matcher || from > m_text.size())
            return false;
        UErrorCode status = U_ZERO_ERROR;
        const bool found = m_matcher->find(static_cast<int64_t>(std::max<qsizetype>(from, 0)), status);
        return found && U_SUCCESS(status);
    }

    // A match that begins exactly at `at`; the text before it stays context.
    bool lookingAt(qsizetype at)
    {
        // Unlike findFrom(), a negative position is refused rather than clamped, because the match
        // has to begin exactly there.
        if (!m_matcher || at < 0 || at > m_text.size())
            return false;
        UErrorCode status = U_ZERO_ERROR;
        const bool found = m_matcher->lookingAt(static_cast<int64_t>(at), status);
        return found && U_SUCCESS(status);
    }

    // Call this and end() only after a find method returned true; they use the matcher without a
    // null check. A group that took no part gives -1.
    qsizetype start(int group) const
    {
        UErrorCode status = U_ZERO_ERROR;
        const int64_t value = m_matcher->start64(group, status);
        return U_SUCCESS(status) ? static_cast<qsizetype>(value) : -1;
    }

    qsizetype end(int group) const
    {
        UErrorCode status = U_ZERO_ERROR;
        const int64_t value = m_matcher->end64(group, status);
        return U_SUCCESS(status) ? static_cast<qsizetype>(value) : -1;
    }

    // Start and end of every group of the current match, -1 for a group that took no part.
    QList<qsizetype> bounds(int groupCount) const
    {
        QList<qsizetype> result;
        // Group g lies at 2g and 2g + 1, the layout Match reads. "(a)|(b)" over "b" gives 0, 1,
        // -1, -1, 0, 1.
        result.reserve(2 * (groupCount + 1));
        for (int group = 0; group <= groupCount; ++group) {
            const qsizetype groupStart = start(group);
            const qsizetype groupEnd = end(group);
            const bool took = groupStart >= 0 && groupEnd >= groupStart;
            result << (took ? groupStart : -1) << (took ? groupEnd : -1);
        }
        return result;
    }

private:
    QString m_text;
    UText m_utext = UTEXT_INITIALIZER;
    std::unique_ptr<icu::RegexMatcher> m_matcher;
};

// A replacement template, read once per replaceAll: literal runs and group references.
struct TemplatePiece
{
    QString literal;
    int group = -1;  // >= 0: the text of this group instead of the literal
};

std::vector<TemplatePiece> parseTemplate(const QString &templ, int groupCount)
{
    // "$" reads as many digits as the highest group number has: one for up to nine groups, two
    // for up to 99, and so on, so "$10" is group 1 and a "0" unless there are ten groups.
    int maxDigits = 1;
    // With 9 groups 10 < 10 fails and one digit is read; with 12 groups 10 < 13 holds and 100 < 13
    // does not, so two are.
    for (qint64 magnitude = 10; magnitude < groupCount + 1 && maxDigits < 20; magnitude *= 10)
        ++maxDigits;

    std::vector<TemplatePiece> pieces;
    QString literal;
    const qsizetype size = templ.size();
    for (qsizetype i = 0; i < size;) {
        const QChar c = templ.at(i);
        if (c == u'\\') {
            if (i + 1 < size)
                literal.append(templ.at(i + 1));
            // Steps over the backslash and the character it protects, so an escaped "$" never
            // reaches the test below. At the very end of the template only the backslash is
            // dropped.
            i += 2;
            continue;
        }
        if (c == u'$') {
            int group = -1;
            qsizetype j = i + 1;
            while (j < size && j < i + 1 + maxDigits && templ.at(j) >= u'0' && templ.at(j) <= u'9') {
                // The first digit replaces the -1 marker, later ones shift the number left: with
                // 12 groups "$07" goes 0, then 7.
                group = (group < 0 ? 0 : group * 10) + (templ.at(j).unicode() - u'0');
                ++j;
            }
            if (group >= 0) {
                // The pending literal goes out before the reference to keep the order. With one
                // group, "a$12" becomes "a", group 1, "2".
                if (!literal.isEmpty())
                    pieces.push_back({std::exchange(literal, QString()), -1});
                pieces.push_back({QString(), group});
                i = j;
                continue;
            }
        }
        // A "$" without a digit after it also ends up here and is kept as text.
        literal.append(c);
        ++i;
    }
    if (!literal.isEmpty())
        pieces.push_back({literal, -1});
    return pieces;
}

QString escaped(const QString &text, QStringView specials)
{
    QString result;
    result.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (specials.contains(c))
            result.append(u'\\');
        result.append(c);
    }
    return result;
}

}  // namespace

qsizetype Regex::Match::start(int group) const
{
    // The isEmpty() test is needed for a default Match: its groupCount() is 0, so group 0 would
    // pass the range check and read an empty list.
    if (group < 0 || group > groupCount() || m_bounds.isEmpty())
        return -1;
    return m_bounds.at(2 * group);
}

qsizetype Regex::Match::end(int group) const
{
    if (group < 0 || group > groupCount() || m_bounds.isEmpty())
        return -1;
    return m_bounds.at(2 * group + 1);
}

qsizetype Regex::Match::length(int group) const
{
    const qsizetype groupStart = start(group);
    return groupStart < 0 ? 0 : end(group) - groupStart;
}

QString Regex::Match::captured(int group) const
{
    const qsizetype groupStart = start(group);
    if (groupStart < 0)
        return QString();
    return m_text.sliced(groupStart, end(group) - groupStart);
}

int Regex::Match::groupNumber(const QString &name) const
{
    // A default Match has no compiled pattern. The size limit is there because icu::UnicodeString
    // takes a 32-bit length.
    if (!m_compiled || !m_compiled->icu || name.size() > INT32_MAX)
        return -1;
    UErrorCode status = U_ZERO_ERROR;
    const int32_t number = m_compiled->icu->groupNumberFromName(
        icu::UnicodeString(unitsOf(name), static_cast<int32_t>(name.size())), status);
    return U_SUCCESS(status) ? number : -1;
}

QString Regex::Match::captured(const QString &name) const
{
    const int group = groupNumber(name);
    return group < 0 ? QString() : captured(group);
}

Regex::Regex()
{
    auto compiled = std::make_shared<Compiled>();
    // Gives even the empty Regex a record, so copying and querying it work as for any other.
    compiled->error = QStringLiteral("no pattern");
    m_compiled = std::move(compiled);
}

Regex::Regex(const QString &pattern, Options options)
{
    auto compiled = std::make_shared<Compiled>();
    compiled->pattern = pattern;
    compiled->options = options;
    if (pattern.size() > INT32_MAX) {
        compiled->error = QStringLiteral("pattern too long");
    } else {
        UParseError where{};
        where.offset = -1;
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::RegexPattern> icuPattern(
            icu::RegexPattern::compile(icu::UnicodeString(unitsOf(pattern), static_cast<int32_t>(pattern.size())),
                                       icuFlags(options), where, status));
        if (U_FAILURE(status) || !icuPattern) {
            compiled->error = describeError(U_FAILURE(status) ? status : U_MEMORY_ALLOCATION_ERROR, where);
        } else {
            // Only a matcher knows the number of groups; asking once here spares every search.
            const std::unique_ptr<icu::RegexMatcher> probe(icuPattern->matcher(status));
            compiled->groupCount = U_SUCCESS(status) && probe ? probe->groupCount() : 0;
            compiled->icu = std::move(icuPattern);
        }
    }
    m_compiled = std::move(compiled);
}

bool Regex::isValid() const
{
    return m_compiled->icu != nullptr;
}

QString Regex::errorString() const
{
    return m_compiled->error;
}

QString Regex::pattern() const
{
    return m_compiled->pattern;
}

Regex::Options Regex::options() const
{
    return m_compiled->options;
}

int Regex::groupCount() const
{
    return m_compiled->groupCount;
}

std::optional<Regex::Match> Regex::firstMatch(const QString &text, qsizetype from) const
{
    Search search(m_compiled->icu.get(), text);
    if (!search.findFrom(from))
        return std::nullopt;
    // The Match gets the text and a share of the compiled pattern, so it stays usable, names
    // included, after the Search and this Regex are gone.
    return Match(text, search.bounds(m_compiled->groupCount), m_compiled);
}

QList<Regex::Match> Regex::allMatches(const QString &text) const
{
    QList<Match> result;
    Search search(m_compiled->icu.get(), text);
    // Bounds are copied out before the next findNext(), which overwrites the matcher's current
    // groups.
    while (search.findNext())
        result.append(Match(text, search.bounds(m_compiled->groupCount), m_compiled));
    return result;
}

// Holds the Search out of the header, which therefore needs no ICU types.
struct Regex::Matcher::State
{
    State(const icu::RegexPattern *pattern, const QString &text) : search(pattern, text) {}

    Search search;
};

// Only the raw pattern pointer is passed on, so a Regex or Match sharing that pattern must outlive
// the Matcher.
Regex::Matcher::Matcher(const Regex &regex, const QString &text)
    : m_state(std::make_unique<State>(regex.m_compiled->icu.get(), text))
{}

// Defaulted here because unique_ptr needs the complete State to delete it.
Regex::Matcher::~Matcher() = default;

bool Regex::Matcher::matchAt(qsizetype at, qsizetype *end)
{
    // Each try restarts the matcher at the given position, so positions may come in any order. On
    // failure *end is left untouched.
    if (!m_state->search.lookingAt(at))
        return false;
    *end = m_state->search.end(0);
    return true;
}

bool Regex::matches(const QString &text) const
{
    Search search(m_compiled->icu.get(), text);
    return search.findNext();
}

qsizetype Regex::count(const QString &text) const
{
    Search search(m_compiled->icu.get(), text);
    qsizetype found = 0;
    while (search.findNext())
        ++found;
    return found;
}

QString Regex::replaceAll(const QString &text, const QString &templ) const
{
    Search search(m_compiled->icu.get(), text);
    // Looks for a match before reading the template, so a text without one comes back as a shared
    // copy. The loop below is a do-while because this first match is already waiting.
    if (!search.findNext())
        return text;

    const std::vector<TemplatePiece> pieces = parseTemplate(templ, m_compiled->groupCount);
    QString result;
    result.reserve(text.size());
    qsizetype copiedUpTo = 0;
    do {
        const qsizetype matchStart = search.start(0);
        // Copies the gap since the previous match. For "(\d)" and "<$1>" over "a1b2" the rounds
        // add "a", "<1>", then "b", "<2>".
        result.append(QStringView(text).sliced(copiedUpTo, matchStart - copiedUpTo));
        for (const TemplatePiece &piece : pieces) {
            if (piece.group < 0) {
                result.append(piece.literal);
                continue;
            }
            // A number above the last group, such as "$5" with two groups, inserts nothing.
            if (piece.group > m_compiled->groupCount)
                continue;
            const qsizetype groupStart = search.start(piece.group);
            const qsizetype groupEnd = search.end(piece.group);
            if (groupStart >= 0 && groupEnd > groupStart)
                result.append(QStringView(text).sliced(groupStart, groupEnd - groupStart));
        }
        // After an empty match this equals matchStart, so no text is skipped: "x*" replaced by "-"
        // in "ab" gives "-a-b-".
        copiedUpTo = search.end(0);
    } while (search.findNext());
    result.append(QStringView(text).sliced(copiedUpTo));
    return result;
}

QString Regex::escapedPattern(const QString &text)
{
    return escaped(text, u"*?+[(){}^$|\\./");
}

// Undone by parseTemplate(): "$5" becomes "\$5", which is read back as the literal "$5" and not as
// a group.
QString Regex::escapedTemplate(const QString &text)
{
    return escaped(text, u"\\$");
}

}  // namespace pvx
