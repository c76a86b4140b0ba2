/*
 * Builds each colour on the first call of its accessor and returns a reference to that one
 * function-local static from then on, so no colour depends on the initialisation order of other
 * files' globals.
 */
#include "app/MenuBarPalette.h"

#include "common/SystemColors.h"

namespace pvx {

const QColor &MenuBarPalette::boardBackground()
{
    static const QColor colour = SystemColors::rgb(0.08, 0.08, 0.10);
    return colour;
}

const QColor &MenuBarPalette::cardBackground()
{
    static const QColor colour = SystemColors::rgb(0.15, 0.15, 0.18);
    return colour;
}

const QColor &MenuBarPalette::primaryText()
{
    static const QColor colour = SystemColors::rgb(0.97, 0.97, 0.97);
    return colour;
}

const QColor &MenuBarPalette::secondaryText()
{
    static const QColor colour = SystemColors::rgb(0.55, 0.55, 0.60);
    return colour;
}

const QColor &MenuBarPalette::separator()
{
    static const QColor colour = SystemColors::rgb(0.22, 0.22, 0.26);
    return colour;
}

const QColor &MenuBarPalette::stopRed()
{
    static const QColor colour = SystemColors::rgb(0.88, 0.22, 0.12);
    return colour;
}

const QColor &MenuBarPalette::footerBackground()
{
    // Between the board's 0.08 and the cards' 0.15, so the button row stands out from the window
    // less than a card does.
    static const QColor colour = SystemColors::rgb(0.11, 0.11, 0.13);
    return colour;
}

}  // namespace pvx
