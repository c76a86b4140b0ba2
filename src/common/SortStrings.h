#pragma once

#include <QStringList>

namespace pvx {

// The application's ascending sort of a list of texts, in place. Stable: texts that compare equal
// keep their order. Texts compare by their Unicode scalar values after canonical composition (NFC),
// so "é" written as e plus a combining accent sorts where the precomposed "é" does. The order is
// case-sensitive (every upper-case ASCII letter before every lower-case one), puts accented
// letters after the plain alphabet and empty texts first; it is not locale-aware, on purpose.
void sortStringsInPlace(QStringList &texts);

}  // namespace pvx
