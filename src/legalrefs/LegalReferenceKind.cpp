/*
 * Ties each reference kind to its stored text through one constant table, which serves conversion
 * both ways, the list of cases and the hash. Changing a text here changes what toRaw writes and
 * what fromRaw recognises, so records already stored with the old text would no longer match.
 */
#include "legalrefs/LegalReferenceKind.h"

#include <array>

namespace pvx {

namespace {

struct KindRow
{
    LegalReferenceKind value;
    QStringView raw;
};

constexpr std::array<KindRow, 7> kindTable{{
    {LegalReferenceKind::sectionSymbol, u"sectionSymbol"},
    {LegalReferenceKind::article, u"article"},
    {LegalReferenceKind::codeOrAct, u"codeOrAct"},
    {LegalReferenceKind::regulation, u"regulation"},
    {LegalReferenceKind::caseLaw, u"caseLaw"},
    {LegalReferenceKind::genericSection, u"genericSection"},
    {LegalReferenceKind::unknown, u"unknown"},
}};

// Returns a view into the table's literals, which lets qHash read the text without allocating a
// QString.
QStringView kindRaw(LegalReferenceKind kind)
{
    return rawenum::rowOf(kindTable, kind).raw;
}

}  // namespace

QString toRaw(LegalReferenceKind kind)
{
    return kindRaw(kind).toString();
}

template<>
std::optional<LegalReferenceKind> fromRaw<LegalReferenceKind>(QStringView raw)
{
    return rawenum::fromRaw(kindTable, raw);
}

template<>
const QList<LegalReferenceKind> &allCases<LegalReferenceKind>()
{
    static const QList<LegalReferenceKind> cases = rawenum::allCases(kindTable);
    return cases;
}

size_t qHash(LegalReferenceKind kind, size_t seed)
{
    return qHash(kindRaw(kind), seed);
}

}  // namespace pvx
