#include "legalrefs/LegalReferenceEngine.h"

#include "common/Text.h"
#include "legalrefs/CharacterClasses.h"
#include "legalrefs/CitationMatcher.h"
#include "legalrefs/CitationNormalization.h"
#include "legalrefs/LegalReferenceRules.h"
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
    for (const LegalReferenceRule &row : legalReferenceRules()) {
        DetectionRule rule{QString::fromUtf16(row.name), row.kind, row.baseConfidence};
        if (row.scan == LegalReferenceRule::Scan::parts)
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
    return normalizedCitation(text);
}

}  // namespace pvx
