/*
 * Turns the citations found in text blocks into one aggregate per distinct normalised text, then
 * into proposed equivalents for the requested jurisdictions. buildMapping drives both steps: it
 * groups and sorts, guesses a source for each aggregate with inferSourceJurisdiction, and asks
 * proposeEquivalent for an item per remaining target. The decision list in proposeEquivalent runs
 * from specific to vague and its first match wins, so the order of its tests is part of the
 * result. Citations that name a known code are answered from four constant tables through
 * familyItem. Both output lists are sorted on content, which hides the arbitrary iteration order
 * of the hash used for grouping.
 */
#include "legalrefs/LegalReferenceMappingEngine.h"

#include "common/Text.h"

#include <QHash>

#include <algorithm>
#include <array>

namespace pvx {

namespace {

using Status = LegalReferenceMappingItem::Status;

// One target's answer within a family. The prefix goes directly before the citation, so it carries
// its own separator: "BGB (needs mapping): " and "Ptk. 6:519" give "BGB (needs mapping): Ptk.
// 6:519".
struct FamilyRow
{
    LegalJurisdiction target;
    const char16_t *prefix;  // null in the row of the family's own jurisdiction
    const char16_t *rationale;
    // First sort key of the mapping. A family's own jurisdiction has 0.95, the other rows lie
    // between 0.3 and 0.5.
    double confidence;
};

// The kind and jurisdiction here are copied into the item and replace whatever the caller had
// detected or been given for the citation.
struct Family
{
    LegalReferenceKind kind;
    LegalJurisdiction jurisdiction;
    // Each target may be looked up, so every jurisdiction needs its row in every family. An
    // initializer with fewer than eight rows still compiles and leaves zeroed rows behind, so
    // count them when editing.
    std::array<FamilyRow, 8> rows;
};

constexpr const char16_t *sameJurisdiction = u"Same jurisdiction; kept as-is.";
constexpr const char16_t *noCodeEquivalence = u"No deterministic code equivalence; needs AI/context.";
constexpr const char16_t *noInternational = u"No deterministic international law equivalence; needs AI/context.";
constexpr const char16_t *uccFamily = u"UCC commercial law equivalent; needs AI/context.";
constexpr const char16_t *polishFamily = u"Closest family is Polish Civil Code (k.c.). Needs AI/context.";
constexpr const char16_t *russianFamily = u"Closest family is Russian Civil Code (GK RF). Needs AI/context.";

// Germany is the closest foreign match at 0.5, so for "Ptk. 6:519" with source hungary its item
// comes before Poland (0.45) and UCC (0.4).
const Family ptkFamily{
    LegalReferenceKind::genericSection,
    LegalJurisdiction::hungary,
    {{
        {LegalJurisdiction::usa, u"UCC/Restatement/State law (needs mapping): ",
         u"No direct code equivalence. Needs AI/context.", 0.35},
        {LegalJurisdiction::hungary, nullptr, sameJurisdiction, 0.95},
        {LegalJurisdiction::germany, u"BGB (needs mapping): ", u"Ptk. → BGB family. Exact § needs AI/context.", 0.5},
        {LegalJurisdiction::uk, u"UK common law / statute (needs mapping): ",
         u"No direct code equivalence. Needs AI/context.", 0.35},
        {LegalJurisdiction::poland, u"k.c. (needs mapping): ", polishFamily, 0.45},
        {LegalJurisdiction::russia, u"GK RF (needs mapping): ", russianFamily, 0.35},
        {LegalJurisdiction::international, u"International law (needs mapping): ", noInternational, 0.3},
        {LegalJurisdiction::ucc, u"UCC (needs mapping): ", uccFamily, 0.4},
    }},
};

const Family bgbFamily{
    LegalReferenceKind::codeOrAct,
    LegalJurisdiction::germany,
    {{
        {LegalJurisdiction::usa, u"UCC/Restatement/State law (needs mapping): ", noCodeEquivalence, 0.3},
        {LegalJurisdiction::hungary, u"Ptk. (needs mapping): ", u"BGB → Ptk. family. Exact section needs AI/context.",
         0.45},
        {LegalJurisdiction::germany, nullptr, sameJurisdiction, 0.95},
        {LegalJurisdiction::uk, u"UK common law / statute (needs mapping): ", noCodeEquivalence, 0.3},
        {LegalJurisdiction::poland, u"k.c. (needs mapping): ", polishFamily, 0.4},
        {LegalJurisdiction::russia, u"GK RF (needs mapping): ", russianFamily, 0.35},
        {LegalJurisdiction::international, u"International law (needs mapping): ", noInternational, 0.3},
        {LegalJurisdiction::ucc, u"UCC (needs mapping): ", uccFamily, 0.4},
    }},
};

// The family's own jurisdiction is usa: the target ucc gets an ordinary "needs mapping" row.
const Family uccCodeFamily{
    LegalReferenceKind::codeOrAct,
    LegalJurisdiction::usa,
    {{
        {LegalJurisdiction::usa, nullptr, sameJurisdiction, 0.95},
        {LegalJurisdiction::hungary, u"Ptk. (needs mapping): ", u"UCC → Ptk. family. Needs AI/context.", 0.35},
        {LegalJurisdiction::germany, u"BGB/HGB (needs mapping): ",
         u"Closest family in DE is BGB/HGB. Needs AI/context.", 0.35},
        {LegalJurisdiction::uk, u"Sale of Goods / common law (needs mapping): ", noCodeEquivalence, 0.3},
        {LegalJurisdiction::poland, u"k.c. / commercial statutes (needs mapping): ", noCodeEquivalence, 0.3},
        {LegalJurisdiction::russia, u"GK RF / commercial statutes (needs mapping): ", noCodeEquivalence, 0.3},
        {LegalJurisdiction::international, u"International law (needs mapping): ", noInternational, 0.3},
        {LegalJurisdiction::ucc, u"UCC (needs mapping): ", uccFamily, 0.4},
    }},
};

// Also serves citations with "gpk" or "apk", which therefore get the same prefixes and rationales
// as "gk" ones.
const Family gkRfFamily{
    LegalReferenceKind::codeOrAct,
    LegalJurisdiction::russia,
    {{
        {LegalJurisdiction::usa, u"UCC/Restatement/State law (needs mapping): ", noCodeEquivalence, 0.3},
        {LegalJurisdiction::hungary, u"Ptk. (needs mapping): ", u"GK RF → Ptk. family. Needs AI/context.", 0.35},
        {LegalJurisdiction::germany, u"BGB (needs mapping): ", u"GK RF → BGB family. Needs AI/context.", 0.35},
        {LegalJurisdiction::uk, u"UK common law / statute (needs mapping): ", noCodeEquivalence, 0.3},
        {LegalJurisdiction::poland, u"k.c. (needs mapping): ", u"GK RF → k.c. family. Needs AI/context.", 0.35},
        {LegalJurisdiction::russia, nullptr, sameJurisdiction, 0.95},
        {LegalJurisdiction::international, u"International law (needs mapping): ", noInternational, 0.3},
        {LegalJurisdiction::ucc, u"UCC (needs mapping): ", uccFamily, 0.4},
    }},
};

// Looks up the target's row and builds the item from it. A null prefix marks the family's own
// jurisdiction: the citation stays as it is and counts as a rule result, while every other row
// yields only a direction with needsAI.
LegalReferenceMappingItem familyItem(const Family &family, const QString &normalized, LegalJurisdiction target)
{
    // A linear search by target, so the order of the rows in a table has no effect.
    const auto row = std::find_if(family.rows.begin(), family.rows.end(),
                                  [target](const FamilyRow &candidate) { return candidate.target == target; });
    // Q_ASSERT disappears when QT_NO_DEBUG is defined, so the completeness of the tables is what
    // keeps the dereference below valid.
    Q_ASSERT(row != family.rows.end());
    const bool own = row->prefix == nullptr;
    // The values are positional and must follow the field order of the struct. Swapping the two
    // jurisdictions would still compile, since a plain value converts to the optional source.
    return LegalReferenceMappingItem{
        QUuid::createUuid(),
        normalized,
        family.kind,
        family.jurisdiction,
        target,
        own ? normalized : QString::fromUtf16(row->prefix) + normalized,
        QString::fromUtf16(row->rationale),
        row->confidence,
        own ? Status::proposedRule : Status::needsAI,
    };
}

// Case-sensitive substring test without word boundaries: callers pass lower-cased text, and a
// needle also matches inside a longer word.
bool containsAny(const QString &text, std::initializer_list<QStringView> needles)
{
    return std::any_of(needles.begin(), needles.end(), [&text](QStringView needle) { return text.contains(needle); });
}

// The leading space keeps words such as "contract" from matching. The second test covers a title
// without a year: "sale of goods act 1979" meets the first, "sale of goods act" the second.
bool mentionsAct(const QString &low)
{
    return low.contains(u" act ") || low.endsWith(u" act");
}

// An absent source sorts as the empty text, before every raw value.
QString sortKey(const std::optional<LegalJurisdiction> &jurisdiction)
{
    return jurisdiction ? toRaw(*jurisdiction) : QString();
}

}  // namespace

LegalReferenceMappingEngine::BuildResult
LegalReferenceMappingEngine::buildMapping(const QList<QList<LegalReference>> &blockReferences,
                                          std::optional<LegalJurisdiction> source,
                                          const QList<LegalJurisdiction> &targets) const
{
    // Collects everything known about one normalised text until the aggregates are built.
    struct Group
    {
        // Taken from the first occurrence in block order; later occurrences with another kind do
        // not change it, and proposeEquivalent decides by it.
        LegalReferenceKind firstKind;
        double highestConfidence;
        QList<LegalReferenceOccurrence> occurrences;
    };
    QHash<QString, Group> groups;
    // The index advances over empty lists too, so an occurrence's blockIndex matches the caller's
    // block numbering.
    for (qsizetype blockIndex = 0; blockIndex < blockReferences.size(); ++blockIndex) {
        for (const LegalReference &reference : blockReferences.at(blockIndex)) {
            auto group = groups.find(reference.normalized);
            if (group == groups.end())
                group = groups.insert(reference.normalized, Group{reference.kind, 0, {}});
            // Starting from 0, std::max keeps the old value when the comparison is false, so a NaN
            // confidence never gets in and cannot upset the sort below.
            group->highestConfidence = std::max(group->highestConfidence, reference.confidence);
            group->occurrences.append(LegalReferenceOccurrence{QUuid::createUuid(), reference.id, blockIndex,
                                                               reference.rangeLocation, reference.rangeLength});
        }
    }

    BuildResult result;
    result.aggregates.reserve(groups.size());
    for (auto group = groups.cbegin(); group != groups.cend(); ++group) {
        result.aggregates.append(LegalReferenceAggregate{QUuid::createUuid(), group.key(), group->firstKind,
                                                         group->occurrences.size(), group->highestConfidence,
                                                         group->occurrences});
    }
    // Most frequent first, then highest confidence, then text. The text is the hash key and so
    // unique, which leaves no ties and makes the order independent of the hash.
    std::sort(result.aggregates.begin(), result.aggregates.end(),
              [](const LegalReferenceAggregate &a, const LegalReferenceAggregate &b) {
                  if (a.count != b.count)
                      return a.count > b.count;
                  if (a.maxConfidence != b.maxConfidence)
                      return a.maxConfidence > b.maxConfidence;
                  return text::codePointLess(a.normalized, b.normalized);
              });

    for (const LegalReferenceAggregate &aggregate : std::as_const(result.aggregates)) {
        // A source given by the caller applies to every aggregate; without one, each text is
        // guessed separately.
        const std::optional<LegalJurisdiction> inferred = inferSourceJurisdiction(aggregate.normalized, source);
        for (const LegalJurisdiction target : targets) {
            // No equivalent is needed in the citation's own jurisdiction. With no inferred source
            // nothing is skipped: "gk 15" has none, so target russia reaches the family's own row
            // and is kept at 0.95.
            if (inferred && *inferred == target)
                continue;
            if (auto item = proposeEquivalent(aggregate.normalized, aggregate.kind, inferred, target))
                result.mapping.append(std::move(*item));
        }
    }
    // Ids are random and take no part in the comparison. Source, target and text together identify
    // an item as long as the targets hold no duplicates, so the order is then repeatable between
    // runs.
    std::sort(result.mapping.begin(), result.mapping.end(),
              [](const LegalReferenceMappingItem &a, const LegalReferenceMappingItem &b) {
                  if (a.confidence != b.confidence)
                      return a.confidence > b.confidence;
                  const QString sourceA = sortKey(a.sourceJurisdiction);
                  const QString sourceB = sortKey(b.sourceJurisdiction);
                  if (sourceA != sourceB)
                      return sourceA < sourceB;
                  const QString targetA = toRaw(a.targetJurisdiction);
                  const QString targetB = toRaw(b.targetJurisdiction);
                  if (targetA != targetB)
                      return targetA < targetB;
                  return text::codePointLess(a.sourceNormalized, b.sourceNormalized);
              });
    return result;
}

std::optional<LegalJurisdiction>
LegalReferenceMappingEngine::inferSourceJurisdiction(const QString &normalized,
                                                     std::optional<LegalJurisdiction> given) const
{
    // The caller's choice wins even when the text names a code from elsewhere.
    if (given)
        return given;
    const QString low = normalized.toLower();
    if (containsAny(low, {u"ptk.", u"btk.", u"ákr", u"abtv"}))
        return LegalJurisdiction::hungary;
    if (containsAny(low, {u"bgb", u"stgb", u"vvg"}))
        return LegalJurisdiction::germany;
    // Tested before the American names, so a text with both " act " and "ucc" counts as uk here.
    if (mentionsAct(low))
        return LegalJurisdiction::uk;
    if (containsAny(low, {u"ucc", u"usc", u" cfr"}))
        return LegalJurisdiction::usa;
    if (containsAny(low, {u"k.c.", u"kpc", u"kk"}))
        return LegalJurisdiction::poland;
    // Needs "gk rf" in full, whereas proposeEquivalent picks the Russian family on "gk" alone.
    if (containsAny(low, {u"gk rf", u"gpk", u"apk"}))
        return LegalJurisdiction::russia;
    return std::nullopt;
}

std::optional<LegalReferenceMappingItem>
LegalReferenceMappingEngine::proposeEquivalent(const QString &normalized, LegalReferenceKind kind,
                                               std::optional<LegalJurisdiction> source, LegalJurisdiction target) const
{
    // Lower-cased for the tests only; the items carry the original spelling.
    const QString low = normalized.toLower();
    // Fills in the fields common to all items built outside the families. Kind and source are
    // parameters because the branch for acts replaces them.
    const auto item = [&](LegalReferenceKind itemKind, std::optional<LegalJurisdiction> itemSource, QString citation,
                          const char16_t *rationale, double confidence, Status status) {
        return LegalReferenceMappingItem{
            QUuid::createUuid(),           normalized, itemKind, itemSource, target, std::move(citation),
            QString::fromUtf16(rationale), confidence, status};
    };

    // Comes first so that a GDPR citation of kind article gets 0.92 and proposedRule instead of
    // the 0.55 of the next test.
    if (low.contains(u"gdpr"))
        return item(kind, source, normalized, u"GDPR reference is jurisdiction-agnostic (kept as-is).", 0.92,
                    Status::proposedRule);
    // Stands before the code names, so a citation of this kind never reaches a family table, even
    // if its text contains one.
    if (kind == LegalReferenceKind::article)
        return item(kind, source, normalized,
                    u"Generic Article reference: kept structurally; true equivalence may require instrument context.",
                    0.55, Status::needsAI);
    // The dot is required. A genericSection written "ptk 6:519" passes this test by and ends as
    // UNKNOWN_EQUIVALENT with 0.35.
    if (low.contains(u"ptk."))
        return familyItem(ptkFamily, normalized, target);
    if (low.contains(u"bgb"))
        return familyItem(bgbFamily, normalized, target);
    if (low.contains(u"ucc"))
        return familyItem(uccCodeFamily, normalized, target);
    // "gk" is not a substring of "gpk" or "apk", hence the three needles.
    if (containsAny(low, {u"gk", u"gpk", u"apk"}))
        return familyItem(gkRfFamily, normalized, target);
    if (kind == LegalReferenceKind::sectionSymbol || kind == LegalReferenceKind::genericSection)
        return item(kind, source,
                    QStringLiteral("UNKNOWN_EQUIVALENT(") + displayName(target) + QStringLiteral("): ") + normalized,
                    u"Ambiguous section symbol without code context — needs AI/context.", 0.35, Status::needsAI);
    // The uk default matters for direct calls without a source; buildMapping has already inferred
    // one for such texts. At 0.25 these items have the lowest confidence used here and sort last.
    if (mentionsAct(low))
        return item(LegalReferenceKind::codeOrAct, source ? source : LegalJurisdiction::uk,
                    QStringLiteral("NO_DIRECT_EQUIVALENT(") + displayName(target) + QStringLiteral("): ") + normalized,
                    u"Acts are jurisdiction-specific — no safe deterministic equivalence.", 0.25, Status::needsAI);
    // A codeOrAct citation such as "k.c. art. 415" ends here: its aggregate is still reported, but
    // it adds nothing to the mapping.
    return std::nullopt;
}

}  // namespace pvx
