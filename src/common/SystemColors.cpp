/*
 * Builds each colour afresh from constants, so the functions share no state.
 */
#include "common/SystemColors.h"

namespace pvx::SystemColors {

QColor red()
{
    return QColor(255, 69, 58);
}

QColor orange()
{
    return QColor(255, 159, 10);
}

QColor purple()
{
    return QColor(191, 90, 242);
}

QColor indigo()
{
    return QColor(94, 92, 230);
}

QColor brown()
{
    return QColor(172, 142, 104);
}

QColor teal()
{
    return QColor(64, 200, 224);
}

QColor yellow()
{
    return QColor(255, 214, 10);
}

QColor green()
{
    return QColor(48, 209, 88);
}

QColor blue()
{
    return QColor(10, 132, 255);
}

QColor mint()
{
    return QColor(99, 230, 226);
}

QColor gray()
{
    return QColor(142, 142, 147);
}

QColor pink()
{
    return QColor(255, 55, 95);
}

QColor dictaphone()
{
    // Fractions here, not 0 to 255: 0.52 is about 133 on that scale.
    return rgb(0.52, 0.02, 0.16);
}

QColor rgb(double red, double green, double blue, double alpha)
{
    // An alpha outside 0…1 yields an invalid colour, while other components out of range switch
    // QColor to extended RGB.
    return QColor::fromRgbF(float(red), float(green), float(blue), float(alpha));
}

}  // namespace pvx::SystemColors
