#include "legalrefs/LegalReferenceKind.h"

#include <array>

namespace pvx {

namespace {

struct Row
{
    LegalReferenceKind value;
    QStringView raw;
};

constexpr std::array<Row, 7> table{{
    {LegalReferenceKind::sectionSymbol, u"sectionSymbol"},
    {LegalReferenceKind::article, u"article"},
    {LegalReferenceKind::codeOrAct, u"codeOrAct"},
    {LegalReferenceKind::regulation, u"regulation"},
    {LegalReferenceKind::caseLaw, u"caseLaw"},
    {LegalReferenceKind::genericSection, u"genericSection"},
    {LegalReferenceKind::unknown, u"unknown"},
}};

QStringView rawOf(LegalReferenceKind kind)
{
    return rawenum::rowOf(table, kind).raw;
}

}  // namespace

QString toRaw(LegalReferenceKind kind)
{
    return rawOf(kind).toString();
}

template<>
std::optional<LegalReferenceKind> fromRaw<LegalReferenceKind>(QStringView raw)
{
    return rawenum::fromRaw(table, raw);
}

template<>
const QList<LegalReferenceKind> &allCases<LegalReferenceKind>()
{
    static const QList<LegalReferenceKind> cases = rawenum::allCases(table);
    return cases;
}

size_t qHash(LegalReferenceKind kind, size_t seed)
{
    return qHash(rawOf(kind), seed);
}

}  // namespace pvx
