/*
 * Turns a facts result into a column of small widgets. TenyallasDetail decides which items appear,
 * in what order and with which texts and colours; the code here only maps each item's kind to a
 * builder: a symbol with a text, a headed bullet list, or a row of counts. The whole tree is made
 * in the constructor and nothing is kept for updating, so the language and the result are those of
 * the moment of creation.
 */
#include "proposal/facts/ui/TenyallasDetailView.h"

#include "proposal/TenyallasResult.h"
#include "proposal/facts/TenyallasDetail.h"
#include "proposal/facts/ui/FactsUi.h"
#include "proposal/ui/ProposalStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace pvx {

using namespace proposalstyle;

namespace {

// An item's own colour counts only for the colour tone. The primary tone leaves the switch and
// takes the return at the end, which also gives the function a result for a value outside the
// enumeration.
QColor toneColor(const TenyallasDetail::Item &item)
{
    switch (item.tone) {
    case TenyallasDetail::Tone::secondary:
        return secondary();
    case TenyallasDetail::Tone::colour:
        return item.color;
    case TenyallasDetail::Tone::primary:
        break;
    }
    return factsui::primaryText();
}

QLabel *selectableWrappedLabel(const QString &text, double size, QFont::Weight weight, const QColor &color, QWidget *parent)
{
    QLabel *l = label(text, size, weight, color, parent);
    l->setWordWrap(true);
    // QLabel guesses the format by default, so a text that happens to contain tags would be
    // rendered as rich text; here it is shown literally.
    l->setTextFormat(Qt::PlainText);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

QWidget *labelRow(const TenyallasDetail::Item &item, QWidget *parent)
{
    auto *row = new QWidget(parent);
    // The field name makes each row findable by object name; sectionBlock() uses the same prefix.
    row->setObjectName(QStringLiteral("detail_") + item.field);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    const QColor color = toneColor(item);
    layout->addWidget(factsui::symbolLabel(item.symbol, 12, color, row), 0, Qt::AlignTop);
    // The text takes the spare width and wraps within it, while the symbol stays level with its
    // first line.
    layout->addWidget(selectableWrappedLabel(item.title, 11, item.medium ? QFont::Medium : QFont::Normal, color, row), 1);
    return row;
}

QWidget *sectionBlock(const TenyallasDetail::Item &item, AppLanguage language, QWidget *parent)
{
    auto *block = new QWidget(parent);
    block->setObjectName(QStringLiteral("detail_") + item.field);
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    auto *heading = new QHBoxLayout;
    heading->setSpacing(5);
    heading->addWidget(factsui::symbolLabel(item.symbol, 11, item.color, block));
    // Sections use the item's colour directly, whatever its tone; the bullet texts below keep the
    // primary text colour.
    heading->addWidget(label(item.title, 10, QFont::DemiBold, item.color, block), 1);
    column->addLayout(heading);
    for (const QString &text : item.list.shown) {
        auto *bullet = new QHBoxLayout;
        bullet->setSpacing(4);
        QLabel *dot = label(QStringLiteral("•"), 11, QFont::Normal, item.color, block);
        bullet->addWidget(dot, 0, Qt::AlignTop);
        bullet->addWidget(selectableWrappedLabel(text, 11, QFont::Normal, factsui::primaryText(), block), 1);
        column->addLayout(bullet);
    }
    // The list arrives already shortened. With five texts shown and an overflow of 3, the block
    // has five bullets and one closing line for the other three; an overflow of 0 adds no line.
    if (item.list.overflow > 0) {
        QLabel *more =
            label(TenyallasDetail::overflowText(language, item.list.overflow), 10, QFont::Normal, secondary(), block);
        more->setObjectName(QStringLiteral("overflowLine"));
        column->addWidget(more);
    }
    return block;
}

QWidget *countsRow(const TenyallasDetail::Item &item, QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("detail_counts"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    for (const TenyallasDetail::Count &count : item.counts) {
        auto *cell = new QHBoxLayout;
        cell->setSpacing(3);
        cell->addWidget(factsui::symbolLabel(count.symbol, 10, count.color, row));
        QLabel *text = label(count.text(), 10, QFont::Normal, count.color, row);
        text->setObjectName(QStringLiteral("countLabel"));
        cell->addWidget(text);
        layout->addLayout(cell);
    }
    // Keeps the counts together at the left when the row is wider than they need.
    layout->addStretch();
    return row;
}

}  // namespace

TenyallasDetailView::TenyallasDetailView(const TenyallasResult &result, bool showAll, AppLanguage language,
                                         QWidget *parent)
    : QWidget(parent)
{
    setObjectName(showAll ? QStringLiteral("tenyallasDetailFull") : QStringLiteral("tenyallasDetailCompact"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    for (const TenyallasDetail::Item &item : TenyallasDetail::items(result, showAll)) {
        switch (item.kind) {
        case TenyallasDetail::Kind::label:
            column->addWidget(labelRow(item, this));
            break;
        case TenyallasDetail::Kind::section:
            column->addWidget(sectionBlock(item, language, this));
            break;
        case TenyallasDetail::Kind::counts:
            column->addWidget(countsRow(item, this));
            break;
        }
    }
}

}  // namespace pvx

#include "moc_TenyallasDetailView.cpp"
