/*
 * Paints the glossary's own controls: the menu button, the mode pill, the icon tile, the card and
 * the list row. The widgets keep only what they need for drawing; a setter stores the value and
 * asks for a repaint, and the paint method reads it later. For the button and the pill, the size
 * methods and the paint method use the same fonts and distances, so a change in one has to be made
 * in the other. The row delegate keeps nothing between rows and takes each row's values from the
 * model's roles.
 */
#include "crossref/ui/GlossaryWidgets.h"

#include "common/Icons.h"
#include "common/SystemColors.h"
#include "common/ui/CardKit.h"
#include "common/ui/Style.h"
#include "crossref/GlossaryEntryListModel.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace pvx {

namespace GlossaryStyle {

// The style hint lets Qt choose another serif font where the named one isn't installed. The size
// is in pixels, so it doesn't change with the screen's font resolution.
QFont serif(int pixels, QFont::Weight weight)
{
    QFont font(QStringLiteral("Liberation Serif"));
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

// Used both to measure and to draw the button's leading text. The two must use the same size, or
// the flag would be cut off or run into the label.
QFont emoji(int pixels)
{
    QFont font(QStringLiteral("Noto Color Emoji"));
    font.setPixelSize(pixels);
    return font;
}

}  // namespace GlossaryStyle

namespace {

// The distances shared by the button's two size methods and its paint method. The chevron's width
// of 8 is written out as a number in all three.
constexpr int menuSymbolSize = 11;
constexpr int menuPadding = 8;
constexpr int menuGap = 5;

// The menu and pill labels' fonts, fixed: a style polishing the buttons' own font must not make the
// painted text wider than the size worked out for it.
QFont menuFont()
{
    return Style::pixelFont(11, QFont::Medium);
}

// The selected pill has the heavier and usually wider font, which is why sizeHint() measures with
// that one.
QFont pillFont(bool selected)
{
    return Style::pixelFont(12, selected ? QFont::DemiBold : QFont::Normal);
}

}  // namespace

GlossaryMenuButton::GlossaryMenuButton(const QString &objectName, QWidget *parent)
    : QPushButton(parent), m_fill(Style::white(0.08)), m_border(Style::white(0.12))
{
    setObjectName(objectName);
    setCursor(Qt::PointingHandCursor);
    // Maximum makes the size hint the upper limit for the width: the button can shrink towards
    // minimumSizeHint() but doesn't grow to fill the bar.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

// A symbol and a leading text exclude each other, so setting one clears the other. The width
// changes with them, hence updateGeometry() for the layout besides the repaint.
void GlossaryMenuButton::setLeadingSymbol(const QString &symbol)
{
    m_symbol = symbol;
    m_leadingText.clear();
    updateGeometry();
    update();
}

void GlossaryMenuButton::setLeadingText(const QString &text)
{
    m_leadingText = text;
    m_symbol.clear();
    updateGeometry();
    update();
}

// Colours don't affect the size, so a repaint is enough here.
void GlossaryMenuButton::setColours(const QColor &fill, const QColor &border)
{
    m_fill = fill;
    m_border = border;
    update();
}

// The width of whatever stands before the label, or 0 for nothing. The text is tested first, in
// the same order as in paintEvent().
int GlossaryMenuButton::leadingWidth() const
{
    if (!m_leadingText.isEmpty())
        return QFontMetrics(GlossaryStyle::emoji(12)).horizontalAdvance(m_leadingText);
    return m_symbol.isEmpty() ? 0 : menuSymbolSize;
}

// Adds up the parts from left to right: padding, leading part, gap, text, gap, chevron, padding.
// With a symbol and a label 40 pixels wide this is 8 + 11 + 5 + 42 + 5 + 8 + 8 = 87. paintEvent()
// then starts the label at 24 and the chevron at 71, which leaves 42 pixels for the text, so it
// isn't shortened. The 2 extra pixels allow for rounding.
QSize GlossaryMenuButton::sizeHint() const
{
    const QFontMetrics metrics(menuFont());
    const int textWidth = metrics.horizontalAdvance(text()) + 2;
    const int width = menuPadding + leadingWidth() + menuGap + textWidth + menuGap + 8 + menuPadding;
    return {width, std::max(metrics.height(), 16) + 10};
}

QSize GlossaryMenuButton::minimumSizeHint() const
{
    // The text is shortened with an ellipsis rather than pushing the count out of the bar.
    return {menuPadding * 2 + leadingWidth() + 2 * menuGap + 8
                + QFontMetrics(menuFont()).horizontalAdvance(QStringLiteral("W…")),
            sizeHint().height()};
}

// Draws the whole button and doesn't call the base class, so the platform style's frame and menu
// arrow don't appear. The chevron is placed from the right edge and the label gets what is left
// between it and the leading part.
void GlossaryMenuButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the middle of the one-pixel border on pixel centres, so the
    // straight edges stay sharp with antialiasing on. The pill, the card and the rows below do the
    // same.
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(m_border, 1));
    painter.setBrush(isDown() ? Style::scaledAlpha(m_fill, 1.6) : m_fill);
    painter.drawRoundedRect(shape, 7, 7);

    int x = menuPadding;
    const int middle = height() / 2;
    if (!m_leadingText.isEmpty()) {
        painter.setFont(GlossaryStyle::emoji(12));
        const int width = leadingWidth();
        painter.setPen(Style::white(0.9));
        painter.drawText(QRect(x, 0, width, height()), Qt::AlignCenter, m_leadingText);
        x += width + menuGap;
    } else if (!m_symbol.isEmpty()) {
        painter.drawPixmap(x, middle - menuSymbolSize / 2,
                           Icons::tintedPixmap(m_symbol, menuSymbolSize, Style::white(0.8), devicePixelRatioF()));
        x += menuSymbolSize + menuGap;
    }
    const int chevronX = width() - menuPadding - 8;
    painter.setFont(menuFont());
    painter.setPen(Style::white(0.85));
    // In a very narrow button the chevron can lie left of the label's start; the limit of 0 keeps
    // the width from going negative.
    const QRect textRect(x, 0, std::max(0, chevronX - menuGap - x), height());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(menuFont()).elidedText(text(), Qt::ElideRight, textRect.width()));
    painter.drawPixmap(chevronX, middle - 4,
                       Icons::tintedPixmap(QStringLiteral("chevron.down"), 8, Style::white(0.6), devicePixelRatioF()));
}

GlossaryModePill::GlossaryModePill(const QString &symbol, const QString &objectName, QWidget *parent)
    : QAbstractButton(parent), m_symbol(symbol)
{
    setObjectName(objectName);
    setCursor(Qt::PointingHandCursor);
    // The pill can be reached with the Tab key, but a click on it doesn't take the keyboard focus.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Only the look changes here. The pill doesn't select itself on a click, so its owner has to call
// this for both pills when the mode changes.
void GlossaryModePill::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

// Measures with the selected font whatever the current state is, so the pill doesn't ask for
// another width when it is selected. The sum is padding 12, symbol 12, gap 5, text and padding 12:
// a text 60 pixels wide gives 101.
QSize GlossaryModePill::sizeHint() const
{
    return {12 + 12 + 5 + QFontMetrics(pillFont(true)).horizontalAdvance(text()) + 12, 28};
}

void GlossaryModePill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = shape.height() / 2;
    const QColor indigo = SystemColors::indigo();
    if (m_selected) {
        QLinearGradient fill(shape.topLeft(), shape.bottomRight());
        fill.setColorAt(0, Style::withAlpha(indigo, 0.55));
        fill.setColorAt(0.5, Style::withAlpha(indigo, 0.30));
        fill.setColorAt(1, QColor::fromRgbF(0, 0, 0, 0.18f));
        painter.setBrush(fill);
        painter.setPen(QPen(Style::withAlpha(indigo, 0.5), 1));
    } else {
        painter.setBrush(Style::white(0.07));
        painter.setPen(QPen(Style::white(0.12), 1));
    }
    painter.drawRoundedRect(shape, radius, radius);

    const QColor foreground = m_selected ? Style::white() : Style::white(0.55);
    const QFont label = pillFont(m_selected);
    const QFontMetrics metrics(label);
    const int textWidth = metrics.horizontalAdvance(text());
    // Symbol, gap and text are centred as one block, limited so that at least 6 pixels stay free
    // on each side. At a width of 101 and a text of 60 the block is 77 wide and starts at 12. At a
    // width of 60 it is limited to 48, starts at 6, and the label is shortened to the 31 pixels
    // that remain for it.
    const int contentWidth = std::min(width() - 12, 12 + 5 + textWidth);
    int x = (width() - contentWidth) / 2;
    painter.drawPixmap(x, height() / 2 - 6, Icons::tintedPixmap(m_symbol, 12, foreground, devicePixelRatioF()));
    x += 12 + 5;
    painter.setPen(foreground);
    painter.setFont(label);
    const QRect textRect(x, 0, std::max(0, width() - x - 6), height());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(text(), Qt::ElideRight, textRect.width()));
}

GlossaryIconTile::GlossaryIconTile(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("glossaryIconTile"));
    // The gradient follows the tile's size, and the 18-pixel symbol is centred in it, 9 pixels
    // from each edge.
    setFixedSize(36, 36);
}

void GlossaryIconTile::setSymbol(const QString &symbol)
{
    m_symbol = symbol;
    update();
}

void GlossaryIconTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(QPointF(0, 0), QPointF(width(), height()));
    fill.setColorAt(0, Style::withAlpha(SystemColors::indigo(), 0.7));
    fill.setColorAt(1, Style::withAlpha(SystemColors::purple(), 0.5));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()), 9, 9);
    constexpr int symbolSize = 18;
    painter.drawPixmap((width() - symbolSize) / 2, (height() - symbolSize) / 2,
                       Icons::tintedPixmap(m_symbol, symbolSize, Style::white(), devicePixelRatioF()));
}

GlossaryCard::GlossaryCard(const QString &objectName, int radius, QWidget *parent) : QWidget(parent), m_radius(radius)
{
    setObjectName(objectName);
}

// A valid colour turns the outline on and an invalid one, such as QColor(), turns it off.
void GlossaryCard::setOutline(const QColor &accent)
{
    m_outline = accent;
    update();
}

void GlossaryCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The outline lies around the card, in the two pixels of the card's own margin.
    const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // With an outline the body shrinks by 2 pixels on each side to make room, while the widget
    // keeps its size. A card of 100 by 50 then has a body of 95 by 45 inside an outline of 99 by
    // 49.
    const QRectF body = m_outline.isValid() ? outer.adjusted(2, 2, -2, -2) : outer;
    painter.setPen(QPen(QBrush(cardDepthGradient(body, Style::white())), 1));
    painter.setBrush(cardSheenGradient(body));
    painter.drawRoundedRect(body, m_radius, m_radius);
    if (m_outline.isValid()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Style::withAlpha(m_outline, 0.22), 1));
        // The radius grows by the same 2 pixels as the distance, so the outline runs parallel to
        // the body around the corners.
        painter.drawRoundedRect(outer, m_radius + 2, m_radius + 2);
    }
}

// The height is the same for every row, which the list relies on when it treats its items as
// uniform in size.
QSize GlossaryRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return {option.rect.width(), rowHeight};
}

// Draws from back to front: shadow, body, colour stripe, badge, and then the texts in the space
// that the badge leaves. The badge has to be measured before the texts, because its width decides
// where they are cut off.
void GlossaryRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    using Model = GlossaryEntryListModel;
    // The view uses one painter for all rows, so the pen, brush, font and render hint set here
    // must be undone at the end, or they would carry over into the next row.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const bool selected = index.data(Model::SelectedRole).toBool();
    const QColor colour = index.data(Model::ColourRole).value<QColor>();
    // The uneven insets keep the edges of neighbouring rows 4 pixels apart: 2.5 below one row and
    // 1.5 above the next.
    const QRectF row = QRectF(option.rect).adjusted(6.5, 1.5, -6.5, -2.5);

    if (selected) {
        // The shadow in the row colour, 2 pixels down.
        painter->setPen(Qt::NoPen);
        // Three filled shapes, the largest first, lie on top of each other with an opacity of
        // 0.0625, 0.083 and 0.125. They add up towards the middle, so the shadow fades outwards
        // without a blur effect.
        for (int ring = 3; ring >= 1; --ring) {
            painter->setBrush(Style::withAlpha(colour, 0.25 / (ring + 1)));
            painter->drawRoundedRect(row.translated(0, 2).adjusted(-ring, -ring, ring, ring), 10 + ring, 10 + ring);
        }
    }
    QLinearGradient fill(row.topLeft(), row.topRight());
    fill.setColorAt(0, selected ? Style::withAlpha(colour, 0.22) : Style::white(0.05));
    fill.setColorAt(1, selected ? Style::withAlpha(colour, 0.08) : Style::white(0.02));
    painter->setBrush(fill);
    painter->setPen(QPen(selected ? Style::withAlpha(colour, 0.35) : Style::white(0.06), 1));
    painter->drawRoundedRect(row, 10, 10);

    painter->setPen(Qt::NoPen);
    painter->setBrush(colour);
    painter->drawRoundedRect(QRectF(row.left() + 8, row.top() + 8, 3, row.height() - 16), 1.5, 1.5);

    const QString badge = index.data(Model::AbbreviationRole).toString();
    const QFont badgeFont = Style::pixelFont(QFontDatabase::systemFont(QFontDatabase::FixedFont), 9, QFont::Bold);
    const QFontMetrics badgeMetrics(badgeFont);
    // The badge is as wide as its text plus 6 pixels on each side and ends 10 pixels before the
    // row's right edge, so it grows to the left. A text of 20 pixels makes a badge 32 wide that
    // starts 42 pixels from that edge.
    const QRectF badgeRect(row.right() - 10 - badgeMetrics.horizontalAdvance(badge) - 12, row.center().y() - 9,
                           badgeMetrics.horizontalAdvance(badge) + 12, 18);
    painter->setBrush(Style::withAlpha(colour, selected ? 0.5 : 0.25));
    painter->drawRoundedRect(badgeRect, 5, 5);
    painter->setFont(badgeFont);
    painter->setPen(Style::white(0.75));
    painter->drawText(badgeRect, Qt::AlignCenter, badge);

    // The texts start 20 pixels in, clear of the stripe, and end 8 pixels before the badge. In a
    // list 300 pixels wide with a 32-pixel badge, 217 pixels are left for them.
    const QRectF textArea(row.left() + 20, row.top() + 6, badgeRect.left() - 8 - (row.left() + 20), row.height() - 12);
    const QString translation = index.data(Model::TranslationRole).toString();
    const QFont termFont = Style::pixelFont(13, QFont::DemiBold);
    const QFont translationFont = Style::pixelFont(11);
    const QFontMetrics termMetrics(termFont);
    const QFontMetrics translationMetrics(translationFont);
    const qreal termHeight = termMetrics.height();
    // The term and the translation are centred as one block. With heights of 16 and 14 the block
    // is 31 high, including a 1-pixel gap; without a translation it is just the term, which then
    // sits in the middle of the row.
    const qreal total = termHeight + (translation.isEmpty() ? 0 : translationMetrics.height() + 1);
    const qreal top = textArea.top() + (textArea.height() - total) / 2;
    painter->setFont(termFont);
    painter->setPen(Style::white(0.9));
    painter->drawText(
        QRectF(textArea.left(), top, textArea.width(), termHeight), Qt::AlignLeft | Qt::AlignVCenter,
        termMetrics.elidedText(index.data(Model::TermRole).toString(), Qt::ElideRight, int(textArea.width())));
    if (!translation.isEmpty()) {
        painter->setFont(translationFont);
        painter->setPen(Style::white(0.55));
        painter->drawText(QRectF(textArea.left(), top + termHeight + 1, textArea.width(), translationMetrics.height()),
                          Qt::AlignLeft | Qt::AlignVCenter,
                          translationMetrics.elidedText(translation, Qt::ElideRight, int(textArea.width())));
    }
    painter->restore();
}

}  // namespace pvx

#include "moc_GlossaryWidgets.cpp"
