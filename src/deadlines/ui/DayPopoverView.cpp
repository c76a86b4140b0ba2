/*
 * Builds a popup listing one day's deadlines and places it next to the widget it belongs to. The
 * constructor assembles header, rows and add button once from the data passed in, and nothing
 * refreshes them later, so a changed day needs a new popover. Callers construct it, connect to
 * addDeadlineRequested and then call showBelow. The add button only emits that signal; closing the
 * popup is left to the receiver.
 */
#include "deadlines/ui/DayPopoverView.h"

#include "common/Icons.h"
#include "common/ui/ElidedLabel.h"
#include "common/ui/Style.h"
#include "deadlines/DeadlineCalendarModel.h"
#include "deadlines/DeadlineTexts.h"
#include "deadlines/ui/DeadlineSheetParts.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace pvx {

namespace {

namespace Parts = DeadlineSheetParts;

QLabel *popoverSymbolLabel(const QString &symbol, int size, const QColor &colour, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setPixmap(Icons::tintedPixmap(symbol, size, colour, parent->devicePixelRatioF()));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

DayPopoverView::DayPopoverView(const QDate &date, const QList<Deadline> &deadlines, AppLanguage language,
                               const Clock &clock, QWidget *parent)
    : QFrame(parent, Qt::Popup), m_date(date), m_language(language)
{
    setObjectName(QStringLiteral("dayPopover"));
    // Closing deletes the popover, so whoever keeps a pointer to it needs one that notices, such
    // as a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumWidth(minimumPopoverWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(makeHeader(DeadlineCalendarModel::popoverTitle(date, language), deadlines.size()));
    // Each row brings the line beneath it, and one more goes under the header: two deadlines give
    // three lines, the last one parting the rows from the add button. An empty day has the header
    // directly above the button.
    if (!deadlines.isEmpty()) {
        column->addWidget(Style::hairline(Qt::white, 0.08, this));
        for (const Deadline &deadline : deadlines) {
            column->addWidget(makeRow(deadline, clock));
            column->addWidget(Style::hairline(Qt::white, 0.06, this));
            ++m_rowCount;
        }
    }
    m_add = makeAddButton(DeadlineCalendarModel::addForDayText(language));
    column->addWidget(m_add);
}

QString DayPopoverView::titleText() const
{
    // Reads the label that makeHeader created, which the constructor calls before anything else
    // can ask.
    return m_title->text();
}

QWidget *DayPopoverView::makeHeader(const QString &title, qsizetype count)
{
    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("dayPopoverHeader"));
    Style::setFill(header, Style::white(0.05));
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(8);
    row->addWidget(popoverSymbolLabel(QStringLiteral("calendar"), 13, Style::white(0.5), header));
    m_title = Parts::plainLabel(title, header);
    m_title->setObjectName(QStringLiteral("dayPopoverTitle"));
    m_title->setFont(Style::pixelFont(13, QFont::Bold));
    Style::setTransparentText(m_title, Qt::white);
    row->addWidget(m_title);
    row->addStretch();
    // An empty day gets no badge rather than a zero, and m_count is not assigned here.
    if (count > 0) {
        m_count = Parts::plainLabel(QString::number(count), header);
        m_count->setObjectName(QStringLiteral("dayPopoverCount"));
        m_count->setFont(Style::pixelFont(11, QFont::Bold));
        Style::setTag(m_count, Style::white(0.4), Style::white(0.1), 8, QStringLiteral("2px 7px"));
        row->addWidget(m_count);
    }
    return header;
}

QWidget *DayPopoverView::makeRow(const Deadline &deadline, const Clock &clock)
{
    auto *rowWidget = new QWidget(this);
    rowWidget->setObjectName(QStringLiteral("dayPopoverRow"));
    auto *row = new QHBoxLayout(rowWidget);
    row->setContentsMargins(14, 7, 14, 7);
    row->setSpacing(8);
    auto *due = new QLabel(rowWidget);
    // The due colour is worked out once against the clock and stays as it was while the popover is
    // open.
    due->setPixmap(Parts::dot(dueColor(deadline, clock), 6, devicePixelRatioF()));
    row->addWidget(due);
    QLabel *symbol = popoverSymbolLabel(categorySymbolName(deadline.category), 11,
                                 Style::withAlpha(color(deadline.priority), 0.85), rowWidget);
    // A fixed width keeps the names of all rows on one left edge, however wide each category's
    // symbol is.
    symbol->setFixedWidth(14);
    row->addWidget(symbol);

    auto *texts = new QVBoxLayout();
    texts->setSpacing(1);
    auto *name = new ElidedLabel(deadline.name, rowWidget);
    name->setObjectName(QStringLiteral("dayPopoverName"));
    // A long name is cut at its end with an ellipsis, so its beginning stays readable.
    name->setElideMode(Qt::ElideRight);
    name->setFont(Style::pixelFont(12, QFont::DemiBold));
    Style::setTextColour(name, Qt::white);
    texts->addWidget(name);
    // Without a client the second line is left out altogether, so the row holds no blank gap.
    if (!deadline.clientName.isEmpty()) {
        auto *client = new ElidedLabel(deadline.clientName, rowWidget);
        client->setElideMode(Qt::ElideRight);
        client->setFont(Style::pixelFont(10));
        Style::setTextColour(client, Style::white(0.4));
        texts->addWidget(client);
    }
    // The stretch factor gives the texts all the spare width, which pushes the status badge to the
    // right edge.
    row->addLayout(texts, 1);

    const QColor statusColour = color(deadline.status);
    auto *badge = Parts::plainLabel(label(deadline.status, m_language), rowWidget);
    badge->setObjectName(QStringLiteral("dayPopoverStatus"));
    badge->setFont(Style::pixelFont(9, QFont::Bold));
    Style::setTag(badge, statusColour, Style::scaledAlpha(statusColour, 0.18), 7, QStringLiteral("2px 5px"));
    row->addWidget(badge);
    return rowWidget;
}

QPushButton *DayPopoverView::makeAddButton(const QString &text)
{
    auto *button = new QPushButton(this);
    button->setObjectName(QStringLiteral("dayPopoverAdd"));
    button->setCursor(Qt::PointingHandCursor);
    // The button has no text of its own, its caption being a child label, so assistive tools get
    // the text here.
    button->setAccessibleName(text);
    const QColor blue = Parts::blue();
    Style::setButtonLook(
        button, {.fill = Style::scaledAlpha(blue, 0.06), .radius = 0, .pressedFill = Style::scaledAlpha(blue, 0.14)});
    auto *row = new QHBoxLayout(button);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(8);
    QLabel *symbol = popoverSymbolLabel(QStringLiteral("plus.circle.fill"), 15, blue, button);
    // Symbol and caption let the mouse through, so hovering and pressing anywhere on them acts on
    // the button itself.
    symbol->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(symbol);
    auto *caption = Parts::plainLabel(text, button);
    caption->setObjectName(QStringLiteral("dayPopoverAddText"));
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    caption->setFont(Style::pixelFont(13, QFont::DemiBold));
    Style::setTransparentText(caption, blue);
    row->addWidget(caption);
    row->addStretch();
    // QPushButton takes its size hint from its own text and icon, not from a layout placed inside
    // it; without these minimums the caption could be clipped.
    button->setMinimumHeight(row->sizeHint().height());
    button->setMinimumWidth(row->sizeHint().width());
    connect(button, &QPushButton::clicked, this, &DayPopoverView::addDeadlineRequested);
    return button;
}

void DayPopoverView::showBelow(QWidget *anchor)
{
    // The size must be settled first, since the centring and the screen checks below use width()
    // and height().
    adjustSize();
    const QPoint bottomLeft = anchor->mapToGlobal(QPoint(0, anchor->height()));
    // Centred under the anchor: an anchor 40 wide at x 100 with a popover 260 wide gives 100 + (40
    // - 260) / 2 = -10, which the clamp below moves to 0 on a screen starting there.
    QPoint place(bottomLeft.x() + (anchor->width() - width()) / 2, bottomLeft.y());
    if (const QScreen *screen = anchor->screen()) {
        const QRect available = screen->availableGeometry();
        // The inner qMax keeps the upper bound from falling below the lower one, as qBound
        // requires; a popover wider than the screen then starts at its left edge.
        place.setX(qBound(available.left(), place.x(), qMax(available.left(), available.right() - width())));
        // With no room below, the popover goes above the anchor, its bottom at the anchor's top:
        // for an anchor top of 900, height 44 and popover height 200, 944 + 200 passes a screen
        // bottom of 1079, so y becomes 700.
        if (place.y() + height() > available.bottom())
            place.setY(anchor->mapToGlobal(QPoint(0, 0)).y() - height());
    }
    // Moved before it is shown, so it does not first appear elsewhere and jump.
    move(place);
    show();
}

void DayPopoverView::paintEvent(QPaintEvent *)
{
    // A popup window has no transparent corners everywhere (offscreen, some window managers), so
    // the whole window is filled.
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgbF(0.13f, 0.13f, 0.15f));
}

}  // namespace pvx

#include "moc_DayPopoverView.cpp"
