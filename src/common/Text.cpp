#include "common/Text.h"

#include <QCryptographicHash>
#include <QtEndian>

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <memory>

// Character boundaries come from ICU's character break iterator, not from QTextBoundaryFinder.
// On Qt 6.4 QTextBoundaryFinder(Grapheme) agrees with ICU on plain cases (CR LF, combining marks,
// ZWJ families, flags) but goes wrong on mixed text: it puts boundaries between the two halves of
// a surrogate pair (a regional indicator before U+2028, an emoji after a Devanagari letter) and
// breaks before a spacing mark that follows a variation selector. ICU 72 follows the Unicode 15
// rules, including the Indic conjunct rule that Unicode 15.1 later made standard.
//
// ICU's rule machine costs tens of nanoseconds per code unit, and more each time it has to pick
// up the text at a new place, which adds up on documents of several megabytes. Most neighbouring
// code units need no rules at all, though: the answer depends on the two units alone.
//   - after CR: no boundary before LF, a boundary before anything else;
//   - after another control or LF, and before any control, CR or LF: a boundary;
//   - between two units whose break property is Other (and that are neither pictographic nor a
//     virama, which take part in emoji and Indic sequences): a boundary;
//   - before a combining mark, ZWJ or spacing mark that follows a non-control BMP character: none;
//   - after such a mark, before a unit of the kind Other that is no Indic consonant: a boundary.
// The walker below decides those pairs itself and asks ICU only about the rest: emoji, flags,
// Hangul, Indic conjuncts, anything that involves a surrogate.

namespace pvx::text {

namespace {

// What a UTF-16 unit says about the boundaries next to it; built once from ICU's own character
// properties, so it agrees with the iterator's data.
enum class UnitKind : quint8 {
    needsRules,  // decided by ICU
    plain,       // break property Other, not pictographic, not a virama, not an Indic consonant
    consonant,   // an Indic consonant: like plain, except that it may join a virama sequence
    control,     // a control: boundaries on both sides
    lf,          // boundaries on both sides, except after CR
    cr,          // boundaries on both sides, except before LF
    mark,        // Extend, ZWJ or SpacingMark: joins the BMP character before it
    surrogate,
};
constexpr size_t unitKindCount = 8;

class UnitKinds
{
public:
    UnitKinds()
    {
        for (UChar32 c = 0; c <= 0xFFFF; ++c)
            m_kinds[static_cast<size_t>(c)] = classify(c);
    }

    UnitKind operator[](char16_t unit) const { return m_kinds[unit]; }

    static const UnitKinds &instance()
    {
        static const UnitKinds table;
        return table;
    }

private:
    static UnitKind classify(UChar32 c)
    {
        if (U16_IS_SURROGATE(c))
            return UnitKind::surrogate;
        switch (u_getIntPropertyValue(c, UCHAR_GRAPHEME_CLUSTER_BREAK)) {
        case U_GCB_CR:
            return UnitKind::cr;
        case U_GCB_LF:
            return UnitKind::lf;
        case U_GCB_CONTROL:
            return UnitKind::control;
        case U_GCB_EXTEND:
        case U_GCB_ZWJ:
        case U_GCB_SPACING_MARK:
            return UnitKind::mark;
        case U_GCB_OTHER:
            if (u_hasBinaryProperty(c, UCHAR_EXTENDED_PICTOGRAPHIC))
                return UnitKind::needsRules;
            switch (u_getIntPropertyValue(c, UCHAR_INDIC_SYLLABIC_CATEGORY)) {
            case U_INSC_VIRAMA:
                return UnitKind::needsRules;
            case U_INSC_CONSONANT:
                return UnitKind::consonant;
            default:
                return UnitKind::plain;
            }
        default:
            // Prepend, Hangul jamo and syllables: their neighbourhood needs the rules.
            return UnitKind::needsRules;
        }
    }

    std::array<UnitKind, 0x10000> m_kinds{};
};

enum class Between : quint8 { boundary, noBoundary, needsRules };

// Whether there is a character boundary between two neighbouring units, when the two alone decide.
constexpr Between between(UnitKind left, UnitKind right)
{
    using K = UnitKind;
    const auto plainOrConsonant = [](K kind) { return kind == K::plain || kind == K::consonant; };
    if (left == K::cr && right == K::lf)
        return Between::noBoundary;
    if (left == K::cr || left == K::lf || left == K::control)
        return Between::boundary;
    if (right == K::cr || right == K::lf || right == K::control)
        return Between::boundary;
    if (plainOrConsonant(left) && plainOrConsonant(right))
        return Between::boundary;
    if (right == K::mark && left != K::surrogate)
        return Between::noBoundary;
    if (left == K::mark && right == K::plain)
        return Between::boundary;
    return Between::needsRules;
}

// between() for every pair of kinds, so that the walk costs two table reads per code unit.
constexpr auto betweenTable = [] {
    std::array<std::array<Between, unitKindCount>, unitKindCount> table{};
    for (size_t left = 0; left < unitKindCount; ++left) {
        for (size_t right = 0; right < unitKindCount; ++right)
            table[left][right] = between(static_cast<UnitKind>(left), static_cast<UnitKind>(right));
    }
    return table;
}();

// This thread's character break iterator. ICU iterators carry position state and must not be
// shared between threads; creating one costs microseconds, so each thread keeps its own.
icu::BreakIterator *threadBreakIterator()
{
    thread_local std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> created(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status))
            created.reset();
        return created;
    }();
    return iterator.get();
}

// Walks character boundaries of one text, forwards or backwards. Lives for one call only: it
// borrows the thread's break iterator.
class Clusters
{
public:
    // An empty text has nothing to walk: it does not build the table of unit kinds.
    explicit Clusters(QStringView text)
        : m_units(text.utf16()), m_size(text.size()), m_kinds(text.isEmpty() ? nullptr : &UnitKinds::instance())
    {
    }

    ~Clusters()
    {
        if (m_iterator) {
            // Leave the shared iterator pointing at nothing rather than at our caller's buffer.
            UErrorCode status = U_ZERO_ERROR;
            UText empty = UTEXT_INITIALIZER;
            utext_openUChars(&empty, u"", 0, &status);
            m_iterator->setText(&empty, status);
            utext_close(&empty);
        }
        utext_close(&m_utext);
    }

    Clusters(const Clusters &) = delete;
    Clusters &operator=(const Clusters &) = delete;

    // Where a walk of up to `limit` characters ended and how many characters it passed.
    struct Reach
    {
        qsizetype boundary;
        qsizetype characters;
    };

    // Walks forward from a boundary by up to `limit` characters, stopping at the end.
    Reach forward(qsizetype boundary, qsizetype limit)
    {
        qsizetype passed = 0;
        if (boundary >= m_size || limit <= 0)
            return {boundary, passed};
        // Looks once at each place `at` between two units; the first place that the two units
        // cannot decide hands the character that began at `boundary` to ICU.
        UnitKind left = (*m_kinds)[m_units[boundary]];
        for (qsizetype at = boundary + 1; at < m_size;) {
            const UnitKind right = (*m_kinds)[m_units[at]];
            switch (decide(left, right)) {
            case Between::noBoundary:
                break;
            case Between::boundary:
                boundary = at;
                if (++passed == limit)
                    return {boundary, passed};
                break;
            case Between::needsRules:
                boundary = slowNext(boundary, at);
                if (++passed == limit || boundary >= m_size)
                    return {boundary, passed};
                left = (*m_kinds)[m_units[boundary]];
                at = boundary + 1;
                continue;
            }
            left = right;
            ++at;
        }
        return {m_size, passed + 1};  // the last character ends with the text
    }

    // Walks backward from a boundary by up to `limit` characters, stopping at the start.
    Reach backward(qsizetype boundary, qsizetype limit)
    {
        qsizetype passed = 0;
        if (boundary <= 0 || limit <= 0)
            return {boundary, passed};
        UnitKind right = (*m_kinds)[m_units[boundary - 1]];
        for (qsizetype at = boundary - 1; at > 0;) {
            const UnitKind left = (*m_kinds)[m_units[at - 1]];
            switch (decide(left, right)) {
            case Between::noBoundary:
                break;
            case Between::boundary:
                boundary = at;
                if (++passed == limit)
                    return {boundary, passed};
                break;
            case Between::needsRules:
                boundary = slowPrevious(boundary, at);
                if (++passed == limit || boundary <= 0)
                    return {boundary, passed};
                right = (*m_kinds)[m_units[boundary - 1]];
                at = boundary - 1;
                continue;
            }
            right = left;
            --at;
        }
        return {0, passed + 1};  // the first character begins with the text
    }

private:
    static Between decide(UnitKind left, UnitKind right)
    {
        return betweenTable[static_cast<size_t>(left)][static_cast<size_t>(right)];
    }

    bool attachIterator()
    {
        if (m_iterator)
            return true;
        // ICU's break iterators take 32-bit offsets; a text beyond that gets the simple stepping.
        if (m_failed || m_size > INT32_MAX)
            return false;
        icu::BreakIterator *iterator = threadBreakIterator();
        UErrorCode status = U_ZERO_ERROR;
        if (iterator) {
            utext_openUChars(&m_utext, m_units, m_size, &status);
            iterator->setText(&m_utext, status);
        }
        if (!iterator || U_FAILURE(status)) {
            m_failed = true;
            return false;
        }
        m_iterator = iterator;
        return true;
    }

    // The boundary after `boundary` by the rules; the units up to `undecided` are known to join.
    qsizetype slowNext(qsizetype boundary, qsizetype undecided)
    {
        if (!attachIterator())
            return fallbackNext(undecided);
        const int32_t found =
            m_position == boundary ? m_iterator->next() : m_iterator->following(static_cast<int32_t>(boundary));
        m_position = found == icu::BreakIterator::DONE ? m_size : found;
        return m_position;
    }

    // The boundary before `boundary` by the rules; the units from `undecided` on are known to join.
    qsizetype slowPrevious(qsizetype boundary, qsizetype undecided)
    {
        if (!attachIterator())
            return fallbackPrevious(undecided);
        const int32_t found =
            m_position == boundary ? m_iterator->previous() : m_iterator->preceding(static_cast<int32_t>(boundary));
        m_position = found == icu::BreakIterator::DONE ? 0 : found;
        return m_position;
    }

    // Without ICU (no data, or a text too long for it): what the unit pairs decided, and never
    // half a code point. `undecided` is the place between the two units no pair rule covered.
    qsizetype fallbackNext(qsizetype undecided) const
    {
        const bool pair = U16_IS_LEAD(m_units[undecided - 1]) && U16_IS_TRAIL(m_units[undecided]);
        return pair ? undecided + 1 : undecided;
    }

    qsizetype fallbackPrevious(qsizetype undecided) const
    {
        const bool pair = U16_IS_LEAD(m_units[undecided - 1]) && U16_IS_TRAIL(m_units[undecided]);
        return pair ? undecided - 1 : undecided;
    }

    const char16_t *m_units;
    qsizetype m_size;
    const UnitKinds *m_kinds;
    icu::BreakIterator *m_iterator = nullptr;
    qsizetype m_position = -1;  // where m_iterator stands, so next()/previous() can continue from it
    bool m_failed = false;
    UText m_utext = UTEXT_INITIALIZER;
};

bool isWhiteSpaceOrLineBreak(char16_t c)
{
    if (c < 0x80)
        return c == u' ' || (c >= 0x09 && c <= 0x0D);
    if (c == 0x85 || c == 0xA0)
        return true;
    if (c < 0x1680)  // U+1680 OGHAM SPACE MARK is the first separator above Latin-1
        return false;
    switch (u_charType(c)) {
    case U_SPACE_SEPARATOR:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
        return true;
    default:
        return false;
    }
}

bool isSpaceOrTab(char16_t c)
{
    if (c < 0x80)
        return c == u' ' || c == u'\t';
    if (c == 0xA0)
        return true;
    return c >= 0x1680 && u_charType(c) == U_SPACE_SEPARATOR;
}

// Reads through constData(), never utf16(): utf16() may write a terminator into a raw-data string,
// which is not safe on a QString that other threads read at the same time.
template<typename Predicate>
QString trimmedBy(const QString &text, Predicate strip)
{
    const auto *units = reinterpret_cast<const char16_t *>(text.constData());
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && strip(units[begin]))
        ++begin;
    while (end > begin && strip(units[end - 1]))
        --end;
    if (begin == 0 && end == text.size())
        return text;  // shares the buffer, no copy
    return text.sliced(begin, end - begin);
}

// A surrogate that is half of a well-formed pair at index i.
bool isPairHalf(QStringView text, qsizetype i)
{
    const char16_t unit = text.utf16()[i];
    if (U16_IS_LEAD(unit))
        return i + 1 < text.size() && U16_IS_TRAIL(text.utf16()[i + 1]);
    if (U16_IS_TRAIL(unit))
        return i > 0 && U16_IS_LEAD(text.utf16()[i - 1]);
    return false;
}

}  // namespace

QString trimmed(const QString &text)
{
    return trimmedBy(text, isWhiteSpaceOrLineBreak);
}

QString trimmedSpacesAndTabs(const QString &text)
{
    return trimmedBy(text, isSpaceOrTab);
}

QString normalizedLineEnds(const QString &text)
{
    const qsizetype firstCr = text.indexOf(u'\r');
    if (firstCr < 0)
        return text;
    const auto *units = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype size = text.size();
    QString result;
    result.reserve(size);
    result.append(QStringView(units, firstCr));
    for (qsizetype i = firstCr; i < size; ++i) {
        if (units[i] != u'\r') {
            result.append(QChar(units[i]));
            continue;
        }
        result.append(QChar(u'\n'));
        if (i + 1 < size && units[i + 1] == u'\n')
            ++i;
    }
    return result;
}

qsizetype length(QStringView text)
{
    Clusters clusters(text);
    return clusters.forward(0, std::numeric_limits<qsizetype>::max()).characters;
}

QString prefix(const QString &text, qsizetype n)
{
    if (n <= 0)
        return QString();
    Clusters clusters(text);
    const qsizetype end = clusters.forward(0, n).boundary;
    return end == text.size() ? text : text.first(end);
}

QString suffix(const QString &text, qsizetype n)
{
    if (n <= 0)
        return QString();
    Clusters clusters(text);
    const qsizetype start = clusters.backward(text.size(), n).boundary;
    return start == 0 ? text : text.sliced(start);
}

qsizetype utf16OffsetOfCharacter(QStringView text, qsizetype characterIndex)
{
    if (characterIndex <= 0)
        return 0;
    Clusters clusters(text);
    return clusters.forward(0, characterIndex).boundary;
}

int codePointCompare(QStringView a, QStringView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    const auto [left, right] = std::mismatch(a.utf16(), a.utf16() + common, b.utf16());
    const qsizetype at = left - a.utf16();
    if (at == common)
        return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);

    int x = *left;
    int y = *right;
    // UTF-16 order equals code-point order except that U+E000..U+FFFF must sort below the
    // surrogate pairs that encode U+10000 and above. Moving BMP units at or above U+D800 down by
    // 0x2800 fixes that; a lone surrogate is a BMP code point here and moves down too.
    if (x >= 0xD800 && y >= 0xD800) {
        if (!isPairHalf(a, at))
            x -= 0x2800;
        if (!isPairHalf(b, at))
            y -= 0x2800;
    }
    return x < y ? -1 : (x > y ? 1 : 0);
}

bool codePointLess(QStringView a, QStringView b)
{
    return codePointCompare(a, b) < 0;
}

QByteArray stableHash(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

QString stableHashHex(const QString &text)
{
    return QString::fromLatin1(stableHash(text.toUtf8()).toHex());
}

qint64 stableHash64(const QString &text)
{
    const QByteArray digest = stableHash(text.toUtf8());
    return qFromBigEndian<qint64>(digest.constData());
}

}  // namespace pvx::text
