#include "proposal/DocumentResponseType.h"

#include <array>

namespace pvx {

namespace {

// Declaration order. The raw values are stored or shown texts: never edit them.
constexpr std::array<QStringView, 15> table{{
    u"Fellebbezés",
    u"Kereset",
    u"Észrevétel",
    u"Ellenkérelem",
    u"Viszontkereset",
    u"Ellentmondás",
    u"Azonnali jogvédelem kérelem",
    u"Végrehajtási kifogás",
    u"Védői indítvány",
    u"Panasz",
    u"Kártérítési igény",
    u"Feljelentés",
    u"Törlési kérelem",
    u"Felfüggesztés kérelem",
    u"Egyéb válasz",
}};

}  // namespace

QString toRaw(DocumentResponseType value)
{
    return table[static_cast<std::size_t>(value)].toString();
}

template<>
std::optional<DocumentResponseType> fromRaw<DocumentResponseType>(QStringView raw)
{
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i] == raw)
            return static_cast<DocumentResponseType>(i);
    }
    return std::nullopt;
}

template<>
const QList<DocumentResponseType> &allCases<DocumentResponseType>()
{
    static const QList<DocumentResponseType> cases = [] {
        QList<DocumentResponseType> result;
        for (std::size_t i = 0; i < table.size(); ++i)
            result.append(static_cast<DocumentResponseType>(i));
        return result;
    }();
    return cases;
}

size_t qHash(DocumentResponseType value, size_t seed)
{
    return ::qHash(static_cast<int>(value), seed);
}

}  // namespace pvx
