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
    for (const Row &row : table) {
        if (row.value == kind)
            return row.raw;
    }
    Q_UNREACHABLE();
}

}  // namespace

QString toRaw(LegalReferenceKind kind)
{
    return rawOf(kind).toString();
}

template<>
std::optional<LegalReferenceKind> fromRaw<LegalReferenceKind>(QStringView raw)
{
    for (const Row &row : table) {
        if (row.raw == raw)
            return row.value;
    }
    return std::nullopt;
}

template<>
const QList<LegalReferenceKind> &allCases<LegalReferenceKind>()
{
    static const QList<LegalReferenceKind> cases = [] {
        QList<LegalReferenceKind> result;
        for (const Row &row : table)
            result.append(row.value);
        return result;
    }();
    return cases;
}

size_t qHash(LegalReferenceKind kind, size_t seed)
{
    return qHash(rawOf(kind), seed);
}

}  // namespace pvx
