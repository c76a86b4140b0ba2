/*
 * Draws a modal-like overlay over its parent: a dimmed backdrop with a centred panel holding a
 * title, a list of response types and two action buttons. Clicks only call the screen; what is
 * shown changes when the state's signals come back, so the widget keeps no selection of its own. A
 * change of the list's content goes through rebuildBody(), which ends in refresh() for texts and
 * colours, and refresh() ends in placePanel() for the geometry. Opening and closing run through
 * follow(), which drives one progress value from 0 to 1 that the panel's opacity and scale, the
 * backdrop and the shadow share.
 */
#include "proposal/screen/ui/ResponseChooser.h"

#include "common/Animations.h"
#include "common/Icons.h"
#include "common/ui/Style.h"
#include "localization/UIStr.h"
#include "proposal/screen/ProposalScreen.h"
#include "proposal/screen/ui/SuggestionCard.h"
#include "proposal/ui/ProposalStyle.h"

#include <QEasingCurve>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace pvx {

using namespace proposalstyle;

namespace {

QFrame *divider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFixedHeight(1);
    Style::setLine(line, Style::scaledAlpha(secondary(), 0.3));
    return line;
}

}  // namespace

ResponseChooser::ResponseChooser(ProposalScreen &screen, QWidget *parent) : QWidget(parent), m_screen(screen)
{
    setObjectName(QStringLiteral("responseChooser"));
    // The widget is see-through, so the parent's content stays visible under the dim layer that
    // paintEvent() draws.
    setAttribute(Qt::WA_NoSystemBackground);

    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("responseChooserPanel"));
    Style::setRoundedBox(m_panel, windowBackground(), 16);
    m_panel->installEventFilter(this);
    auto *column = new QVBoxLayout(m_panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    column->addLayout(buildHeader());
    column->addWidget(divider(m_panel));

    m_body = new QScrollArea(m_panel);
    m_body->setObjectName(QStringLiteral("responseChooserBody"));
    m_body->setWidgetResizable(true);
    m_body->setFrameShape(QFrame::NoFrame);
    Style::setTransparentScrollArea(m_body);
    column->addWidget(m_body);
    column->addWidget(divider(m_panel));

    column->addLayout(buildFooter());

    // The animation must exist before follow() runs at the end of the constructor, and the header,
    // body and footer before rebuildBody(), whose refresh() sets their texts.
    setUpAnimation();

    ProposalState &state = screen.state();
    connect(&state, &ProposalState::showSuggestionSheetChanged, this, &ResponseChooser::follow);
    // These two signals change which buttons exist, so the list is made anew; the three after them
    // only change texts or colours, for which refresh() is enough.
    connect(&state, &ProposalState::showModifyOptionsChanged, this, &ResponseChooser::rebuildBody);
    connect(&state, &ProposalState::suggestedResponsesChanged, this, &ResponseChooser::rebuildBody);
    connect(&state, &ProposalState::selectedResponseChanged, this, &ResponseChooser::refresh);
    connect(&state, &ProposalState::detectedIratTypeChanged, this, &ResponseChooser::refresh);
    connect(&screen.model(), &ReaderModel::uiLanguageChanged, this, &ResponseChooser::refresh);
    // The chooser covers its parent without being in a layout, so it has to watch the parent's
    // resizes itself.
    if (parent)
        parent->installEventFilter(this);
    rebuildBody();
    // Hidden explicitly, so that showing the parent does not show it too; follow() then opens it
    // at once if the flag is already set, as it is when ProposalView builds it.
    hide();
    follow();
}

// The bulb, the title and subtitle, and the close button.
QHBoxLayout *ResponseChooser::buildHeader()
{
    auto *header = new QHBoxLayout;
    header->setContentsMargins(16, 16, 16, 16);
    header->setSpacing(10);
    auto *bulb = new QLabel(m_panel);
    bulb->setPixmap(Icons::icon(QStringLiteral("lightbulb.fill")).pixmap(18, 18));
    header->addWidget(bulb);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(2);
    m_title = label({}, 14, QFont::DemiBold, palette().text().color(), m_panel);
    // A wrapped title makes the panel's height depend on its width, which is why placePanel() sets
    // the width before it measures.
    m_title->setWordWrap(true);
    m_subtitle = label({}, 11, QFont::Normal, secondary(), m_panel);
    lines->addWidget(m_title);
    lines->addWidget(m_subtitle);
    header->addLayout(lines, 1);
    m_close = flatButton(QStringLiteral("responseChooserClose"), m_panel);
    m_close->setIcon(Icons::icon(QStringLiteral("xmark.circle.fill")));
    m_close->setIconSize(QSize(20, 20));
    Style::setBorderless(m_close);
    connect(m_close, &QPushButton::clicked, this, [this] { m_screen.closeResponseChooser(); });
    header->addWidget(m_close);
    return header;
}

// The list switch and the confirm button, sharing the row.
QHBoxLayout *ResponseChooser::buildFooter()
{
    // Neither button gets a text here: the switch's wording depends on the list shown and both on
    // the language, so refresh() sets them.
    auto *footer = new QHBoxLayout;
    footer->setContentsMargins(14, 14, 14, 14);
    footer->setSpacing(10);
    m_switch = flatButton(QStringLiteral("responseChooserSwitch"), m_panel);
    m_confirm = flatButton(QStringLiteral("responseChooserConfirm"), m_panel);
    m_confirm->setIcon(Icons::icon(QStringLiteral("checkmark.circle.fill")));
    connect(m_switch, &QPushButton::clicked, this, [this] { m_screen.toggleChooserList(); });
    connect(m_confirm, &QPushButton::clicked, this, [this] { m_screen.confirmResponseChooser(); });
    footer->addWidget(m_switch, 1);
    footer->addWidget(m_confirm, 1);
    return footer;
}

// The panel grows from 95 % while it fades in, and the reverse when it goes.
void ResponseChooser::setUpAnimation()
{
    m_animation = new QVariantAnimation(this);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    // Progress 0 gives scale 0.95, 0.5 gives 0.975 and 1 gives full size. The panel is placed anew
    // at each step to stay centred, and update() repaints the backdrop and shadow, whose strength
    // follows the same progress.
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_progress = value.toDouble();
        m_scale = 0.95 + 0.05 * m_progress;
        if (m_fade)
            m_fade->setOpacity(m_progress);
        placePanel();
        update();
    });
    connect(m_animation, &QVariantAnimation::finished, this, [this] {
        // The fade lives only while the panel comes and goes.
        m_panel->setGraphicsEffect(nullptr);
        // The same signal ends both directions; only a run that ended at 0 was a closing one, and
        // until then the widget has to stay visible for the fade to be seen.
        if (m_progress <= 0)
            hide();
    });
}

// Brings the overlay in line with the state's flag. It may be called in the middle of a run: the
// new one starts from the progress reached, so a chooser closed at 0.6 fades from 0.6 to 0 without
// a jump.
void ResponseChooser::follow()
{
    const bool shown = m_screen.state().showSuggestionSheet();
    const int duration = Animations::duration(animationMs);
    // Stopping by hand emits no finished(), so an interrupted closing run cannot hide a chooser
    // that is being opened again.
    m_animation->stop();
    if (shown) {
        // Sized, raised and shown before the run starts, since the fade in needs a visible widget
        // above its siblings.
        if (parentWidget())
            setGeometry(parentWidget()->rect());
        raise();
        show();
    }
    // Without a duration no run starts and no finished() follows, so the end state, the removal of
    // the effect and the hiding are all done here.
    if (duration == 0) {
        m_progress = shown ? 1 : 0;
        m_scale = 1;
        m_panel->setGraphicsEffect(nullptr);
        placePanel();
        setVisible(shown);
        return;
    }
    if (!m_fade) {
        // The effect gets the current progress before it is installed, so the panel does not flash
        // at full opacity. The panel owns it from then on, and setGraphicsEffect(nullptr) deletes
        // it.
        m_fade = new QGraphicsOpacityEffect;
        m_fade->setOpacity(m_progress);
        m_panel->setGraphicsEffect(m_fade);
    }
    m_animation->setDuration(duration);
    m_animation->setStartValue(m_progress);
    m_animation->setEndValue(shown ? 1.0 : 0.0);
    m_animation->start();
}

// Makes the list anew in one of two forms: all types in a two-column grid, or the suggested ones
// as a single row of chips. The body's height is then fixed to fit the content, up to a limit.
void ResponseChooser::rebuildBody()
{
    const ProposalState &state = m_screen.state();
    // These buttons are deleted with the old content once setWidget() replaces it, and refresh()
    // walks this list, so it may hold only the new ones.
    m_typeButtons.clear();
    // Made in its viewport: a finished subtree moved under the styled card would be styled twice.
    auto *content = new QWidget(m_body->viewport());
    content->setObjectName(QStringLiteral("responseChooserList"));
    Style::setTransparentView(content);
    if (state.showModifyOptions()) {
        auto *grid = new QGridLayout(content);
        grid->setContentsMargins(14, 14, 14, 14);
        grid->setSpacing(8);
        int index = 0;
        for (const DocumentResponseType type : allCases<DocumentResponseType>()) {
            QPushButton *cell = flatButton(QStringLiteral("responseType_") + toRaw(type), content);
            cell->setText(toRaw(type));
            cell->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            connect(cell, &QPushButton::clicked, this, [this, type] { m_screen.pickResponseInChooser(type); });
            // Fills row by row: index 3 lands in row 1, column 1, and with an odd number of types
            // the last one stands alone on the left.
            grid->addWidget(cell, index / 2, index % 2);
            m_typeButtons.append(cell);
            ++index;
        }
        m_body->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_body->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    } else {
        auto *row = new QHBoxLayout(content);
        row->setContentsMargins(14, 14, 14, 14);
        row->setSpacing(8);
        // With no suggestions only the stretch is left in the row, and the body shrinks to the 28
        // points of its top and bottom margins.
        for (const DocumentResponseType type : state.suggestedResponses()) {
            QPushButton *chip = flatButton(QStringLiteral("responseType_") + toRaw(type), content);
            chip->setText(toRaw(type));
            connect(chip, &QPushButton::clicked, this, [this, type] { m_screen.pickResponseInChooser(type); });
            row->addWidget(chip);
            m_typeButtons.append(chip);
        }
        row->addStretch();
        m_body->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_body->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    m_body->setWidget(content);
    // The cells' look (their padding) is set by refresh(): their height is known only after it.
    refresh();
    static constexpr int maxBodyHeight = 260;
    static constexpr int inset = 14;
    static constexpr int spacing = 8;
    const int full = content->sizeHint().height();
    int height = std::min(maxBodyHeight, full);
    if (full > maxBodyHeight && !m_typeButtons.isEmpty()) {
        // A longer list ends its visible part between two rows, never through one; the scroll bar
        // tells that more follow.
        // The next row starts `spacing` below the last shown one: the edge falls in that gap.
        const int pitch = m_typeButtons.constFirst()->sizeHint().height() + spacing;
        // With buttons 32 high the pitch is 40 and (260 - 14 + 4) / 40 gives 6 rows; the height
        // becomes 14 + 240 - 4 = 250, halfway between the sixth row's end at 246 and the seventh's
        // start at 254. At least one row is shown, even if it is taller than the limit.
        const int rows = std::max(1, (maxBodyHeight - inset + spacing / 2) / pitch);
        height = inset + rows * pitch - spacing / 2;
    }
    m_body->setFixedHeight(height);
}

// Sets all texts, icons and colours from the state and language without touching the set of
// buttons. It ends by placing the panel, because new texts or paddings can change its size.
void ResponseChooser::refresh()
{
    const AppLanguage language = m_screen.model().uiLanguage();
    const ProposalState &state = m_screen.state();
    const QColor text = palette().text().color();
    m_title->setText(SuggestionCard::titleText(language, toRaw(state.detectedIratType())));
    m_subtitle->setText(UIStr::label(UIStr::LabelKey::suggestedResponse, language));
    const bool full = state.showModifyOptions();
    for (QPushButton *button : std::as_const(m_typeButtons)) {
        // A button is recognised by its text, which is the type's raw value in both lists; putting
        // a translated text on it would break the match.
        const bool selected = button->text() == toRaw(state.selectedResponse());
        const QColor border = selected && full ? purple() : Style::scaledAlpha(secondary(), 0.2);
        styleFlatButton(button, selected ? purple() : controlBackground(), border, selected ? QColor(Qt::white) : text,
                        8, full ? 10 : 8, full ? 8 : 12, 12, selected ? QFont::DemiBold : QFont::Normal);
    }
    m_switch->setText(
        UIStr::label(full ? UIStr::LabelKey::responseChooserBackBtn : UIStr::LabelKey::modifyBtn, language));
    m_switch->setIcon(Icons::icon(full ? QStringLiteral("chevron.left") : QStringLiteral("pencil")));
    styleFlatButton(m_switch, controlBackground(), Style::scaledAlpha(secondary(), 0.3), text, 10, 11, 8, 13,
                    QFont::Medium);
    m_confirm->setText(UIStr::label(UIStr::LabelKey::acceptBtn, language));
    styleFlatButton(m_confirm, purple(), {}, Qt::white, 10, 11, 8, 13, QFont::DemiBold);
    placePanel();
}

// Measures the panel at full size, then applies the scale and centres the result. A 400 by 300
// panel at scale 0.95 becomes 380 by 285.
void ResponseChooser::placePanel()
{
    // Leaves at least 20 points on either side: a chooser 300 wide allows a panel of 260, if the
    // maximum is not smaller. Under 40 the width stays at 0 instead of going negative.
    const int width = std::min(maxPanelWidth, std::max(0, this->width() - 40));
    // Replaces the scaled width that the previous call left fixed, so the height is measured for
    // the full width.
    m_panel->setFixedWidth(width);
    m_panel->adjustSize();
    const QSize full(width, m_panel->sizeHint().height());
    const QSize scaled(qRound(full.width() * m_scale), qRound(full.height() * m_scale));
    m_panel->setFixedWidth(scaled.width());
    m_panel->resize(scaled);
    m_panel->move((this->width() - scaled.width()) / 2, (height() - scaled.height()) / 2);
}

// Presses that the panel and its children ignore arrive here as well, so the position has to be
// checked against the panel.
void ResponseChooser::mousePressEvent(QMouseEvent *event)
{
    // A click on the dim layer (outside the panel) closes the chooser.
    if (!m_panel->geometry().contains(event->position().toPoint()))
        m_screen.closeResponseChooser();
    // Accepted in either case, so the press does not go on to the parent under the overlay.
    event->accept();
}

void ResponseChooser::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // At full progress the backdrop is black at about half opacity.
    painter.fillRect(rect(), QColor(0, 0, 0, qRound(127 * m_progress)));
    // The panel's shadow: black at 40 %, 8 points down, softened over 20 points.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF panel = QRectF(m_panel->geometry()).translated(0, 8);
    constexpr int steps = 10;
    // The softness comes from ten stacked rounded rectangles, spread from 20 points down to 2.
    // Each has an alpha of only 10 at full progress; the outermost edge is covered by one of them
    // and the area next to the panel by all, so the shadow darkens inwards. The panel is a child
    // widget and paints over the middle.
    for (int i = steps; i > 0; --i) {
        const double spread = 20.0 * i / steps;
        painter.setBrush(QColor(0, 0, 0, qRound(0.4 * 255 * m_progress / steps)));
        painter.drawRoundedRect(panel.adjusted(-spread, -spread, spread, spread), 16 + spread, 16 + spread);
    }
}

void ResponseChooser::resizeEvent(QResizeEvent *)
{
    placePanel();
}

bool ResponseChooser::eventFilter(QObject *watched, QEvent *event)
{
    // The parent already has its new size when this event arrives. Taking it over leads to
    // resizeEvent(), which centres the panel again; the event itself still goes on to the parent.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

}  // namespace pvx

#include "moc_ResponseChooser.cpp"
