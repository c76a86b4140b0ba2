#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace pvx {

// Where the scanner card sends a recognised text: into the reading pipeline as its working text
// (workingText, translate), to the proposal screen (proposal), or into a file the card saves itself
// (savePDF, saveDOCX).
enum class ScanDestination { workingText, translate, proposal, savePDF, saveDOCX };

// The raw value is the case name ("workingText", ...).
QString toRaw(ScanDestination destination);
std::optional<ScanDestination> scanDestinationFromRaw(QStringView raw);

}  // namespace pvx
