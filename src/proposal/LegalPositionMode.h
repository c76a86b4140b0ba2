#pragma once

#include "common/RawEnum.h"

#include <QHashFunctions>
#include <QString>

namespace pvx {

// The position from which paragraphs are sought: `pro` supports the user's stance, `contra`
// contradicts it. Stored (presets, checkpoints) as "PRO" and "CONTRA".
enum class LegalPositionMode {
    pro,
    contra,
};

QString toRaw(LegalPositionMode value);

template<>
std::optional<LegalPositionMode> fromRaw<LegalPositionMode>(QStringView raw);

template<>
const QList<LegalPositionMode> &allCases<LegalPositionMode>();

size_t qHash(LegalPositionMode value, size_t seed = 0);

}  // namespace pvx
