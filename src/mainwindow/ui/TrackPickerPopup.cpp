#include "mainwindow/ui/TrackPickerPopup.h"

#include "common/Icons.h"
#include "common/SystemColors.h"
#include "common/ui/ElidedLabel.h"
#include "common/ui/ModelRowLayout.h"
#include "common/ui/Style.h"
#include "localization/UIStr.h"
#include "mainwindow/ContentViewState.h"
#include "reader/ReaderModel.h"
#include "reader/ReaderPipeline.h"
#include "reader/TrackQueueModel.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pvx {

namespace {

// The symbol drawn in one colour.
QPixmap tinted(const QString &symbol, const QColor &colour, int side)
{
    QPixmap pixmap = Icons::icon(symbol).pixmap(side, side);
    if (pixmap.isNull())
        return pixmap;
    QPainter painter(&pixmap);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), colour);
    return pixmap;
}

// A hairline, indented by `leading` points.
QWidget *trackDivider(QWidget *parent, int leading)
{
    auto *holder = new QWidget(parent);
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(leading, 0, 0, 0);
    auto *line = new QFrame(holder);
    line->setFixedHeight(1);
    Style::setLine(line, Style::white(0.12));
    row->addWidget(line);
    return holder;
}

}  // namespace

TrackPickerPopup::TrackPickerPopup(ContentViewState &state, QWidget *parent)
    : QFrame(parent, Qt::Popup), m_state(state), m_model(state.model())
{
    setObjectName(QStringLiteral("trackPicker"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::StyledPanel);
    setMaximumWidth(maximumListWidth);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->setSpacing(0);

    auto *heading = new QLabel(UIStr::label(UIStr::LabelKey::playerTrackListHeading, m_model.uiLanguage()), this);
    heading->setObjectName(QStringLiteral("trackPickerHeading"));
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(12);
    font.setBold(true);
    heading->setFont(font);
    heading->setForegroundRole(QPalette::PlaceholderText);
    heading->setContentsMargins(14, 12, 14, 8);
    layout->addWidget(heading);
    layout->addWidget(trackDivider(this, 0));

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("trackPickerScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setMinimumWidth(minimumListWidth);
    scroll->setMaximumHeight(maximumListHeight);
    auto *page = new QWidget(scroll);
    m_list = new QVBoxLayout(page);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(0);
    scroll->setWidget(page);
    layout->addWidget(scroll);

    // The list follows the queue while it is open: a new current track remakes the two rows whose
    // highlight changes.
    m_list->addStretch();
    m_rows = new ModelRowLayout(
        &m_model.trackQueueModel(), m_list, [this](const QModelIndex &index) { return makeRow(index); }, this);
    m_rows->setRowsChanged([this] { rowsChanged(); });
}

QList<QAbstractButton *> TrackPickerPopup::rows() const
{
    QList<QAbstractButton *> list;
    for (int i = 0; i < m_rows->count(); ++i)
        list.append(m_rows->rowWidget(i)->findChild<QAbstractButton *>());
    return list;
}

// A row: the track's button and, for every track but the last, the trackDivider under it.
QWidget *TrackPickerPopup::makeRow(const QModelIndex &index)
{
    const QColor brown = SystemColors::brown();
    const QString name = index.data(TrackQueueModel::TitleRole).toString();
    const bool isCurrent = index.data(TrackQueueModel::IsCurrentRole).toBool();
    auto *holder = new QWidget(m_list->parentWidget());
    auto *stack = new QVBoxLayout(holder);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    auto *row = new QPushButton(holder);
    row->setFlat(true);
    row->setCursor(Qt::PointingHandCursor);
    row->setAccessibleName(name);
    Style::setButtonLook(row,
                         {.fill = isCurrent ? Style::withAlpha(brown, 0.1) : QColor(),
                          .radius = 0,
                          .alignLeft = true,
                          .hoverFill = Style::white(0.06)});
    auto *content = new QHBoxLayout(row);
    content->setContentsMargins(14, 7, 14, 7);
    content->setSpacing(8);
    auto *symbol = new QLabel(row);
    symbol->setFixedWidth(14);
    symbol->setPixmap(isCurrent ? tinted(QStringLiteral("play.fill"), brown, 12)
                                : Icons::icon(QStringLiteral("music.note")).pixmap(12, 12));
    symbol->setAttribute(Qt::WA_TransparentForMouseEvents);
    content->addWidget(symbol);
    // One line; a name too long for the list is shortened in its middle, keeping its extension.
    auto *title = new ElidedLabel(name, row);
    title->setObjectName(QStringLiteral("trackTitle"));
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont titleFont = title->font();
    titleFont.setPixelSize(13);
    titleFont.setWeight(isCurrent ? QFont::DemiBold : QFont::Normal);
    title->setFont(titleFont);
    // Inside a button a label draws with the button's text colour.
    if (isCurrent)
        Style::setTextColour(title, brown);
    title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    content->addWidget(title, 1);
    auto *number = new QLabel(row);
    number->setObjectName(QStringLiteral("trackNumber"));
    number->setAttribute(Qt::WA_TransparentForMouseEvents);
    number->setForegroundRole(QPalette::PlaceholderText);
    Style::setCaption(number, {}, 10, 0, false);
    content->addWidget(number);
    connect(row, &QPushButton::clicked, this, [this, holder] {
        for (int i = 0; i < m_rows->count(); ++i) {
            if (m_rows->rowWidget(i) == holder) {
                m_state.selectPlayerTrack(i);
                return;
            }
        }
    });
    stack->addWidget(row);
    QWidget *line = trackDivider(holder, 36);
    line->setObjectName(QStringLiteral("trackDivider"));
    stack->addWidget(line);
    return holder;
}

// The numbers, names and dividers depend on a row's place in the queue.
void TrackPickerPopup::rowsChanged()
{
    const int count = m_rows->count();
    for (int i = 0; i < count; ++i) {
        QWidget *holder = m_rows->rowWidget(i);
        auto *row = holder->findChild<QPushButton *>();
        row->setObjectName(QStringLiteral("trackRow%1").arg(i + 1));
        row->findChild<QLabel *>(QStringLiteral("trackNumber"))->setText(QString::number(i + 1));
        holder->findChild<QWidget *>(QStringLiteral("trackDivider"))->setVisible(i + 1 < count);
        // A push button sizes itself by its own text; this one is as large as the row it holds.
        QLayout *content = row->layout();
        row->setMinimumSize(std::min(content->sizeHint().width(), maximumListWidth - 24), content->sizeHint().height());
    }
    // As tall as the rows, up to the list's maximum; beyond it the list scrolls.
    QWidget *page = m_list->parentWidget();
    auto *scroll = findChild<QScrollArea *>(QStringLiteral("trackPickerScroll"));
    scroll->setMinimumHeight(std::min(page->sizeHint().height(), maximumListHeight));
    adjustSize();
}

void TrackPickerPopup::showAbove(QWidget *anchor)
{
    adjustSize();
    const QPoint topLeft = anchor->mapToGlobal(QPoint(0, 0));
    QPoint place(topLeft.x() + (anchor->width() - width()) / 2, topLeft.y() - height());
    if (place.y() < 0)
        place.setY(topLeft.y() + anchor->height());
    move(place);
    show();
}

void TrackPickerPopup::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QFrame::keyPressEvent(event);
}

void TrackPickerPopup::hideEvent(QHideEvent *event)
{
    QFrame::hideEvent(event);
    // Closed by a row, a key or a click outside: the list is no longer open either way, and the
    // next opening makes a new one over the queue as it is then.
    m_state.setShowTrackPicker(false);
    deleteLater();
}

}  // namespace pvx

#include "moc_TrackPickerPopup.cpp"
