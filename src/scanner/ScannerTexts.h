#pragma once

#include "localization/AppLanguage.h"
#include "platform/ScannerDevices.h"

#include <QString>

namespace pvx {

// The failure texts of the scanner device manager. Hungarian, German and Polish have their own;
// every other language takes the English text.
QString noScannerSelectedText(AppLanguage language);

// The reason of a failed step as the error line shows it: the device's own reason as it gave it,
// or this application's text for a page it could not take.
QString scanProblemText(const ScannerDevices::Problem &problem, AppLanguage language);

// Prefixes of the failures of opening a session and of selecting a unit (the same in every
// language).
inline const QString sessionErrorPrefix = QStringLiteral("Session hiba: ");
inline const QString functionalUnitErrorPrefix = QStringLiteral("Funkcionális egység hiba: ");

}  // namespace pvx
