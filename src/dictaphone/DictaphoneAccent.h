#pragma once

#include <QColor>

namespace pvx {

// The dictaphone's accent colour (a deep red), made once: the card, its playback controls, the
// calibration sheet and the status window's dictaphone card all draw with this one object.
const QColor &dictaphoneAccent();

}  // namespace pvx
