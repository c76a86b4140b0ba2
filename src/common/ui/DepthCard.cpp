/*
 * Builds the card's rows in the constructor and later changes their text, colours and visibility
 * in place; only the content is exchanged. With a collapse key, a header click runs toggle() and
 * setCollapsed(), which writes the flag to the user defaults, and applyCollapsed() reads it back
 * to update content, hint, chevron and accessible name. The store's change signal leads to the
 * same applyCollapsed(), so both routes give one result. The store holds the state;
 * m_shownCollapsed only remembers what was last applied, to tell a real change from a repeated
 * call.
 */
#include "common/ui/DepthCard.h"

#include "common/Animations.h"
#include "common/Icons.h"
#include "common/UserDefaults.h"
#include "common/ui/CardKit.h"
#include "common/ui/ElidedLabel.h"
#include "common/ui/Style.h"
#include "common/ui/Visibility.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace pvx {

namespace {

using Style::withAlpha;

// The coloured strip at the top of a card.
class AccentBar final : public QWidget
{
public:
    AccentBar(const QColor &accent, QWidget *parent) : QWidget(parent), m_accent(accent)
    {
        setFixedHeight(6);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(m_accent, 0.85));
        painter.drawRoundedRect(QRectF(rect()), 4, 4);
    }

public:
    void setAccent(const QColor &accent)
    {
        m_accent = accent;
        update();
    }

private:
    QColor m_accent;
};

// The header row as one plain button: the children only draw, every click lands on the button.
class HeaderButton final : public QAbstractButton
{
public:
    explicit HeaderButton(QWidget *parent) : QAbstractButton(parent)
    {
        setFocusPolicy(Qt::TabFocus);
        setCursor(Qt::PointingHandCursor);
        // A button only grows by default; the header must narrow with the card (the subtitle elides).
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!hasFocus())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1));
        // The inset of half a pixel puts the 1-pixel pen on whole pixels and keeps the ring inside
        // the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    }
};

void setTransparentForMouse(QWidget *widget)
{
    // Covers the widget's children as well, so marking the title block is enough for its two
    // labels.
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
}

}  // namespace

DepthCard::DepthCard(const QString &title, const std::optional<QString> &subtitle, const QColor &accent,
                     UserDefaults &defaults, const std::optional<QString> &collapseKey,
                     const std::optional<QString> &collapsedHint, QWidget *content, QWidget *parent)
    : QWidget(parent), m_title(title), m_subtitle(subtitle), m_accent(accent), m_defaults(defaults),
      m_collapseKey(collapseKey), m_collapsedHint(collapsedHint)
{
    setObjectName(QStringLiteral("depthCard"));
    // Maximum makes the size hint the upper limit for the height, so spare room on a page does not
    // stretch the card.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(padding, padding, padding, padding);
    m_layout->setSpacing(spacing);
    m_accentBar = new AccentBar(accent, this);
    m_layout->addWidget(m_accentBar);

    // Comes before the header button, which copies the subtitle label's font and palette for its
    // hint.
    QWidget *titleBlock = buildTitleBlock();
    if (!collapseKey)
        m_layout->addWidget(titleBlock);
    else
        m_layout->addWidget(buildHeaderButton(titleBlock));

    setContent(content);
    m_shownCollapsed = !isCollapsed();  // so the first apply lays everything out
    // Without animation the chevron takes its angle at once, and collapsedChanged is not emitted
    // during construction.
    applyCollapsed(false);
}

// The title block: title, then the subtitle on one line.
QWidget *DepthCard::buildTitleBlock()
{
    auto *titleBlock = new QWidget(this);
    auto *titleLayout = new QVBoxLayout(titleBlock);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->setSpacing(2);
    m_titleLabel = new QLabel(m_title, titleBlock);
    m_titleLabel->setObjectName(QStringLiteral("depthCardTitle"));
    QFont titleFont = m_titleLabel->font();
    titleFont.setPixelSize(14);
    titleFont.setWeight(QFont::DemiBold);
    m_titleLabel->setFont(titleFont);
    QPalette titlePalette = m_titleLabel->palette();
    titlePalette.setColor(QPalette::WindowText, withAlpha(titlePalette.color(QPalette::WindowText), 0.92));
    m_titleLabel->setPalette(titlePalette);
    titleLayout->addWidget(m_titleLabel);
    m_subtitleLabel = new ElidedLabel(m_subtitle.value_or(QString()), titleBlock);
    m_subtitleLabel->setObjectName(QStringLiteral("depthCardSubtitle"));
    QFont captionFont = m_subtitleLabel->font();
    captionFont.setPixelSize(11);
    m_subtitleLabel->setFont(captionFont);
    QPalette secondary = m_subtitleLabel->palette();
    secondary.setColor(QPalette::WindowText, withAlpha(secondary.color(QPalette::WindowText), 0.6));
    m_subtitleLabel->setPalette(secondary);
    // A missing subtitle gives its row back to the layout; one that is present but empty still
    // keeps the row.
    m_subtitleLabel->setVisible(m_subtitle.has_value());
    titleLayout->addWidget(m_subtitleLabel);

    return titleBlock;
}

// A collapsible card's header: the title block and the chevron in one button, the hint below.
QWidget *DepthCard::buildHeaderButton(QWidget *titleBlock)
{
    m_headerButton = new HeaderButton(this);
    m_headerButton->setObjectName(QStringLiteral("depthCardHeader"));
    auto *buttonLayout = new QVBoxLayout(m_headerButton);
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    buttonLayout->setSpacing(6);
    auto *row = new QHBoxLayout();
    row->setSpacing(10);
    titleBlock->setParent(m_headerButton);
    setTransparentForMouse(titleBlock);
    row->addWidget(titleBlock, 1);
    row->addSpacing(8);
    m_chevron = new QLabel(m_headerButton);
    m_chevron->setObjectName(QStringLiteral("depthCardChevron"));
    m_chevron->setFixedSize(16, 16);
    setTransparentForMouse(m_chevron);
    row->addWidget(m_chevron, 0, Qt::AlignVCenter);
    buttonLayout->addLayout(row);
    m_hint = new QLabel(m_collapsedHint.value_or(QString()), m_headerButton);
    m_hint->setObjectName(QStringLiteral("depthCardHint"));
    // The hint reads as the subtitle does.
    m_hint->setFont(m_subtitleLabel->font());
    m_hint->setPalette(m_subtitleLabel->palette());
    setTransparentForMouse(m_hint);
    buttonLayout->addWidget(m_hint);
    m_layout->addWidget(m_headerButton);

    connect(m_headerButton, &QAbstractButton::clicked, this, &DepthCard::toggle);
    // This connection is made only for a card with a key, so dereferencing m_collapseKey is valid
    // here. Changes to other keys are ignored.
    connect(&m_defaults, &UserDefaults::changed, this, [this](const QString &key) {
        if (key == *m_collapseKey)
            applyCollapsed(true);
    });
    m_chevronAnimation = new QVariantAnimation(this);
    m_chevronAnimation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_chevronAnimation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { setChevronAngle(value.toReal()); });
    return m_headerButton;
}

void DepthCard::setTitle(const QString &title)
{
    m_title = title;
    m_titleLabel->setText(title);
    // The header button's accessible name contains the title.
    updateAccessibleName();
}

void DepthCard::setSubtitle(const std::optional<QString> &subtitle)
{
    m_subtitle = subtitle;
    m_subtitleLabel->setText(subtitle.value_or(QString()));
    m_subtitleLabel->setVisible(subtitle.has_value());
}

void DepthCard::setAccent(const QColor &accent)
{
    if (accent == m_accent)
        return;
    m_accent = accent;
    // The member is a plain QWidget because AccentBar is local to this file. The cast holds since
    // the constructor stores an AccentBar there and nothing replaces it.
    static_cast<AccentBar *>(m_accentBar)->setAccent(accent);
    // The bar repaints itself; this repaints the card's rim, which is tinted with the accent too.
    update();
}

void DepthCard::setContent(QWidget *content)
{
    // Setting the same content again must stop here, or the widget being installed would be
    // scheduled for deletion below.
    if (m_content == content)
        return;
    // The pointer is a QPointer, so content already destroyed elsewhere reads as null. Deleting
    // later lets the old content itself be the caller.
    if (m_content)
        m_content->deleteLater();
    m_content = content;
    if (content) {
        // Content made in the card is already in place; a subtree moved here is styled again.
        if (content->parentWidget() != this)
            content->setParent(this);
        m_layout->addWidget(content);
        // New content follows the stored flag, so replacing it in a collapsed card does not open
        // the card.
        setShown(content, !isCollapsed());
    }
}

bool DepthCard::isCollapsed() const
{
    return m_collapseKey && m_defaults.boolean(*m_collapseKey, false);
}

void DepthCard::setCollapsed(bool collapsed)
{
    if (!m_collapseKey)
        return;
    // The write must come first: applyCollapsed() takes the state from the store, not from an
    // argument.
    m_defaults.setValue(*m_collapseKey, collapsed);
    applyCollapsed(true);  // the store's change signal may already have done this
}

void DepthCard::toggle()
{
    setCollapsed(!isCollapsed());
}

void DepthCard::applyCollapsed(bool animate)
{
    const bool collapsed = isCollapsed();
    // When the change signal has already applied the flag, the second call finds both values equal
    // and emits nothing.
    const bool changed = collapsed != m_shownCollapsed;
    m_shownCollapsed = collapsed;
    if (m_content)
        m_content->setVisible(!collapsed);
    if (m_hint)
        m_hint->setVisible(collapsed && m_collapsedHint.has_value());
    if (m_chevron) {
        const qreal target = collapsed ? 180.0 : 0.0;
        const int duration = animate ? Animations::duration(toggleDurationMs) : 0;
        // Stops a turn still running, which would otherwise go on setting angles towards the old
        // target.
        m_chevronAnimation->stop();
        if (duration > 0) {
            m_chevronAnimation->setDuration(duration);
            // Starts from the angle now shown: a card reopened while its chevron stands at 70
            // degrees turns from 70 back to 0, without a jump to 180.
            m_chevronAnimation->setStartValue(m_chevronAngle);
            m_chevronAnimation->setEndValue(target);
            m_chevronAnimation->start();
        } else {
            setChevronAngle(target);
        }
    }
    updateAccessibleName();
    // Emitted last, so listeners find the content, hint and accessible name already in the new
    // state.
    if (changed && animate)
        Q_EMIT collapsedChanged(collapsed);
}

void DepthCard::updateAccessibleName()
{
    // The name tells what a click will do, not the present state: an open card titled Queue reads
    // "Collapse Queue".
    if (m_headerButton)
        m_headerButton->setAccessibleName((isCollapsed() ? QStringLiteral("Expand ") : QStringLiteral("Collapse "))
                                          + m_title);
}

void DepthCard::setChevronAngle(qreal angle)
{
    m_chevronAngle = angle;
    if (!m_chevron)
        return;
    const int size = m_chevron->width();
    // Each step turns the original icon again rather than the last result, so blur from the
    // rotation does not build up.
    const QPixmap base = Icons::icon(QStringLiteral("chevron.up")).pixmap(size, size);
    if (base.isNull()) {
        m_chevron->clear();
        return;
    }
    QPixmap turned(base.size());
    // With the ratio copied, the painter works in logical units: at ratio 2 a 32-pixel pixmap
    // still has its centre at (8, 8), matching the 16-pixel label.
    turned.setDevicePixelRatio(base.devicePixelRatio());
    // A new pixmap starts with undefined contents, which would show wherever the turned icon does
    // not cover it.
    turned.fill(Qt::transparent);
    QPainter painter(&turned);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(0.9);
    const QPointF centre(size / 2.0, size / 2.0);
    // Moves the origin to the centre and back, so the icon turns in place instead of about its
    // top-left corner. At 180 degrees the point (8, 2) lands on (8, 14).
    painter.translate(centre);
    painter.rotate(angle);
    painter.translate(-centre);
    painter.drawPixmap(0, 0, base);
    // Painting has to end before the label takes the pixmap.
    painter.end();
    m_chevron->setPixmap(turned);
}

void DepthCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps both 1-pixel outlines whole at the widget's edges.
    const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(bounds, cornerRadius, cornerRadius);
    painter.fillPath(shape, cardSheenGradient(bounds));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QBrush(cardDepthGradient(bounds, palette().color(QPalette::WindowText))), 1));
    painter.drawPath(shape);
    // The accent goes over the same path as the depth rim; at opacity 0.22 it tints that rim
    // without hiding it.
    painter.setPen(QPen(withAlpha(m_accent, 0.22), 1));
    painter.drawPath(shape);
}

}  // namespace pvx

#include "moc_DepthCard.cpp"
