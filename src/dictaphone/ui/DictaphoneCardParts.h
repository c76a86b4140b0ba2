#pragma once

#include "common/ui/PVXPillButtonStyle.h"

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QMenu;
class QToolButton;
class QWidget;

namespace pvx {
class ElidedLabel;
}

namespace pvx::DictaphoneCardParts {

// What the dictaphone card and the calibration sheet share: their fonts, pill styles, small labels
// and the input menu's button.
QFont mono(int pixels, QFont::Weight weight = QFont::Normal, double letterSpacing = 0);
PVXPillButtonStyle pill(PVXPillButtonStyle::Kind kind);
QLabel *textLabel(const QFont &font, const QColor &colour, QWidget *parent);
QLabel *symbolLabel(const QString &symbol, int size, const QColor &colour, QWidget *parent);
QWidget *divider(QWidget *parent);
// The input menu's button: a symbol, the input's name cut with an ellipsis and the up-down chevron,
// opening its menu at a press. Its objects are named <name>DeviceButton, <name>DeviceName and
// <name>DeviceMenu.
struct DeviceMenuButton
{
    QToolButton *button = nullptr;
    ElidedLabel *name = nullptr;
    QMenu *menu = nullptr;
};
DeviceMenuButton deviceMenuButton(const QString &name, const QString &symbol, const QColor &symbolColour,
                                  int verticalMargin, QWidget *parent);
// A name shown on one line: line breaks read as spaces.
QString oneLine(const QString &text);

}  // namespace pvx::DictaphoneCardParts
