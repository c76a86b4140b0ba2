#include "proposal/ProposalDocumentType.h"

#include <array>

namespace pvx {

namespace {

// Declaration order. The raw values are stored texts: never edit them.
constexpr std::array<QStringView, 6> table{{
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
    return table[static_cast<std::size_t>(type)].toString();
}

template<>
std::optional<ProposalDocumentType> fromRaw<ProposalDocumentType>(QStringView raw)
{
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i] == raw)
            return static_cast<ProposalDocumentType>(i);
    }
    return std::nullopt;
}

template<>
const QList<ProposalDocumentType> &allCases<ProposalDocumentType>()
{
    static const QList<ProposalDocumentType> cases = [] {
        QList<ProposalDocumentType> result;
        for (std::size_t i = 0; i < table.size(); ++i)
            result.append(static_cast<ProposalDocumentType>(i));
        return result;
    }();
    return cases;
}

size_t qHash(ProposalDocumentType type, size_t seed)
{
    return ::qHash(static_cast<int>(type), seed);
}

}  // namespace pvx
