/*
 * Builds the dialog for reordering cards and keeps its own texts in the current language. The
 * constructor stacks header, list and footer, then connects the buttons to the window state. The
 * list is a view on the state's card-order model, so the sheet holds no copy of the order and has
 * nothing to save or undo. A private delegate paints the rows, taking symbol and colour from the
 * model's roles and caching the tinted icons.
 */
#include "mainwindow/ui/ArrangeCardsSheet.h"

#include "common/Icons.h"
#include "common/ui/SheetPresentation.h"
#include "localization/InterfaceLanguage.h"
#include "localization/UIStr.h"
#include "mainwindow/ContentViewState.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace pvx {

namespace {

constexpr int iconSize = 16;

// The card's symbol drawn in its accent colour.
QIcon tintedIcon(const QString &symbol, const QColor &color)
{
    // On a high-density screen the pixmap can have more pixels than asked for, such as 32 by 32 at
    // ratio 2. The copy below therefore takes both size and ratio from it, to be shown just as
    // large and as sharp.
    const QPixmap base = Icons::icon(symbol).pixmap(iconSize, iconSize);
    if (base.isNull())
        return {};
    QPixmap tinted(base.size());
    tinted.setDevicePixelRatio(base.devicePixelRatio());
    // A new pixmap's content is undefined; it has to be transparent, because the tinting below
    // follows its alpha.
    tinted.fill(Qt::transparent);
    QPainter painter(&tinted);
    painter.drawPixmap(0, 0, base);
    // SourceIn keeps the alpha already painted and replaces the colour, so the fill colours the
    // symbol's shape only; a half-transparent edge pixel gets the accent colour at half strength.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(tinted.rect(), color);
    // The painter has to let go of the pixmap before it is handed to the icon.
    painter.end();
    return QIcon(tinted);
}

// One row of the list: the card's tinted symbol and its title, all rows of one height.
class CardRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        // The width is the list's; the rows only ask for their height.
        return QSize(0, ArrangeCardsSheet::rowHeight);
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base class fills the option from the model first; setting the icon before this call
        // would let it be overwritten.
        QStyledItemDelegate::initStyleOption(option, index);
        const QIcon icon = iconFor(index);
        if (icon.isNull())
            return;
        // The style leaves out the decoration unless this flag is set, whatever icon the option
        // holds.
        option->features |= QStyleOptionViewItem::HasDecoration;
        option->icon = icon;
        option->decorationSize = QSize(iconSize, iconSize);
    }

private:
    // The nine symbols are tinted once, not at every paint.
    QIcon iconFor(const QModelIndex &index) const
    {
        const QString symbol = index.data(CardOrderModel::SymbolRole).toString();
        const QColor color = index.data(CardOrderModel::AccentColorRole).value<QColor>();
        // The colour is part of the key, alpha included, so the same symbol in another accent
        // colour gets an entry of its own.
        const QString key = symbol + QLatin1Char(' ') + color.name(QColor::HexArgb);
        auto found = m_icons.constFind(key);
        // A symbol without a pixmap is stored as a null icon and counts as found next time, so it
        // is not looked up again at each paint.
        if (found == m_icons.cend())
            found = m_icons.insert(key, tintedIcon(symbol, color));
        return *found;
    }

    // Mutable because the icons are first needed while painting, which runs through const methods.
    mutable QHash<QString, QIcon> m_icons;
};

QFrame *sheetDivider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    // An alpha of 38 out of 255 makes the line white at about 15 percent.
    line->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, 38);"));
    return line;
}

}  // namespace

// The state is kept by reference and must outlive the sheet. The build steps come before the
// connections and refreshTexts, which use the buttons and labels they create.
ArrangeCardsSheet::ArrangeCardsSheet(ContentViewState &state, QWidget *parent) : QDialog(parent), m_state(state)
{
    setObjectName(QStringLiteral("arrangeCardsSheet"));
    SheetPresentation::apply(this);
    setFixedWidth(sheetWidth);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildHeader(layout);
    layout->addWidget(sheetDivider(this));
    buildList(layout);
    layout->addWidget(sheetDivider(this));
    buildFooter(layout);

    // Neither Done button closes the dialog directly; both only lower the flag in the window
    // state.
    connect(m_doneTop, &QPushButton::clicked, this, [this] { m_state.setShowArrangeSheet(false); });
    connect(m_doneBottom, &QPushButton::clicked, this, [this] { m_state.setShowArrangeSheet(false); });
    connect(m_reset, &QPushButton::clicked, this, [this] { m_state.resetCardOrder(); });
    // The rows' titles follow the language through the model; the sheet's own texts here.
    connect(&state.services().language, &InterfaceLanguage::languageChanged, this, &ArrangeCardsSheet::refreshTexts);
    // The signal reports later changes only, so the first texts are filled in by hand.
    refreshTexts();
}

void ArrangeCardsSheet::buildHeader(QVBoxLayout *layout)
{
    auto *header = new QHBoxLayout();
    header->setContentsMargins(20, 20, 20, 12);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("arrangeTitle"));
    QFont titleFont = m_title->font();
    titleFont.setPixelSize(15);
    titleFont.setWeight(QFont::DemiBold);
    m_title->setFont(titleFont);
    header->addWidget(m_title);
    header->addStretch();
    m_doneTop = new QPushButton(this);
    m_doneTop->setObjectName(QStringLiteral("arrangeDoneButton"));
    // The default button is the one the Return key presses in a dialog.
    m_doneTop->setDefault(true);
    header->addWidget(m_doneTop);
    layout->addLayout(header);
}

void ArrangeCardsSheet::buildList(QVBoxLayout *layout)
{
    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("arrangeList"));
    // A view does not take ownership of its delegate; the list as parent is what deletes it.
    m_list->setItemDelegate(new CardRowDelegate(m_list));
    // The model stays with the state, as setModel takes no ownership either. Dropping a row
    // therefore changes the state's own model.
    m_list->setModel(&m_state.cardOrderModel());
    m_list->setDragDropMode(QAbstractItemView::InternalMove);
    // Together with InternalMove this makes a drag move the row within the list instead of copying
    // it.
    m_list->setDefaultDropAction(Qt::MoveAction);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setMinimumHeight(320);
    m_list->setIconSize(QSize(iconSize, iconSize));
    m_list->setSpacing(2);
    m_list->setFrameShape(QFrame::NoFrame);
    QFont rowFont = m_list->font();
    rowFont.setPixelSize(13);
    m_list->setFont(rowFont);
    layout->addWidget(m_list);
}

void ArrangeCardsSheet::buildFooter(QVBoxLayout *layout)
{
    auto *footer = new QHBoxLayout();
    footer->setContentsMargins(20, 14, 20, 14);
    m_reset = new QPushButton(this);
    m_reset->setObjectName(QStringLiteral("arrangeResetButton"));
    m_reset->setFlat(true);
    QPalette secondary = m_reset->palette();
    QColor dim = secondary.color(QPalette::ButtonText);
    // Only the alpha is lowered, so the reset button keeps the palette's text colour and looks
    // less prominent than Done.
    dim.setAlphaF(0.6f);
    secondary.setColor(QPalette::ButtonText, dim);
    m_reset->setPalette(secondary);
    footer->addWidget(m_reset);
    footer->addStretch();
    m_doneBottom = new QPushButton(this);
    m_doneBottom->setObjectName(QStringLiteral("arrangeDoneBottomButton"));
    footer->addWidget(m_doneBottom);
    layout->addLayout(footer);
}

// Runs once during construction and again at each language change. A new text in the sheet has to
// be set here, or it would stay in the old language.
void ArrangeCardsSheet::refreshTexts()
{
    const AppLanguage language = m_state.services().language.language();
    const QString title = UIStr::label(UIStr::LabelKey::arrangeCardsTitle, language);
    setWindowTitle(title);
    m_title->setText(title);
    m_doneTop->setText(UIStr::label(UIStr::LabelKey::doneBtn, language));
    m_doneBottom->setText(UIStr::label(UIStr::LabelKey::doneBtn, language));
    m_reset->setText(UIStr::label(UIStr::LabelKey::resetDefaultBtn, language));
}

}  // namespace pvx

#include "moc_ArrangeCardsSheet.cpp"
