/*
 * Draws a button whose symbol, text and spinner are child widgets in a layout, while the
 * QPushButton's own text and icon stay unset. The caller drives it through three separate steps,
 * the content, the busy state and the fill. None of them changes whether the button is enabled, so
 * a caller that wants a busy button to refuse clicks has to disable it as well.
 */
#include "proposal/facts/ui/ProgressButton.h"

#include "common/ui/Style.h"
#include "proposal/facts/ui/FactsUi.h"
#include "proposal/ui/ProposalStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

namespace pvx {

using namespace proposalstyle;

ProgressButton::ProgressButton(const QString &objectName, int radius, int padding, double fontSize,
                               QFont::Weight weight, QWidget *parent)
    : QPushButton(parent), m_radius(radius)
{
    setObjectName(objectName);
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, padding, 10, padding);
    row->setSpacing(6);
    row->addStretch();
    m_spinner = factsui::spinner(this);
    m_icon = new QLabel(this);
    m_icon->setFixedSize(14, 14);
    Style::setTransparent(m_icon);
    m_text = label({}, fontSize, weight, Qt::white, this);
    row->addWidget(m_spinner, 0, Qt::AlignVCenter);
    row->addWidget(m_icon, 0, Qt::AlignVCenter);
    row->addWidget(m_text, 0, Qt::AlignVCenter);
    row->addStretch();
    // The children lie on top of the button, so without this a press on the symbol or the text
    // would go to the label first.
    for (QWidget *child :
         {static_cast<QWidget *>(m_spinner), static_cast<QWidget *>(m_icon), static_cast<QWidget *>(m_text)})
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_spinner->hide();
    setMinimumHeight(row->sizeHint().height());
    setFill(purple(), 1);
}

void ProgressButton::setContent(const QString &symbol, const QString &text)
{
    m_symbol = symbol;
    m_icon->setPixmap(factsui::tintedSymbol(symbol, 14, Qt::white));
    m_text->setText(text);
    setAccessibleName(text);
    // QPushButton works out its size hint from its own text, which is empty here, so the height
    // has to be taken from the layout.
    setMinimumHeight(layout()->sizeHint().height());
}

void ProgressButton::setBusy(bool busy)
{
    m_busy = busy;
    m_spinner->setVisible(busy);
    m_icon->setVisible(!busy);
}

void ProgressButton::setFill(const QColor &color, double opacity)
{
    m_opacity = opacity;
    Style::setRoundedBox(this, Style::scaledAlpha(color, opacity), m_radius);
}

QString ProgressButton::labelText() const
{
    return m_text->text();
}

}  // namespace pvx

#include "moc_ProgressButton.cpp"
