#include "mainwindow/ui/ArrangeCardsSheet.h"

#include "common/Icons.h"
#include "common/ui/SheetPresentation.h"
#include "localization/UIStr.h"
#include "mainwindow/ContentViewState.h"
#include "reader/ReaderModel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace pvx {

namespace {

constexpr int rawValueRole = Qt::UserRole;

// The card's symbol drawn in its accent colour.
QIcon tintedIcon(CardType type)
{
    const QPixmap base = Icons::icon(symbol(type)).pixmap(16, 16);
    if (base.isNull())
        return {};
    QPixmap tinted(base.size());
    tinted.setDevicePixelRatio(base.devicePixelRatio());
    tinted.fill(Qt::transparent);
    QPainter painter(&tinted);
    painter.drawPixmap(0, 0, base);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(tinted.rect(), accentColor(type));
    painter.end();
    return QIcon(tinted);
}

QFrame *divider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, 38);"));
    return line;
}

}  // namespace

ArrangeCardsSheet::ArrangeCardsSheet(ContentViewState &state, QWidget *parent) : QDialog(parent), m_state(state)
{
    setObjectName(QStringLiteral("arrangeCardsSheet"));
    SheetPresentation::apply(this);
    const AppLanguage language = state.model().uiLanguage();
    setWindowTitle(UIStr::label(UIStr::LabelKey::arrangeCardsTitle, language));
    setFixedWidth(sheetWidth);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *header = new QHBoxLayout();
    header->setContentsMargins(20, 20, 20, 12);
    auto *title = new QLabel(UIStr::label(UIStr::LabelKey::arrangeCardsTitle, language), this);
    title->setObjectName(QStringLiteral("arrangeTitle"));
    QFont titleFont = title->font();
    titleFont.setPixelSize(15);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    header->addWidget(title);
    header->addStretch();
    auto *doneTop = new QPushButton(UIStr::label(UIStr::LabelKey::doneBtn, language), this);
    doneTop->setObjectName(QStringLiteral("arrangeDoneButton"));
    doneTop->setDefault(true);
    header->addWidget(doneTop);
    layout->addLayout(header);
    layout->addWidget(divider(this));

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("arrangeList"));
    m_list->setDragDropMode(QAbstractItemView::InternalMove);
    m_list->setDefaultDropAction(Qt::MoveAction);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setMinimumHeight(320);
    m_list->setIconSize(QSize(16, 16));
    m_list->setSpacing(2);
    m_list->setFrameShape(QFrame::NoFrame);
    QFont rowFont = m_list->font();
    rowFont.setPixelSize(13);
    m_list->setFont(rowFont);
    layout->addWidget(m_list);
    layout->addWidget(divider(this));

    auto *footer = new QHBoxLayout();
    footer->setContentsMargins(20, 14, 20, 14);
    auto *reset = new QPushButton(UIStr::label(UIStr::LabelKey::resetDefaultBtn, language), this);
    reset->setObjectName(QStringLiteral("arrangeResetButton"));
    reset->setFlat(true);
    QPalette secondary = reset->palette();
    QColor dim = secondary.color(QPalette::ButtonText);
    dim.setAlphaF(0.6f);
    secondary.setColor(QPalette::ButtonText, dim);
    reset->setPalette(secondary);
    footer->addWidget(reset);
    footer->addStretch();
    auto *doneBottom = new QPushButton(UIStr::label(UIStr::LabelKey::doneBtn, language), this);
    doneBottom->setObjectName(QStringLiteral("arrangeDoneBottomButton"));
    footer->addWidget(doneBottom);
    layout->addLayout(footer);

    connect(doneTop, &QPushButton::clicked, this, [this] { m_state.setShowArrangeSheet(false); });
    connect(doneBottom, &QPushButton::clicked, this, [this] { m_state.setShowArrangeSheet(false); });
    connect(reset, &QPushButton::clicked, this, [this] { m_state.resetCardOrder(); });
    connect(m_list->model(), &QAbstractItemModel::rowsMoved, this, &ArrangeCardsSheet::takeOrderFromRows);
    connect(&state, &ContentViewState::cardOrderChanged, this, &ArrangeCardsSheet::fillRows);
    fillRows();
}

void ArrangeCardsSheet::fillRows()
{
    if (m_filling)
        return;
    m_filling = true;
    m_list->clear();
    const AppLanguage language = m_state.model().uiLanguage();
    for (CardType type : m_state.cardOrder()) {
        auto *item = new QListWidgetItem(tintedIcon(type), title(type, language), m_list);
        item->setData(rawValueRole, toRaw(type));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
        item->setSizeHint(QSize(0, 26));
    }
    m_filling = false;
}

void ArrangeCardsSheet::takeOrderFromRows()
{
    if (m_filling)
        return;
    CardTypeList order;
    for (int row = 0; row < m_list->count(); ++row) {
        if (auto type = fromRaw<CardType>(m_list->item(row)->data(rawValueRole).toString()))
            order.append(*type);
    }
    m_filling = true;
    m_state.setCardOrder(order);
    m_filling = false;
}

}  // namespace pvx
