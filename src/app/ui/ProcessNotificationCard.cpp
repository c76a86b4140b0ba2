/*
 * Draws one running or failed process as a small card: badge, title, elided detail line, and
 * either a spinner or a progress bar. The constructor builds the widgets with the process's accent
 * colour, and setValues is the entry for later changes, deciding which indicator shows and how the
 * bar moves. Progress reaches the screen through one shared number: setValues or its animation
 * calls setFill, setFill stores m_fill and asks for a repaint, and Bar reads that same m_fill by
 * reference.
 */
#include "app/ui/ProcessNotificationCard.h"

#include "app/MenuBarPalette.h"
#include "common/Animations.h"
#include "common/Icons.h"
#include "common/ui/ElidedLabel.h"
#include "common/ui/Style.h"
#include "localization/UIStr.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace pvx {

namespace {

using Style::withAlpha;

// The symbol in the accent on a faint disc of the same colour.
class Badge : public QWidget
{
public:
    Badge(const QString &symbol, const QColor &accent, QWidget *parent) : QWidget(parent), m_accent(accent)
    {
        setFixedSize(34, 34);
        const QPixmap source = Icons::icon(symbol).pixmap(QSize(18, 18));
        // Without a pixmap for the symbol, m_symbol stays null and paintEvent draws the bare disc.
        if (!source.isNull()) {
            m_symbol = QPixmap(source.size());
            // The copy takes the source's pixel ratio before painting starts, so drawing at 0,0
            // maps the icon one to one on high-density screens too.
            m_symbol.setDevicePixelRatio(source.devicePixelRatio());
            // A new pixmap has undefined contents; the recolouring below needs alpha 0 wherever
            // the icon has nothing.
            m_symbol.fill(Qt::transparent);
            QPainter p(&m_symbol);
            p.drawPixmap(0, 0, source);
            // SourceIn keeps the alpha already in the pixmap and replaces only the colour, so the
            // fill tints the icon's shape and leaves its surroundings transparent.
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            p.fillRect(m_symbol.rect(), accent);
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(m_accent, 0.18));
        p.drawEllipse(rect());
        if (!m_symbol.isNull()) {
            const QSizeF size = m_symbol.deviceIndependentSize();
            p.drawPixmap(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), m_symbol);
        }
    }

private:
    QColor m_accent;
    QPixmap m_symbol;
};

// An indeterminate ring in the accent; it turns only while animations are on.
class Spinner : public QWidget
{
public:
    Spinner(const QColor &accent, QWidget *parent) : QWidget(parent), m_accent(accent)
    {
        setObjectName(QStringLiteral("processCardSpinner"));
        setFixedSize(20, 20);
        // The setting is read once, at construction; a spinner built with animations off stays a
        // still arc.
        if (Animations::enabled()) {
            auto *turn = new QVariantAnimation(this);
            turn->setStartValue(0);
            turn->setEndValue(360);
            turn->setDuration(1000);
            turn->setLoopCount(-1);
            connect(turn, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
                m_angle = value.toInt();
                update();
            });
            turn->start();
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The inset of 3 leaves room for the 2-pixel pen, which reaches 1 pixel outside the ring's
        // rectangle.
        const QRectF ring = QRectF(rect()).adjusted(3, 3, -3, -3);
        p.setPen(QPen(withAlpha(m_accent, 0.25), 2));
        p.drawEllipse(ring);
        p.setPen(QPen(m_accent, 2, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock. Starting at
        // 90 minus the angle puts 0 at the top and turns clockwise; at m_angle 90 the arc starts
        // at three o'clock and its negative span takes it 100 degrees clockwise, just past six.
        p.drawArc(ring, (90 - m_angle) * 16, -100 * 16);
    }

private:
    QColor m_accent;
    int m_angle = 0;
};

// The 3-pixel track with its fill.
class Bar : public QWidget
{
public:
    Bar(const QColor &accent, const double &fill, QWidget *parent) : QWidget(parent), m_accent(accent), m_fill(fill)
    {
        setObjectName(QStringLiteral("processCardBar"));
        setFixedHeight(ProcessNotificationCard::barHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(Qt::white, 0.1));
        p.drawRoundedRect(QRectF(rect()), 2, 2);
        const double w = width() * std::clamp(m_fill, 0.0, 1.0);
        // At zero nothing is drawn over the track; with a width of 200, a fill of 0.25 gives 50
        // pixels.
        if (w > 0) {
            p.setBrush(m_accent);
            p.drawRoundedRect(QRectF(0, 0, w, height()), 2, 2);
        }
    }

private:
    QColor m_accent;
    // Refers to the card's own m_fill rather than holding a copy, so the number passed in must
    // outlive the painting, and whoever changes it must call update().
    const double &m_fill;
};

}  // namespace

ProcessNotificationCard::ProcessNotificationCard(WatchedProcess process, QWidget *parent)
    : QWidget(parent), m_process(process)
{
    setObjectName(QStringLiteral("processCard-") + ProcessBoard::toRaw(process));
    const QColor accent = ProcessBoard::accent(process);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(9);

    auto *row = new QHBoxLayout();
    row->setSpacing(10);
    row->addWidget(new Badge(ProcessBoard::symbolName(process), accent, this));

    auto *texts = new QVBoxLayout();
    texts->setSpacing(2);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("processCardTitle"));
    QFont titleFont = m_title->font();
    titleFont.setPixelSize(14);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    QPalette titlePalette = m_title->palette();
    titlePalette.setColor(QPalette::WindowText, Qt::white);
    m_title->setPalette(titlePalette);
    texts->addWidget(m_title);

    m_detail = new ElidedLabel(QString(), this);
    m_detail->setObjectName(QStringLiteral("processCardDetail"));
    m_detail->setElideMode(Qt::ElideRight);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(11);
    m_detail->setFont(mono);
    QPalette detailPalette = m_detail->palette();
    detailPalette.setColor(QPalette::WindowText, withAlpha(Qt::white, 0.58));
    m_detail->setPalette(detailPalette);
    // Ignoring the text's width hint keeps a long detail from widening the card; the label takes
    // the space left and elides.
    m_detail->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(m_detail);
    row->addLayout(texts, 1);

    m_spinner = new Spinner(accent, this);
    row->addWidget(m_spinner, 0, Qt::AlignVCenter);
    column->addLayout(row);

    m_bar = new Bar(accent, m_fill, this);
    column->addWidget(m_bar);
    // Until setValues gives a progress there is nothing to measure, so the bar starts hidden.
    m_bar->hide();
}

QString ProcessNotificationCard::title() const
{
    return m_title->text();
}

QString ProcessNotificationCard::detail() const
{
    // isHidden tells whether the label itself was hidden, whereas isVisible would also be false
    // whenever the card's window is off screen.
    return m_detail->isHidden() ? QString() : m_detail->text();
}

bool ProcessNotificationCard::isSpinnerShown() const
{
    return !m_spinner->isHidden();
}

bool ProcessNotificationCard::isBarShown() const
{
    return !m_bar->isHidden();
}

void ProcessNotificationCard::setFill(double fill)
{
    m_fill = fill;
    m_bar->update();
}

void ProcessNotificationCard::setValues(AppLanguage language, std::optional<double> progress, const QString &detail,
                                        bool failed)
{
    m_title->setText(UIStr::label(ProcessBoard::titleKey(m_process), language));
    m_detail->setText(detail);
    // A failure's text may be cut short in the row, so the tooltip carries it in full.
    m_detail->setToolTip(failed ? detail : QString());
    m_detail->setVisible(!detail.isEmpty());
    // The palette is touched only when the failed state flips; the normal colour here must match
    // the one set in the constructor.
    if (failed != m_failed) {
        m_failed = failed;
        QPalette detailPalette = m_detail->palette();
        detailPalette.setColor(QPalette::WindowText, failed ? MenuBarPalette::stopRed() : withAlpha(Qt::white, 0.58));
        m_detail->setPalette(detailPalette);
    }
    // A failed process no longer works: no spinner, no bar.
    if (failed)
        progress.reset();
    // A known progress shows the bar, an unknown one the spinner, and a failure neither. The reset
    // above lets the bar's test leave out the failed case.
    m_spinner->setVisible(!failed && !progress.has_value());
    m_bar->setVisible(progress.has_value());

    // Read before m_progress is overwritten, as it decides below whether the bar may glide from
    // its old position.
    const bool had = m_progress.has_value();
    m_progress = progress;
    if (!progress) {
        // m_fill keeps its last value while the bar is hidden; stopping the animation keeps it
        // from moving an unseen bar.
        if (m_animation)
            m_animation->stop();
        return;
    }
    // The bar draws the progress clamped; values that are not finite never reach here.
    const double target = std::clamp(*progress, 0.0, 1.0);
    const int duration = Animations::duration(barAnimationMs);
    // The first progress after none is set at once: if an earlier run left the fill at 0.8 and the
    // new one starts at 0.1, the bar must not be seen shrinking. It also jumps when the duration
    // is not positive or the bar already stands at the target.
    if (!had || duration <= 0 || target == m_fill) {
        // A run still under way would overwrite the new fill on its next tick.
        if (m_animation)
            m_animation->stop();
        setFill(target);
        return;
    }
    // The animation is made once and reused, so its signal is connected once and each tick sets
    // the fill a single time.
    if (!m_animation) {
        m_animation = new QVariantAnimation(this);
        m_animation->setEasingCurve(QEasingCurve::Linear);
        connect(m_animation, &QVariantAnimation::valueChanged, this,
                [this](const QVariant &value) { setFill(value.toDouble()); });
    }
    m_animation->stop();
    m_animation->setDuration(duration);
    // Starting from the fill now drawn, not from the previous target, avoids a jump when progress
    // arrives mid-run: with the bar at 0.4 on its way to 0.6, a new 0.8 runs from 0.4 to 0.8.
    m_animation->setStartValue(m_fill);
    m_animation->setEndValue(target);
    m_animation->start();
}

void ProcessNotificationCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(withAlpha(ProcessBoard::accent(m_process), 0.22), 1));
    p.setBrush(MenuBarPalette::cardBackground());
    // The half-pixel inset centres the 1-pixel outline on whole pixels, so it stays crisp and is
    // not clipped at the widget's edge.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

}  // namespace pvx

#include "moc_ProcessNotificationCard.cpp"
