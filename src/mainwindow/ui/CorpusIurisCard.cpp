/*
 * Lays out a language-dependent heading above a two-column grid of clickable tiles and turns a
 * click into a call on the view state with the tile's mode. Tile titles and symbols come from
 * static functions and are set once at construction, so a language change rewrites only the
 * heading, through refresh(). The string from caseName() links creation to lookup: the tile's
 * constructor puts it in the object name and tile() searches for that same name.
 */
#include "mainwindow/ui/CorpusIurisCard.h"

#include "common/Icons.h"
#include "common/SystemColors.h"
#include "common/ui/Style.h"
#include "localization/UIStr.h"
#include "mainwindow/ContentViewState.h"
#include "reader/ReaderModel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace pvx {

namespace {

// Kept apart from toRaw(), which supplies visible titles, so a title can be reworded without
// breaking the lookup in tile().
QString caseName(UCCCrossRefDirection direction)
{
    switch (direction) {
    case UCCCrossRefDirection::uccToHU:
        return QStringLiteral("uccToHU");
    case UCCCrossRefDirection::uccToGenf:
        return QStringLiteral("uccToGenf");
    case UCCCrossRefDirection::huToUCC:
        return QStringLiteral("huToUCC");
    case UCCCrossRefDirection::glossary:
        return QStringLiteral("glossary");
    }
    // The switch has no default, so a compiler can warn when a new mode lacks a case. Reaching
    // this line is undefined behaviour, so a mode must get its case here before a tile is made for
    // it.
    Q_UNREACHABLE();
}

QColor indigo(double opacity)
{
    QColor colour = SystemColors::indigo();
    colour.setAlphaF(float(opacity));
    return colour;
}

// A tile: symbol and title side by side on a faint indigo plate with an indigo rim.
class ModeTile : public QPushButton
{
public:
    ModeTile(UCCCrossRefDirection direction, QWidget *parent) : QPushButton(parent)
    {
        setObjectName(QStringLiteral("tile_") + caseName(direction));
        setCursor(Qt::PointingHandCursor);
        setFlat(true);
        // The button's own text stays empty because the title sits in a child label, so a screen
        // reader needs the name set here.
        setAccessibleName(CorpusIurisCard::tileTitle(direction));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(8, 9, 8, 9);
        row->setSpacing(6);
        row->addStretch();
        auto *symbol = new QLabel(this);
        symbol->setAttribute(Qt::WA_TransparentForMouseEvents);
        symbol->setPixmap(Icons::icon(CorpusIurisCard::tileSymbol(direction)).pixmap(14, 14));
        row->addWidget(symbol);
        auto *title = new QLabel(CorpusIurisCard::tileTitle(direction), this);
        title->setObjectName(QStringLiteral("tileTitle"));
        title->setAttribute(Qt::WA_TransparentForMouseEvents);
        Style::setCaption(title, Style::white(0.8), 11, 600);
        row->addWidget(title);
        row->addStretch();
    }

    // QPushButton derives its hints from its own text and icon, both empty here. The vertical
    // policy is Fixed, so this hint sets the tile's height and must come from the row of labels.
    QSize sizeHint() const override { return layout()->sizeHint(); }
    QSize minimumSizeHint() const override { return layout()->minimumSize(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A pen one unit wide is centred on its path, so the half-unit inset keeps the rim inside
        // the widget. A 100 by 40 tile gets a plate from 0.5 to 99.5 across, and its left rim
        // covers 0 to 1.
        const QRectF plate = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(indigo(0.28), 1));
        painter.setBrush(indigo(isDown() ? 0.22 : 0.12));
        painter.drawRoundedRect(plate, 10, 10);
    }
};

}  // namespace

QString CorpusIurisCard::headingText(AppLanguage language)
{
    return UIStr::label(UIStr::LabelKey::corpusIurisModeHeading, language);
}

QString CorpusIurisCard::tileTitle(UCCCrossRefDirection direction)
{
    // The tile's name reads the same in every language.
    return direction == UCCCrossRefDirection::uccToGenf
        ? UIStr::label(UIStr::LabelKey::corpusIurisUccToGenfTile, AppLanguage::hu)
        : toRaw(direction);
}

QString CorpusIurisCard::tileSymbol(UCCCrossRefDirection direction)
{
    switch (direction) {
    case UCCCrossRefDirection::uccToHU:
        return QStringLiteral("arrow.right.circle.fill");
    case UCCCrossRefDirection::uccToGenf:
        return QStringLiteral("globe");
    case UCCCrossRefDirection::huToUCC:
        return QStringLiteral("arrow.left.circle.fill");
    case UCCCrossRefDirection::glossary:
        return QStringLiteral("building.columns.fill");
    }
    Q_UNREACHABLE();
}

CorpusIurisCard::CorpusIurisCard(ContentViewState &state, QWidget *parent)
    : QWidget(parent), m_state(state), m_model(state.model())
{
    setObjectName(QStringLiteral("corpusIurisCard"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("corpusIurisHeading"));
    QFont font = m_heading->font();
    font.setPixelSize(10);
    font.setWeight(QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    m_heading->setFont(font);
    Style::setCaption(m_heading, Style::white(0.3), 0, 0, false);
    // Room above the line for the accents of capitals, which reach past the font's ascent.
    m_heading->setContentsMargins(0, 3, 0, 0);
    layout->addWidget(m_heading);

    auto *grid = new QGridLayout;
    grid->setVerticalSpacing(8);
    grid->setHorizontalSpacing(8);
    int index = 0;
    for (UCCCrossRefDirection direction : allCases<UCCCrossRefDirection>()) {
        auto *tile = new ModeTile(direction, this);
        // The mode is captured by value, since the loop variable is gone by the time of a click.
        // The state is held by reference and must outlive the card.
        connect(tile, &QPushButton::clicked, this, [this, direction] { m_state.openCrossRefWindow(direction); });
        // Fills row by row: index 2 gives row 1, column 0, and index 3 gives row 1, column 1.
        grid->addWidget(tile, index / 2, index % 2);
        ++index;
    }
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);

    connect(&m_model, &ReaderModel::uiLanguageChanged, this, &CorpusIurisCard::refresh);
    // The signal reports only later changes, so the first heading text has to be set here.
    refresh();
}

QPushButton *CorpusIurisCard::tile(UCCCrossRefDirection direction) const
{
    return findChild<QPushButton *>(QStringLiteral("tile_") + caseName(direction));
}

void CorpusIurisCard::refresh()
{
    // Shown in capitals: the text itself is upper-cased, so what the label holds is what it shows.
    m_heading->setText(headingText(m_model.uiLanguage()).toUpper());
}

}  // namespace pvx

#include "moc_CorpusIurisCard.cpp"
