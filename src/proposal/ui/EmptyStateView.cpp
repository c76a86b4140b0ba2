/*
 * Stacks three centred labels, symbol over title over subtitle, between two equal stretches that
 * keep the group in the vertical middle. The constructor builds the labels and then draws the
 * symbol through setSymbol, the same path later changes take. The title and subtitle live in the
 * labels alone, while the symbol's name is stored as well, because the drawn pixmap cannot give it
 * back.
 */
#include "proposal/ui/EmptyStateView.h"

#include "common/Icons.h"
#include "proposal/ui/ProposalStyle.h"

#include <QLabel>
#include <QVBoxLayout>

namespace pvx {

namespace {

constexpr int symbolSize = 36;

}  // namespace

EmptyStateView::EmptyStateView(const QString &symbol, const QString &title, const QString &subtitle, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(30, 30, 30, 30);
    column->setSpacing(10);
    column->addStretch(1);

    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("emptyStateSymbol"));
    m_icon->setAlignment(Qt::AlignCenter);
    m_icon->setFixedHeight(symbolSize + 4);
    column->addWidget(m_icon);

    m_title = proposalstyle::label(title, 13, QFont::Normal, proposalstyle::secondary(), this);
    m_title->setObjectName(QStringLiteral("emptyStateTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    column->addWidget(m_title);

    m_subtitle = new QLabel(subtitle, this);
    m_subtitle->setObjectName(QStringLiteral("emptyStateSubtitle"));
    proposalstyle::styleLabel(m_subtitle, 11, QFont::Normal, proposalstyle::secondary(), 0.6);
    m_subtitle->setAlignment(Qt::AlignCenter);
    m_subtitle->setWordWrap(true);
    column->addWidget(m_subtitle);

    column->addStretch(1);
    // Comes after the labels are built, because setSymbol writes to m_icon.
    setSymbol(symbol);
}

void EmptyStateView::setTexts(const QString &title, const QString &subtitle)
{
    m_title->setText(title);
    m_subtitle->setText(subtitle);
}

void EmptyStateView::setSymbol(const QString &symbol)
{
    m_symbol = symbol;
    QColor color = proposalstyle::secondary();
    // Multiplies the alpha the colour already has: 153 of 255 is 0.6, so the symbol is drawn at
    // about 0.24.
    color.setAlphaF(color.alphaF() * 0.4);
    m_icon->setPixmap(Icons::tintedPixmap(symbol, symbolSize, color, devicePixelRatioF()));
}

QString EmptyStateView::title() const
{
    return m_title->text();
}

QString EmptyStateView::subtitle() const
{
    return m_subtitle->text();
}

}  // namespace pvx

#include "moc_EmptyStateView.cpp"
