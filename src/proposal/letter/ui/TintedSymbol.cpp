#include "proposal/letter/ui/TintedSymbol.h"

#include "common/Icons.h"

#include <QPainter>
#include <QPixmap>

namespace pvx {

QIcon tintedSymbol(const QString &symbol, const QColor &color, int size)
{
    const QIcon icon = Icons::icon(symbol);
    if (icon.isNull())
        return {};
    QIcon tinted;
    // Sharp on ordinary and doubled pixel ratios.
    for (const qreal ratio : {1.0, 2.0}) {
        QPixmap pixmap = icon.pixmap(QSize(size, size), ratio);
        if (pixmap.isNull())
            continue;
        QPainter painter(&pixmap);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(QRect(QPoint(0, 0), pixmap.size()), color);
        painter.end();
        tinted.addPixmap(pixmap);
    }
    return tinted;
}

}  // namespace pvx
