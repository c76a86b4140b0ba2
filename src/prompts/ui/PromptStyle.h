#pragma once

#include "common/ui/Style.h"

#include <QColor>
#include <QFont>
#include <QString>

class QFrame;
class QLabel;
class QWidget;

namespace pvx {

class PromptCapsule;
class PromptSurface;

// The drawing pieces shared by the prompt screens: text and symbol labels in fixed pixel sizes and
// colours, capsules and rounded surfaces of white or a named colour at a given opacity.
namespace PromptStyle {

using Style::css;
using Style::white;
using Style::withAlpha;
// The hierarchical foregrounds on the dark window: primary text, secondary and tertiary.
QColor secondary();
QColor tertiary();

QFont font(int pixels, QFont::Weight weight = QFont::Normal, bool monospaced = false);

// A one-line or wrapping text label in a fixed colour (the colour wins over the style sheet's).
QLabel *text(const QString &text, int pixels, QFont::Weight weight, const QColor &color, QWidget *parent,
             bool monospaced = false);
// A symbol of the icon table drawn in one colour.
QLabel *symbol(const QString &symbol, int pixels, const QColor &color, QWidget *parent);
void setSymbol(QLabel *label, const QString &symbol, int pixels, const QColor &color);
void setTextColor(QLabel *label, const QColor &color);
// A capsule of text: text colour on a background colour, padded left/right and top/bottom.
PromptCapsule *capsule(const QString &text, int pixels, QFont::Weight weight, const QColor &textColor,
                       const QColor &background, int horizontalPadding, int verticalPadding, QWidget *parent);
// A rounded surface, named for tests.
PromptSurface *surface(const QString &objectName, const QColor &background, int radius, QWidget *parent);
// A one-pixel line at 30 % opacity.
QFrame *divider(QWidget *parent);

}  // namespace PromptStyle

}  // namespace pvx
