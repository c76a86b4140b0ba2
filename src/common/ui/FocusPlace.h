#pragma once

class QString;
class QWidget;

namespace pvx {

// The placeholder for a part built on its first show: a hidden child of `parent` with that object
// name, taking focus only so that takeFocusPlace() finds its place in the chain.
QWidget *makeFocusPlace(const QString &objectName, QWidget *parent);

// For a page built on its first show in the place of a placeholder: gives the page's widgets the
// placeholder's place in the focus chain. Qt appends the widgets of a page made after the window
// was put together at the end of the window's chain, which would send the Tab key from the
// controls before the page past every later widget before it reaches the page. Only widgets that
// take focus count for the Tab key, and only those are moved; the placeholder takes focus for this
// (it is never shown).
void takeFocusPlace(QWidget *page, QWidget *placeholder);

// To call before `leaving` is hidden or disabled: when it (or a widget inside it) holds its
// window's keyboard focus, even while a sheet over the window is active, the focus goes to `to`
// as the program's choice, and true is returned. Left alone, Qt would pass it on as the Tab key
// does, to the next widget of the chain (often the next card's header), and light up that
// widget's focus frame. Nothing happens when the focus is elsewhere or `to` is null.
bool handFocusOn(QWidget *leaving, QWidget *to);

}  // namespace pvx
