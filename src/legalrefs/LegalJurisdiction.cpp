/*
 * Maps each jurisdiction to its stored text and its English label through one constant table. The
 * outward functions find the row by its enumeration value and copy a text from it, while fromRaw
 * searches the same table by text. The list of cases and the hash also come from this table, so a
 * new jurisdiction needs a row here as well as an enumerator.
 */
#include "legalrefs/LegalJurisdiction.h"

#include <array>

namespace pvx {

namespace {

struct JurisdictionRow
{
    LegalJurisdiction value;
    // A view of a string literal, which lives as long as the program, so it can't dangle.
    QStringView raw;
    QStringView displayName;
};

// Declaration order; allCases follows it.
constexpr std::array<JurisdictionRow, 8> jurisdictionTable{{
    {LegalJurisdiction::usa, u"usa", u"USA"},
    {LegalJurisdiction::hungary, u"hungary", u"Hungary"},
    {LegalJurisdiction::germany, u"germany", u"Germany"},
    {LegalJurisdiction::uk, u"uk", u"United Kingdom"},
    {LegalJurisdiction::poland, u"poland", u"Poland"},
    {LegalJurisdiction::russia, u"russia", u"Russia"},
    {LegalJurisdiction::international, u"international", u"International"},
    {LegalJurisdiction::ucc, u"ucc", u"UCC"},
}};

const JurisdictionRow &jurisdictionRow(LegalJurisdiction jurisdiction)
{
    return rawenum::rowOf(jurisdictionTable, jurisdiction);
}

}  // namespace

QString toRaw(LegalJurisdiction jurisdiction)
{
    return jurisdictionRow(jurisdiction).raw.toString();
}

template<>
std::optional<LegalJurisdiction> fromRaw<LegalJurisdiction>(QStringView raw)
{
    return rawenum::fromRaw(jurisdictionTable, raw);
}

template<>
const QList<LegalJurisdiction> &allCases<LegalJurisdiction>()
{
    // Built once, on the first call; later callers share the same list.
    static const QList<LegalJurisdiction> cases = rawenum::allCases(jurisdictionTable);
    return cases;
}

QString displayName(LegalJurisdiction jurisdiction)
{
    return jurisdictionRow(jurisdiction).displayName.toString();
}

size_t qHash(LegalJurisdiction jurisdiction, size_t seed)
{
    // Hashes the raw text, not the enumerator's number, so reordering the enumeration leaves the
    // hash for a given seed unchanged. The QStringView argument selects Qt's own overload, so this
    // does not recurse.
    return qHash(jurisdictionRow(jurisdiction).raw, seed);
}

}  // namespace pvx
