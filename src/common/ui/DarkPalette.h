#pragma once

#include <QPalette>

namespace pvx {

// The application's look: the Fusion style with a dark palette, whatever the desktop's theme.
class DarkPalette
{
public:
    static QPalette palette();
    // Sets the Fusion style and the dark palette on the running application.
    static void apply();
};

}  // namespace pvx
