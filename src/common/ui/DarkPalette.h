#pragma once

#include <QPalette>

namespace pvx {

// The application's look: the Fusion style with a dark palette, whatever the desktop's theme.
class DarkPalette
{
public:
    static QPalette palette();
    // Sets the Fusion style and the dark palette on the running application. Making a menu bar
    // under this style reads no image through Qt's image-format plugins.
    static void apply();
};

}  // namespace pvx
