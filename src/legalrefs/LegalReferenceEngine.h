#pragma once

#include "legalrefs/ActYearMatcher.h"
#include "legalrefs/CitationMatcher.h"
#include "legalrefs/LegalReference.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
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
// The rules are built once, with the engine. Detection keeps no state, so one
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
        double baseConfidence;
        std::shared_ptr<const CitationMatcher> citationMatcher;  // the rule's pattern, spelt out as parts
        std::shared_ptr<const ActYearMatcher> actYearMatcher;    // or this, for the act rule
    };

    // A word that every match of a rule begins with (for the act rule: that every match holds),
    // as it is spelt in the search image (SearchFold.h).
    struct WordStart
    {
        qsizetype rule;
        std::string word;
    };

    // The positions in the search image where each rule may match, see the definition.
    std::vector<std::vector<qsizetype>> candidatesIn(std::string_view image) const;

    // The matches of one rule in one text, one at a time (defined with the detection).
    class RuleScan;

    QList<DetectionRule> rules;
    std::array<std::vector<WordStart>, 256> wordStarts;  // by the word's first byte
    std::vector<char> firstBytes;                        // the bytes that begin some word
};

}  // namespace pvx
