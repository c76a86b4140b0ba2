#pragma once

#include "common/ui/PVXPillButtonStyle.h"

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace pvx::DictaphoneCardParts {

// What the dictaphone card's two source files share: its fonts, its pill styles and small labels.
QFont mono(int pixels, QFont::Weight weight = QFont::Normal);
PVXPillButtonStyle pill(PVXPillButtonStyle::Kind kind);
QLabel *textLabel(const QFont &font, const QColor &colour, QWidget *parent);
QLabel *symbolLabel(const QString &symbol, int size, const QColor &colour, QWidget *parent);
QWidget *divider(QWidget *parent);
// A name shown on one line: line breaks read as spaces.
QString oneLine(const QString &text);

}  // namespace pvx::DictaphoneCardParts
