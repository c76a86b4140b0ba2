#pragma once

#include "common/RawEnum.h"
#include "localization/AppLanguage.h"

#include <QHashFunctions>
#include <QString>

namespace pvx {

// The kind of work a deadline stands for. The raw value is the Hungarian label and is what the
// stored deadline book holds, so a raw value must never change.
enum class DeadlineCategory {
    tanulmany,
    beadando,
    konzultacio,
    visszahivas,
    ugyfelvartIrat,
    iratBeszerzes,
    beadvanyKeszites,
    beadvanyHatarido,
    hianyPotlas,
    targyalas,
    fellebbezes,
    szerzodes,
    bizonyitas,
    hatosagi,
    birosagi,
    kozjegyzoi,
    foldhivatali,
    cegbirosagi,
    illetkDijKoltseg,
    szamlazas,
    kamarai,
    jogszabalyKutatas,
    biroiGyakorlat,
    aktaEllenorzes,
    archivalas,
    surgosIntezkedes,
    nemRutin,
    napiRutin,
};

QString toRaw(DeadlineCategory value);

template<>
std::optional<DeadlineCategory> fromRaw<DeadlineCategory>(QStringView raw);

template<>
const QList<DeadlineCategory> &allCases<DeadlineCategory>();

size_t qHash(DeadlineCategory value, size_t seed = 0);

// The category's label: Hungarian (its raw value), German or Polish for those languages, English
// for every other one.
QString label(DeadlineCategory value, AppLanguage language);
// The symbol name for the common icon map.
QString categorySymbolName(DeadlineCategory value);

}  // namespace pvx
