#pragma once

#include "common/Regex.h"
#include "legalrefs/ActYearMatcher.h"
#include "legalrefs/CitationMatcher.h"
#include "legalrefs/LegalReference.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pvx {

// Finds legal citations in plain text with a fixed, ordered table of regular-expression rules.
// Each match becomes a LegalReference with the rule's kind, confidence and name and a normalised
// form; records of the same normalised text at the same span are kept once (the earlier rule
// wins), and the result comes back in reference order. Matches of different rules may overlap or
// nest and all stay: "BGB § 823" gives the BGB record and the bare "§ 823" inside it.
//
// The patterns are compiled once, when the engine is built. Detection keeps no state, so one
// engine may be used from several threads at once.
class LegalReferenceEngine
{
public:
    LegalReferenceEngine();

    // Every citation in the text; ranges are UTF-16 units from the start of the text.
    QList<LegalReference> detectReferences(const QString &text) const;

    // The form under which equal citations are grouped: trimmed, inner white space collapsed to
    // one space, "§ " joined to "§", and the code names UCC, BGB, Ptk., Art., GDPR, GK, GPK and APK
    // spelt one way. Case, digits, punctuation and Cyrillic letters are left alone.
    static QString normalizeCitation(const QString &text);

    // The names of the rules in table order, for diagnostics and tests.
    QStringList ruleNames() const;

private:
    struct DetectionRule
    {
        QString name;
        LegalReferenceKind kind;
        Regex regex;  // the rule's pattern as written
        double baseConfidence;
        std::shared_ptr<const CitationMatcher> citationMatcher;  // the pattern spelt out, run instead of it
        std::shared_ptr<const ActYearMatcher> actYearMatcher;    // or this, for the act rule
        std::vector<std::string> requiredWords;                  // a text whose search image holds none cannot match

        // Whether the rule can match a text with this search image (SearchFold.h) at all.
        bool mayMatch(std::string_view image) const;
    };

    // The matches of one rule in one text, one at a time (defined with the detection).
    class RuleScan;

    QList<DetectionRule> rules;
};

}  // namespace pvx
