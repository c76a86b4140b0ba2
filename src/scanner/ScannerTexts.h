#pragma once

#include "localization/AppLanguage.h"
#include "platform/ScannerDevices.h"

#include <QString>
#include <QStringList>

namespace pvx {

// The failure texts of the scanner device manager. Hungarian, German and Polish have their own;
// every other language takes the English text.
QString noScannerSelectedText(AppLanguage language);

// The reason of a failed step as the error line shows it: the device's own reason as it gave it,
// or this application's text for a page it could not take.
QString scanProblemText(const ScannerDevices::Problem &problem, AppLanguage language);

// The names the device picker shows, one per device in the list's order: the vendor and model, or
// the unnamed text. Where names repeat (SANE's two test devices are both "frontend-tester"), each
// of them gets the device name SANE gives in parentheses, or its place among them when that is
// missing or repeats too.
QStringList scannerPickerNames(const QList<ScannerDevices::Device> &devices, AppLanguage language);

// Prefixes of the failures of opening a session and of selecting a unit (the same in every
// language).
inline const QString sessionErrorPrefix = QStringLiteral("Session hiba: ");
inline const QString functionalUnitErrorPrefix = QStringLiteral("Funkcionális egység hiba: ");

}  // namespace pvx
