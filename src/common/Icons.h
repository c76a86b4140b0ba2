#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>

namespace pvx {

// Symbol names used across the views ("waveform", "doc.text", ...) mapped to freedesktop icon
// names, drawn from the Breeze theme, or, for a meaning no freedesktop name has, to a symbol the
// program ships (named by its ":/" resource path). One table, so a symbol looks the same everywhere.
class Icons
{
public:
    // The freedesktop name (or shipped resource path) for a symbol; empty for a symbol the table
    // does not know.
    static QString themeName(const QString &symbol);
    // Every symbol the table maps.
    static QStringList symbols();
    // The themed icon; a null icon for an unknown symbol or a theme that lacks the name.
    static QIcon icon(const QString &symbol);
    // The symbol's shape filled with one colour, `size` pixels square at the pixel ratio given: the
    // themed icons carry colours of their own, the views want them in their text's colour. Null for
    // a symbol the table or the theme lacks.
    static QPixmap tintedPixmap(const QString &symbol, int size, const QColor &color, qreal devicePixelRatio = 1.0);
    // The same as an icon, sharp on ordinary and doubled pixel ratios.
    static QIcon tintedIcon(const QString &symbol, int size, const QColor &color);
    // Selects the Breeze theme (dark variant on the dark palette) when it is installed.
    static void installTheme();
};

}  // namespace pvx
