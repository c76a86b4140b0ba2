#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

class QFrame;
class QLabel;
class QProgressBar;
class QWidget;

// Small building blocks shared by the facts and paragraphs views.
namespace pvx::factsui {

// The symbol's shape filled with one colour at the size given; empty for an unknown symbol.
QPixmap tintedSymbol(const QString &symbol, int size, const QColor &color);
// A label showing the tinted symbol.
QLabel *symbolLabel(const QString &symbol, int size, const QColor &color, QWidget *parent);
// A one-pixel line across the parent's width.
QFrame *divider(QWidget *parent);
// A rounded box with its fill and optional outline drawn by a style sheet on its object name.
QFrame *box(const QString &objectName, const QColor &fill, const QColor &border, int radius, QWidget *parent);
// The small indeterminate progress indicator of a running task.
QProgressBar *spinner(QWidget *parent);
// The primary text colour of the dark appearance.
QColor primaryText();

}  // namespace pvx::factsui
