/*
 * Supplies the window's colours, fonts, symbols and ready-made labels as plain functions without
 * stored state, and implements the spinner. Palette colours are read from the application at the
 * time of the call, so a widget that keeps a returned colour does not follow a later palette
 * change by itself. The spinner is driven by its visibility: showing it starts the turn, hiding it
 * stops the turn, and each animation step stores an angle for the next paint.
 */
#include "crossref/ui/CrossRefStyle.h"

#include "common/Animations.h"
#include "common/SystemColors.h"
#include "common/ui/Style.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QVariantAnimation>

namespace pvx {

namespace CrossRefStyle {

using Direction = UCCCrossRefDirection;

QColor modeAccent(Direction direction)
{
    switch (direction) {
    case Direction::uccToHU:
        return SystemColors::orange();
    case Direction::uccToGenf:
        return SystemColors::teal();
    case Direction::huToUCC:
        return SystemColors::blue();
    case Direction::glossary:
        return SystemColors::indigo();
    }
    // A direction added to the enum needs a case in this switch and in the two below, because
    // reaching this point is undefined behaviour.
    Q_UNREACHABLE();
}

QString modeSymbol(Direction direction)
{
    switch (direction) {
    case Direction::uccToHU:
        return QStringLiteral("arrow.right");
    case Direction::uccToGenf:
        return QStringLiteral("doc.text.magnifyingglass");
    case Direction::huToUCC:
        return QStringLiteral("magnifyingglass");
    case Direction::glossary:
        return QStringLiteral("books.vertical.fill");
    }
    Q_UNREACHABLE();
}

QString caseName(Direction direction)
{
    switch (direction) {
    case Direction::uccToHU:
        return QStringLiteral("uccToHU");
    case Direction::uccToGenf:
        return QStringLiteral("uccToGenf");
    case Direction::huToUCC:
        return QStringLiteral("huToUCC");
    case Direction::glossary:
        return QStringLiteral("glossary");
    }
    Q_UNREACHABLE();
}

QColor accent()
{
    return QApplication::palette().color(QPalette::Highlight);
}

QColor secondary()
{
    return Style::white(0.55);
}

QColor windowBackground()
{
    return QApplication::palette().color(QPalette::Window);
}

QColor controlBackground()
{
    return QApplication::palette().color(QPalette::Base);
}

QFont font(int pixels, QFont::Weight weight)
{
    return Style::pixelFont(pixels, weight);
}

// The family comes from the system's fixed-width font; the size and weight are the caller's.
QFont monospaced(int pixels, QFont::Weight weight)
{
    return Style::pixelFont(QFontDatabase::systemFont(QFontDatabase::FixedFont), pixels, weight);
}

QFont caption()
{
    return font(11);
}

QFont caption2()
{
    return font(10);
}

QLabel *plainLabel(const QString &objectName, const QFont &font, const QColor &colour, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    // QLabel would otherwise guess the format from the text and render anything resembling HTML as
    // markup. The label is returned without text, which the caller sets.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    Style::setTransparentText(label, colour);
    return label;
}

QLabel *captionLabel(const QString &objectName, QWidget *parent)
{
    return plainLabel(objectName, font(11, QFont::DemiBold), secondary(), parent);
}

QFrame *divider(QWidget *parent)
{
    return Style::hairline(Qt::white, 0.12, parent);
}

}  // namespace CrossRefStyle

CrossRefSpinner::CrossRefSpinner(int side, const QString &objectName, QWidget *parent) : QWidget(parent)
{
    setObjectName(objectName);
    setFixedSize(side, side);
    m_turn = new QVariantAnimation(this);
    m_turn->setStartValue(0.0);
    m_turn->setEndValue(360.0);
    m_turn->setDuration(1000);
    // A loop count of -1 repeats until stop is called. Since 360 and 0 degrees look the same, the
    // jump back at the end of a turn is not visible.
    m_turn->setLoopCount(-1);
    connect(m_turn, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_angle = value.toDouble();
        update();
    });
}

void CrossRefSpinner::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // With animations off the ring is still painted, standing still at its last angle.
    if (Animations::enabled())
        m_turn->start();
}

void CrossRefSpinner::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_turn->stop();
}

void CrossRefSpinner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The stroke is a tenth of the width but at least 1.5 pixels: 18 gives 1.8, while 10 would
    // give 1.0 and is raised to 1.5.
    const double pen = std::max(1.5, width() / 10.0);
    // Half of a stroke falls outside its path, so the ring is inset by a full pen width to keep
    // its edge from being clipped.
    const QRectF ring = QRectF(rect()).adjusted(pen, pen, -pen, -pen);
    const QColor colour = CrossRefStyle::secondary();
    painter.setPen(QPen(Style::withAlpha(colour, 0.2), pen));
    painter.drawEllipse(ring);
    painter.setPen(QPen(colour, pen, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock. Angle 0
    // therefore starts at 90 degrees, the top, and angle 90 at three o'clock, so a growing angle
    // turns clockwise. The negative span draws 100 degrees clockwise from there.
    painter.drawArc(ring, int((90 - m_angle) * 16), -100 * 16);
}

}  // namespace pvx

#include "moc_CrossRefStyle.cpp"
