#include "legalrefs/LegalJurisdiction.h"

#include <array>

namespace pvx {

namespace {

struct Row
{
    LegalJurisdiction value;
    QStringView raw;
    QStringView displayName;
};

// Declaration order; allCases follows it.
constexpr std::array<Row, 8> table{{
    {LegalJurisdiction::usa, u"usa", u"USA"},
    {LegalJurisdiction::hungary, u"hungary", u"Hungary"},
    {LegalJurisdiction::germany, u"germany", u"Germany"},
    {LegalJurisdiction::uk, u"uk", u"United Kingdom"},
    {LegalJurisdiction::poland, u"poland", u"Poland"},
    {LegalJurisdiction::russia, u"russia", u"Russia"},
    {LegalJurisdiction::international, u"international", u"International"},
    {LegalJurisdiction::ucc, u"ucc", u"UCC"},
}};

const Row &rowOf(LegalJurisdiction jurisdiction)
{
    return rawenum::rowOf(table, jurisdiction);
}

}  // namespace

QString toRaw(LegalJurisdiction jurisdiction)
{
    return rowOf(jurisdiction).raw.toString();
}

template<>
std::optional<LegalJurisdiction> fromRaw<LegalJurisdiction>(QStringView raw)
{
    return rawenum::fromRaw(table, raw);
}

template<>
const QList<LegalJurisdiction> &allCases<LegalJurisdiction>()
{
    static const QList<LegalJurisdiction> cases = rawenum::allCases(table);
    return cases;
}

QString displayName(LegalJurisdiction jurisdiction)
{
    return rowOf(jurisdiction).displayName.toString();
}

size_t qHash(LegalJurisdiction jurisdiction, size_t seed)
{
    return qHash(rowOf(jurisdiction).raw, seed);
}

}  // namespace pvx
