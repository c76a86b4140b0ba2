/*
 * Draws small capsule chips and lays them out in lines that wrap like words in a paragraph.
 * setChips builds the chips and connects their clicks. Qt then asks the layout for its height at a
 * given width and hands it a rectangle; both requests run through arrange, one measuring and one
 * placing. arrange asks each chip for its height at the width it gets, and the chip answers with
 * the text width and wrapping that its painting also uses, so these have to change together.
 */
#include "crossref/ui/CIFlowLayout.h"

#include "common/Icons.h"
#include "common/ui/Style.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace pvx {

namespace {

QFont chipFont()
{
    return Style::pixelFont(11);
}

QTextOption wrapping()
{
    QTextOption option;
    // Break between words, and inside a word only when it alone is wider than the chip.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

}  // namespace

CIFlowChip::CIFlowChip(const QString &text, const QColor &accent, bool tappable, QWidget *parent)
    : QAbstractButton(parent), m_accent(accent), m_tappable(tappable)
{
    setObjectName(QStringLiteral("ciFlowChip"));
    setText(text);
    setFont(chipFont());
    setToolTip(QString());
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    if (m_tappable) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
    } else {
        // Only drawn: clicks go through to what lies below.
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

// The width taken by everything but the text: 2 * 9 = 18 pixels, or 18 + 3 + 8 = 29 with the arrow
// and its gap.
int CIFlowChip::chromeWidth() const
{
    return 2 * horizontalPadding + (m_tappable ? arrowSpacing + arrowSize : 0);
}

// Kept at 1 or more, so a chip narrower than its own padding still gives the text layout a
// positive width.
int CIFlowChip::textWidth(int width) const
{
    return std::max(1, width - chromeWidth());
}

int CIFlowChip::textHeight(int width) const
{
    QTextLayout layout(text(), font());
    layout.setTextOption(wrapping());
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        height += line.height();
    }
    layout.endLayout();
    // Rounded up so the last line does not lose a fraction of a pixel, and no lower than one line
    // of the font.
    return std::max(int(std::ceil(height)), fontMetrics().height());
}

QSize CIFlowChip::sizeHint() const
{
    const int natural = int(std::ceil(QFontMetricsF(font()).horizontalAdvance(text())));
    return {natural + chromeWidth(), fontMetrics().height() + 2 * verticalPadding};
}

QSize CIFlowChip::minimumSizeHint() const
{
    return {chromeWidth() + fontMetrics().averageCharWidth(), sizeHint().height()};
}

int CIFlowChip::heightForWidth(int width) const
{
    return textHeight(textWidth(width)) + 2 * verticalPadding;
}

void CIFlowChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal border = m_tappable ? 0.8 : 0.5;
    // Half the pen's width comes off each side, because a stroke is centred on its outline and
    // would otherwise be clipped at the widget's edge.
    const QRectF shape = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
    const qreal radius = std::min(shape.height(), shape.width()) / 2;
    painter.setPen(QPen(Style::withAlpha(m_accent, m_tappable ? 0.55 : 0.35), border));
    painter.setBrush(Style::withAlpha(m_accent, m_tappable ? 0.20 : 0.12));
    painter.drawRoundedRect(shape, radius, radius);

    const QRectF textRect(horizontalPadding, verticalPadding, textWidth(width()), height() - 2 * verticalPadding);
    painter.setPen(Style::white(0.85));
    painter.setFont(font());
    painter.drawText(textRect, text(), wrapping());

    if (m_tappable) {
        const QPixmap arrow = Icons::tintedPixmap(QStringLiteral("arrow.right"), arrowSize,
                                                  Style::withAlpha(m_accent, 0.7), devicePixelRatioF());
        // In a chip 100 wide the text spans 9 to 80 and the arrow starts at 100 - 9 - 8 = 83,
        // which leaves the 3 pixels of arrowSpacing.
        const QPointF at(width() - horizontalPadding - arrowSize, (height() - arrowSize) / 2.0);
        painter.drawPixmap(at, arrow);
    }
}

CIFlowLayout::CIFlowLayout(QWidget *parent) : QLayout(parent)
{
    setObjectName(QStringLiteral("ciFlowLayout"));
    setContentsMargins(0, 0, 0, 0);
    setSpacing(chipSpacing);
}

// QLayout leaves its items to the subclass, so they are deleted here; the chips themselves belong
// to their parent widget.
CIFlowLayout::~CIFlowLayout()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void CIFlowLayout::setChips(const QStringList &items, const QColor &accent, std::function<void(const QString &)> onTap)
{
    // chips() returns a list of its own, so removeWidget can take items out of m_items during the
    // loop. The old chips are hidden at once because they live on until deleteLater takes effect
    // and would show among the new ones.
    for (CIFlowChip *chip : chips()) {
        removeWidget(chip);
        chip->hide();
        chip->deleteLater();
    }
    QWidget *owner = parentWidget();
    for (const QString &text : items) {
        auto *chip = new CIFlowChip(text, accent, bool(onTap), owner);
        if (onTap)
            connect(chip, &QAbstractButton::clicked, chip, [onTap, text] { onTap(text); });
        addWidget(chip);
        chip->show();
    }
    invalidate();
}

QList<CIFlowChip *> CIFlowLayout::chips() const
{
    QList<CIFlowChip *> found;
    for (QLayoutItem *item : m_items) {
        if (auto *chip = qobject_cast<CIFlowChip *>(item->widget()))
            found.append(chip);
    }
    return found;
}

void CIFlowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

int CIFlowLayout::count() const
{
    return int(m_items.size());
}

QLayoutItem *CIFlowLayout::itemAt(int index) const
{
    // Null past the end is how Qt's own loops over a layout's items know where to stop.
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem *CIFlowLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

Qt::Orientations CIFlowLayout::expandingDirections() const
{
    return {};
}

int CIFlowLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

QSize CIFlowLayout::sizeHint() const
{
    // On one line when nothing constrains the width.
    int width = 0;
    int height = 0;
    for (QLayoutItem *item : m_items) {
        const QSize hint = item->sizeHint();
        // Chips of 50, 40 and 30 pixels give 50 + 46 + 36 = 132: the gap counts from the second
        // chip on.
        width += hint.width() + (width > 0 ? chipSpacing : 0);
        height = std::max(height, hint.height());
    }
    const QMargins margins = contentsMargins();
    return {width + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

QSize CIFlowLayout::minimumSize() const
{
    // Chips wrap their text, so any width will do; the height follows from heightForWidth.
    int height = 0;
    for (QLayoutItem *item : m_items)
        height = std::max(height, item->minimumSize().height());
    const QMargins margins = contentsMargins();
    return {margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

void CIFlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

// With 200 pixels available and chips 90, 80 and 60 wide, the first two start at 0 and 96. The
// third would end at 182 + 60 = 242, so it opens a new line; if the first line is 24 high, that
// line starts at y = 24 + 6 = 30.
int CIFlowLayout::arrange(const QRect &rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int available = std::max(0, area.width());
    int x = 0;
    int y = 0;
    int lineHeight = 0;  // the tallest chip of the current line
    for (QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        const int width = std::min(item->sizeHint().width(), available);
        const int height = item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
        // No chip is wider than the available width, so one at x = 0 fits and the first line
        // cannot be left empty.
        if (x + width > available) {
            x = 0;
            y += lineHeight + lineSpacing;
            lineHeight = 0;
        }
        if (apply)
            item->setGeometry(QRect(area.x() + x, area.y() + y, width, height));
        lineHeight = std::max(lineHeight, height);
        x += width + chipSpacing;
    }
    const QMargins margins = contentsMargins();
    return y + lineHeight + margins.top() + margins.bottom();
}

}  // namespace pvx

#include "moc_CIFlowLayout.cpp"
