#pragma once

#include "common/RawEnum.h"

#include <QHashFunctions>
#include <QString>

namespace pvx {

// The kind of document the classification recognises (decision, order, summons, ...). The raw value
// is the Hungarian name; the checkpoint stores that text, so a raw value must never change.
enum class DocumentIratType {
    hatarozat,
    vegzes,
    elrendeles,
    ertesites,
    felszolitas,
    felhivas,
    figyelmezetes,
    itelet,
    birosagi_vegzes,
    fizetesi_meghagyas,
    vegrehajtasi_lap,
    foglalasi_jkv,
    vadirat,
    gyanusitotti_ert,
    feljelentes,
    szerzodes,
    felmondas,
    allas,
    ajanlat,
    kereseti_level,
    egyeb,
};

QString toRaw(DocumentIratType value);

template<>
std::optional<DocumentIratType> fromRaw<DocumentIratType>(QStringView raw);

template<>
const QList<DocumentIratType> &allCases<DocumentIratType>();

size_t qHash(DocumentIratType value, size_t seed = 0);

}  // namespace pvx
