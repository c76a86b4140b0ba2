#pragma once

#include "legalrefs/CitationMatcher.h"
#include "legalrefs/LegalReferenceKind.h"

#include <span>

namespace pvx {

// One row of the citation rules that LegalReferenceEngine runs: the rule's name, kind, pattern (as
// written, for diagnostics), base confidence, the words that locate its matches and how it scans.
struct LegalReferenceRule
{
    // How a rule finds its matches. The act rule has a matcher of its own (ActYearMatcher); every
    // other rule runs its pattern spelt out as parts (CitationMatcher), which finds exactly the
    // pattern's matches, without interpreting it on every citation.
    enum class Scan {
        parts,       // CitationMatcher with the row's parts
        actYearRun,  // ActYearMatcher
    };

    const char16_t *name;
    LegalReferenceKind kind;
    const char16_t *pattern;
    double baseConfidence;
    // Where the rule's matches are, in the search image (SearchFold.h): every match of a pattern
    // rule begins with one of these words in some letter case, and every match of the act rule
    // holds its word. A text whose image holds neither cannot match at all.
    const char *words[2];
    Scan scan = Scan::parts;
    CitationMatcher::Sequence (*parts)() = nullptr;  // the pattern, part by part
};

// The rules in table order. The order decides which rule's record survives when two rules match
// exactly the same span.
std::span<const LegalReferenceRule> legalReferenceRules();

}  // namespace pvx
