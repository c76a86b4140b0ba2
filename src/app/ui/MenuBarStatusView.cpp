/*
 * Paints and lays out the board of the status window: a header with a status dot, a scrolling list
 * of process cards or an idle message, and a row of buttons. The constructor builds these parts
 * once; afterwards refresh brings the cards, the dot and the button texts in line whenever the
 * activities or the interface language change. It reuses the cards kept in m_cards, puts them in
 * order in the list's layout and ends with fitList, which settles the heights. Button presses act
 * on the model and the activities or leave as signals for the window's owner. The small helper
 * widgets only paint.
 */
#include "app/ui/MenuBarStatusView.h"

#include "activity/ActivityList.h"
#include "app/MenuBarPalette.h"
#include "app/ui/ProcessNotificationCard.h"
#include "common/ui/Style.h"
#include "localization/UIStr.h"
#include "reader/ReaderModel.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace pvx {

namespace {

using Style::pixelFont;
using Style::setTextColour;
using Style::withAlpha;
using UIStr::LabelKey;

// A filled rectangle: the hairlines, the status dot's disc.
class Fill : public QWidget
{
public:
    Fill(const QColor &colour, QWidget *parent, bool round = false) : QWidget(parent), m_colour(colour), m_round(round)
    {}
    void setColour(const QColor &colour)
    {
        m_colour = colour;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_colour);
        if (m_round)
            p.drawEllipse(QRectF(rect()));
        else
            p.drawRect(rect());
    }

private:
    QColor m_colour;
    bool m_round;
};

QWidget *hairline(QWidget *parent, Qt::Orientation orientation)
{
    // Only the thickness is fixed; the layout stretches the other dimension.
    auto *line = new Fill(MenuBarPalette::separator(), parent);
    line->setObjectName(QStringLiteral("menuBarHairline"));
    if (orientation == Qt::Horizontal)
        line->setFixedHeight(1);
    else
        line->setFixedWidth(1);
    return line;
}

// The button row's background, its lower corners rounded with the window's.
class Footer : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(MenuBarPalette::footerBackground());
        const int r = MenuBarStatusView::cornerRadius;
        // The rounded shape starts one radius above the widget and the clip cuts that part off, so
        // only the lower corners look round. With a radius of 10 and a height of 40 it runs from
        // -10 to 40, and its upper corners lie between -10 and 0.
        p.setClipRect(rect());
        p.drawRoundedRect(QRectF(rect()).adjusted(0, -r, 0, 0), r, r);
    }
};

// The window's outline, drawn above every child so nothing covers it.
class Outline : public QWidget
{
public:
    explicit Outline(MenuBarStatusView *view) : QWidget(view), m_view(view)
    {
        // The outline covers the whole view, so without this it would swallow every click meant
        // for the buttons and the list.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Asked for on every paint, so a changed accent needs no more than an update of this
        // widget.
        p.setPen(QPen(m_view->borderColor(), 1));
        p.setBrush(Qt::NoBrush);
        const int r = MenuBarStatusView::cornerRadius;
        // The half pixel puts the middle of the 1 px pen inside the widget: at a width of 100 the
        // side lines run along 0.5 and 99.5 and fill whole pixels. On the bare edge, half of the
        // line would be cut off.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), r, r);
    }

private:
    MenuBarStatusView *m_view;
};

// The idle symbol: a crescent moon in the secondary text colour (the theme's moon is a coloured
// picture that cannot be tinted).
class Moon : public QWidget
{
public:
    explicit Moon(QWidget *parent) : QWidget(parent) { setFixedSize(20, 20); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath disc;
        disc.addEllipse(QRectF(2, 2, 16, 16));
        QPainterPath bite;
        // The disc has its centre at (10, 10) and radius 8, the bite its centre at (14.5, 5.5) and
        // radius 7. Taking the bite away opens the upper right and leaves a crescent that is
        // thickest at the lower left.
        bite.addEllipse(QRectF(7.5, -1.5, 14, 14));
        p.fillPath(disc.subtracted(bite), MenuBarPalette::secondaryText());
    }
};

// The rounded card holding the idle message.
class EmptyCard : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(MenuBarPalette::cardBackground());
        p.drawRoundedRect(QRectF(rect()), 12, 12);
    }
};

// A borderless button whose whole frame reacts to clicks and whose text sits in its middle.
QPushButton *footerButton(const QString &name, const QColor &colour, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    // The ignored width keeps the length of a translated text from widening its button, so the
    // equal stretch factors alone divide the row. The expanding height makes the full footer
    // clickable.
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    button->setFont(pixelFont(12, QFont::Medium));
    Style::setButtonLook(
        button, {.text = colour, .hoverFill = Style::white(10 / 255.0), .pressedFill = Style::white(22 / 255.0)});
    return button;
}

}  // namespace

MenuBarStatusView::MenuBarStatusView(ReaderModel &model, ActivityList &activities, QWidget *parent)
    : QFrame(parent), m_model(model), m_activities(activities)
{
    setObjectName(QStringLiteral("menuBarStatusView"));
    setFixedWidth(boardWidth);
    // The corners outside the rounded shape of paintEvent stay see-through.
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The three build methods create the widgets that the connections below and refresh use, so
    // they come first.
    layout->addLayout(buildHeader());
    layout->addWidget(hairline(this, Qt::Horizontal));
    layout->addWidget(buildBoard());
    layout->addWidget(hairline(this, Qt::Horizontal));
    layout->addWidget(buildFooter());

    connect(m_stop, &QPushButton::clicked, this, [this] {
        // Stops the reading pipeline and the player; the kept failures go with the press.
        m_model.stopAll();
        m_activities.dismissFailures();
        // The view does not hide itself; MenuBarExtra closes the popup around it on this signal.
        Q_EMIT dismissRequested();
    });
    connect(m_open, &QPushButton::clicked, this, [this] {
        Q_EMIT openMainWindowRequested();
        Q_EMIT dismissRequested();
    });
    // Quitting ends everything; the window is not closed first.
    connect(m_quit, &QPushButton::clicked, this, &MenuBarStatusView::quitRequested);

    connect(&m_activities, &ActivityList::changed, this, &MenuBarStatusView::refresh);
    connect(&model, &ReaderModel::uiLanguageChanged, this, &MenuBarStatusView::refresh);
    // Made before refresh, which updates it, and outside the layout, so resizeEvent gives it its
    // size.
    m_outline = new Outline(this);
    refresh();
}

QHBoxLayout *MenuBarStatusView::buildHeader()
{
    // Header: icon, product name, status dot, "NOW".
    auto *header = new QHBoxLayout();
    header->setContentsMargins(14, 12, 14, 10);
    header->setSpacing(8);
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("menuBarAppIcon"));
    icon->setFixedSize(22, 22);
    const QPixmap appIcon = QApplication::windowIcon().pixmap(QSize(22, 22));
    icon->setPixmap(appIcon);
    // A hidden label takes no room in the layout, so without an application icon the product name
    // moves to the left margin.
    icon->setVisible(!appIcon.isNull());
    header->addWidget(icon);
    auto *product = new QLabel(QStringLiteral("Parlavox"), this);
    product->setFont(pixelFont(13, QFont::DemiBold));
    setTextColour(product, MenuBarPalette::primaryText());
    header->addWidget(product);
    header->addStretch(1);
    // The colour is only a start value; refresh sets the accent and decides whether the dot shows.
    m_dot = new Fill(MenuBarPalette::separator(), this, true);
    m_dot->setObjectName(QStringLiteral("menuBarStatusDot"));
    m_dot->setFixedSize(6, 6);
    // With no offset the shadow spreads evenly around the dot as a halo; refresh gives it the
    // dot's colour.
    auto *glow = new QGraphicsDropShadowEffect(m_dot);
    glow->setOffset(0, 0);
    glow->setBlurRadius(8);
    m_dot->setGraphicsEffect(glow);
    header->addWidget(m_dot);
    auto *now = new QLabel(UIStr::label(UIStr::LabelKey::menuBarNowBadge, m_model.uiLanguage()), this);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(11);
    now->setFont(mono);
    setTextColour(now, MenuBarPalette::secondaryText());
    header->addWidget(now);
    return header;
}

QScrollArea *MenuBarStatusView::buildBoard()
{
    // The board: cards in a scroll area that grows up to its limit.
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("processBoardScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Off only until fitList finds the list longer than its limit.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidgetResizable(true);
    // The viewport and the list stay unfilled so that the background painted by the view shows
    // between the cards.
    m_scroll->viewport()->setAutoFillBackground(false);
    Style::setTransparentScrollArea(m_scroll);
    m_list = new QWidget(m_scroll);
    m_list->setObjectName(QStringLiteral("processBoardList"));
    m_list->setAutoFillBackground(false);
    m_listLayout = new QVBoxLayout(m_list);
    m_listLayout->setContentsMargins(12, 10, 12, 10);
    m_listLayout->setSpacing(8);
    m_scroll->setWidget(m_list);
    m_emptyCard = new EmptyCard(m_list);
    m_emptyCard->setObjectName(QStringLiteral("processBoardEmptyCard"));
    auto *emptyRow = new QHBoxLayout(m_emptyCard);
    emptyRow->setContentsMargins(12, 12, 12, 12);
    emptyRow->setSpacing(12);
    auto *moon = new Moon(m_emptyCard);
    moon->setObjectName(QStringLiteral("processBoardMoon"));
    emptyRow->addWidget(moon, 0, Qt::AlignVCenter);
    auto *emptyTexts = new QVBoxLayout();
    emptyTexts->setSpacing(2);
    m_emptyTitle = new QLabel(m_emptyCard);
    m_emptyTitle->setObjectName(QStringLiteral("processBoardEmptyTitle"));
    m_emptyTitle->setFont(pixelFont(14, QFont::DemiBold));
    setTextColour(m_emptyTitle, MenuBarPalette::primaryText());
    m_emptySubtitle = new QLabel(m_emptyCard);
    m_emptySubtitle->setObjectName(QStringLiteral("processBoardEmptySubtitle"));
    m_emptySubtitle->setFont(pixelFont(12));
    m_emptySubtitle->setWordWrap(true);
    setTextColour(m_emptySubtitle, MenuBarPalette::secondaryText());
    emptyTexts->addWidget(m_emptyTitle);
    emptyTexts->addWidget(m_emptySubtitle);
    emptyRow->addLayout(emptyTexts, 1);
    // Added once and never taken out, only hidden: refresh counts the card positions from it, so
    // nothing may be inserted before it.
    m_listLayout->addWidget(m_emptyCard);
    return m_scroll;
}

QWidget *MenuBarStatusView::buildFooter()
{
    // Button row: stop (while something runs), open, quit; they share the row equally.
    auto *footer = new Footer(this);
    footer->setObjectName(QStringLiteral("menuBarFooter"));
    footer->setFixedHeight(footerHeight);
    auto *buttons = new QHBoxLayout(footer);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    m_stop = footerButton(QStringLiteral("menuBarStopButton"), MenuBarPalette::stopRed(), footer);
    // Kept as a member because it hides together with the stop button; the hairline between the
    // other two buttons stays.
    m_stopHairline = hairline(footer, Qt::Vertical);
    m_open = footerButton(QStringLiteral("menuBarOpenButton"), MenuBarPalette::secondaryText(), footer);
    m_quit =
        footerButton(QStringLiteral("menuBarQuitButton"), withAlpha(MenuBarPalette::secondaryText(), 0.55), footer);
    // Equal stretch shares out what the hairlines leave: in a row 302 wide three buttons get 100
    // each, and with the stop button and its hairline hidden the other two divide 301.
    buttons->addWidget(m_stop, 1);
    buttons->addWidget(m_stopHairline);
    buttons->addWidget(m_open, 1);
    buttons->addWidget(hairline(footer, Qt::Vertical));
    buttons->addWidget(m_quit, 1);
    return footer;
}

QList<ProcessNotificationCard *> MenuBarStatusView::cards() const
{
    QList<ProcessNotificationCard *> shown;
    // Read from the layout and not from m_cards, so the result is in display order from top to
    // bottom. The cast gives null for the empty-state card, which is thereby skipped.
    for (int i = 0; i < m_listLayout->count(); ++i) {
        if (auto *card = qobject_cast<ProcessNotificationCard *>(m_listLayout->itemAt(i)->widget()))
            shown.append(card);
    }
    return shown;
}

QColor MenuBarStatusView::borderColor() const
{
    // Active processes decide here, not shown ones: cards without an active process leave the
    // outline in the plain separator colour.
    if (ProcessBoard::activeProcesses(m_activities).isEmpty())
        return MenuBarPalette::separator();
    return withAlpha(ProcessBoard::boardAccentColor(m_activities), 0.35);
}

bool MenuBarStatusView::isStatusDotShown() const
{
    // isVisible would also be false whenever the popup is closed; isHidden tells the dot's own
    // state.
    return !m_dot->isHidden();
}

void MenuBarStatusView::refresh()
{
    const AppLanguage language = m_model.uiLanguage();
    // The two lists serve different ends: the running processes decide the dot, the shown ones the
    // cards, the idle message and the stop button.
    const QList<WatchedProcess> running = ProcessBoard::activeProcesses(m_activities);
    const QList<WatchedProcess> shown = ProcessBoard::boardProcesses(m_activities);

    // Cards of ended processes go; a card that stays keeps its identity (and its bar's animation).
    for (auto it = m_cards.begin(); it != m_cards.end();) {
        if (!shown.contains(it.key())) {
            // Removing it from the layout leaves the card a child of the list, so it is deleted as
            // well.
            m_listLayout->removeWidget(it.value());
            delete it.value();
            // The erased iterator is no longer valid; erase returns the next one, which is why
            // only the other branch steps forward.
            it = m_cards.erase(it);
        } else {
            ++it;
        }
    }
    for (int i = 0; i < shown.size(); ++i) {
        const WatchedProcess process = shown.at(i);
        // Null for a process that has no card yet.
        ProcessNotificationCard *card = m_cards.value(process);
        if (!card) {
            card = new ProcessNotificationCard(process, m_list);
            m_cards.insert(process, card);
        }
        // Index 0 of the layout is the empty-state card, hidden while cards are shown.
        if (m_listLayout->indexOf(card) != i + 1) {
            // Working from the top, every position before this one is already final. With cards A,
            // B in the layout and B, A wanted, B moves from 2 to 1, which pushes A to 2, where the
            // next round finds it in place. A new card has index -1 and is simply inserted.
            m_listLayout->removeWidget(card);
            m_listLayout->insertWidget(i + 1, card);
        }
        card->setValues(language, ProcessBoard::processProgress(process, m_activities),
                        ProcessBoard::processDetailText(process, m_activities),
                        ProcessBoard::processFailed(process, m_activities));
        // A card made while the popup is open starts hidden, and layouts leave hidden widgets out
        // of their size; it must be shown before fitList measures.
        card->show();
    }
    m_emptyCard->setVisible(shown.isEmpty());
    m_emptyTitle->setText(UIStr::label(LabelKey::menuBarIdle, language));
    m_emptySubtitle->setText(UIStr::label(LabelKey::menuBarWaiting, language));

    const QColor accent = ProcessBoard::boardAccentColor(m_activities);
    // buildHeader makes the dot as a Fill, which the cast relies on; Fill has no Q_OBJECT, so
    // qobject_cast cannot check it.
    static_cast<Fill *>(m_dot)->setColour(accent);
    if (auto *glow = qobject_cast<QGraphicsDropShadowEffect *>(m_dot->graphicsEffect()))
        glow->setColor(withAlpha(accent, 0.9));
    m_dot->setVisible(!running.isEmpty());
    // Follows the cards, not the running processes, since a press also dismisses kept failures
    // that may be all that is left.
    m_stop->setVisible(!shown.isEmpty());
    m_stopHairline->setVisible(!shown.isEmpty());
    m_stop->setText(QStringLiteral("\u25A0  ") + UIStr::label(LabelKey::stopBtn, language));
    m_open->setText(UIStr::label(LabelKey::menuBarOpen, language));
    m_quit->setText(UIStr::label(LabelKey::menuBarQuit, language));
    // Comes after all changes to cards, texts and visibility, because it measures the result.
    fitList();
    update();
    m_outline->update();
}

void MenuBarStatusView::fitList()
{
    // The scroll area is as tall as its list up to the limit; a longer list scrolls.
    m_list->adjustSize();
    // The hint includes margins and gaps: two cards 60 high need 10 + 60 + 8 + 60 + 10 = 148.
    const int wanted = m_listLayout->sizeHint().height();
    m_scroll->setFixedHeight(qMin(wanted, listMaxHeight));
    // A longer list shows its scroll bar: a card cut off at the footer would otherwise look like
    // the last one, with nothing telling that more follow.
    m_scroll->setVerticalScrollBarPolicy(wanted > listMaxHeight ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // The view takes its new height here, and the popup's fixed-size layout follows it.
    adjustSize();
}

void MenuBarStatusView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The same inset and radius as the outline, so the fill ends under the line and does not show
    // outside it.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
    p.fillPath(shape, MenuBarPalette::boardBackground());
}

void MenuBarStatusView::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    // Raised again after each resize so that the outline stays above its sibling widgets.
    m_outline->setGeometry(rect());
    m_outline->raise();
}

}  // namespace pvx

#include "moc_MenuBarStatusView.cpp"
