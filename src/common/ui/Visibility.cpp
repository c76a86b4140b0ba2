/*
 * Hides unconditionally, but calls show() only on a widget explicitly hidden.
 */
#include "common/ui/Visibility.h"

#include <QWidget>

namespace pvx {

void setShown(QWidget *widget, bool shown)
{
    if (!shown)
        widget->hide();
    else if (widget->isHidden())
        widget->show();
}

}  // namespace pvx
