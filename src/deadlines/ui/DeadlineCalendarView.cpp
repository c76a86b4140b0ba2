/*
 * Shows one month as a grid of day buttons, with the deadlines of that month listed below. The
 * model holds the month and the deadlines: the arrows and setDeadlines act on the model alone, and
 * its reset signal, like a change of language, makes the view delete and recreate the grid cells
 * and list rows. The title is the exception, since it is written only once the view is visible. A
 * day button calls back with a date, which opens the add sheet, one at a time.
 */
#include "deadlines/ui/DeadlineCalendarView.h"

#include "common/Clock.h"
#include "common/Icons.h"
#include "common/ui/ElidedLabel.h"
#include "common/ui/Style.h"
#include "deadlines/DeadlineCalendarModel.h"
#include "deadlines/DeadlineTexts.h"
#include "deadlines/ui/AddDeadlineSheet.h"
#include "deadlines/ui/CalendarDayButton.h"
#include "deadlines/ui/DeadlineSheetParts.h"
#include "localization/InterfaceLanguage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pvx {

namespace {

namespace Parts = DeadlineSheetParts;

// Height of the blank cells before day 1; a first week that has such cells is at least this tall.
constexpr int fillerHeight = 38;

// A row of the month list on its faint rounded field.
class MonthRow : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // A bare QWidget subclass draws no field of its own, so it is painted here, beneath the child
    // labels.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 10, 10);
        painter.fillPath(shape, Style::white(0.05));
    }
};

QPushButton *monthStepButton(const QString &symbol, const QString &objectName, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(objectName);
    button->setIcon(Icons::tintedIcon(symbol, 16, Style::white(0.6)));
    button->setIconSize(QSize(16, 16));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

}  // namespace

// The model is created in the initialiser list because makeHeader already connects the arrows to
// it. The rebuild at the end uses the grid, the list and the labels, so it has to stay behind
// their creation.
DeadlineCalendarView::DeadlineCalendarView(const DeadlineViewServices &services, QWidget *parent)
    : QWidget(parent), m_services(services), m_model(new DeadlineCalendarModel(services.clock, this))
{
    setObjectName(QStringLiteral("deadlineCalendar"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(makeHeader());

    m_gridHolder = new QWidget(this);
    m_grid = new QGridLayout(m_gridHolder);
    m_grid->setContentsMargins(12, 0, 12, 0);
    m_grid->setHorizontalSpacing(4);
    m_grid->setVerticalSpacing(4);
    // Equal stretch shares the width among the seven weekdays. Setting it once is enough, as
    // taking items out of the layout in rebuildGrid leaves the column settings in place.
    for (int c = 0; c < 7; ++c) {
        m_grid->setColumnStretch(c, 1);
        m_grid->setColumnMinimumWidth(c, 10);
    }
    column->addWidget(m_gridHolder);

    // The line sits in a holder so that its margins disappear together with it when the month is
    // empty.
    auto *dividerHolder = new QWidget(this);
    auto *dividerRow = new QHBoxLayout(dividerHolder);
    dividerRow->setContentsMargins(16, 12, 16, 0);
    dividerRow->addWidget(Style::hairline(Qt::white, 0.1, dividerHolder));
    m_divider = dividerHolder;
    column->addWidget(m_divider);

    m_monthScroll = new QScrollArea(this);
    m_monthScroll->setObjectName(QStringLiteral("calendarMonthList"));
    m_monthScroll->setWidgetResizable(true);
    m_monthScroll->setFrameShape(QFrame::NoFrame);
    m_monthScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Style::setTransparentScrollArea(m_monthScroll);
    auto *page = new QWidget(m_monthScroll);
    m_monthRows = new QVBoxLayout(page);
    m_monthRows->setContentsMargins(16, 10, 16, 10);
    m_monthRows->setSpacing(6);
    m_monthScroll->setWidget(page);
    column->addWidget(m_monthScroll, 1);

    m_empty = Parts::plainLabel(QString(), this);
    m_empty->setObjectName(QStringLiteral("calendarEmptyText"));
    m_empty->setFont(Style::pixelFont(13));
    m_empty->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_empty->setContentsMargins(0, 24, 0, 0);
    Style::setTransparentText(m_empty, Style::white(0.25));
    column->addWidget(m_empty);
    // Takes the spare height while the scroll area is hidden, which keeps the empty text close
    // under the grid.
    column->addStretch();

    // Only a full reset is listened to; a model change announced by dataChanged alone would not
    // reach the grid.
    connect(m_model, &QAbstractItemModel::modelReset, this, &DeadlineCalendarView::rebuild);
    connect(&services.language, &InterfaceLanguage::languageChanged, this, &DeadlineCalendarView::rebuild);
    // Fills the view for the first time. It is not visible yet, so the title is only marked stale.
    rebuild();
}

DeadlineCalendarView::~DeadlineCalendarView() = default;

void DeadlineCalendarView::setDeadlines(const QList<Deadline> &deadlines)
{
    // The widgets follow when the model answers with a reset; the view keeps no list of its own.
    m_model->setDeadlines(deadlines);
}

QWidget *DeadlineCalendarView::makeHeader()
{
    auto *header = new QWidget(this);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(24, 12, 24, 12);
    QPushButton *previous = monthStepButton(QStringLiteral("chevron.left"), QStringLiteral("calendarPrevious"), header);
    QPushButton *next = monthStepButton(QStringLiteral("chevron.right"), QStringLiteral("calendarNext"), header);
    m_title = Parts::plainLabel(QString(), header);
    m_title->setObjectName(QStringLiteral("calendarTitle"));
    m_title->setFont(Style::pixelFont(16, QFont::Bold));
    m_title->setAlignment(Qt::AlignCenter);
    Style::setTransparentText(m_title, Qt::white);
    row->addWidget(previous);
    row->addStretch();
    row->addWidget(m_title);
    row->addStretch();
    row->addWidget(next);
    // The arrows call the model directly, and the view learns of the new month through the reset
    // signal.
    connect(previous, &QPushButton::clicked, m_model, &DeadlineCalendarModel::showPreviousMonth);
    connect(next, &QPushButton::clicked, m_model, &DeadlineCalendarModel::showNextMonth);
    return header;
}

QString DeadlineCalendarView::titleText() const
{
    // A stale label may still hold another month or be empty, so the model is asked instead.
    // Asking does not refresh the label or clear the flag.
    return m_titleStale ? m_model->monthTitle() : m_title->text();
}

void DeadlineCalendarView::showEvent(QShowEvent *event)
{
    // Catches up on a title that rebuild put off; a later show of an unchanged month costs
    // nothing.
    if (m_titleStale)
        refreshTitle();
    QWidget::showEvent(event);
}

void DeadlineCalendarView::refreshTitle()
{
    m_title->setText(m_model->monthTitle());
    m_titleStale = false;
}

// Days count from 1 and the list from 0, so day 1 is entry 0; day 0 or a day past the month's end
// gives null. The pointer is good only until the next rebuild deletes the buttons.
CalendarDayButton *DeadlineCalendarView::dayButton(int day) const
{
    return day >= 1 && day <= m_days.size() ? m_days.at(day - 1) : nullptr;
}

void DeadlineCalendarView::rebuild()
{
    // isVisible is also false while a parent is hidden, for instance behind another tab. The title
    // then waits for showEvent, whereas grid and list are rebuilt at once.
    if (isVisible())
        refreshTitle();
    else
        m_titleStale = true;
    rebuildGrid();
    rebuildMonthList();
}

void DeadlineCalendarView::rebuildGrid()
{
    // The layout gives up the item but does not delete its widget, so both are deleted. This
    // happens immediately, and m_days holds dead pointers until it is cleared below.
    while (QLayoutItem *item = m_grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_days.clear();
    const AppLanguage language = m_services.language.language();
    const QStringList weekdays = DeadlineCalendarModel::weekdayNames(language);
    for (int c = 0; c < weekdays.size(); ++c) {
        QLabel *name = Parts::plainLabel(weekdays.at(c), m_gridHolder);
        name->setObjectName(QStringLiteral("weekday-%1").arg(c));
        name->setFont(Style::pixelFont(11, QFont::Bold));
        name->setAlignment(Qt::AlignCenter);
        Style::setTransparentText(name, Style::white(0.3));
        m_grid->addWidget(name, 0, c);
    }
    // With weeks starting on Monday, a month that begins on a Wednesday needs 2 blanks, in columns
    // 0 and 1.
    const int fillers = m_model->leadingFillers();
    for (int i = 0; i < fillers; ++i) {
        auto *filler = new QWidget(m_gridHolder);
        filler->setObjectName(QStringLiteral("filler-%1").arg(i));
        filler->setFixedHeight(fillerHeight);
        m_grid->addWidget(filler, 1, i);
    }
    // The callback checks this guarded pointer, so a call that arrives after the view is gone does
    // nothing.
    QPointer<DeadlineCalendarView> self(this);
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex index = m_model->index(row);
        CalendarDayButton::Day day;
        day.date = index.data(DeadlineCalendarModel::DateRole).toDate();
        // dayStart is given the day number, which is one more than the model row.
        day.start = m_model->dayStart(row + 1);
        day.isToday = index.data(DeadlineCalendarModel::IsTodayRole).toBool();
        day.hasUrgent = index.data(DeadlineCalendarModel::HasUrgentRole).toBool();
        day.hasNormal = index.data(DeadlineCalendarModel::HasNormalRole).toBool();
        day.deadlines = index.data(DeadlineCalendarModel::DeadlinesRole).value<QList<Deadline>>();
        auto *button = new CalendarDayButton(
            day, language, m_services.clock,
            [self](const QDateTime &date) {
                if (self)
                    self->openAddSheet(date);
            },
            m_gridHolder);
        button->setObjectName(QStringLiteral("day-%1").arg(row + 1));
        // Grid row 0 holds the weekday names, so days begin in row 1. With 2 fillers, day 6 is
        // model row 5 and cell 7, which lands in grid row 2, column 0.
        const int cell = fillers + row;
        m_grid->addWidget(button, 1 + cell / 7, cell % 7);
        m_days.append(button);
    }
}

void DeadlineCalendarView::rebuildMonthList()
{
    // The stretch of the last run comes out here too; its widget is null, and deleting null does
    // nothing.
    while (QLayoutItem *item = m_monthRows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QList<Deadline> &month = m_model->monthList().items();
    for (const Deadline &deadline : month)
        m_monthRows->addWidget(makeMonthRow(deadline));
    // Keeps the rows of a short list at the top of the scroll page.
    m_monthRows->addStretch();
    const bool empty = month.isEmpty();
    m_divider->setVisible(!empty);
    m_monthScroll->setVisible(!empty);
    m_empty->setVisible(empty);
    m_empty->setText(DeadlineCalendarModel::emptyMonthText(m_services.language.language()));
}

QWidget *DeadlineCalendarView::makeMonthRow(const Deadline &deadline)
{
    const Clock &clock = m_services.clock;
    auto *rowWidget = new MonthRow(m_monthRows->parentWidget());
    rowWidget->setObjectName(QStringLiteral("calendarMonthRow"));
    auto *row = new QHBoxLayout(rowWidget);
    row->setContentsMargins(10, 7, 10, 7);
    row->setSpacing(10);
    auto *due = new QLabel(rowWidget);
    // Due colour and due text are worked out from the clock while the row is built, so they move
    // on only with the next rebuild.
    due->setPixmap(Parts::dot(dueColor(deadline, clock), 8, devicePixelRatioF()));
    row->addWidget(due);
    auto *symbol = new QLabel(rowWidget);
    symbol->setPixmap(Icons::tintedPixmap(categorySymbolName(deadline.category), 12,
                                          Style::withAlpha(color(deadline.priority), 0.8), devicePixelRatioF()));
    row->addWidget(symbol);
    auto *name = new ElidedLabel(deadline.name, rowWidget);
    name->setObjectName(QStringLiteral("calendarMonthRowName"));
    name->setElideMode(Qt::ElideRight);
    name->setFont(Style::pixelFont(13, QFont::DemiBold));
    Style::setTextColour(name, Qt::white);
    name->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    row->addWidget(name, 1);
    // Without a case number no label is made, which also avoids a second gap from the row's
    // spacing.
    if (!deadline.caseID.isEmpty()) {
        auto *caseID = new ElidedLabel(deadline.caseID, rowWidget);
        caseID->setElideMode(Qt::ElideMiddle);
        caseID->setFont(Style::pixelFont(11));
        // Caps the label at its size hint, so it may shrink but not spread. The hint depends on
        // the font, which must therefore be set first.
        caseID->setMaximumWidth(caseID->sizeHint().width());
        Style::setTextColour(caseID, Style::white(0.3));
        row->addWidget(caseID);
    }
    auto *when =
        Parts::plainLabel(dueDateText(deadline.dueDate, clock), rowWidget);
    when->setObjectName(QStringLiteral("calendarMonthRowDue"));
    when->setFont(Style::pixelFont(11));
    Style::setTransparentText(when, Style::white(0.4));
    row->addWidget(when);
    return rowWidget;
}

void DeadlineCalendarView::openAddSheet(const QDateTime &dueDate)
{
    // While a sheet is open a further request is dropped, along with its date.
    if (m_addSheet)
        return;
    auto *sheet = new AddDeadlineSheet(m_services, dueDate, window());
    // Closing deletes the sheet; m_addSheet is a QPointer and turns null by itself, which lets the
    // next request through.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    m_addSheet = sheet;
    sheet->open();
}

}  // namespace pvx

#include "moc_DeadlineCalendarView.cpp"
