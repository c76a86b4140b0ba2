/*
 * Passes the symbol on to the common icon code, size before colour.
 */
#include "proposal/letter/ui/TintedSymbol.h"

#include "common/Icons.h"

#include <QPainter>
#include <QPixmap>

namespace pvx {

QIcon tintedSymbol(const QString &symbol, const QColor &color, int size)
{
    return Icons::tintedIcon(symbol, size, color);
}

}  // namespace pvx
