#pragma once

#include "common/RawEnum.h"

#include <QHashFunctions>
#include <QString>

namespace pvx {

// The kind of reply the user sends. The raw value is the short name every screen and the letter
// prompt show. The case names keep their accented letters, as other parts of the program spell them.
enum class DocumentResponseType {
// moc's parser stops at accented names; files it reads only need the type's name.
#ifndef Q_MOC_RUN
    fellebbezes,
    kereset,
    eszrevetel,
    ellenkérelem,
    viszontkereset,
    ellentmonadas,
    azonnali_jogvedelem,
    vegrehajtasi_kifogás,
    vedoi_indítvány,
    panasz,
    kartéritési_igény,
    feljelentes,
    torlesi_kerelem,
    felfuggesztes,
    egyeb,
#endif
};

QString toRaw(DocumentResponseType value);

template<>
std::optional<DocumentResponseType> fromRaw<DocumentResponseType>(QStringView raw);

template<>
const QList<DocumentResponseType> &allCases<DocumentResponseType>();

size_t qHash(DocumentResponseType value, size_t seed = 0);

}  // namespace pvx
