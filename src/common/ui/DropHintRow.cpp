/*
 * Lays out a centred icon and label and paints the tinted, dashed box behind them. The constructor
 * colours both children once from the accent, and paintEvent() takes the box colours from the
 * stored copy, so the accent is fixed once the row is built. The label holds the only copy of the
 * text.
 */
#include "common/ui/DropHintRow.h"

#include "common/Icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace pvx {

namespace {

constexpr int padding = 8;
constexpr double cornerRadius = 8;
constexpr double outlineWidth = 1.5;

}  // namespace

DropHintRow::DropHintRow(const QString &symbol, const QColor &accent, QWidget *parent)
    : QWidget(parent), m_accent(accent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(padding, padding, padding, padding);
    row->setSpacing(6);
    row->addStretch();
    auto *icon = new QLabel(this);
    // The symbol in the accent.
    QPixmap pixmap = Icons::icon(symbol).pixmap(14, 14);
    if (!pixmap.isNull()) {
        // SourceIn keeps the alpha of what is already in the pixmap and replaces its colour, so
        // the fill shows just where the symbol was drawn.
        QPainter tint(&pixmap);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(pixmap.rect(), accent);
    }
    icon->setPixmap(pixmap);
    row->addWidget(icon);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("dropHintText"));
    // Plain text keeps markup characters in the text from being read as rich text.
    m_text->setTextFormat(Qt::PlainText);
    QFont font = m_text->font();
    font.setPixelSize(12);
    m_text->setFont(font);
    QPalette palette = m_text->palette();
    palette.setColor(QPalette::WindowText, accent);
    m_text->setPalette(palette);
    row->addWidget(m_text);
    row->addStretch();
}

void DropHintRow::setText(const QString &text)
{
    m_text->setText(text);
}

QString DropHintRow::text() const
{
    return m_text->text();
}

void DropHintRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half the pen, 0.75 on each side: a stroke is centred on its path, and its outer
    // half would be clipped at the widget's edge.
    const QRectF box =
        QRectF(rect()).adjusted(outlineWidth / 2, outlineWidth / 2, -outlineWidth / 2, -outlineWidth / 2);
    QPainterPath shape;
    shape.addRoundedRect(box, cornerRadius, cornerRadius);
    QColor fill = m_accent;
    fill.setAlphaF(0.12);
    painter.fillPath(shape, fill);
    QColor outline = m_accent;
    outline.setAlphaF(0.5);
    QPen pen(outline, outlineWidth);
    // Five points on, five off; the pattern is counted in line widths.
    pen.setDashPattern({5 / outlineWidth, 5 / outlineWidth});
    painter.setPen(pen);
    painter.drawPath(shape);
}

}  // namespace pvx

#include "moc_DropHintRow.cpp"
