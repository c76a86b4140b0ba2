/*
 * Paints a push button by hand as a rounded pill with a centred icon and label.
 * availableTextWidth() takes the padding and the icon off the button's width, fittedPixelSize()
 * looks for the largest label size that fits in the rest, and displayedText() elides the text at
 * that size. Painting goes through the same functions, so what they report is what is drawn. The
 * size hint is measured at the full font size, so the label shrinks when the layout grants less
 * than that.
 */
#include "common/ui/PillButton.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace pvx {

namespace {

constexpr double disabledFillOpacity = 0.07;
constexpr double disabledLabelOpacity = 0.35;
constexpr double secondaryOutlineOpacity = 0.8;
constexpr double secondaryOutlineWidth = 1.5;

}  // namespace

// The null icon makes iconExtent() 0, so the text is centred alone.
PillButton::PillButton(const QString &text, const PVXPillButtonStyle &style, QWidget *parent)
    : PillButton(QIcon(), text, style, parent)
{}

PillButton::PillButton(const QIcon &icon, const QString &text, const PVXPillButtonStyle &style, QWidget *parent)
    : QPushButton(icon, text, parent), m_style(style)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setIconSize(QSize(15, 15));
}

void PillButton::setPillStyle(const PVXPillButtonStyle &style)
{
    m_style = style;
    update();
}

QFont PillButton::labelFont(double pixelSize) const
{
    QFont f = font();
    // Pixel sizes of a font are whole numbers, so the half steps of fittedPixelSize() are rounded
    // here: 12.5 becomes 13.
    f.setPixelSize(int(std::lround(pixelSize)));
    f.setWeight(QFont::DemiBold);
    return f;
}

int PillButton::iconExtent() const
{
    // The 6 is the gap between icon and label, which goes away together with the icon.
    return icon().isNull() ? 0 : iconSize().width() + 6;
}

int PillButton::availableTextWidth() const
{
    // Negative on a button narrower than its padding and icon; no size fits then, and
    // fittedPixelSize() returns its lower limit.
    return width() - 2 * PVXPillButtonStyle::padding - iconExtent();
}

double PillButton::fittedPixelSize() const
{
    const double full = PVXPillButtonStyle::fontPixelSize;
    const int available = availableTextWidth();
    // Tries 13, 12.5, 12 and so on down to 10, the last half step above the limit of 9.75; the
    // 0.01 absorbs floating-point error. When none fits, the limit itself is returned, which
    // labelFont() rounds to 10.
    for (double size = full; size >= full * PVXPillButtonStyle::minimumScaleFactor - 0.01; size -= 0.5) {
        if (QFontMetrics(labelFont(size)).horizontalAdvance(text()) <= available)
            return size;
    }
    return full * PVXPillButtonStyle::minimumScaleFactor;
}

QString PillButton::displayedText() const
{
    return QFontMetrics(labelFont(fittedPixelSize())).elidedText(text(), Qt::ElideRight, availableTextWidth());
}

QSize PillButton::sizeHint() const
{
    const QFontMetrics metrics(labelFont(PVXPillButtonStyle::fontPixelSize));
    const int width = metrics.horizontalAdvance(text()) + 2 * PVXPillButtonStyle::padding + iconExtent() + 2;
    // The minimum of 36 holds until the label's line is taller than 16, as the padding takes 10
    // above and 10 below.
    const int height = std::max(PVXPillButtonStyle::minimumHeight, metrics.height() + 2 * PVXPillButtonStyle::padding);
    return {width, height};
}

QSize PillButton::minimumSizeHint() const
{
    // Leaves 16 pixels for the label, so a layout can squeeze the button far below its hint and
    // have the label shrink or elide.
    return {2 * PVXPillButtonStyle::padding + iconExtent() + 16, PVXPillButtonStyle::minimumHeight};
}

void PillButton::paintEvent(QPaintEvent *)
{
    const bool pressed = isDown();
    const bool enabled = isEnabled();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The painter's opacity multiplies the alpha of the colours drawn under it: a pressed primary
    // pill is filled at 0.85 times 0.85, about 0.72.
    painter.setOpacity(PVXPillButtonStyle::opacity(pressed));

    // A disabled pill is grey with a dimmed label. A dimmed accent fill is what an enabled
    // secondary pill looks like, so the two would be mistaken for each other.
    QColor fill = enabled ? m_style.accent : QColor(Qt::white);
    fill.setAlphaF(float(enabled ? m_style.fillOpacity(pressed) : disabledFillOpacity));
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), m_style.cornerRadius, m_style.cornerRadius);
    painter.fillPath(shape, fill);
    // The faint fill of a secondary pill on a dark accent (the dictaphone's crimson) is little
    // more than the card's own grey: an outline in the accent shows it is a button that works.
    if (enabled && m_style.kind == PVXPillButtonStyle::Kind::secondary) {
        QColor edge = m_style.accent;
        edge.setAlphaF(float(secondaryOutlineOpacity));
        painter.setPen(QPen(edge, secondaryOutlineWidth));
        painter.setBrush(Qt::NoBrush);
        // Half a pen's width inwards keeps the whole stroke inside the pill, and the radius
        // shrinks by the same amount so that the curves stay parallel.
        const double inset = secondaryOutlineWidth / 2;
        painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), m_style.cornerRadius - inset,
                                m_style.cornerRadius - inset);
    }
    // Replaces the opacity set at the top. It has to come after the fill, which carries its own
    // disabled alpha and would otherwise be dimmed twice.
    if (!enabled)
        painter.setOpacity(disabledLabelOpacity);

    // Icon and text side by side, centred.
    const QFont font = labelFont(fittedPixelSize());
    const QString shown = displayedText();
    const int textWidth = QFontMetrics(font).horizontalAdvance(shown);
    const int total = iconExtent() + textWidth;
    int x = (width() - total) / 2;
    if (!icon().isNull()) {
        const QSize size = iconSize();
        icon().paint(&painter, QRect(QPoint(x, (height() - size.height()) / 2), size));
        x += iconExtent();
    }
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(x, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                     shown);

    if (hasFocus()) {
        painter.setPen(QPen(QColor(255, 255, 255, 140), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), m_style.cornerRadius - 1,
                                m_style.cornerRadius - 1);
    }
}

}  // namespace pvx

#include "moc_PillButton.cpp"
