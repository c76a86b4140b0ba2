#include "common/ui/Style.h"

#include <QApplication>
#include <QFrame>
#include <QPushButton>
#include <QScrollArea>

namespace pvx::Style {

QColor withAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(float(alpha));
    return colour;
}

QColor scaledAlpha(QColor colour, double factor)
{
    colour.setAlphaF(float(colour.alphaF() * factor));
    return colour;
}

QColor white(double alpha)
{
    return withAlpha(Qt::white, alpha);
}

QString rgba(const QColor &colour)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(colour.alpha());
}

QString rgba(const QColor &colour, double alpha)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(alpha, 0, 'f', 2);
}

QString css(const QColor &colour, double opacity)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(colour.alphaF() * opacity, 0, 'f', 3);
}

QFont pixelFont(int pixels, QFont::Weight weight)
{
    return pixelFont(QApplication::font(), pixels, weight);
}

QFont pixelFont(const QFont &base, int pixels, QFont::Weight weight)
{
    QFont font(base);
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

void setTransparent(QWidget *widget)
{
    widget->setStyleSheet(QStringLiteral("background: transparent;"));
}

void setTransparentScrollArea(QScrollArea *area)
{
    area->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
}

void setBorderless(QPushButton *button)
{
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
}

void setFill(QWidget *widget, const QColor &colour)
{
    widget->setStyleSheet(QStringLiteral("background: %1;").arg(rgba(colour)));
}

void setTransparentText(QWidget *widget, const QColor &colour)
{
    widget->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(rgba(colour)));
}

QFrame *hairline(const QColor &colour, double alpha, QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(rgba(colour, alpha)));
    return line;
}

}  // namespace pvx::Style
