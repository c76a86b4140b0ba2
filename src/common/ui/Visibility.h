#pragma once

class QWidget;

namespace pvx {

// Shows or hides `widget` like setVisible(), but leaves a widget that will show anyway alone: a child
// of a window not yet shown is not hidden (isHidden() is false) and shows with its parent, while
// setVisible(true) would polish and lay out it and everything in it at once, long before it is seen.
// Used where a view fills its parts before its window is first shown.
void setShown(QWidget *widget, bool shown);

}  // namespace pvx
