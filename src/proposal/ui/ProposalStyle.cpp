/*
 * Supplies the colours, fonts and ready-made widgets of the proposal screen. The named hues are
 * passed on from SystemColors, while the greys are fixed here. Labels and flat buttons both take
 * their font from font() and their colours from the shared Style helpers. label() returns a
 * finished widget, whereas flatButton() sets only name, flatness and cursor and needs
 * styleFlatButton() for its look.
 */
#include "proposal/ui/ProposalStyle.h"

#include "common/SystemColors.h"
#include "common/ui/CardKit.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace pvx::proposalstyle {

QColor purple()
{
    return SystemColors::purple();
}

QColor orange()
{
    return SystemColors::orange();
}

QColor blue()
{
    return SystemColors::blue();
}

QColor green()
{
    return SystemColors::green();
}

QColor yellow()
{
    return SystemColors::yellow();
}

QColor red()
{
    return SystemColors::red();
}

QColor secondary()
{
    // An alpha of 153 out of 255 is 60 % opacity, so the shade seen depends on the background
    // behind it.
    return QColor(235, 235, 245, 153);
}

QColor controlBackground()
{
    return QColor(44, 44, 46);
}

QColor textBackground()
{
    return QColor(30, 30, 30);
}

QColor windowBackground()
{
    return appWindowBackground();
}

QFont font(double size, QFont::Weight weight, bool italic)
{
    // Works on a copy, so the application's own font stays unchanged. Pixel sizes are whole
    // numbers: 12.5 becomes 13, and a size under 0.5 would become 0, which Qt does not accept.
    QFont f = QApplication::font();
    f.setPixelSize(qRound(size));
    f.setWeight(weight);
    f.setItalic(italic);
    return f;
}

QLabel *label(const QString &text, double size, QFont::Weight weight, const QColor &color, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    styleLabel(l, size, weight, color);
    return l;
}

void styleLabel(QLabel *label, double size, QFont::Weight weight, const QColor &color, double opacity)
{
    label->setFont(font(size, weight));
    Style::setCaption(label, Style::scaledAlpha(color, opacity));
}

QPushButton *flatButton(const QString &objectName, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(objectName);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

void styleFlatButton(QPushButton *button, const QColor &fill, const QColor &border, const QColor &text, int radius,
                     int padV, int padH, double size, QFont::Weight weight, bool alignLeft)
{
    // The font is set on the widget itself, since the look passed below carries none.
    button->setFont(font(size, weight));
    // The text keeps its colour when the button is disabled; a busy screen dims it another way.
    Style::setButtonLook(button,
                         {.text = text,
                          .fill = fill,
                          .border = border,
                          .radius = radius,
                          .padding = QStringLiteral("%1px %2px").arg(padV).arg(padH),
                          .alignLeft = alignLeft,
                          .disabledText = text});
}

}  // namespace pvx::proposalstyle
