/*
 * Converts DocumentResponseType to and from its Hungarian text by position in one table.
 * "Feljelentés" is also a DocumentIratType text, at row 14 there and row 11 here, so the template
 * argument of fromRaw decides which enum the text becomes.
 */
#include "proposal/DocumentResponseType.h"

#include <array>

namespace pvx {

namespace {

// Declaration order. The raw values are stored or shown texts: never edit them.
constexpr std::array<QStringView, 15> responseTypeTable{{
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
    return rawenum::toRaw(responseTypeTable, value);
}

template<>
std::optional<DocumentResponseType> fromRaw<DocumentResponseType>(QStringView raw)
{
    return rawenum::fromRaw<DocumentResponseType>(responseTypeTable, raw);
}

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
template<>
const QList<DocumentResponseType> &allCases<DocumentResponseType>()
{
    static const QList<DocumentResponseType> cases = rawenum::allCases<DocumentResponseType>(responseTypeTable);
    return cases;
}

size_t qHash(DocumentResponseType value, size_t seed)
{
    return ::qHash(static_cast<int>(value), seed);
}

}  // namespace pvx
