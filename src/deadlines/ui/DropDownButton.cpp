/*
 * Draws a rounded field holding a mark, a text that is shortened when too long, and a chevron. The
 * push button's own text stays unset: child labels in a layout show the content, and the size
 * hints come from that layout. showSymbol and showDot swap the mark and text and record the state
 * that the accessors return.
 */
#include "deadlines/ui/DropDownButton.h"

#include "common/Icons.h"
#include "common/ui/ElidedLabel.h"
#include "common/ui/Style.h"
#include "deadlines/ui/DeadlineSheetParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace pvx {

namespace {

constexpr int padding = 12;
constexpr int dropDownRadius = 12;

}  // namespace

DropDownButton::DropDownButton(QWidget *parent) : QPushButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFlat(true);
    // The menu opens from the whole field; the style's own arrow would sit beside the chevron.
    Style::setMenuButton(this, QColor(Qt::transparent), -1);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(padding, padding, padding, padding);
    row->setSpacing(10);
    m_symbolLabel = new QLabel(this);
    // A fixed width keeps the text at the same place for symbols (15) and dots (14): it starts at
    // 12 + 22 + 10 = 44.
    m_symbolLabel->setFixedWidth(22);
    m_symbolLabel->setAlignment(Qt::AlignCenter);
    // Lets clicks on the label reach the button; the text and chevron need the same.
    m_symbolLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_symbolLabel);
    m_text = new ElidedLabel(QString(), this);
    m_text->setElideMode(Qt::ElideRight);
    m_text->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row->addWidget(m_text, 1);
    auto *chevron = new QLabel(this);
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    chevron->setPixmap(
        Icons::tintedPixmap(QStringLiteral("chevron.up.chevron.down"), 12, Style::white(0.4), devicePixelRatioF()));
    row->addWidget(chevron);
    // Needs m_text, so it comes after the label is made.
    setTextLook(false);
}

void DropDownButton::setTextLook(bool placeholder)
{
    m_placeholder = placeholder;
    m_text->setFont(Style::pixelFont(14, placeholder ? QFont::Normal : QFont::DemiBold));
    Style::setTextColour(m_text, Style::white(placeholder ? 0.4 : 1.0));
}

void DropDownButton::showSymbol(const QString &symbol, const QColor &colour, const QString &text, bool placeholder)
{
    m_symbol = symbol;
    m_colour = colour;
    m_symbolLabel->setPixmap(Icons::tintedPixmap(symbol, 15, colour, devicePixelRatioF()));
    m_text->setText(text);
    // Assistive tools would otherwise find no name, as the button has no text of its own.
    setAccessibleName(text);
    setTextLook(placeholder);
}

void DropDownButton::showDot(const QColor &colour, const QString &text)
{
    // An empty symbol is how shownSymbol tells the dot form.
    m_symbol.clear();
    m_colour = colour;
    m_symbolLabel->setPixmap(DeadlineSheetParts::dot(colour, 14, devicePixelRatioF()));
    m_text->setText(text);
    setAccessibleName(text);
    setTextLook(false);
}

QString DropDownButton::shownText() const
{
    return m_text->text();
}

QSize DropDownButton::sizeHint() const
{
    // The push button's own hint would measure its unset text.
    return layout()->sizeHint();
}

QSize DropDownButton::minimumSizeHint() const
{
    return layout()->minimumSize();
}

// The base class is not called, so no native button face is drawn beneath.
void DropDownButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), dropDownRadius, dropDownRadius);
    painter.fillPath(shape, Style::white(isDown() ? 0.12 : 0.07));
}

}  // namespace pvx

#include "moc_DropDownButton.cpp"
