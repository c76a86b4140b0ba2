#pragma once

#include <QColor>

namespace pvx {

// The platform's named text colours as they look in the light appearance. Styled texts that are
// printed or saved as PDF use them: the paper is white whatever the screen's appearance.
enum class PaperColor {
    label,           // black at 85 %
    secondaryLabel,  // black at 50 %
    blue,
    green,
    orange,
    purple,
    red,
};

QColor paperColor(PaperColor color);

}  // namespace pvx
