/*
 * Lays out a number and its caption side by side as two labels. The number passes through
 * setCount() at construction and on later changes alike, so the stored count and the shown digits
 * stay equal.
 */
#include "proposal/ui/CountStat.h"

#include "proposal/ui/ProposalStyle.h"

#include <QHBoxLayout>
#include <QLabel>

namespace pvx {

CountStat::CountStat(int count, const QColor &color, const QString &caption, QWidget *parent)
    : QWidget(parent), m_color(color)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    m_number = proposalstyle::label(QString(), 15, QFont::Bold, color, this);
    m_number->setObjectName(QStringLiteral("countStatNumber"));
    m_caption = proposalstyle::label(caption, 11, QFont::Normal, proposalstyle::secondary(), this);
    m_caption->setObjectName(QStringLiteral("countStatCaption"));
    // Aligned on the baseline because the two labels differ in font size, 15 against 11; centring
    // would leave the caption's text line higher than the number's.
    row->addWidget(m_number, 0, Qt::AlignBaseline);
    row->addWidget(m_caption, 0, Qt::AlignBaseline);
    setCount(count);
}

void CountStat::setCount(int count)
{
    m_count = count;
    // Plain decimal digits, no grouping: the figure is a count, not an amount.
    m_number->setText(QString::number(count));
}

void CountStat::setCaption(const QString &caption)
{
    m_caption->setText(caption);
}

QString CountStat::countText() const
{
    return m_number->text();
}

QString CountStat::caption() const
{
    return m_caption->text();
}

}  // namespace pvx

#include "moc_CountStat.cpp"
