#pragma once

#include "common/RawEnum.h"

#include <QString>

namespace pvx {

// The mode of the cross-reference window (UCCCrossRefView::Direction), in this order. The raw
// value is the text stored under "ucc_launch_direction" to open the window in that mode.
enum class UCCCrossRefDirection {
    uccToHU,    // "UCC → Magyar"
    uccToGenf,  // "UCC → Genfi Egyezmény"
    huToUCC,    // "Magyar → UCC"
    glossary    // "Zirudi Razoz"
};

QString toRaw(UCCCrossRefDirection direction);

// Exact, case-sensitive match of a raw value only.
template<>
std::optional<UCCCrossRefDirection> fromRaw<UCCCrossRefDirection>(QStringView raw);

template<>
const QList<UCCCrossRefDirection> &allCases<UCCCrossRefDirection>();

}  // namespace pvx
