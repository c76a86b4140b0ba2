#pragma once

#include <QColor>

namespace pvx {

// The fixed colours of the status window and its process board, all opaque sRGB, the same on
// every desktop appearance.
class MenuBarPalette
{
public:
    static const QColor &boardBackground();   // the whole window
    static const QColor &cardBackground();    // process cards and the empty-state card
    static const QColor &primaryText();       // product name, empty-state title
    static const QColor &secondaryText();     // "NOW", empty-state symbol and subtitle, open and quit
    static const QColor &separator();         // hairlines; border and accent while nothing runs
    static const QColor &stopRed();           // the stop button
    static const QColor &footerBackground();  // the button row
};

}  // namespace pvx
