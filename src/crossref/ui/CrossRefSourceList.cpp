/*
 * Shows the sections of an article or the search hits in a list whose choice is kept outside the
 * view. Clicks and arrow keys are passed to the shared selection object and focus changes to a
 * callback; the view marks no row itself. What a row looks like comes back through the model's
 * roles, which the delegate reads when it measures and paints. Row heights follow from how the
 * titles wrap at the viewport's width, so a resize has them worked out again.
 */
#include "crossref/ui/CrossRefSourceList.h"

#include "common/Icons.h"
#include "common/SystemColors.h"
#include "common/ui/Style.h"
#include "crossref/UCCCrossRefSelection.h"
#include "crossref/UCCParagraphListModel.h"
#include "crossref/ui/CrossRefStyle.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTextLayout>

namespace pvx {

using Move = UCCCrossRefSelection::Move;
using Model = UCCParagraphListModel;

namespace {

constexpr int numberColumn = 60;
constexpr int checkSize = 9;
constexpr int dividerIndent = 10;

}  // namespace

// The selection is kept by reference and must outlive the list. focusChanged has to hold a
// callable, since both focus events call it.
CrossRefSourceList::CrossRefSourceList(Kind kind, UCCCrossRefSelection &selection, FocusChanged focusChanged,
                                       QWidget *parent)
    : QListView(parent), m_kind(kind), m_selection(selection), m_focusChanged(std::move(focusChanged))
{
    setObjectName(kind == Kind::sections ? QStringLiteral("crossRefSectionList") : QStringLiteral("crossRefHitList"));
    setItemDelegate(new CrossRefRowDelegate(kind, this));
    // Qt's own selection stays off, because the chosen row is drawn from SelectedRole; a second
    // highlight could disagree with it.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::StrongFocus);
    // A row is chosen where it is; the list does not scroll to it.
    setAutoScroll(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Titles take one or two lines, so the height of one row cannot stand for the others.
    setUniformItemSizes(false);
    setResizeMode(QListView::Adjust);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(false);
    viewport()->setAutoFillBackground(false);
    Style::setTransparentView(this, true);
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (m_kind == Kind::sections)
            m_selection.chooseSection(index.row());
        else
            m_selection.chooseHit(index.row());
    });
}

// The arrow keys go to the selection object and not to QListView, which would move a current index
// of its own. Left and right are passed on too, and the selection decides what they do. Other keys
// keep the view's usual handling.
void CrossRefSourceList::keyPressEvent(QKeyEvent *event)
{
    std::optional<Move> move;
    switch (event->key()) {
    case Qt::Key_Up:
        move = Move::up;
        break;
    case Qt::Key_Down:
        move = Move::down;
        break;
    case Qt::Key_Left:
        move = Move::left;
        break;
    case Qt::Key_Right:
        move = Move::right;
        break;
    default:
        QListView::keyPressEvent(event);
        return;
    }
    event->accept();
    if (m_kind == Kind::sections)
        m_selection.moveInSections(*move);
    else
        m_selection.moveInHits(*move);
}

void CrossRefSourceList::focusInEvent(QFocusEvent *event)
{
    // The base class goes first, so the view has dealt with its own focus change when the callback
    // runs.
    QListView::focusInEvent(event);
    m_focusChanged(true);
}

void CrossRefSourceList::focusOutEvent(QFocusEvent *event)
{
    QListView::focusOutEvent(event);
    m_focusChanged(false);
}

void CrossRefSourceList::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    // Row heights depend on the width the titles wrap at.
    scheduleDelayedItemsLayout();
}

CrossRefRowDelegate::CrossRefRowDelegate(CrossRefSourceList::Kind kind, QListView *view)
    : QStyledItemDelegate(view), m_kind(kind), m_view(view)
{}

// Taken from the viewport, so a vertical scroll bar that takes up room is already left out. It is
// at least 1, even before the view has a real size.
int CrossRefRowDelegate::rowWidth() const
{
    return std::max(m_view->viewport()->width(), 1);
}

// Breaks the title into at most two lines for the width; a line feed in it counts as a blank. Both
// sizeHint and the paint methods call it. An empty title or a width of zero or less gives no
// lines.
QStringList CrossRefRowDelegate::titleLines(const QString &title, const QFont &font, int width)
{
    QStringList lines;
    if (title.isEmpty() || width <= 0)
        return lines;
    QString flat = title;
    flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
    QTextLayout layout(flat, font);
    layout.beginLayout();
    int consumed = 0;
    while (lines.size() < 2) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        consumed = line.textStart() + line.textLength();
        lines.append(flat.mid(line.textStart(), line.textLength()));
    }
    layout.endLayout();
    if (consumed < flat.size() && !lines.isEmpty()) {
        // The lines are not trimmed here, so the second line still ends with its own blank and the
        // leftover text can be joined directly. Eliding the joined text fills the line up to the
        // ellipsis.
        const QString rest = lines.takeLast() + flat.mid(consumed);
        lines.append(QFontMetrics(font).elidedText(rest, Qt::ElideRight, width));
    }
    return lines;
}

QSize CrossRefRowDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const
{
    const int width = rowWidth();
    const QFont titleFont = CrossRefStyle::font(10);
    const QFontMetrics titleMetrics(titleFont);
    const QString title = index.data(Model::TitleRole).toString();
    if (m_kind == CrossRefSourceList::Kind::sections) {
        const QFontMetrics numberMetrics(CrossRefStyle::monospaced(11, QFont::Medium));
        // A row 300 wide leaves 300 - 20 - 60 - 6 - 6 - 9 = 199 pixels for the title, after the
        // side padding, the number column, the two gaps and the mark.
        const int titleWidth = width - 20 - numberColumn - 6 - 6 - checkSize;
        // A section without a title still counts as one line, so its row does not shrink below the
        // others.
        const int lines = std::max<int>(1, int(titleLines(title, titleFont, titleWidth).size()));
        const int content = std::max({numberMetrics.height(), lines * titleMetrics.lineSpacing(), checkSize});
        // The tallest of number, title and mark, with 5 pixels above and below and one more for
        // the divider. With a number 14 high and two title lines of 13 that is 5 + 26 + 5 + 1 =
        // 37.
        return {width, 5 + content + 5 + 1};
    }
    const QFontMetrics tagMetrics(CrossRefStyle::font(9, QFont::Bold));
    const QFontMetrics numberMetrics(CrossRefStyle::monospaced(10, QFont::DemiBold));
    // The same first-line height as in paintHit: the tag is its text plus 2 pixels, and the taller
    // of tag and number counts. A change to one has to be made in the other, or the title is cut
    // off at the bottom.
    int height = 6 + std::max(tagMetrics.height() + 2, numberMetrics.height());
    const QStringList lines = titleLines(title, titleFont, width - 20);
    // A hit without a title gets neither the gap nor an empty line below its number.
    if (!lines.isEmpty())
        height += 2 + int(lines.size()) * titleMetrics.lineSpacing();
    return {width, height + 6 + 1};
}

void CrossRefRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The helpers below change the pen, brush and font, and the view goes on to draw other rows
    // with the same painter.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The bottom pixel is left to the divider, so a row's tint does not run under it.
    const QRect row = option.rect.adjusted(0, 0, 0, -1);
    const QColor accent = CrossRefStyle::accent();
    // The choice wins over the keyboard position: a row that is both gets the stronger tint, not
    // the two on top of each other.
    if (index.data(Model::SelectedRole).toBool())
        painter->fillRect(row, Style::withAlpha(accent, 0.15));
    else if (index.data(Model::KeyboardRole).toBool())
        painter->fillRect(row, Style::withAlpha(accent, 0.07));
    painter->fillRect(
        QRect(option.rect.left() + dividerIndent, option.rect.bottom(), option.rect.width() - dividerIndent, 1),
        Style::white(0.10));

    if (m_kind == CrossRefSourceList::Kind::sections)
        paintSection(painter, row, index);
    else
        paintHit(painter, row, index);
    painter->restore();
}

// A section: its number, its title in up to two lines and the Geneva mark.
void CrossRefRowDelegate::paintSection(QPainter *painter, const QRect &row, const QModelIndex &index) const
{
    const QColor primary = m_view->palette().color(QPalette::WindowText);
    const QFont titleFont = CrossRefStyle::font(10);
    const QFontMetrics titleMetrics(titleFont);
    const QString number = index.data(Model::NumberRole).toString();
    const QString title = index.data(Model::TitleRole).toString();

    const QRect content = row.adjusted(10, 5, -10, -5);
    const QFont numberFont = CrossRefStyle::monospaced(11, QFont::Medium);
    painter->setFont(numberFont);
    painter->setPen(primary);
    const QRect numberRect(content.left(), content.top(), numberColumn, content.height());
    painter->drawText(numberRect, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(numberFont).elidedText(number, Qt::ElideRight, numberColumn));
    const bool mark = index.data(Model::GenevaMarkRole).toBool();
    const int titleLeft = content.left() + numberColumn + 6;
    // The mark's room is kept free in rows without a mark too, so titles wrap at the same width
    // whether or not a section has one.
    const int titleWidth = content.right() - titleLeft - 6 - checkSize;
    const QStringList lines = titleLines(title, titleFont, titleWidth);
    painter->setFont(titleFont);
    painter->setPen(CrossRefStyle::secondary());
    // Centres the block of title lines: one line of 13 in a content height of 26 starts 6 pixels
    // down.
    int y = content.top() + (content.height() - int(lines.size()) * titleMetrics.lineSpacing()) / 2;
    for (const QString &line : lines) {
        painter->drawText(QRect(titleLeft, y, titleWidth, titleMetrics.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter,
                          line);
        y += titleMetrics.lineSpacing();
    }
    if (mark) {
        const QPixmap check =
            Icons::tintedPixmap(QStringLiteral("checkmark.circle.fill"), checkSize,
                                Style::withAlpha(SystemColors::green(), 0.8), painter->device()->devicePixelRatioF());
        // The + 1 is there because QRect::right() is the last pixel inside: with a right edge of
        // 289 and a size of 9 the mark covers 281 to 289.
        painter->drawPixmap(
            QRect(content.right() - checkSize + 1, content.center().y() - checkSize / 2, checkSize, checkSize), check);
    }
}

// A search hit: the code's tag, the number and the title below them.
void CrossRefRowDelegate::paintHit(QPainter *painter, const QRect &row, const QModelIndex &index) const
{
    const QColor primary = m_view->palette().color(QPalette::WindowText);
    const QFont titleFont = CrossRefStyle::font(10);
    const QFontMetrics titleMetrics(titleFont);
    const QString number = index.data(Model::NumberRole).toString();
    const QString title = index.data(Model::TitleRole).toString();

    const QColor accent = CrossRefStyle::accent();
    const QRect content = row.adjusted(10, 6, -10, -6);
    const QFont tagFont = CrossRefStyle::font(9, QFont::Bold);
    const QFontMetrics tagMetrics(tagFont);
    const QString code = index.data(Model::CodeRole).toString();
    const QFont numberFont = CrossRefStyle::monospaced(10, QFont::DemiBold);
    const int firstLine = std::max(tagMetrics.height() + 2, QFontMetrics(numberFont).height());
    // The tag is centred in the first line. If that line is 16 high and the tag's text 11, the tag
    // is 13 high and starts (16 - 11 - 2) / 2 = 1.5 pixels down, hence the QRectF.
    const QRectF tag(content.left(), content.top() + (firstLine - tagMetrics.height() - 2) / 2.0,
                     tagMetrics.horizontalAdvance(code) + 10, tagMetrics.height() + 2);
    painter->setPen(Qt::NoPen);
    painter->setBrush(accent);
    painter->drawRoundedRect(tag, 3, 3);
    painter->setFont(tagFont);
    painter->setPen(Qt::white);
    painter->drawText(tag, Qt::AlignCenter, code);
    painter->setFont(numberFont);
    painter->setPen(primary);
    // The number starts 6 pixels after the tag, whose width follows the code's text, and is elided
    // to what the row has left.
    const int numberLeft = int(tag.right()) + 6;
    painter->drawText(QRect(numberLeft, content.top(), content.right() - numberLeft, firstLine),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(numberFont).elidedText(number, Qt::ElideRight, content.right() - numberLeft));
    painter->setFont(titleFont);
    painter->setPen(CrossRefStyle::secondary());
    int y = content.top() + firstLine + 2;
    // content.width() is the row's width less 20, the same width sizeHint wraps hit titles at, so
    // the lines drawn are the lines measured.
    for (const QString &line : titleLines(title, titleFont, content.width())) {
        painter->drawText(QRect(content.left(), y, content.width(), titleMetrics.lineSpacing()),
                          Qt::AlignLeft | Qt::AlignVCenter, line);
        y += titleMetrics.lineSpacing();
    }
}

}  // namespace pvx

#include "moc_CrossRefSourceList.cpp"
