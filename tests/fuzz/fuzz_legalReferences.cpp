// Citation detection and normalisation on any text. The engine runs some rules in faster forms
// and skips work that cannot change a result; on every text it must give exactly what the rules'
// own patterns and the normalisation written step by step give. The mapping built from the
// citations must count every one of them once.
//
// The written patterns backtrack badly on long runs of words or white space, so they are checked
// on the first few hundred units of each text; the engine itself sees the whole text.
#include "common/Regex.h"
#include "common/Text.h"
#include "legalrefs/LegalReferenceEngine.h"
#include "legalrefs/LegalReferenceMappingEngine.h"

#include <QSet>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

struct RuleSpec
{
    const char *name;
    const char16_t *pattern;
};

// The detection rules as written, in table order.
const RuleSpec ruleSpecs[] = {
    {"section_symbol", u"(?<!\\w)§\\s*\\d+(?:[:\\.]\\d+)?(?:[\\/\\-\\w])*(?!\\w)"},
    {"ptk_colon", u"(?i)(?<!\\w)ptk\\.?\\s*\\d+:\\d+(?!\\w)"},
    {"bgb_section", u"(?i)(?<!\\w)bgb\\s*§\\s*\\d+(?:[a-z])?(?!\\w)"},
    {"ucc", u"(?i)(?<!\\w)ucc(?:\\s*§)?\\s*\\d+\\-\\d+(?!\\w)"},
    {"article", u"(?i)(?<!\\w)(art\\.?|article)\\s*\\d+(?:\\(\\d+\\))?(?!\\w)"},
    {"gdpr_article", u"(?i)(?<!\\w)gdpr\\s*(?:art\\.?|article)\\s*\\d+(?:\\(\\d+\\))?(?!\\w)"},
    {"uk_act_year", u"(?i)(?<!\\w)[A-Za-z]+(?:\\s+[A-Za-z]+)*\\s+Act\\s+\\d{4}(?!\\w)"},
    {"pl_kc_article", u"(?i)(?<!\\w)k\\.?c\\.?\\s*(?:art\\.?|article)\\s*\\d+(?:\\(\\d+\\))?(?!\\w)"},
    {"ru_gk_article", u"(?i)(?<!\\w)(?:gk|гк)\\s*(?:rf|рф)?\\s*(?:art\\.?|article|st\\.?)?\\s*\\d+(?!\\w)"},
    {"ru_gpk_article", u"(?i)(?<!\\w)gpk\\s*(?:rf)?\\s*(?:art\\.?|st\\.?)?\\s*\\d+(?!\\w)"},
    {"ru_apk_article", u"(?i)(?<!\\w)apk\\s*(?:rf)?\\s*(?:art\\.?|st\\.?)?\\s*\\d+(?!\\w)"},
};

// Citation normalisation with every step applied, whether it can change the text or not.
QString normalizedByEveryStep(const QString &text)
{
    static const QList<std::pair<pvx::Regex, QString>> steps = {
        {pvx::Regex(QStringLiteral("(?i)\\bucc\\b")), QStringLiteral("UCC")},
        {pvx::Regex(QStringLiteral("(?i)\\bbgb\\b")), QStringLiteral("BGB")},
        {pvx::Regex(QStringLiteral("(?i)\\bptk\\b\\.?")), QStringLiteral("Ptk.")},
        {pvx::Regex(QStringLiteral("(?i)\\barticle\\b")), QStringLiteral("Art.")},
        {pvx::Regex(QStringLiteral("(?i)\\bart\\b\\.?")), QStringLiteral("Art.")},
        {pvx::Regex(QStringLiteral("(?i)\\bgdpr\\b")), QStringLiteral("GDPR")},
        {pvx::Regex(QStringLiteral("(?i)\\bgk\\b")), QStringLiteral("GK")},
        {pvx::Regex(QStringLiteral("(?i)\\bgpk\\b")), QStringLiteral("GPK")},
        {pvx::Regex(QStringLiteral("(?i)\\bapk\\b")), QStringLiteral("APK")},
    };
    static const pvx::Regex whiteSpace(QStringLiteral("\\s+"));
    QString result = whiteSpace.replaceAll(pvx::text::trimmed(text), QStringLiteral(" "));
    result.replace(QStringLiteral(u"§ "), QStringLiteral(u"§"));
    for (const auto &[find, replacement] : steps)
        result = find.replaceAll(result, replacement);
    return result;
}

const pvx::LegalReferenceEngine &engine()
{
    static const pvx::LegalReferenceEngine instance;
    return instance;
}

// Every record lies in the text, carries its normalised form and comes in reference order.
void checkRecords(const QString &text, const QList<pvx::LegalReference> &found)
{
    for (const pvx::LegalReference &reference : found) {
        if (reference.rangeLength < 1 || reference.rangeLocation < 0
            || reference.rangeLocation + reference.rangeLength > text.size())
            std::abort();
        if (text.mid(reference.rangeLocation, reference.rangeLength) != reference.raw)
            std::abort();
        if (reference.normalized != normalizedByEveryStep(reference.raw))
            std::abort();
    }
    if (!std::is_sorted(found.begin(), found.end(), pvx::LegalReference::precedes))
        std::abort();
}

// The engine's records of the text against the written patterns: rule by rule in table order, a
// match whose span and normalised text an earlier rule already gave is kept once.
void compareWithPatterns(const QString &text, const QList<pvx::LegalReference> &found)
{
    static const QList<pvx::Regex> patterns = [] {
        QList<pvx::Regex> list;
        for (const RuleSpec &spec : ruleSpecs)
            list << pvx::Regex(QString::fromUtf16(spec.pattern));
        return list;
    }();
    if (engine().ruleNames().size() != std::size(ruleSpecs))
        std::abort();

    QSet<QString> seen;  // "start:length:normalized"
    qsizetype expectedCount = 0;
    for (qsizetype rule = 0; rule < patterns.size(); ++rule) {
        const QString name = QString::fromLatin1(ruleSpecs[rule].name);
        QList<std::pair<qsizetype, qsizetype>> expected;
        for (const pvx::Regex::Match &match : patterns.at(rule).allMatches(text)) {
            const QString key = QStringLiteral("%1:%2:%3")
                                    .arg(match.start())
                                    .arg(match.length())
                                    .arg(normalizedByEveryStep(match.captured()));
            if (seen.contains(key))
                continue;
            seen.insert(key);
            expected.append({match.start(), match.length()});
        }
        QList<std::pair<qsizetype, qsizetype>> actual;
        for (const pvx::LegalReference &reference : found) {
            if (reference.detectedByRule == name)
                actual.append({reference.rangeLocation, reference.rangeLength});
        }
        std::sort(actual.begin(), actual.end());
        if (actual != expected)
            std::abort();
        expectedCount += expected.size();
    }
    if (expectedCount != found.size())
        std::abort();
    if (pvx::LegalReferenceEngine::normalizeCitation(text) != normalizedByEveryStep(text))
        std::abort();
}

// The citations as two blocks: every reference is one occurrence of exactly one aggregate.
void checkMapping(const QList<pvx::LegalReference> &found)
{
    static const pvx::LegalReferenceMappingEngine mapping;
    const qsizetype half = found.size() / 2;
    const QList<QList<pvx::LegalReference>> blocks{found.first(half), found.sliced(half), {}};
    const std::optional<pvx::LegalJurisdiction> source =
        found.isEmpty() ? std::nullopt : mapping.inferSourceJurisdiction(found.first().normalized, std::nullopt);
    const pvx::LegalReferenceMappingEngine::BuildResult result =
        mapping.buildMapping(blocks, source, pvx::allCases<pvx::LegalJurisdiction>());
    qint64 occurrences = 0;
    QSet<QString> texts;
    for (const pvx::LegalReferenceAggregate &aggregate : result.aggregates) {
        if (aggregate.count != aggregate.occurrences.size() || aggregate.count < 1
            || texts.contains(aggregate.normalized))
            std::abort();
        texts.insert(aggregate.normalized);
        occurrences += aggregate.count;
    }
    if (occurrences != found.size())
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QList<pvx::LegalReference> found = engine().detectReferences(text);
    checkRecords(text, found);
    checkMapping(found);

    const QString head = text.left(256);
    compareWithPatterns(head, head.size() == text.size() ? found : engine().detectReferences(head));
    return 0;
}
