// The screen's fixed parts, made once: the button row, the counters, the list/calendar switch, the
// danger zone, the section headers and the empty state. Their texts are set by refreshTexts.
#include "deadlines/ui/DeadlinesView.h"

#include "common/AppPaths.h"
#include "common/Icons.h"
#include "common/SystemColors.h"
#include "common/ui/Style.h"
#include "deadlines/DeadlineManager.h"
#include "deadlines/ui/DeadlineSheetParts.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace pvx {

namespace {

namespace Parts = DeadlineSheetParts;

// The colour is built on the first call and kept for the life of the program, so the returned
// reference stays valid. The urgent counter, the danger banner and its dot take it from here and
// so stay the same red.
const QColor &sectionDangerRed()
{
    static const QColor red = QColor::fromRgbF(1.0f, 0.23f, 0.19f);
    return red;
}

// A widget that paints one rounded or plain fill behind its children, with an optional edge.
class FilledPanel : public QWidget
{
public:
    // An edge colour with alpha 0 means no outline. makeSwitch uses that for its frame, while
    // makeDangerBanner passes a visible edge.
    FilledPanel(QColor fill, QColor edge, double radius, QWidget *parent)
        : QWidget(parent), m_fill(std::move(fill)), m_edge(std::move(edge)), m_radius(radius)
    {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A pen one unit wide is centred on its path, so half of the line falls outside it. Moving
        // the box in by half a unit keeps the whole edge within the widget: at a width of 100 the
        // path runs from 0.5 to 99.5 and the line covers 0 to 100.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath shape;
        shape.addRoundedRect(box, m_radius, m_radius);
        painter.fillPath(shape, m_fill);
        // The edge is drawn after the fill so that it lies on top of it.
        if (m_edge.alpha() > 0) {
            painter.setPen(QPen(m_edge, 1));
            painter.drawPath(shape);
        }
    }

private:
    QColor m_fill;
    QColor m_edge;
    double m_radius;
};

// The counter row's faint band with its bottom line.
class CounterBand : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Style::white(0.04));
        // The line is the last pixel row, y = 59 in a band 60 high. It is painted over the band's
        // fill, so the two faint whites add up there.
        painter.fillRect(QRect(0, height() - 1, width(), 1), Style::white(0.07));
    }
};

// The danger zone's mark: a small red dot on a faint red disc.
class DangerDot : public QWidget
{
public:
    // The fixed size matches the coordinates written out in paintEvent; change the two together.
    explicit DangerDot(QWidget *parent) : QWidget(parent) { setFixedSize(20, 20); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Without this the painter's default pen would outline both circles.
        painter.setPen(Qt::NoPen);
        painter.setBrush(Style::withAlpha(sectionDangerRed(), 0.25));
        painter.drawEllipse(QRectF(0, 0, 20, 20));
        painter.setBrush(sectionDangerRed());
        // Inset by 5 on each side, 5 + 10 + 5 = 20, the dot is centred on the disc, and it is
        // drawn second so that the disc does not cover it.
        painter.drawEllipse(QRectF(5, 5, 10, 10));
    }
};

// Gives the shared size and cursor but no icon or background; the caller adds those. The 14 point
// icon leaves 8 points free on each side of the 30 point button.
QToolButton *squareButton(const QString &objectName, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setFixedSize(30, 30);
    button->setIconSize(QSize(14, 14));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

void setSquareLook(QToolButton *button, const QColor &background)
{
    Style::setRoundedBox(button, background, 8);
}

// Makes an empty label whose text is set later. A spacing of 0 gives normal letter distances, as
// the danger line and the section counts use.
QLabel *spacedLabel(int pixels, QFont::Weight weight, double spacing, const QColor &colour, QWidget *parent)
{
    QLabel *label = Parts::plainLabel(QString(), parent);
    QFont font = Style::pixelFont(pixels, weight);
    // Absolute spacing is added in pixels after each letter, so 1.2 widens a ten-letter word by
    // about 12 pixels. In percentage mode the same number would nearly collapse the text.
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    label->setFont(font);
    // Room above the capitals for their accents (SÜRGŐS, VESZÉLYZÓNA): small capitals with
    // accents reach above the font's ascent.
    label->setContentsMargins(0, 2, 0, 0);
    Style::setTransparentText(label, colour);
    return label;
}

}  // namespace

// Must run before code that uses m_copy or m_add, which are null until then. The leading stretch
// pushes both buttons to the right edge.
QWidget *DeadlinesView::makeButtonRow()
{
    auto *holder = new QWidget(this);
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(16, 6, 16, 2);
    row->setSpacing(8);
    row->addStretch();
    m_copy = squareButton(QStringLiteral("deadlinesCopy"), holder);
    setSquareLook(m_copy, Style::white(0.06));
    m_add = squareButton(QStringLiteral("deadlinesAdd"), holder);
    setSquareLook(m_add, Style::withAlpha(SystemColors::blue(), 0.12));
    m_add->setIcon(Icons::tintedIcon(QStringLiteral("plus"), 14, SystemColors::blue()));
    row->addWidget(m_copy);
    row->addWidget(m_add);
    connect(m_copy, &QToolButton::clicked, this, &DeadlinesView::copyAll);
    connect(m_add, &QToolButton::clicked, this, &DeadlinesView::openAddSheet);
    return holder;
}

// Fills m_saveError, m_retry and m_damaged, with no text yet. Both messages wrap and can be
// selected with the mouse, so a long one stays readable in a narrow card and can be copied.
QWidget *DeadlinesView::makeStoreLines()
{
    // Right under the add button, so a change that could not be stored is told where it was made;
    // the card menus and banners below it act on the same book.
    m_storeLines = new QWidget(this);
    m_storeLines->setObjectName(QStringLiteral("deadlinesStoreLines"));
    auto *column = new QVBoxLayout(m_storeLines);
    column->setContentsMargins(16, 4, 16, 6);
    column->setSpacing(6);
    auto *errorRow = new QHBoxLayout;
    errorRow->setSpacing(8);
    m_saveError = Parts::plainLabel(QString(), m_storeLines);
    m_saveError->setObjectName(QStringLiteral("deadlinesSaveError"));
    m_saveError->setFont(Style::pixelFont(12, QFont::Medium));
    m_saveError->setWordWrap(true);
    m_saveError->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Style::setTransparentText(m_saveError, SystemColors::red());
    // The stretch gives the message the row's spare width, and the retry button keeps its own
    // size.
    errorRow->addWidget(m_saveError, 1);
    m_retry = new QPushButton(m_storeLines);
    m_retry->setObjectName(QStringLiteral("deadlinesSaveRetry"));
    m_retry->setCursor(Qt::PointingHandCursor);
    // Aligned to the top, the button stays beside the first line when the message wraps to
    // several.
    errorRow->addWidget(m_retry, 0, Qt::AlignTop);
    // A retry goes straight to the manager and changes no widget here; the lines are brought up to
    // date by refreshStoreLines. With this view as the context object, the connection ends when
    // the view is destroyed.
    connect(m_retry, &QPushButton::clicked, this, [this] { m_services.manager.saveDeadlines(); });
    column->addLayout(errorRow);
    m_damaged = Parts::plainLabel(QString(), m_storeLines);
    m_damaged->setObjectName(QStringLiteral("deadlinesDamagedNotice"));
    m_damaged->setFont(Style::pixelFont(12, QFont::Medium));
    m_damaged->setWordWrap(true);
    m_damaged->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Style::setTransparentText(m_damaged, SystemColors::orange());
    column->addWidget(m_damaged);
    return m_storeLines;
}

// Builds four equal cells with a thin divider between neighbours. The cell index is the counter
// number that counterText and counterLabel take, so the order here must match theirs.
QWidget *DeadlinesView::makeCounterRow()
{
    m_counterRow = new CounterBand(this);
    m_counterRow->setObjectName(QStringLiteral("deadlinesCounters"));
    auto *row = new QHBoxLayout(m_counterRow);
    row->setContentsMargins(0, 10, 0, 10);
    row->setSpacing(0);
    // In counter order: open, urgent, overdue, completed. A counter that is moved or added needs
    // its colour at the same index, and the two label arrays hold exactly four.
    const QColor colours[] = {SystemColors::blue(), sectionDangerRed(), SystemColors::gray(),
                              SystemColors::rgb(0.2, 0.78, 0.35)};
    for (int i = 0; i < 4; ++i) {
        // A divider goes before each cell but the first, which makes three dividers for four
        // cells.
        if (i > 0) {
            auto *divider = new QWidget(m_counterRow);
            divider->setFixedSize(1, 30);
            Style::setFill(divider, Style::white(0.1));
            row->addWidget(divider, 0, Qt::AlignVCenter);
        }
        auto *cell = new QWidget(m_counterRow);
        auto *lines = new QVBoxLayout(cell);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(2);
        QFont digits = Style::pixelFont(20, QFont::Black);
        m_counterValues[i] = Parts::plainLabel(QString(), cell);
        m_counterValues[i]->setObjectName(QStringLiteral("counterValue-%1").arg(i));
        m_counterValues[i]->setFont(digits);
        m_counterValues[i]->setAlignment(Qt::AlignCenter);
        Style::setTransparentText(m_counterValues[i], colours[i]);
        m_counterLabels[i] = spacedLabel(10, QFont::DemiBold, 0.5, Style::white(0.3), cell);
        m_counterLabels[i]->setObjectName(QStringLiteral("counterLabel-%1").arg(i));
        m_counterLabels[i]->setAlignment(Qt::AlignCenter);
        lines->addWidget(m_counterValues[i]);
        lines->addWidget(m_counterLabels[i]);
        // Equal stretch shares the width that the dividers leave: in a row 403 wide, 403 - 3 =
        // 400, so 100 for each cell as long as the texts fit.
        row->addWidget(cell, 1);
    }
    return m_counterRow;
}

// Builds the two checkable buttons and ties them to setSelectedTab through their group ids, 0 and
// 1.
QWidget *DeadlinesView::makeSwitch()
{
    auto *holder = new QWidget(this);
    auto *outer = new QHBoxLayout(holder);
    outer->setContentsMargins(16, 8, 16, 8);
    auto *frame = new FilledPanel(Style::white(0.08), QColor(Qt::transparent), 7, holder);
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    // The group is no widget and lays nothing out: it keeps one button checked at a time and
    // reports clicks, while the row below places the buttons.
    m_tabs = new QButtonGroup(this);
    m_tabs->setExclusive(true);
    for (int tab = 0; tab < 2; ++tab) {
        auto *button = new QPushButton(frame);
        button->setObjectName(QStringLiteral("deadlinesTab-%1").arg(tab));
        button->setCheckable(true);
        button->setFont(Style::pixelFont(12, QFont::DemiBold));
        button->setCursor(Qt::PointingHandCursor);
        Style::setButtonLook(button,
                             {.text = Style::white(0.7),
                              .radius = 5,
                              .padding = QStringLiteral("3px"),
                              .checkedFill = Style::white(0.2),
                              .checkedText = Qt::white});
        // The explicit id is what idClicked hands to setSelectedTab. Without one the group would
        // give out negative ids, and button(0) below would find nothing.
        m_tabs->addButton(button, tab);
        row->addWidget(button, 1);
    }
    // The group starts with no button checked, so the first is checked here. idClicked is sent for
    // clicks and not for setChecked, so checking a button in code does not call setSelectedTab
    // back.
    m_tabs->button(0)->setChecked(true);
    connect(m_tabs, &QButtonGroup::idClicked, this, &DeadlinesView::setSelectedTab);
    outer->addWidget(frame);
    return holder;
}

void DeadlinesView::buildList()
{
    // Made in the scroll area's viewport: a finished subtree moved there would be styled again. The
    // area takes it while it is empty, as taking a widget shows it, which would polish and lay out
    // everything already in it long before the window shows.
    m_list = new QWidget(m_listScroll->viewport());
    // m_listScroll must exist before this method runs. From here on, the order of the additions to
    // the column is the order on the screen.
    m_list->setObjectName(QStringLiteral("deadlinesList"));
    m_listScroll->setWidget(m_list);
    auto *column = new QVBoxLayout(m_list);
    column->setContentsMargins(16, 12, 16, 0);
    column->setSpacing(0);

    // A layout of its own lets banners come and go at the top without index arithmetic in the
    // outer column. While empty it takes no height.
    m_bannerLayout = new QVBoxLayout;
    m_bannerLayout->setContentsMargins(0, 0, 0, 0);
    m_bannerLayout->setSpacing(16);
    column->addLayout(m_bannerLayout);

    m_danger = makeDangerBanner(m_list);
    column->addWidget(m_danger);
    // The holders are indexed by the value of DeadlineSection, so its values must stay within 0 to
    // 2. They are made in one loop but added to the column one by one below, because headers and
    // the empty state stand between them.
    for (std::size_t s = 0; s < 3; ++s) {
        m_sectionHolders[s] = new QWidget(m_list);
        m_sectionHolders[s]->setObjectName(QStringLiteral("deadlinesSection-%1").arg(s));
        m_sectionLayouts[s] = new QVBoxLayout(m_sectionHolders[s]);
        m_sectionLayouts[s]->setContentsMargins(0, 0, 0, 0);
        // Danger-zone cards keep 4 points between them besides each card's own room below.
        m_sectionLayouts[s]->setSpacing(s == std::size_t(DeadlineSection::urgent) ? 4 : 0);
    }
    column->addWidget(m_sectionHolders[std::size_t(DeadlineSection::urgent)]);
    m_openHeader = makeSectionHeader(QStringLiteral("open"), m_list);
    column->addWidget(m_openHeader);
    column->addWidget(m_sectionHolders[std::size_t(DeadlineSection::active)]);
    // Placed after the open cards and before the completed header, so completed cards stand below
    // it when both are shown.
    m_empty = makeEmptyState(m_list);
    column->addWidget(m_empty);
    m_completedHeader = makeSectionHeader(QStringLiteral("completed"), m_list);
    // These widget margins add to the header's own layout margins of 10: 22 + 10 = 32 points above
    // the title and 10 + 10 = 20 below, against 10 and 10 for the open header.
    m_completedHeader->setContentsMargins(0, 22, 0, 10);
    column->addWidget(m_completedHeader);
    column->addWidget(m_sectionHolders[std::size_t(DeadlineSection::completed)]);
    column->addSpacing(40);
    // The stretch takes up leftover height, so a short list stays at the top instead of spreading
    // out.
    column->addStretch();
}

QWidget *DeadlinesView::makeDangerBanner(QWidget *parent)
{
    auto *holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("dangerZone"));
    auto *outer = new QVBoxLayout(holder);
    // The gap of 6 below the panel belongs to the holder, so hiding the holder removes the gap
    // too.
    outer->setContentsMargins(0, 0, 0, 6);
    auto *panel = new FilledPanel(Style::withAlpha(sectionDangerRed(), 0.07), Style::withAlpha(sectionDangerRed(), 0.25), 12, holder);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(8);
    row->addWidget(new DangerDot(panel));
    m_dangerTitle = spacedLabel(11, QFont::Black, 1.2, sectionDangerRed(), panel);
    m_dangerTitle->setObjectName(QStringLiteral("dangerTitle"));
    m_dangerLine = spacedLabel(11, QFont::DemiBold, 0, Style::withAlpha(sectionDangerRed(), 0.6), panel);
    m_dangerLine->setObjectName(QStringLiteral("dangerLine"));
    row->addWidget(m_dangerTitle);
    row->addWidget(m_dangerLine);
    row->addStretch();
    outer->addWidget(panel);
    return holder;
}

// The name becomes the object name, "open" giving "openHeader". The two labels are not kept in
// members, and both headers use the same names for them, so look them up from the header itself: a
// search from the whole view could return the other section's label.
QWidget *DeadlinesView::makeSectionHeader(const QString &name, QWidget *parent)
{
    auto *header = new QWidget(parent);
    header->setObjectName(name + QStringLiteral("Header"));
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 10, 0, 10);
    row->setSpacing(6);
    QLabel *title = spacedLabel(11, QFont::Bold, 1, Style::white(0.3), header);
    title->setObjectName(QStringLiteral("sectionTitle"));
    QLabel *count = spacedLabel(11, QFont::DemiBold, 0, Style::white(0.2), header);
    count->setObjectName(QStringLiteral("sectionCount"));
    row->addWidget(title);
    row->addWidget(count);
    row->addStretch();
    return header;
}

// The title and hint are not kept in members either; their object names are the way to reach them
// when texts are set.
QWidget *DeadlinesView::makeEmptyState(QWidget *parent)
{
    auto *empty = new QWidget(parent);
    empty->setObjectName(QStringLiteral("deadlinesEmpty"));
    auto *column = new QVBoxLayout(empty);
    column->setContentsMargins(0, 60, 0, 0);
    column->setSpacing(16);
    auto *mascot = new QLabel(empty);
    const QIcon drawing(AppPaths::resource(QStringLiteral("images/monkey_chill.svg")));
    // Rendered once, at the view's pixel ratio at this moment: with a ratio of 2 the pixmap has
    // 220 by 220 pixels and is still shown at 110 by 110, which keeps the drawing sharp.
    mascot->setPixmap(drawing.pixmap(QSize(110, 110), devicePixelRatioF()));
    mascot->setAlignment(Qt::AlignCenter);
    QLabel *title = Parts::plainLabel(QString(), empty);
    title->setObjectName(QStringLiteral("emptyTitle"));
    title->setFont(Style::pixelFont(18, QFont::Bold));
    title->setAlignment(Qt::AlignCenter);
    Style::setTransparentText(title, Style::white(0.4));
    QLabel *hint = Parts::plainLabel(QString(), empty);
    hint->setObjectName(QStringLiteral("emptyHint"));
    hint->setFont(Style::pixelFont(13));
    hint->setAlignment(Qt::AlignCenter);
    Style::setTransparentText(hint, Style::white(0.25));
    column->addWidget(mascot);
    column->addWidget(title);
    column->addWidget(hint);
    return empty;
}

}  // namespace pvx
