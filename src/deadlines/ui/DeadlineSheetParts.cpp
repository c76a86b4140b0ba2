/*
 * Small stateless helpers that make or style the pieces of a sheet: colours, a dot, chip symbols,
 * captioned rows, the look of fields and plain labels.
 */
#include "deadlines/ui/DeadlineSheetParts.h"

#include "common/SystemColors.h"
#include "common/ui/Style.h"

#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QVBoxLayout>

namespace pvx::DeadlineSheetParts {

QColor blue()
{
    return SystemColors::blue();
}

QPixmap dot(const QColor &colour, int side, qreal devicePixelRatio)
{
    // The pixmap is sized in device pixels but painted in points, since the ratio is set before
    // the painter starts. A side of 8 at ratio 2 gives 16 by 16 pixels, and the circle is still
    // drawn as 8 wide.
    QPixmap pixmap(QSize(side, side) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(0, 0, side, side));
    return pixmap;
}

QString recurrenceSymbol(DeadlineRecurrence recurrence)
{
    switch (recurrence) {
    case DeadlineRecurrence::none:
        return QStringLiteral("slash.circle");
    case DeadlineRecurrence::weekly:
        return QStringLiteral("repeat");
    case DeadlineRecurrence::monthly:
        return QStringLiteral("calendar.badge.clock");
    // Leaves the switch for the return below, so the function has a result on every path.
    case DeadlineRecurrence::yearly:
        break;
    }
    return QStringLiteral("calendar.badge.checkmark");
}

// The content becomes a child of the new row, whatever its parent was, and is destroyed with it.
QWidget *labelledRow(const QString &label, QWidget *content, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // Upper-cased in the label's own language rules ("ismétlődés" keeps its accents).
    auto *caption = new QLabel(QLocale(QLocale::Hungarian).toUpper(label), row);
    caption->setTextFormat(Qt::PlainText);
    QFont font = Style::pixelFont(11, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    caption->setFont(font);
    Style::setTextColour(caption, Style::white(0.35));
    column->addWidget(caption);
    column->addWidget(content);
    content->setParent(row);
    return row;
}

void setFieldLook(QWidget *field)
{
    field->setFont(Style::pixelFont(14));
    // These declarations have no selector, so they also reach child widgets. A field with a pop-up
    // of its own has to narrow them, as DeadlineSheet does for its picker.
    field->setStyleSheet(QStringLiteral("background: %1; color: white; border: none; border-radius: 12px;"
                                        " padding: 12px;")
                             .arg(Style::css(Qt::white, 0.07)));
}

QLabel *plainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace pvx::DeadlineSheetParts
