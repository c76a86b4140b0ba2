/*
 * Converts DocumentIratType to and from its Hungarian text through one table whose rows pair with
 * the enumerators by position: row 17, counted from 0, is "Elállás" for allas. A case inserted in
 * the enum needs its row at the same place, or later values take the wrong text.
 */
#include "proposal/DocumentIratType.h"

#include <array>

namespace pvx {

namespace {

// Declaration order. The raw values are stored or shown texts: never edit them.
constexpr std::array<QStringView, 21> iratTypeTable{{
    u"Határozat",        u"Végzés",
    u"Elrendelés",       u"Értesítés",
    u"Felszólítás",      u"Felhívás",
    u"Figyelmeztetés",   u"Ítélet",
    u"Bírósági végzés",  u"Fizetési meghagyás",
    u"Végrehajtási lap", u"Foglalási jegyzőkönyv",
    u"Vádirat",          u"Gyanúsítotti értesítés",
    u"Feljelentés",      u"Szerződés",
    u"Felmondás",        u"Elállás",
    u"Ajánlat",          u"Keresetlevél",
    u"Egyéb irat",
}};

}  // namespace

QString toRaw(DocumentIratType value)
{
    return rawenum::toRaw(iratTypeTable, value);
}

template<>
std::optional<DocumentIratType> fromRaw<DocumentIratType>(QStringView raw)
{
    return rawenum::fromRaw<DocumentIratType>(iratTypeTable, raw);
}

template<>
const QList<DocumentIratType> &allCases<DocumentIratType>()
{
    static const QList<DocumentIratType> cases = rawenum::allCases<DocumentIratType>(iratTypeTable);
    return cases;
}

// Inside pvx an unqualified qHash(int) would find the pvx overloads, which hide Qt's global ones;
// hence the leading ::.
size_t qHash(DocumentIratType value, size_t seed)
{
    return ::qHash(static_cast<int>(value), seed);
}

}  // namespace pvx
