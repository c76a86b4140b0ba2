#include "legalrefs/LegalReferenceEngine.h"

#include "common/Text.h"
#include "legalrefs/CharacterClasses.h"
#include "legalrefs/CitationMatcher.h"
#include "legalrefs/SearchFold.h"

#include <QHash>
#include <QRandomGenerator>
#include <QUuid>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <memory>
#include <vector>

namespace pvx {

namespace {

// How a rule finds its matches. The act rule has a matcher of its own (ActYearMatcher); every
// other rule runs its pattern spelt out as parts (CitationMatcher), which finds exactly the
// pattern's matches, without interpreting it on every citation.
enum class Scan {
    parts,       // CitationMatcher with the row's parts
    actYearRun,  // ActYearMatcher
};

using Part = CitationMatcher::Part;
using Sequence = CitationMatcher::Sequence;
using M = CitationMatcher;

struct RuleRow
{
    const char16_t *name;
    LegalReferenceKind kind;
    const char16_t *pattern;
    double baseConfidence;
    // Where the rule's matches are, in the search image (SearchFold.h): every match of a pattern
    // rule begins with one of these words in some letter case, and every match of the act rule
    // holds its word. A text whose image holds neither cannot match at all.
    const char *words[2];
    Scan scan = Scan::parts;
    Sequence (*parts)() = nullptr;  // the pattern, part by part
};

// The classes of the patterns.
bool whiteSpace(char32_t c)
{
    return legalrefs::isWhiteSpace(static_cast<UChar32>(c));
}

bool digit(char32_t c)
{
    return legalrefs::isDecimalDigit(static_cast<UChar32>(c));
}

bool colonOrDot(char32_t c)  // [:\.]
{
    return c == u':' || c == u'.';
}

bool slashDashOrWord(char32_t c)  // [\/\-\w]
{
    return c == u'/' || c == u'-' || legalrefs::isWordCharacter(static_cast<UChar32>(c));
}

bool latinLetter(char32_t c)  // [a-z] under case-insensitive matching
{
    return legalrefs::isCaseInsensitiveLatinLetter(static_cast<UChar32>(c));
}

Part anyWhiteSpace()  // \s*
{
    return M::repeated(whiteSpace, 0, -1);
}

Part anyWhiteSpaceKept()  // \s*+
{
    return M::repeated(whiteSpace, 0, -1, true);
}

Part digits()  // \d+
{
    return M::repeated(digit, 1, -1);
}

// (?:art\.?|article)
Part articleWord()
{
    return M::group({{M::word("art"), M::optionalCharacter(u'.')}, {M::word("article")}});
}

// (?:\(\d+\))?
Part optionalParagraph()
{
    return M::optionalGroup({{M::character(u'('), digits(), M::character(u')')}});
}

// st\.? under case-insensitive matching: the letters s and t, or one of the two ligatures whose
// case folding is "st".
Sequence stWord()
{
    return {M::group({{M::word("st")}, {M::character(u'\uFB05')}, {M::character(u'\uFB06')}}),
            M::optionalCharacter(u'.')};
}

// The order decides which rule's record survives when two rules match exactly the same span.
//
// The three Russian code rules allow white space before and after each optional part. Written with
// plain \s*, a long run of white space after "gk" can be split between the three \s* in so many
// ways that one such run of a megabyte never finishes. White space taken by one \s* can only ever
// be taken by the next one instead (the parts between them cannot start with white space), so
// each \s* may keep all of it (\s*+): that finds the same matches in linear time.
const RuleRow ruleTable[] = {
    {u"section_symbol",
     LegalReferenceKind::sectionSymbol,
     u"(?<!\\w)§\\s*\\d+(?:[:\\.]\\d+)?(?:[\\/\\-\\w])*(?!\\w)",
     0.95,
     {"\x03"},  // § in the search image
     Scan::parts,
     [] {
         return Sequence{M::notWordBefore(),
                         M::character(u'§'),
                         anyWhiteSpace(),
                         digits(),
                         M::optionalGroup({{M::repeated(colonOrDot, 1, 1), digits()}}),
                         M::repeated(slashDashOrWord, 0, -1),
                         M::notWordAfter()};
     }},
    {u"ptk_colon",
     LegalReferenceKind::genericSection,
     u"(?i)(?<!\\w)ptk\\.?\\s*\\d+:\\d+(?!\\w)",
     0.9,
     {"ptk"},
     Scan::parts,
     [] {
         return Sequence{M::notWordBefore(), M::word("ptk"), M::optionalCharacter(u'.'), anyWhiteSpace(), digits(),
                         M::character(u':'), digits(),       M::notWordAfter()};
     }},
    {u"bgb_section",
     LegalReferenceKind::codeOrAct,
     u"(?i)(?<!\\w)bgb\\s*§\\s*\\d+(?:[a-z])?(?!\\w)",
     0.9,
     {"bgb"},
     Scan::parts,
     [] {
         return Sequence{M::notWordBefore(),
                         M::word("bgb"),
                         anyWhiteSpace(),
                         M::character(u'§'),
                         anyWhiteSpace(),
                         digits(),
                         M::repeated(latinLetter, 0, 1),
                         M::notWordAfter()};
     }},
    {u"ucc",
     LegalReferenceKind::codeOrAct,
     u"(?i)(?<!\\w)ucc(?:\\s*§)?\\s*\\d+\\-\\d+(?!\\w)",
     0.9,
     {"ucc"},
     Scan::parts,
     [] {
         return Sequence{
             M::notWordBefore(), M::word("ucc"),   M::optionalGroup({{anyWhiteSpace(), M::character(u'§')}}),
             anyWhiteSpace(),    digits(),         M::character(u'-'),
             digits(),           M::notWordAfter()};
     }},
    {u"article",
     LegalReferenceKind::article,
     u"(?i)(?<!\\w)(art\\.?|article)\\s*\\d+(?:\\(\\d+\\))?(?!\\w)",
     0.8,
     {"art"},
     Scan::parts,
     [] {
         return Sequence{M::notWordBefore(), articleWord(),       anyWhiteSpace(),
                         digits(),           optionalParagraph(), M::notWordAfter()};
     }},
    {u"gdpr_article",
     LegalReferenceKind::regulation,
     u"(?i)(?<!\\w)gdpr\\s*(?:art\\.?|article)\\s*\\d+(?:\\(\\d+\\))?(?!\\w)",
     0.85,
     {"gdpr"},
     Scan::parts,
     [] {
         return Sequence{M::notWordBefore(), M::word("gdpr"), anyWhiteSpace(),     articleWord(),
                         anyWhiteSpace(),    digits(),        optionalParagraph(), M::notWordAfter()};
     }},
    {u"uk_act_year",
     LegalReferenceKind::codeOrAct,
     u"(?i)(?<!\\w)[A-Za-z]+(?:\\s+[A-Za-z]+)*\\s+Act\\s+\\d{4}(?!\\w)",
     0.7,
     {"act"},
     Scan::actYearRun},
    {u"pl_kc_article",
     LegalReferenceKind::codeOrAct,
     u"(?i)(?<!\\w)k\\.?c\\.?\\s*(?:art\\.?|article)\\s*\\d+(?:\\(\\d+\\))?(?!\\w)",
     0.7,
     {"kc", "k.c"},
     Scan::parts,
     [] {
         return Sequence{M::notWordBefore(),
                         M::word("k"),
                         M::optionalCharacter(u'.'),
                         M::word("c"),
                         M::optionalCharacter(u'.'),
                         anyWhiteSpace(),
                         articleWord(),
                         anyWhiteSpace(),
                         digits(),
                         optionalParagraph(),
                         M::notWordAfter()};
     }},
    {u"ru_gk_article",
     LegalReferenceKind::codeOrAct,
     u"(?i)(?<!\\w)(?:gk|гк)\\s*(?:rf|рф)?\\s*(?:art\\.?|article|st\\.?)?\\s*\\d+(?!\\w)",
     0.75,
     {"gk", "\x01\x02"},  // gk, or гк in the search image
     Scan::parts,
     [] {
         return Sequence{
             M::notWordBefore(),
             M::group({{M::word("gk")}, {M::word("\x01\x02")}}),
             anyWhiteSpaceKept(),
             M::optionalGroup({{M::word("rf")}, {M::letter(u'р'), M::letter(u'ф')}}),
             anyWhiteSpaceKept(),
             M::optionalGroup({{M::word("art"), M::optionalCharacter(u'.')}, {M::word("article")}, stWord()}),
             anyWhiteSpaceKept(),
             digits(),
             M::notWordAfter()};
     }},
    {u"ru_gpk_article",
     LegalReferenceKind::codeOrAct,
     u"(?i)(?<!\\w)gpk\\s*(?:rf)?\\s*(?:art\\.?|st\\.?)?\\s*\\d+(?!\\w)",
     0.7,
     {"gpk"},
     Scan::parts,
     [] {
         return Sequence{
             M::notWordBefore(),  M::word("gpk"),
             anyWhiteSpaceKept(), M::optionalGroup({{M::word("rf")}}),
             anyWhiteSpaceKept(), M::optionalGroup({{M::word("art"), M::optionalCharacter(u'.')}, stWord()}),
             anyWhiteSpaceKept(), digits(),
             M::notWordAfter()};
     }},
    {u"ru_apk_article",
     LegalReferenceKind::codeOrAct,
     u"(?i)(?<!\\w)apk\\s*(?:rf)?\\s*(?:art\\.?|st\\.?)?\\s*\\d+(?!\\w)",
     0.7,
     {"apk"},
     Scan::parts,
     [] {
         return Sequence{
             M::notWordBefore(),  M::word("apk"),
             anyWhiteSpaceKept(), M::optionalGroup({{M::word("rf")}}),
             anyWhiteSpaceKept(), M::optionalGroup({{M::word("art"), M::optionalCharacter(u'.')}, stWord()}),
             anyWhiteSpaceKept(), digits(),
             M::notWordAfter()};
     }},
};

// The code-name rewrites of citation normalisation, in the order they run once white space is
// tidied: each replaces the code name as a whole word ("\\bucc\\b" with (?i)), and for "ptk" and
// "art" the dot after it as well, by the form it is spelt in.
struct NormalizationStep
{
    std::string_view word;  // in the search image: where the name occurs in any letter case
    bool withDot;           // a "." right after the name goes with it
    QStringView replacement;
};

const NormalizationStep normalizationSteps[] = {
    {"ucc", false, u"UCC"},      {"bgb", false, u"BGB"}, {"ptk", true, u"Ptk."},
    {"article", false, u"Art."}, {"art", true, u"Art."}, {"gdpr", false, u"GDPR"},
    {"gk", false, u"GK"},        {"gpk", false, u"GPK"}, {"apk", false, u"APK"},
};

// The text with every whole-word occurrence of the step's name replaced, left to right, as a
// regex replacement of the same pattern does it. The search image shows every case-insensitive
// occurrence of the name, and no other (SearchFold.h); the name's first and last letters are word
// characters, so the occurrence is a whole word exactly when \b holds on both sides of it.
QString replacedWord(const QString &text, const NormalizationStep &step)
{
    const std::string image = legalrefs::searchFold(text);
    const auto wordLength = static_cast<qsizetype>(step.word.size());
    QString result;
    bool replaced = false;
    qsizetype copiedUpTo = 0;
    size_t from = 0;
    for (size_t found; (found = image.find(step.word, from)) != std::string::npos;) {
        const auto start = static_cast<qsizetype>(found);
        qsizetype end = start + wordLength;
        if (!legalrefs::isWordBoundary(text, start) || !legalrefs::isWordBoundary(text, end)) {
            from = found + 1;
            continue;
        }
        if (step.withDot && end < text.size() && text.at(end) == u'.')
            ++end;
        if (!replaced)
            result.reserve(text.size() + 4);
        replaced = true;
        result.append(QStringView(text).sliced(copiedUpTo, start - copiedUpTo));
        result.append(step.replacement);
        copiedUpTo = end;
        from = static_cast<size_t>(end);
    }
    if (!replaced)
        return text;
    result.append(QStringView(text).sliced(copiedUpTo));
    return result;
}

// Whether collapsing white space runs to one space changes anything: some white space other than
// a lone space. White_Space is what \s means to the regex engine, and all of it lies in the BMP.
bool hasWhiteSpaceToCollapse(const QString &text)
{
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = text.at(i).unicode();
        if (!legalrefs::isWhiteSpace(unit))
            continue;
        if (unit != u' ' || (i + 1 < size && legalrefs::isWhiteSpace(text.at(i + 1).unicode())))
            return true;
    }
    return false;
}

// Every run of white space (\s+) made one space, walking the text unit by unit.
QString collapsedWhiteSpace(const QString &text)
{
    QString result;
    result.reserve(text.size());
    bool inRun = false;
    for (const QChar c : text) {
        if (legalrefs::isWhiteSpace(c.unicode())) {
            if (!inRun)
                result.append(u' ');
            inRun = true;
        } else {
            result.append(c);
            inRun = false;
        }
    }
    return result;
}

// Random (version 4) UUIDs for records. QUuid::createUuid draws every id from the system's
// random source, on x86 the CPU's random-number instruction, which is slower than finding a
// citation; the ids need to be unique, not secret, so they come from Qt's global generator, which
// is seeded from that source, drawn for several ids at once so that the generator's lock is taken
// once per batch rather than once per record.
class RecordIds
{
public:
    QUuid next()
    {
        if (m_used == batch) {
            QRandomGenerator::global()->fillRange(m_words.data(), m_words.size());
            m_used = 0;
        }
        const quint64 high = m_words[2 * m_used];
        const quint64 low = m_words[2 * m_used + 1];
        ++m_used;
        return QUuid(static_cast<uint>(high >> 32), static_cast<ushort>(high >> 16),
                     static_cast<ushort>((high & 0x0FFF) | 0x4000),    // version 4
                     static_cast<uchar>(((low >> 56) & 0x3F) | 0x80),  // the RFC 4122 variant
                     static_cast<uchar>(low >> 48), static_cast<uchar>(low >> 40), static_cast<uchar>(low >> 32),
                     static_cast<uchar>(low >> 24), static_cast<uchar>(low >> 16), static_cast<uchar>(low >> 8),
                     static_cast<uchar>(low));
    }

private:
    static constexpr size_t batch = 32;
    std::array<quint64, 2 * batch> m_words{};
    size_t m_used = batch;
};

}  // namespace

LegalReferenceEngine::LegalReferenceEngine()
{
    for (const RuleRow &row : ruleTable) {
        DetectionRule rule{QString::fromUtf16(row.name), row.kind, row.baseConfidence};
        if (row.scan == Scan::parts)
            rule.citationMatcher = std::make_shared<const CitationMatcher>(row.parts());
        else
            rule.actYearMatcher = std::make_shared<const ActYearMatcher>();
        for (const char *word : row.words) {
            if (!word)
                continue;
            std::vector<WordStart> &starts = wordStarts[static_cast<unsigned char>(word[0])];
            if (starts.empty())
                firstBytes.push_back(word[0]);
            starts.push_back({rules.size(), word});
        }
        rules.append(std::move(rule));
    }
}

QStringList LegalReferenceEngine::ruleNames() const
{
    QStringList names;
    for (const DetectionRule &rule : rules)
        names << rule.name;
    return names;
}

// Where the words of the rules begin in the image, rule by rule, in order. Every pattern of the
// table begins with (?<!\w), and a letter in the image is a word character in the text, so a word
// right after a letter never begins a match; nor does the act rule's "act", which needs white
// space before it. The rest are the positions where a match may begin (or, for the act rule,
// where its ending may).
std::vector<std::vector<qsizetype>> LegalReferenceEngine::candidatesIn(std::string_view image) const
{
    std::vector<std::vector<qsizetype>> candidates(static_cast<size_t>(rules.size()));
    const auto *bytes = reinterpret_cast<const unsigned char *>(image.data());
    const size_t size = image.size();
    const auto isLetter = [](unsigned char byte) {
        return (byte >= 'a' && byte <= 'z') || byte == static_cast<unsigned char>(legalrefs::cyrillicGe)
            || byte == static_cast<unsigned char>(legalrefs::cyrillicKa);
    };
    // The rules' words that begin at i, if the byte before it is no letter.
    const auto visit = [&](size_t i) {
        if (i > 0 && isLetter(bytes[i - 1]))
            return;
        for (const WordStart &start : wordStarts[bytes[i]]) {
            const std::string &word = start.word;
            if (word.size() > size - i)
                continue;
            size_t k = 1;
            while (k < word.size() && bytes[i + k] == static_cast<unsigned char>(word[k]))
                ++k;
            std::vector<qsizetype> &positions = candidates[static_cast<size_t>(start.rule)];
            if (k == word.size() && (positions.empty() || positions.back() != static_cast<qsizetype>(i)))
                positions.push_back(static_cast<qsizetype>(i));
        }
    };
    size_t i = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time: the positions that hold the first byte of some word, and of those
    // the ones after a byte that is no letter.
    const __m128i a = _mm_set1_epi8('a');
    const __m128i lettersAfterA = _mm_set1_epi8(25);
    const __m128i ge = _mm_set1_epi8(legalrefs::cyrillicGe);
    const __m128i ka = _mm_set1_epi8(legalrefs::cyrillicKa);
    constexpr size_t maxFirsts = 16;
    __m128i firstVectors[maxFirsts];
    const size_t firstCount = firstBytes.size();
    for (size_t k = 0; k < firstCount && k < maxFirsts; ++k)
        firstVectors[k] = _mm_set1_epi8(firstBytes[k]);
    if (size > 0) {
        visit(0);  // nothing before it
        i = 1;
    }
    for (; firstCount <= maxFirsts && i + 16 <= size; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + i));
        __m128i firsts = _mm_setzero_si128();
        for (size_t k = 0; k < firstCount; ++k)
            firsts = _mm_or_si128(firsts, _mm_cmpeq_epi8(block, firstVectors[k]));
        if (_mm_movemask_epi8(firsts) == 0)
            continue;
        // The bytes before that are letters: a - z (no more than 25 above "a"), г and к.
        const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + i - 1));
        const __m128i fromA = _mm_sub_epi8(before, a);
        __m128i letters = _mm_cmpeq_epi8(_mm_min_epu8(fromA, lettersAfterA), fromA);
        letters = _mm_or_si128(letters, _mm_or_si128(_mm_cmpeq_epi8(before, ge), _mm_cmpeq_epi8(before, ka)));
        auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_andnot_si128(letters, firsts)));
        while (mask != 0) {
            visit(i + static_cast<size_t>(__builtin_ctz(mask)));
            mask &= mask - 1;
        }
    }
#endif
    for (; i < size; ++i) {
        if (!wordStarts[bytes[i]].empty())
            visit(i);
    }
    return candidates;
}

// Steps through the matches of one rule, left to right, keeping only the next one. Matches of one
// rule never overlap, so their starts only grow.
//
// A pattern rule's matches all begin where one of its words does, so the scan tries the pattern
// only at those positions and jumps from one to the next, instead of trying it at every character
// in between. Trying the pattern at each position where a match may begin, left to right, and
// going on after a match's end is what a regex scan does, so the matches are the same.
class LegalReferenceEngine::RuleScan
{
public:
    RuleScan(const DetectionRule &rule, qsizetype index, const QString &text, std::string_view image,
             const std::vector<qsizetype> &candidates)
        : m_rule(&rule), m_index(index), m_text(&text), m_image(image), m_candidates(&candidates)
    {
        advance();
    }

    bool atEnd() const { return m_atEnd; }
    qsizetype start() const { return m_start; }
    qsizetype length() const { return m_length; }
    const DetectionRule &rule() const { return *m_rule; }

    // Whether the current match comes before other's in reference order: the earlier start, then
    // the longer span, then the earlier rule.
    bool precedes(const RuleScan &other) const
    {
        if (m_start != other.m_start)
            return m_start < other.m_start;
        if (m_length != other.m_length)
            return m_length > other.m_length;
        return m_index < other.m_index;
    }

    // Moves to the next match that lies inside the text and is not empty.
    void advance()
    {
        for (;;) {
            qsizetype start = 0;
            qsizetype end = 0;
            if (!(m_rule->actYearMatcher ? nextActYearMatch(&start, &end) : nextPatternMatch(&start, &end))) {
                m_atEnd = true;
                return;
            }
            if (start >= 0 && end > start && end <= m_text->size()) {
                m_start = start;
                m_length = end - start;
                return;
            }
        }
    }

private:
    bool nextActYearMatch(qsizetype *start, qsizetype *end)
    {
        const auto match = m_rule->actYearMatcher->nextMatch(*m_text, *m_candidates, &m_next, &m_from);
        if (!match)
            return false;
        *start = match->first;
        *end = match->first + match->second;
        return true;
    }

    bool nextPatternMatch(qsizetype *start, qsizetype *end)
    {
        for (;;) {
            const qsizetype candidate = nextCandidate();
            if (candidate < 0)
                return false;
            if (m_rule->citationMatcher->matchAt(*m_text, m_image, candidate, end)) {
                *start = candidate;
                // The scan goes on after the match; an empty match (none of the rules has one)
                // would move it on by one.
                m_from = std::max(*end, candidate + 1);
                return true;
            }
            m_from = candidate + 1;
        }
    }

    // The first candidate at or after m_from, or -1.
    qsizetype nextCandidate()
    {
        const std::vector<qsizetype> &candidates = *m_candidates;
        while (m_next < candidates.size() && candidates[m_next] < m_from)
            ++m_next;
        return m_next < candidates.size() ? candidates[m_next] : -1;
    }

    const DetectionRule *m_rule;
    qsizetype m_index;
    const QString *m_text;
    std::string_view m_image;
    const std::vector<qsizetype> *m_candidates;
    size_t m_next = 0;     // the first candidate not yet passed
    qsizetype m_from = 0;  // where the scan goes on
    bool m_atEnd = false;
    qsizetype m_start = 0;
    qsizetype m_length = 0;
};

QList<LegalReference> LegalReferenceEngine::detectReferences(const QString &text) const
{
    if (text.isEmpty())
        return {};

    // Every rule's matches come in order already, so the records come out in reference order by
    // merging the rules' scans, one match at a time: no list of every rule's matches and no sort
    // of them all. Keeping only each rule's next match also keeps the scans close together in the
    // text, so on a long text they read the same stretch while it is still in the cache.
    const std::string image = legalrefs::searchFold(text);
    const std::vector<std::vector<qsizetype>> candidates = candidatesIn(image);
    std::vector<RuleScan> scans;
    scans.reserve(static_cast<size_t>(rules.size()));
    for (qsizetype index = 0; index < rules.size(); ++index) {
        // Most rules look for a code name that most texts never mention.
        if (candidates[static_cast<size_t>(index)].empty())
            continue;
        scans.emplace_back(rules.at(index), index, text, image, candidates[static_cast<size_t>(index)]);
        if (scans.back().atEnd())
            scans.pop_back();
    }

    // A citation tends to recur (the same "§ 12" or "Ptk. 6:519" many times over), and its
    // normalised form depends on its text alone: each distinct text is copied and normalised once,
    // and its records share both strings.
    struct Citation
    {
        QString raw;
        QString normalized;
    };
    QHash<QStringView, Citation> citations;
    RecordIds ids;
    QList<LegalReference> references;
    qsizetype lastStart = -1;
    qsizetype lastLength = -1;
    while (!scans.empty()) {
        auto next = scans.begin();
        for (auto scan = scans.begin() + 1; scan != scans.end(); ++scan) {
            if (scan->precedes(*next))
                next = scan;
        }
        RuleScan &scan = *next;
        const qsizetype start = scan.start();
        const qsizetype length = scan.length();
        // The same span always holds the same text and so the same normalised form, so keeping
        // the first record of each span (the earlier rule's) is de-duplication by (normalised
        // text, span).
        if (start != lastStart || length != lastLength) {
            lastStart = start;
            lastLength = length;
            const QStringView span = QStringView(text).sliced(start, length);
            auto citation = citations.constFind(span);
            if (citation == citations.cend()) {
                QString raw = span.toString();
                QString normalized = normalizeCitation(raw);
                citation = citations.insert(span, Citation{std::move(raw), std::move(normalized)});
            }
            const DetectionRule &rule = scan.rule();
            references.append(LegalReference{ids.next(), rule.kind, citation->raw, citation->normalized, start, length,
                                             rule.baseConfidence, rule.name});
        }
        scan.advance();
        if (scan.atEnd())
            scans.erase(next);
    }
    return references;
}

QString LegalReferenceEngine::normalizeCitation(const QString &text)
{
    QString result = text::trimmed(text);
    if (hasWhiteSpaceToCollapse(result))
        result = collapsedWhiteSpace(result);
    result.replace(QStringLiteral("§ "), QStringLiteral("§"));
    // Most citations hold few of the code names, and a step whose word is not there cannot change
    // anything. The steps only change the case of a whole word, add a dot after "ptk" or "art" or
    // turn "article" into "Art.", which brings in no word of a later step that "article" did not
    // already hold, so one image up front serves all steps.
    const std::string image = legalrefs::searchFold(result);
    for (const NormalizationStep &step : normalizationSteps) {
        if (image.find(step.word) != std::string::npos)
            result = replacedWord(result, step);
    }
    return result;
}

}  // namespace pvx
