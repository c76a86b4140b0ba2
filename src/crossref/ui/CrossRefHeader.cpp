/*
 * Builds the top of the window from small self-painted widgets and keeps it in step with the view
 * state. Changes flow one way: a click on a tab goes to the controller, and the header updates
 * when the state's signals report a new mode, language or error, so a tab does not mark itself as
 * current. The constructor connects those signals and then fills in the present values itself. The
 * error line and the tabs measure and paint with shared helpers, and their setters call
 * updateGeometry when the size they ask for may change.
 */
#include "crossref/ui/CrossRefHeader.h"

#include "common/Animations.h"
#include "common/Icons.h"
#include "common/RawEnum.h"
#include "common/SystemColors.h"
#include "common/ui/Style.h"
#include "crossref/UCCCrossRefController.h"
#include "crossref/UCCCrossRefTexts.h"
#include "crossref/UCCCrossRefViewState.h"
#include "crossref/ui/CrossRefStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTextLayout>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace pvx {

using Direction = UCCCrossRefDirection;

namespace {

constexpr int errorLineMaxLines = 2;
constexpr int errorLineMaxWidth = 420;
constexpr int tabSymbolSize = 10;

}  // namespace

CrossRefAccentBar::CrossRefAccentBar(const QColor &colour, QWidget *parent) : QWidget(parent), m_colour(colour)
{
    setObjectName(QStringLiteral("crossRefAccentBar"));
    setFixedSize(4, 26);
    m_fade = new QVariantAnimation(this);
    m_fade->setEasingCurve(QEasingCurve::InOutQuad);
    // Each step of the fade is written to m_colour, so that field holds the colour now on screen,
    // not the one being faded to.
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_colour = value.value<QColor>();
        update();
    });
}

// Stopping first and starting from m_colour lets a second mode change in the middle of a fade go
// on from the colour shown, without a jump back to the old accent.
void CrossRefAccentBar::setTargetColour(const QColor &colour)
{
    m_fade->stop();
    const int duration = Animations::duration(200);
    // A duration of zero or less means no animation: the colour is set directly, since no fade
    // will deliver it.
    if (duration <= 0) {
        m_colour = colour;
        update();
        return;
    }
    m_fade->setDuration(duration);
    m_fade->setStartValue(m_colour);
    m_fade->setEndValue(colour);
    m_fade->start();
}

void CrossRefAccentBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_colour);
    painter.drawRoundedRect(QRectF(rect()), 3, 3);
}

CrossRefErrorLine::CrossRefErrorLine(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("crossRefErrorLine"));
    setFont(CrossRefStyle::caption());
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void CrossRefErrorLine::setText(const QString &text)
{
    m_text = text;
    setToolTip(text);
    setAccessibleName(text);
    updateGeometry();
    update();
}

// Splits the text into the lines that fit the width, at most two. Measuring and painting both use
// it, so the height asked for matches the lines drawn. Empty text or a width of zero or less gives
// no lines.
QStringList CrossRefErrorLine::linesFor(int width) const
{
    QStringList lines;
    if (m_text.isEmpty() || width <= 0)
        return lines;
    // Line breaks in a database message are read as blanks: the line has room for two lines only.
    QString flat = m_text;
    flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
    QTextLayout layout(flat, font());
    layout.beginLayout();
    int consumed = 0;
    while (lines.size() < errorLineMaxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        // The position just after the last line laid out; if it stops short of the text's end,
        // something was left over.
        consumed = line.textStart() + line.textLength();
        lines.append(flat.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    // The leftover text is joined to the last line and the whole is elided to the width, so the
    // second line is filled before the ellipsis. If 100 characters break after 40 and 78, the
    // second line is rebuilt from characters 40 to 99 and then cut. The blank replaces the one
    // that trimmed() took off at the break.
    if (consumed < flat.size() && !lines.isEmpty()) {
        const QString rest = lines.takeLast() + QLatin1Char(' ') + flat.mid(consumed);
        lines.append(fontMetrics().elidedText(rest, Qt::ElideRight, width));
    }
    return lines;
}

QStringList CrossRefErrorLine::displayedLines() const
{
    return linesFor(width());
}

QSize CrossRefErrorLine::sizeHint() const
{
    if (m_text.isEmpty())
        return {0, 0};
    // One line wide with two pixels to spare, up to the limit: a text of 300 pixels asks for 302,
    // one of 900 asks for 420 and wraps.
    const int width = std::min(fontMetrics().horizontalAdvance(m_text) + 2, errorLineMaxWidth);
    return {width, heightForWidth(width)};
}

QSize CrossRefErrorLine::minimumSizeHint() const
{
    if (m_text.isEmpty())
        return {0, 0};
    // The title row may squeeze the line down to 120 pixels, or less for a short text, and to the
    // height of a single line.
    return {std::min(sizeHint().width(), 120), fontMetrics().lineSpacing()};
}

int CrossRefErrorLine::heightForWidth(int width) const
{
    return int(linesFor(width).size()) * fontMetrics().lineSpacing();
}

void CrossRefErrorLine::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(SystemColors::red());
    const QStringList lines = displayedLines();
    const int lineHeight = fontMetrics().lineSpacing();
    // The lines are centred vertically. If they are higher than the widget the offset would be
    // negative, so it is held at 0 and the first line stays visible.
    const int top = std::max(0, (height() - int(lines.size()) * lineHeight) / 2);
    for (int i = 0; i < lines.size(); ++i) {
        painter.drawText(QRect(0, top + i * lineHeight, width(), lineHeight), Qt::AlignRight | Qt::AlignVCenter,
                         lines.at(i));
    }
}

CrossRefModeTab::CrossRefModeTab(Direction direction, QWidget *parent) : QAbstractButton(parent), m_direction(direction)
{
    setObjectName(QStringLiteral("crossRefTab_") + CrossRefStyle::caseName(direction));
    setCursor(Qt::PointingHandCursor);
    // A click on a tab leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void CrossRefModeTab::setCurrent(bool current)
{
    if (current == m_current)
        return;
    m_current = current;
    // The current tab's label is set in a heavier weight, so its width changes along with its
    // look.
    updateGeometry();
    update();
}

void CrossRefModeTab::setLabel(const QString &label)
{
    setText(label);
    setAccessibleName(label);
    updateGeometry();
}

QFont CrossRefModeTab::labelFont() const
{
    return CrossRefStyle::font(11, m_current ? QFont::DemiBold : QFont::Normal);
}

QSize CrossRefModeTab::sizeHint() const
{
    const QFontMetrics metrics(labelFont());
    // The symbol and label with their padding: a label 50 pixels wide gives 10 + 10 + 4 + 50 + 10
    // = 84. paintEvent places its parts with the same numbers, so both have to be changed
    // together.
    const int width = 10 + tabSymbolSize + 4 + metrics.horizontalAdvance(text()) + 10;
    const int height = 5 + std::max(metrics.height(), tabSymbolSize) + 5;
    return {width, height};
}

void CrossRefModeTab::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Moved in by half the one-pixel pen, which keeps the outline inside the widget and on whole
    // pixels.
    const QRectF plate = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = plate.height() / 2;
    const QColor accent = CrossRefStyle::modeAccent(m_direction);
    QColor content;
    if (m_current) {
        QLinearGradient fill(plate.topLeft(), plate.bottomRight());
        fill.setColorAt(0.0, Style::withAlpha(accent, 0.55));
        fill.setColorAt(0.5, Style::withAlpha(accent, 0.3));
        fill.setColorAt(1.0, QColor(0, 0, 0, int(0.18 * 255)));
        painter.setBrush(fill);
        painter.setPen(QPen(Style::withAlpha(accent, 0.5), 1));
        content = Qt::white;
    } else {
        painter.setBrush(Style::white(isDown() ? 0.12 : 0.07));
        painter.setPen(QPen(Style::white(0.15), 1));
        content = Style::withAlpha(palette().color(QPalette::WindowText), 0.55);
    }
    painter.drawRoundedRect(plate, radius, radius);

    const QPixmap symbol =
        Icons::tintedPixmap(CrossRefStyle::modeSymbol(m_direction), tabSymbolSize, content, devicePixelRatioF());
    const int symbolTop = (height() - tabSymbolSize) / 2;
    if (!symbol.isNull())
        painter.drawPixmap(QRect(10, symbolTop, tabSymbolSize, tabSymbolSize), symbol);
    painter.setFont(labelFont());
    painter.setPen(content);
    // What is left after the symbol and the right padding: in a tab 84 wide the label starts at 24
    // and has 84 - 24 - 10 = 50 pixels, just its measured width.
    const QRect textRect(10 + tabSymbolSize + 4, 0, width() - (10 + tabSymbolSize + 4) - 10, height());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text());
}

// The state is kept by reference and the controller is captured by reference in the tabs' click
// handlers, so both must outlive the header.
CrossRefHeader::CrossRefHeader(UCCCrossRefViewState &state, UCCCrossRefController &controller, QWidget *parent)
    : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("crossRefHeader"));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, CrossRefStyle::windowBackground());
    setPalette(colours);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(16, 10, 16, 8);
    titleRow->setSpacing(10);
    m_bar = new CrossRefAccentBar(CrossRefStyle::modeAccent(state.direction()), this);
    titleRow->addWidget(m_bar, 0, Qt::AlignVCenter);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    m_title = CrossRefStyle::plainLabel(QStringLiteral("crossRefTitle"), CrossRefStyle::monospaced(13, QFont::DemiBold),
                                        palette().color(QPalette::WindowText), this);
    m_subtitle = CrossRefStyle::plainLabel(QStringLiteral("crossRefSubtitle"), CrossRefStyle::font(10),
                                           CrossRefStyle::secondary(), this);
    titles->addWidget(m_title);
    titles->addWidget(m_subtitle);
    titleRow->addLayout(titles);
    titleRow->addStretch(1);
    m_error = new CrossRefErrorLine(this);
    titleRow->addWidget(m_error, 0, Qt::AlignVCenter);
    column->addLayout(titleRow);

    // The tabs scroll sideways when the window is too narrow for them; no bars are shown.
    auto *strip = new QScrollArea(this);
    strip->setObjectName(QStringLiteral("crossRefTabStrip"));
    strip->setFrameShape(QFrame::NoFrame);
    strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The row is stretched to the strip's width when there is room, and the stretch after the last
    // tab then keeps the tabs on the left.
    strip->setWidgetResizable(true);
    Style::setTransparentScrollArea(strip);
    auto *tabRow = new QWidget(strip);
    tabRow->setObjectName(QStringLiteral("crossRefTabRow"));
    Style::setTransparent(tabRow);
    auto *tabs = new QHBoxLayout(tabRow);
    tabs->setContentsMargins(14, 0, 14, 9);
    tabs->setSpacing(6);
    for (const Direction direction : allCases<Direction>()) {
        auto *tab = new CrossRefModeTab(direction, tabRow);
        connect(tab, &QAbstractButton::clicked, this,
                [&controller, direction] { controller.selectDirection(direction); });
        tabs->addWidget(tab);
        m_tabs.append(tab);
    }
    tabs->addStretch(1);
    strip->setWidget(tabRow);
    // The labels are still empty here, which does no harm: a tab's height comes from its font and
    // symbol, not from its text.
    strip->setFixedHeight(tabRow->sizeHint().height());
    column->addWidget(strip);

    // The signals report later changes only, so the present mode, texts and error are applied once
    // below. The bar already got its colour when it was created; calling followDirection here
    // would ask it for a needless fade.
    connect(&m_state, &UCCCrossRefViewState::uiLanguageRawChanged, this, &CrossRefHeader::retranslate);
    connect(&m_state, &UCCCrossRefViewState::directionChanged, this, &CrossRefHeader::followDirection);
    connect(&m_state, &UCCCrossRefViewState::errorMsgChanged, this, &CrossRefHeader::showError);
    for (CrossRefModeTab *tab : std::as_const(m_tabs))
        tab->setCurrent(tab->direction() == m_state.direction());
    retranslate();
    showError();
}

// Null when no tab stands for the direction.
CrossRefModeTab *CrossRefHeader::tab(Direction direction) const
{
    for (CrossRefModeTab *tab : m_tabs) {
        if (tab->direction() == direction)
            return tab;
    }
    return nullptr;
}

void CrossRefHeader::retranslate()
{
    const AppLanguage language = m_state.textLanguage();
    m_title->setText(UCCCrossRefTexts::title(language));
    // The subtitle depends on the mode as well as the language, which is why followDirection ends
    // by calling this method.
    m_subtitle->setText(UCCCrossRefTexts::subtitle(m_state.direction(), language));
    for (CrossRefModeTab *tab : std::as_const(m_tabs))
        tab->setLabel(UCCCrossRefTexts::tabLabel(tab->direction(), language));
}

void CrossRefHeader::followDirection()
{
    m_bar->setTargetColour(CrossRefStyle::modeAccent(m_state.direction()));
    for (CrossRefModeTab *tab : std::as_const(m_tabs))
        tab->setCurrent(tab->direction() == m_state.direction());
    retranslate();
}

void CrossRefHeader::showError()
{
    const std::optional<QString> &error = m_state.errorMsg();
    m_error->setText(error.value_or(QString()));
    // An empty message counts as no error. The hidden line takes no room in the title row.
    m_error->setVisible(error.has_value() && !error->isEmpty());
}

}  // namespace pvx

#include "moc_CrossRefHeader.cpp"
