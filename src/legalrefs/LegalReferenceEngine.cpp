#include "legalrefs/LegalReferenceEngine.h"

#include "common/Text.h"
#include "legalrefs/SearchFold.h"

#include <QHash>

#include <unicode/uchar.h>

#include <algorithm>
#include <vector>

namespace pvx {

namespace {

// How a rule finds its matches. Most run their pattern as it is; where a pattern would make a
// backtracking engine slow down badly on some texts, the engine runs an equivalent that finds
// exactly the same matches.
enum class Scan {
    pattern,      // the pattern as written
    fastPattern,  // the same pattern with possessive white space, see the table
    actYearRun,   // ActYearMatcher
};

struct RuleRow
{
    const char16_t *name;
    LegalReferenceKind kind;
    const char16_t *pattern;
    double baseConfidence;
    // The rule cannot match a text whose search image (SearchFold.h) holds neither of these
    // words: every match holds one of them in some letter case.
    const char *words[2];
    Scan scan = Scan::pattern;
    const char16_t *fastPattern = nullptr;
};

// The order decides which rule's record survives when two rules match exactly the same span.
//
// The three Russian code rules allow white space before and after each optional part. Written with
// plain \s*, a long run of white space after "gk" can be split between the three \s* in so many
// ways that one such run of a megabyte never finishes. White space taken by one \s* can only ever
// be taken by the next one instead (the parts between them cannot start with white space), so
// each \s* may keep all of it: the possessive forms find the same matches in linear time.
const RuleRow ruleTable[] = {
    {u"section_symbol",
     LegalReferenceKind::sectionSymbol,
     u"(?<!\\w)§\\s*\\d+(?:[:\\.]\\d+)?(?:[\\/\\-\\w])*(?!\\w)",
     0.95,
     {"\x03"}},  // § in the search image
    {u"ptk_colon", LegalReferenceKind::genericSection, u"(?i)(?<!\\w)ptk\\.?\\s*\\d+:\\d+(?!\\w)", 0.9, {"ptk"}},
    {u"bgb_section", LegalReferenceKind::codeOrAct, u"(?i)(?<!\\w)bgb\\s*§\\s*\\d+(?:[a-z])?(?!\\w)", 0.9, {"bgb"}},
    {u"ucc", LegalReferenceKind::codeOrAct, u"(?i)(?<!\\w)ucc(?:\\s*§)?\\s*\\d+\\-\\d+(?!\\w)", 0.9, {"ucc"}},
    {u"article",
     LegalReferenceKind::article,
     u"(?i)(?<!\\w)(art\\.?|article)\\s*\\d+(?:\\(\\d+\\))?(?!\\w)",
     0.8,
     {"art"}},
    {u"gdpr_article",
     LegalReferenceKind::regulation,
     u"(?i)(?<!\\w)gdpr\\s*(?:art\\.?|article)\\s*\\d+(?:\\(\\d+\\))?(?!\\w)",
     0.85,
     {"gdpr"}},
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
     {"kc", "k.c"}},
    {u"ru_gk_article",
     LegalReferenceKind::codeOrAct,
     u"(?i)(?<!\\w)(?:gk|гк)\\s*(?:rf|рф)?\\s*(?:art\\.?|article|st\\.?)?\\s*\\d+(?!\\w)",
     0.75,
     {"gk", "\x01\x02"},  // gk, or гк in the search image
     Scan::fastPattern,
     u"(?i)(?<!\\w)(?:gk|гк)\\s*+(?:rf|рф)?\\s*+(?:art\\.?|article|st\\.?)?\\s*+\\d+(?!\\w)"},
    {u"ru_gpk_article",
     LegalReferenceKind::codeOrAct,
     u"(?i)(?<!\\w)gpk\\s*(?:rf)?\\s*(?:art\\.?|st\\.?)?\\s*\\d+(?!\\w)",
     0.7,
     {"gpk"},
     Scan::fastPattern,
     u"(?i)(?<!\\w)gpk\\s*+(?:rf)?\\s*+(?:art\\.?|st\\.?)?\\s*+\\d+(?!\\w)"},
    {u"ru_apk_article",
     LegalReferenceKind::codeOrAct,
     u"(?i)(?<!\\w)apk\\s*(?:rf)?\\s*(?:art\\.?|st\\.?)?\\s*\\d+(?!\\w)",
     0.7,
     {"apk"},
     Scan::fastPattern,
     u"(?i)(?<!\\w)apk\\s*+(?:rf)?\\s*+(?:art\\.?|st\\.?)?\\s*+\\d+(?!\\w)"},
};

struct NormalizationStep
{
    std::string_view word;  // the step cannot match a text whose search image lacks this word
    Regex find;
    QString replacement;
};

// The code-name rewrites of citation normalisation, in the order they run once white space is
// tidied; compiled once for the whole program. The replacements hold no "$" or "\", so they are
// inserted literally.
const QList<NormalizationStep> &normalizationSteps()
{
    static const QList<NormalizationStep> steps = {
        {"ucc", Regex(QStringLiteral("(?i)\\bucc\\b")), QStringLiteral("UCC")},
        {"bgb", Regex(QStringLiteral("(?i)\\bbgb\\b")), QStringLiteral("BGB")},
        {"ptk", Regex(QStringLiteral("(?i)\\bptk\\b\\.?")), QStringLiteral("Ptk.")},
        {"article", Regex(QStringLiteral("(?i)\\barticle\\b")), QStringLiteral("Art.")},
        {"art", Regex(QStringLiteral("(?i)\\bart\\b\\.?")), QStringLiteral("Art.")},
        {"gdpr", Regex(QStringLiteral("(?i)\\bgdpr\\b")), QStringLiteral("GDPR")},
        {"gk", Regex(QStringLiteral("(?i)\\bgk\\b")), QStringLiteral("GK")},
        {"gpk", Regex(QStringLiteral("(?i)\\bgpk\\b")), QStringLiteral("GPK")},
        {"apk", Regex(QStringLiteral("(?i)\\bapk\\b")), QStringLiteral("APK")},
    };
    return steps;
}

const Regex &whiteSpaceRuns()
{
    static const Regex regex(QStringLiteral("\\s+"));
    return regex;
}

// Whether collapsing white space runs to one space changes anything: some white space other than
// a lone space. White_Space is what \s means to the regex engine, and all of it lies in the BMP.
bool hasWhiteSpaceToCollapse(const QString &text)
{
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = text.at(i).unicode();
        if (!u_isUWhiteSpace(unit))
            continue;
        if (unit != u' ' || (i + 1 < size && u_isUWhiteSpace(text.at(i + 1).unicode())))
            return true;
    }
    return false;
}

}  // namespace

LegalReferenceEngine::LegalReferenceEngine()
{
    for (const RuleRow &row : ruleTable) {
        Regex regex(QString::fromUtf16(row.pattern));
        // A pattern that does not compile is left out; the built-in ones all compile.
        if (!regex.isValid())
            continue;
        DetectionRule rule{QString::fromUtf16(row.name), row.kind, regex, row.baseConfidence};
        for (const char *word : row.words) {
            if (word)
                rule.requiredWords.emplace_back(word);
        }
        if (row.scan == Scan::fastPattern) {
            const Regex fast(QString::fromUtf16(row.fastPattern));
            if (fast.isValid())
                rule.fastRegex = fast;
        } else if (row.scan == Scan::actYearRun)
            rule.actYearMatcher = std::make_shared<const ActYearMatcher>();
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

QList<std::pair<qsizetype, qsizetype>> LegalReferenceEngine::DetectionRule::spans(const QString &text,
                                                                                  std::string_view image) const
{
    // Most rules look for a code name that most texts never mention; a plain search for it is far
    // cheaper than running the pattern.
    if (std::none_of(requiredWords.cbegin(), requiredWords.cend(),
                     [image](const std::string &word) { return image.find(word) != std::string_view::npos; }))
        return {};
    if (actYearMatcher)
        return actYearMatcher->matches(text);
    QList<std::pair<qsizetype, qsizetype>> result;
    for (const Regex::Match &match : (fastRegex ? *fastRegex : regex).allMatches(text))
        result.append({match.start(), match.length()});
    return result;
}

QList<LegalReference> LegalReferenceEngine::detectReferences(const QString &text) const
{
    if (text.isEmpty())
        return {};

    // Spans first, records after: sorting and de-duplicating small entries is far cheaper than
    // doing it on the records.
    struct Hit
    {
        qsizetype start;
        qsizetype length;
        qsizetype rule;
    };
    std::vector<Hit> hits;
    const std::string image = legalrefs::searchFold(text);
    for (qsizetype rule = 0; rule < rules.size(); ++rule) {
        for (const auto &[start, length] : rules.at(rule).spans(text, image)) {
            if (start >= 0 && length >= 1 && start + length <= text.size())
                hits.push_back({start, length, rule});
        }
    }

    // Reference order (earlier start, then the longer span), and at the same span the earlier
    // rule first. The same span always holds the same text and so the same normalised form, so
    // keeping the first of each span is de-duplication by (normalised text, span) with the
    // earlier rule's record surviving.
    std::sort(hits.begin(), hits.end(), [](const Hit &a, const Hit &b) {
        if (a.start != b.start)
            return a.start < b.start;
        if (a.length != b.length)
            return a.length > b.length;
        return a.rule < b.rule;
    });
    hits.erase(std::unique(hits.begin(), hits.end(),
                           [](const Hit &a, const Hit &b) { return a.start == b.start && a.length == b.length; }),
               hits.end());

    // A citation tends to recur (the same "§ 12" or "Ptk. 6:519" many times over), and its
    // normalised form depends on its text alone.
    QHash<QString, QString> normalizedByRaw;
    QList<LegalReference> references;
    references.reserve(static_cast<qsizetype>(hits.size()));
    for (const Hit &hit : hits) {
        const DetectionRule &rule = rules.at(hit.rule);
        const QString raw = text.sliced(hit.start, hit.length);
        auto normalized = normalizedByRaw.constFind(raw);
        if (normalized == normalizedByRaw.cend())
            normalized = normalizedByRaw.insert(raw, normalizeCitation(raw));
        references.append(LegalReference{QUuid::createUuid(), rule.kind, raw, *normalized, hit.start, hit.length,
                                         rule.baseConfidence, rule.name});
    }
    return references;
}

QString LegalReferenceEngine::normalizeCitation(const QString &text)
{
    QString result = text::trimmed(text);
    if (hasWhiteSpaceToCollapse(result))
        result = whiteSpaceRuns().replaceAll(result, QStringLiteral(" "));
    result.replace(QStringLiteral("§ "), QStringLiteral("§"));
    // Most citations hold few of the code names, and a step whose word is not there cannot change
    // anything. The steps only change the case of a whole word, add a dot after "ptk" or "art" or
    // turn "article" into "Art.", which brings in no word of a later step that "article" did not
    // already hold, so one image up front serves all steps.
    const std::string image = legalrefs::searchFold(result);
    for (const NormalizationStep &step : normalizationSteps()) {
        if (image.find(step.word) != std::string::npos)
            result = step.find.replaceAll(result, step.replacement);
    }
    return result;
}

}  // namespace pvx
