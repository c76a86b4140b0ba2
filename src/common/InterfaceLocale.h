#pragma once

#include <QLocale>

namespace pvx {

// The locale of the interface language, for what Qt formats by itself (the dates of its file
// panel follow the system's locale otherwise). The system's locale until the interface language
// is applied; main thread only.
QLocale interfaceLocale();
void setInterfaceLocale(const QLocale &locale);

}  // namespace pvx
