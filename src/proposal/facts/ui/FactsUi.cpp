/*
 * Builds small styled widgets, plus a tinted symbol pixmap and a text colour; each widget is
 * created under the parent given, which owns it.
 */
#include "proposal/facts/ui/FactsUi.h"

#include "common/Icons.h"
#include "common/ui/Style.h"
#include "proposal/ui/ProposalStyle.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>

namespace pvx::factsui {

QPixmap tintedSymbol(const QString &symbol, int size, const QColor &color)
{
    return Icons::tintedPixmap(symbol, size, color);
}

QLabel *symbolLabel(const QString &symbol, int size, const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setPixmap(tintedSymbol(symbol, size, color));
    // The fixed size keeps the square even when an unknown symbol gives an empty pixmap.
    label->setFixedSize(size, size);
    Style::setTransparent(label);
    return label;
}

QFrame *divider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFixedHeight(1);
    Style::setLine(line, Style::scaledAlpha(proposalstyle::secondary(), 0.3));
    return line;
}

QFrame *box(const QString &objectName, const QColor &fill, const QColor &border, int radius, QWidget *parent)
{
    auto *frame = new QFrame(parent);
    // The name has to match the style sheet, which selects the frame by it.
    frame->setObjectName(objectName);
    frame->setAttribute(Qt::WA_StyledBackground);
    Style::setRoundedBox(frame, fill, radius, border);
    return frame;
}

QProgressBar *spinner(QWidget *parent)
{
    auto *bar = new QProgressBar(parent);
    // A range of 0 to 0 puts QProgressBar into its busy state.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedSize(14, 8);
    return bar;
}

QColor primaryText()
{
    // White at alpha 217 of 255, about 85 percent.
    return QColor(255, 255, 255, 217);
}

}  // namespace pvx::factsui
