#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>

namespace pvx {

// Symbol names used across the views ("waveform", "doc.text", ...) mapped to freedesktop icon
// names, drawn from the Breeze theme. One table, so a symbol looks the same everywhere.
class Icons
{
public:
    // The freedesktop name for a symbol; empty for a symbol the table does not know.
    static QString themeName(const QString &symbol);
    // Every symbol the table maps.
    static QStringList symbols();
    // The themed icon; a null icon for an unknown symbol or a theme that lacks the name.
    static QIcon icon(const QString &symbol);
    // Selects the Breeze theme (dark variant on the dark palette) when it is installed.
    static void installTheme();
};

}  // namespace pvx
