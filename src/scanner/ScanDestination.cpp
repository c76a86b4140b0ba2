/*
 * Converts destinations to raw names and back through one shared table, so both directions agree;
 * a new case needs its name at the same position and a larger array.
 */
#include "scanner/ScanDestination.h"

#include "common/RawEnum.h"

#include <array>

namespace pvx {

namespace {

// Declaration order of ScanDestination.
constexpr std::array<QStringView, 5> scanDestinationTable{{
    u"workingText",
    u"translate",
    u"proposal",
    u"savePDF",
    u"saveDOCX",
}};

}  // namespace

QString toRaw(ScanDestination destination)
{
    return rawenum::toRaw(scanDestinationTable, destination);
}

std::optional<ScanDestination> scanDestinationFromRaw(QStringView raw)
{
    return rawenum::fromRaw<ScanDestination>(scanDestinationTable, raw);
}

}  // namespace pvx
