/*
 * Supplies the small building blocks of a settings sheet: fonts, colours, labels, link buttons,
 * badges, rows and painted cards. The helpers build on each other, with pixelFont() and
 * setTextColour() under textLabel(), and textLabel() under the titles and rows. Widgets are
 * created under the parent passed in, and several come back without text for the caller to fill.
 * Fill and SheetCard paint their own backgrounds from fixed shapes and colours.
 */
#include "settings/ui/SettingsSheetParts.h"

#include "common/Animations.h"
#include "common/Icons.h"
#include "common/Links.h"
#include "common/Settings.h"
#include "common/SystemColors.h"
#include "common/ui/CardKit.h"
#include "common/ui/DarkPalette.h"
#include "common/ui/SheetPresentation.h"
#include "common/ui/Style.h"
#include "common/ui/ToggleSwitch.h"
#include "legaldb/LegalDatabaseUpdater.h"
#include "localization/UIStr.h"
#include "prompts/PromptManager.h"
#include "prompts/ui/PromptVersionPanel.h"
#include "reader/ReaderModel.h"
#include "settings/AboutTexts.h"
#include "settings/BiometricLockManager.h"
#include "settings/CurrentActivity.h"
#include "settings/MakerInfo.h"
#include "settings/SettingsValues.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace pvx::settingsparts {

QColor linkColour()
{
    return SystemColors::rgb(0.38, 0.65, 0.98);
}

QColor appBadgeColour()
{
    return SystemColors::rgb(0.2, 0.83, 0.6);
}

QColor legalDatabaseBadgeColour()
{
    return SystemColors::rgb(0.98, 0.57, 0.24);
}

// Starts from the application font, so a proportional font keeps the user's family. For monospaced
// text the families are tried in order, and the style hint guides the fallback if none is
// installed.
QFont pixelFont(int size, QFont::Weight weight, bool monospaced)
{
    QFont font = QApplication::font();
    if (monospaced) {
        font.setFamilies(
            {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono"), QStringLiteral("monospace")});
        font.setStyleHint(QFont::TypeWriter);
    }
    font.setPixelSize(size);
    font.setWeight(weight);
    return font;
}

void setTextColour(QWidget *widget, const QColor &colour)
{
    // Works on a copy of the widget's palette, so other roles stay as they were. Labels, text
    // views and buttons draw with different roles, hence the three.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

QLabel *textLabel(const QString &text, const QFont &font, const QColor &colour, QWidget *parent, const QString &name)
{
    auto *label = new QLabel(text, parent);
    label->setFont(font);
    setTextColour(label, colour);
    if (!name.isEmpty())
        label->setObjectName(name);
    return label;
}

QLabel *cardTitle(const QString &text, QWidget *parent, const QString &name)
{
    QFont font = pixelFont(10, QFont::Bold, true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    QLabel *label = textLabel(text, font, white(0.35), parent, name);
    label->setContentsMargins(0, 3, 0, 0);
    return label;
}

QPixmap tintedSymbol(const QString &symbol, const QColor &colour, int size)
{
    return Icons::tintedPixmap(symbol, size, colour);
}

void styleBadge(QLabel *badge, const QColor &colour)
{
    badge->setFont(pixelFont(12, QFont::Bold, true));
    // One colour in three strengths: full, 0.12 and 0.25, so a badge needs only its base colour.
    Style::setTag(badge, colour, withAlpha(colour, 0.12), 6, QStringLiteral("2px 8px"), withAlpha(colour, 0.25));
}

QPushButton *linkButton(const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(pixelFont(13, QFont::Normal));
    Style::setTextButton(button, linkColour(), QStringLiteral("0px"));
    return button;
}

// Returns the caption, still empty, so the caller can set its text and change it later. The
// stretch pushes the value to the right edge.
QLabel *aboutRow(QVBoxLayout *card, QWidget *value, const QString &labelName, QWidget *parent)
{
    auto *row = new QHBoxLayout();
    row->setContentsMargins(0, 6, 0, 6);
    row->setSpacing(8);
    QLabel *label = textLabel({}, pixelFont(13, QFont::Normal), white(0.35), parent, labelName);
    row->addWidget(label);
    row->addStretch(1);
    row->addWidget(value);
    card->addLayout(row);
    return label;
}

QPixmap roundedIcon(const QPixmap &source, int side, double radius)
{
    const qreal ratio = qApp->devicePixelRatio();
    // The buffer is in device pixels and the drawing in logical ones: side 64 at ratio 2 gives 128
    // by 128 pixels, still painted as 0 to 64. The ratio must be set before the painter starts.
    QPixmap rounded(QSize(side, side) * ratio);
    rounded.setDevicePixelRatio(ratio);
    // A new pixmap has undefined content; without this the corners outside the clip could show
    // garbage.
    rounded.fill(Qt::transparent);
    QPainter painter(&rounded);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, side, side), radius, radius);
    painter.setClipPath(clip);
    // The source is stretched to the square, so one that is not square comes out distorted.
    painter.drawPixmap(QRect(0, 0, side, side), source);
    // Ends painting before the pixmap is handed out.
    painter.end();
    return rounded;
}

Fill::Fill(const QColor &colour, int height, double radius, QWidget *parent)
    : QWidget(parent), m_colour(colour), m_radius(radius)
{
    setFixedHeight(height);
    // The width follows the layout unless the caller fixes it, as dot() does.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void Fill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_colour);
    painter.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
}

QWidget *dot(const QColor &colour, QWidget *parent)
{
    // Radius 4 on an 8 by 8 square makes a full circle.
    auto *fill = new Fill(colour, 8, 4, parent);
    fill->setFixedWidth(8);
    return fill;
}

SheetCard::SheetCard(const QString &name, int spacing, QWidget *parent) : QWidget(parent)
{
    setObjectName(name);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(16, 16, 16, 16);
    m_layout->setSpacing(spacing);
}

void SheetCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in, so the 1 pixel outline lies wholly inside the widget.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(white(0.1), 1));
    painter.setBrush(white(0.06));
    painter.drawRoundedRect(frame, 14, 14);
}

}  // namespace pvx::settingsparts
