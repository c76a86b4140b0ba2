#include "legalrefs/LegalReferenceRules.h"

#include "legalrefs/CharacterClasses.h"

namespace pvx {

namespace {

using Scan = LegalReferenceRule::Scan;
using Part = CitationMatcher::Part;
using Sequence = CitationMatcher::Sequence;
using M = CitationMatcher;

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
const LegalReferenceRule ruleTable[] = {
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

}  // namespace

std::span<const LegalReferenceRule> legalReferenceRules()
{
    return ruleTable;
}

}  // namespace pvx
