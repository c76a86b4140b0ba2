/*
 * Converts document categories to their stored Hungarian texts and back through one table, whose
 * entries must stand in the order of the enumerators.
 */
#include "proposal/ProposalDocumentType.h"

#include <array>

namespace pvx {

namespace {

// Declaration order. The raw values are stored texts: never edit them.
constexpr std::array<QStringView, 6> documentTypeTable{{
    u"Bírság / Szabálysértés",
    u"Szerződés / Kereskedelmi ügy",
    u"Bírósági határozat",
    u"Hatósági döntés",
    u"Felszólítás / Értesítés",
    u"Ismeretlen dokumentum típus",
}};

}  // namespace

QString toRaw(ProposalDocumentType type)
{
    return rawenum::toRaw(documentTypeTable, type);
}

template<>
std::optional<ProposalDocumentType> fromRaw<ProposalDocumentType>(QStringView raw)
{
    return rawenum::fromRaw<ProposalDocumentType>(documentTypeTable, raw);
}

template<>
const QList<ProposalDocumentType> &allCases<ProposalDocumentType>()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QList<ProposalDocumentType> cases = rawenum::allCases<ProposalDocumentType>(documentTypeTable);
    return cases;
}

size_t qHash(ProposalDocumentType type, size_t seed)
{
    // The leading :: is needed: inside pvx the overloads declared here hide Qt's qHash for int.
    return ::qHash(static_cast<int>(type), seed);
}

}  // namespace pvx
