#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

namespace pvx {

// A symbol of the common icon map drawn in one colour, so it takes the colour of the text beside
// it (the action bar's tinted buttons, the report's warning and link). A null icon for a symbol
// the map or the theme lacks.
QIcon tintedSymbol(const QString &symbol, const QColor &color, int size);

}  // namespace pvx
