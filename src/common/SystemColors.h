#pragma once

#include <QColor>

namespace pvx {

// The named accent colours of the cards, as the desktop's dark appearance shows them: the cards use
// them as fills and icon tints, so they are fixed values rather than palette roles.
namespace SystemColors {

QColor red();
QColor orange();
QColor purple();
QColor indigo();
QColor brown();
QColor teal();
QColor yellow();
QColor green();
QColor blue();
QColor mint();
// Dark-appearance system gray and pink.
QColor gray();
QColor pink();
// The dictaphone's deep red, shared by its card, its settings row and the process board.
QColor dictaphone();
// An sRGB colour from components in 0…1, opaque unless alpha is given.
QColor rgb(double red, double green, double blue, double alpha = 1.0);

}  // namespace SystemColors

}  // namespace pvx
