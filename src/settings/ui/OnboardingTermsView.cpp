/*
 * Builds the first-run panel and keeps it in step with an OnboardingState. A shared header sits
 * above a stack of two pages, the usage type and the terms. Clicks go to the state, its change
 * signals lead back to refresh(), and refresh() sets the page, ticks, failure boxes and buttons
 * from the state again. Texts that depend on the language alone are set by retranslate(), which
 * ends in refresh() for the rest. Both methods use the widgets without null checks, so the
 * constructor must build the header and both pages before retranslate() runs. Retrying the read
 * and storing the answers run as coroutine tasks.
 */
#include "settings/ui/OnboardingTermsView.h"

#include "backend/ConsentManager.h"
#include "common/StartTask.h"
#include "common/SystemColors.h"
#include "common/ui/CardKit.h"
#include "common/ui/Style.h"
#include "localization/InterfaceLanguage.h"
#include "localization/UIStr.h"
#include "settings/ui/OnboardingSymbols.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyleOptionButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace pvx {

using OnboardingSymbols::Symbol;
using OnboardingSymbols::symbolPixmap;

namespace {

// The 8-bit values are the fractions times 255: 0.1 gives 25.5, rounded to 26, and 0.11 gives
// 28.05, rounded to 28.
const QColor panelColour(26, 26, 28);  // sRGB 0.1, 0.1, 0.11

using Style::rgba;
using Style::white;

// The label starts without text; retranslate() or refresh() brings it later. The parent owns the
// label, and the name becomes its object name.
QLabel *makeTermsLabel(QWidget *parent, const char *name, int pixels, QFont::Weight weight, const QColor &colour)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(Style::pixelFont(label->font(), pixels, weight));
    Style::setTransparentText(label, colour);
    return label;
}

// The white Continue: black on white, or dimmed while it cannot be used.
QPushButton *makePrimaryButton(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    // The width is fixed so the button keeps its size when its text changes, as the one on the
    // terms page does between Continue and the storing text.
    button->setFixedWidth(220);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(Style::pixelFont(button->font(), 13, QFont::Bold));
    Style::setButtonLook(button,
                         {.text = Qt::black,
                          .fill = Qt::white,
                          .radius = 10,
                          .padding = QStringLiteral("11px 0"),
                          .disabledFill = white(0.18),
                          .disabledText = white(0.35)});
    return button;
}

// Unlike the primary button this one has no fixed width, so it grows with its translated text plus
// 14 pixels on either side.
QPushButton *makeSecondaryButton(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(Style::pixelFont(button->font(), 12, QFont::DemiBold));
    Style::setButtonLook(button,
                         {.text = Qt::white,
                          .fill = white(0.08),
                          .border = white(0.18),
                          .radius = 10,
                          .padding = QStringLiteral("10px 14px"),
                          .disabledText = white(0.35)});
    return button;
}

}  // namespace

// The step indicator: the current step's dot white and 7 across, the other faint and 4 across.
class OnboardingStepDots : public QWidget
{
public:
    explicit OnboardingStepDots(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("onboardingStepDots"));
        // The dots need only 16 pixels (7 + 5 + 4); the rest of the 60 is there to balance the
        // left side of the header.
        setFixedSize(60, 20);
    }

    void setCurrent(int index)
    {
        // Meant for 0 or 1. With another value neither dot would match in paintEvent() and both
        // would be drawn small and faint.
        m_current = index;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const qreal big = 7, small = 4, gap = 5;
        qreal right = width();
        // Drawn from the right edge leftwards, so the pair stays right-aligned whichever dot is
        // big. With step 0 current, dot 1 covers x 56 to 60, right becomes 51, and dot 0 covers 44
        // to 51. With step 1 current, dot 1 covers 53 to 60 and dot 0 covers 44 to 48.
        for (int i = 1; i >= 0; --i) {
            const qreal d = i == m_current ? big : small;
            p.setBrush(i == m_current ? white(1.0) : white(0.22));
            p.drawEllipse(QRectF(right - d, (height() - d) / 2.0, d, d));
            right -= d + gap;
        }
    }

private:
    int m_current = 0;
};

// One usage-type card: the symbol in a circle, title and description, and the green check while
// selected. The whole card is the button.
class OnboardingUsageCard : public QPushButton
{
public:
    OnboardingUsageCard(Symbol symbol, const char *name, QWidget *parent) : QPushButton(parent), m_symbol(symbol)
    {
        setObjectName(QLatin1String(name));
        // The checked flag is the card's only record of being selected; refresh() and paintEvent()
        // both read it.
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(13, 13, 13, 13);
        row->setSpacing(14);
        m_circle = new QLabel(this);
        m_circle->setFixedSize(38, 38);
        m_circle->setAlignment(Qt::AlignCenter);
        row->addWidget(m_circle, 0, Qt::AlignVCenter);
        auto *column = new QVBoxLayout;
        column->setSpacing(2);
        m_title = makeTermsLabel(this, "", 13, QFont::DemiBold, Qt::white);
        m_title->setObjectName(QString());
        m_description = makeTermsLabel(this, "", 11, QFont::Normal, white(0.45));
        m_description->setObjectName(QString());
        m_description->setWordWrap(true);
        column->addWidget(m_title);
        column->addWidget(m_description);
        row->addLayout(column, 1);
        m_check = new QLabel(this);
        // The size is fixed so the check keeps its place while its pixmap is empty, and the text
        // does not rewrap when the card is selected.
        m_check->setFixedSize(17, 17);
        row->addWidget(m_check, 0, Qt::AlignVCenter);
        // The labels cover much of the card and would otherwise be the targets of the mouse; this
        // hands presses and the hover cursor to the button itself.
        for (QLabel *label : {m_circle, m_title, m_description, m_check})
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The circle sets the height: 38 plus the padding holds the title and two lines of text.
        setFixedHeight(13 + 38 + 13 + 2);
        // A push button takes its size hint from its own text and icon, not from a layout inside
        // it, so the height is set by hand and only the width may grow.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // toggled fires only on a change, so the unselected look the card starts with needs the
        // direct call that follows.
        connect(this, &QPushButton::toggled, this, [this] { refresh(); });
        refresh();
    }

    void setTexts(const QString &title, const QString &description)
    {
        m_title->setText(title);
        m_description->setText(description);
        // The button's own text stays empty because labels show the words, so a screen reader has
        // to be given them separately.
        setAccessibleName(title);
        setAccessibleDescription(description);
    }

protected:
    // The base class is not called, so this is the whole look of the button. Child labels are
    // painted after their parent, which puts the symbol and texts on top of what is drawn here.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool selected = isChecked();
        // Inset by half of the 1.5 pixel pen, so the outline is not cut off at the widget's edge.
        const QRectF box = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
        p.setPen(QPen(white(selected ? 0.3 : 0.08), 1.5));
        p.setBrush(white(selected ? 0.1 : 0.04));
        p.drawRoundedRect(box, 12, 12);
        // The circle behind the symbol.
        const QRect circle = m_circle->geometry();
        p.setPen(Qt::NoPen);
        p.setBrush(selected ? white(1.0) : white(0.08));
        p.drawEllipse(circle);
    }

private:
    void refresh()
    {
        const bool selected = isChecked();
        const qreal ratio = devicePixelRatioF();
        // Black on the white circle when selected, faint white on the dim circle otherwise. The
        // colours must stay matched to the circle fill in paintEvent(), or the symbol would vanish
        // into it.
        m_circle->setPixmap(symbolPixmap(m_symbol, 16, selected ? QColor(Qt::black) : white(0.6), ratio));
        m_check->setPixmap(selected ? symbolPixmap(Symbol::checkmarkCircle, 17, SystemColors::green(), ratio)
                                    : QPixmap());
        update();
    }

    Symbol m_symbol;
    QLabel *m_circle = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_description = nullptr;
    QLabel *m_check = nullptr;
};

namespace {

// The accept row: a drawn green checkbox and the text beside it, top-aligned; a click anywhere in
// the row, the empty space beside the text included, toggles it.
class AcceptRow : public QCheckBox
{
public:
    explicit AcceptRow(QWidget *parent) : QCheckBox(parent)
    {
        setObjectName(QStringLiteral("acceptBox"));
        setCursor(Qt::PointingHandCursor);
        setFont(Style::pixelFont(font(), 12));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }

    // The tick box size and the gap are used by both the measuring and the painting below, so the
    // two agree on where the text starts: 30 pixels from the left.
    static constexpr int box = 20;
    static constexpr int gap = 10;

    // The 300 is a nominal width that gives the layout a first height; the real height comes from
    // heightForWidth() once the width is known.
    QSize sizeHint() const override { return {300, heightForWidth(300)}; }
    QSize minimumSizeHint() const override { return {box + gap + 80, box}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        const QRect text =
            fontMetrics().boundingRect(QRect(0, 0, qMax(1, width - box - gap), 10000), Qt::TextWordWrap, this->text());
        return qMax(box, text.height() + 2);
    }

protected:
    // A check box normally reacts only over its indicator and label as the style lays them out;
    // this takes in the whole rectangle.
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool ticked = isChecked();
        const QColor green = SystemColors::green();
        QColor fill = green;
        fill.setAlphaF(0.15);
        // With a 1.5 pixel pen the outline reaches exactly from 0 to 20, inside the space reserved
        // for it.
        const QRectF square(0.75, 0.75, box - 1.5, box - 1.5);
        p.setPen(QPen(ticked ? green : white(0.3), 1.5));
        p.setBrush(ticked ? fill : white(0.05));
        p.drawRoundedRect(square, 5, 5);
        // The 11 pixel mark is centred in the box of 20 by an offset of 4.5 on both axes.
        if (ticked)
            p.drawPixmap(QPointF((box - 11) / 2.0, (box - 11) / 2.0),
                         symbolPixmap(Symbol::checkmark, 11, green, devicePixelRatioF()));
        p.setPen(white(0.8));
        // Must wrap at the same width and with the same font as heightForWidth() measured, or the
        // last line could be cut off. The offset of 1 at the top is part of the 2 pixels added
        // there.
        p.drawText(QRect(box + gap, 1, width() - box - gap, height() - 1),
                   Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text());
    }
};

}  // namespace

// The state is a child of this view and is deleted with it. The language object is held by
// reference and must outlive the view.
OnboardingTermsView::OnboardingTermsView(ConsentManager &consent, InterfaceLanguage &language, QWidget *parent)
    : QWidget(parent), m_language(language), m_state(new OnboardingState(consent, this))
{
    setObjectName(QStringLiteral("onboardingTermsView"));

    // The panel keeps its size in any window and sits in the middle of it.
    auto *outer = new QGridLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("onboardingPanel"));
    m_panel->setFixedSize(panelSize);
    // A plain container does not have to paint a style background by itself; this attribute asks
    // for it.
    m_panel->setAttribute(Qt::WA_StyledBackground);
    Style::setRoundedBox(m_panel, panelColour, 12);
    outer->addWidget(m_panel, 0, 0, Qt::AlignCenter);

    auto *column = new QVBoxLayout(m_panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());
    // Set before the pages are built, because both build methods use m_steps as the parent. The
    // order of adding fixes the indexes that refresh() relies on: 0 for the type, 1 for the terms.
    m_steps = new QStackedWidget(m_panel);
    m_steps->addWidget(buildTypeStep());
    m_steps->addWidget(buildTermsStep());
    column->addWidget(m_steps, 1);

    // Each signal leads to the same full refresh, so no handler has to know which parts of the
    // panel depend on which value. Several refreshes in a row are harmless, as they set the same
    // values again.
    connect(m_state, &OnboardingState::stepChanged, this, &OnboardingTermsView::refresh);
    connect(m_state, &OnboardingState::selectedTypeChanged, this, &OnboardingTermsView::refresh);
    connect(m_state, &OnboardingState::acceptedChanged, this, &OnboardingTermsView::refresh);
    connect(m_state, &OnboardingState::isStoringChanged, this, &OnboardingTermsView::refresh);
    connect(m_state, &OnboardingState::storeFailureChanged, this, &OnboardingTermsView::refresh);
    connect(m_state, &OnboardingState::readFailureChanged, this, &OnboardingTermsView::refresh);
    connect(&m_language, &InterfaceLanguage::languageChanged, this, &OnboardingTermsView::retranslate);
    // Fills in the first texts and, through refresh(), the first state; nothing is shown correctly
    // before this call.
    retranslate();
}

AppLanguage OnboardingTermsView::language() const
{
    return m_language.language();
}

QWidget *OnboardingTermsView::buildHeader()
{
    auto *header = new QWidget(m_panel);
    header->setObjectName(QStringLiteral("onboardingHeader"));
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(28, 16, 28, 16);
    row->setSpacing(0);

    m_back = new QPushButton(header);
    m_back->setObjectName(QStringLiteral("backButton"));
    m_back->setFlat(true);
    m_back->setCursor(Qt::PointingHandCursor);
    m_back->setIcon(symbolPixmap(Symbol::chevronLeft, 12, white(0.45), devicePixelRatioF()));
    m_back->setIconSize(QSize(12, 12));
    m_back->setFont(Style::pixelFont(m_back->font(), 12));
    Style::setButtonLook(m_back, {.text = white(0.45), .padding = QStringLiteral("0"), .alignLeft = true});
    connect(m_back, &QPushButton::clicked, m_state, &OnboardingState::back);
    row->addWidget(m_back);
    // Stands in for the back button on the first page. Its 60 pixels equal the width of the step
    // dots, so the two equal stretches leave the symbol in the middle.
    m_backSpacer = new QWidget(header);
    m_backSpacer->setFixedWidth(60);
    row->addWidget(m_backSpacer);

    row->addStretch();
    auto *symbol = new QLabel(header);
    symbol->setObjectName(QStringLiteral("onboardingSymbol"));
    symbol->setPixmap(symbolPixmap(Symbol::waveformCircle, 20, white(0.65), devicePixelRatioF()));
    row->addWidget(symbol);
    row->addStretch();

    m_dots = new OnboardingStepDots(header);
    row->addWidget(m_dots);
    return header;
}

QWidget *OnboardingTermsView::buildTypeStep()
{
    auto *page = new QWidget(m_steps);
    page->setObjectName(QStringLiteral("onboardingTypeStep"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // This stretch and the one at the end of the page share the spare height, which keeps the
    // content centred whether or not the failure box is visible.
    layout->addStretch();

    m_title = makeTermsLabel(page, "onboardingTitle", 22, QFont::Bold, Qt::white);
    m_subtitle = makeTermsLabel(page, "onboardingSubtitle", 12, QFont::Normal, white(0.5));
    for (QLabel *label : {m_title, m_subtitle}) {
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
    }
    auto *titles = new QVBoxLayout;
    titles->setContentsMargins(40, 0, 40, 32);
    titles->setSpacing(7);
    titles->addWidget(m_title);
    titles->addWidget(m_subtitle);
    layout->addLayout(titles);

    auto *cards = new QVBoxLayout;
    // In the 520 pixel panel the side margins leave 456 for a card. Its padding, circle, check and
    // two gaps take 109 of that, so the texts have 347 to wrap in.
    cards->setContentsMargins(32, 0, 32, 32);
    cards->setSpacing(12);
    m_personalCard = new OnboardingUsageCard(Symbol::person, "personalCard", page);
    m_professionalCard = new OnboardingUsageCard(Symbol::briefcase, "professionalCard", page);
    cards->addWidget(m_personalCard);
    cards->addWidget(m_professionalCard);
    layout->addLayout(cards);
    // A checkable button would untick itself on a second click; the state decides what is shown.
    connect(m_personalCard, &QPushButton::clicked, this, [this] {
        // refresh() is called directly because choosing the type already selected need not bring a
        // change signal, and the card the click has just unticked must be ticked again.
        m_state->selectType(UsageType::personal);
        refresh();
    });
    connect(m_professionalCard, &QPushButton::clicked, this, [this] {
        m_state->selectType(UsageType::professional);
        refresh();
    });

    m_typeContinue = makePrimaryButton(page, "typeContinueButton");
    connect(m_typeContinue, &QPushButton::clicked, m_state, &OnboardingState::continueToTerms);
    layout->addWidget(m_typeContinue, 0, Qt::AlignHCenter);

    // Said only when the keyring could not be read at launch.
    m_readFailureBox = new QWidget(page);
    m_readFailureBox->setObjectName(QStringLiteral("readFailureBox"));
    auto *failure = new QVBoxLayout(m_readFailureBox);
    failure->setContentsMargins(32, 20, 32, 0);
    failure->setSpacing(4);
    m_readFailureTitle = makeTermsLabel(m_readFailureBox, "readFailureTitle", 12, QFont::DemiBold, SystemColors::orange());
    m_readFailureReason = makeTermsLabel(m_readFailureBox, "readFailureReason", 11, QFont::Normal, white(0.6));
    for (QLabel *label : {m_readFailureTitle, m_readFailureReason}) {
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
    }
    failure->addWidget(m_readFailureTitle);
    failure->addWidget(m_readFailureReason);
    failure->addSpacing(6);
    m_readRetry = makeSecondaryButton(m_readFailureBox, "readRetryButton");
    // The QPointer turns null when the state is deleted, so a task that starts after the view has
    // gone does nothing.
    connect(m_readRetry, &QPushButton::clicked, this, [state = QPointer<OnboardingState>(m_state)] {
        startTask([state]() -> QCoro::Task<void> {
            if (state)
                co_await state->retryRead();
        });
    });
    failure->addWidget(m_readRetry, 0, Qt::AlignHCenter);
    layout->addWidget(m_readFailureBox);
    layout->addStretch();
    return page;
}

QWidget *OnboardingTermsView::buildTermsStep()
{
    auto *page = new QWidget(m_steps);
    page->setObjectName(QStringLiteral("onboardingTermsStep"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 28);
    layout->setSpacing(0);

    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(24, 0, 24, 10);
    titleRow->setSpacing(7);
    titleRow->addStretch();
    m_termsSymbol = new QLabel(page);
    m_termsSymbol->setObjectName(QStringLiteral("termsSymbol"));
    titleRow->addWidget(m_termsSymbol);
    m_termsTitle = makeTermsLabel(page, "termsTitle", 15, QFont::DemiBold, Qt::white);
    titleRow->addWidget(m_termsTitle);
    titleRow->addStretch();
    layout->addLayout(titleRow);

    // The box is handed over through m_termsBox, which the row below reads, so the returned
    // pointer is not needed here.
    buildTermsBox(page);
    auto *boxRow = new QHBoxLayout;
    boxRow->setContentsMargins(24, 0, 24, 0);
    boxRow->addWidget(m_termsBox);
    layout->addLayout(boxRow);

    m_acceptRow = new AcceptRow(page);
    // clicked comes from the user, not from setChecked(), so refresh() can set the tick without
    // toggling the state again. The box has already flipped itself by now; refresh() then shows
    // what the state decided.
    connect(m_acceptRow, &QCheckBox::clicked, this, [this] {
        m_state->toggleAccepted();
        refresh();
    });
    auto *acceptLayout = new QHBoxLayout;
    acceptLayout->setContentsMargins(28, 16, 28, 0);
    acceptLayout->addWidget(m_acceptRow);
    layout->addLayout(acceptLayout);
    layout->addStretch();

    // Has to come before the connections at the end, since this call creates m_storeRetry and
    // m_runOnly.
    layout->addWidget(buildStoreFailureBox(page));

    m_finish = makePrimaryButton(page, "termsContinueButton");
    layout->addWidget(m_finish, 0, Qt::AlignHCenter);

    // Shared by Continue and the retry button, so a retry takes the same path as the first
    // attempt. As with the read retry, the task checks that the state still exists.
    auto finish = [state = QPointer<OnboardingState>(m_state)] {
        startTask([state]() -> QCoro::Task<void> {
            if (state)
                co_await state->finish();
        });
    };
    connect(m_finish, &QPushButton::clicked, this, finish);
    connect(m_storeRetry, &QPushButton::clicked, this, finish);
    connect(m_runOnly, &QPushButton::clicked, m_state, &OnboardingState::continueForThisRunOnly);
    return page;
}

// The terms text in a rounded box with a thin scroll bar of its own.
QTextEdit *OnboardingTermsView::buildTermsBox(QWidget *page)
{
    m_termsBox = new QTextEdit(page);
    m_termsBox->setObjectName(QStringLiteral("termsBox"));
    m_termsBox->setReadOnly(true);
    // Between 160 and 280 pixels the box can give up height, which makes room for the failure box
    // inside the fixed panel.
    m_termsBox->setMaximumHeight(280);
    m_termsBox->setMinimumHeight(160);
    m_termsBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_termsBox->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_termsBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_termsBox->setFont(Style::pixelFont(m_termsBox->font(), 12));
    m_termsBox->document()->setDocumentMargin(16);
    // The three placeholders are the background, the text and the scroll handle colours, in that
    // order. The arrow buttons get no height and the track no fill, so only the handle shows.
    m_termsBox->setStyleSheet(
        QStringLiteral("QTextEdit { background: %1; color: %2; border: none; border-radius: 12px; }"
                       "QScrollBar:vertical { background: transparent; width: 8px; margin: 6px 2px 6px 0; }"
                       "QScrollBar::handle:vertical { background: %3; border-radius: 3px; min-height: 24px; }"
                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                       "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
            .arg(rgba(white(0.04)), rgba(white(0.72)), rgba(white(0.3))));
    return m_termsBox;
}

// Said when the keyring did not take the answers: why, a retry and this run only.
QWidget *OnboardingTermsView::buildStoreFailureBox(QWidget *page)
{
    // Built once and then shown or hidden by refresh(), which also fills in the reason.
    m_storeFailureBox = new QWidget(page);
    m_storeFailureBox->setObjectName(QStringLiteral("storeFailureBox"));
    auto *failure = new QVBoxLayout(m_storeFailureBox);
    failure->setContentsMargins(28, 0, 28, 12);
    failure->setSpacing(4);
    m_storeFailureTitle =
        makeTermsLabel(m_storeFailureBox, "storeFailureTitle", 12, QFont::DemiBold, SystemColors::orange());
    m_storeFailureReason = makeTermsLabel(m_storeFailureBox, "storeFailureReason", 11, QFont::Normal, white(0.6));
    for (QLabel *label : {m_storeFailureTitle, m_storeFailureReason}) {
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
    }
    failure->addWidget(m_storeFailureTitle);
    failure->addWidget(m_storeFailureReason);
    failure->addSpacing(8);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch();
    m_storeRetry = makePrimaryButton(m_storeFailureBox, "storeRetryButton");
    // Narrower than the usual 220 because it shares a row: of the 464 pixels between the margins,
    // 180 and the gap of 10 leave 274 for the other button.
    m_storeRetry->setFixedWidth(180);
    m_runOnly = makeSecondaryButton(m_storeFailureBox, "runOnlyButton");
    buttons->addWidget(m_storeRetry);
    buttons->addWidget(m_runOnly);
    buttons->addStretch();
    failure->addLayout(buttons);
    return m_storeFailureBox;
}

// Sets the texts that depend on the language alone. Those that also depend on the state, such as
// the terms, the failure reasons and the text of the finish button, are left to refresh().
void OnboardingTermsView::retranslate()
{
    const AppLanguage lang = language();
    using K = UIStr::LabelKey;
    m_back->setText(OnboardingState::backText(lang));
    m_title->setText(UIStr::label(K::usageTypeTitle, lang));
    m_subtitle->setText(UIStr::label(K::usageTypeSubtitle, lang));
    m_personalCard->setTexts(UIStr::label(K::personalUseBtn, lang), UIStr::label(K::personalUseDesc, lang));
    m_professionalCard->setTexts(UIStr::label(K::professionalUseBtn, lang), UIStr::label(K::professionalUseDesc, lang));
    m_typeContinue->setText(UIStr::label(K::continueBtn, lang));
    m_acceptRow->setText(UIStr::label(K::iReadAndAccept, lang));
    m_readFailureTitle->setText(OnboardingState::readFailedTitle(lang));
    m_readRetry->setText(OnboardingState::retryText(lang));
    m_storeFailureTitle->setText(OnboardingState::storeFailedTitle(lang));
    m_storeRetry->setText(OnboardingState::retryText(lang));
    m_runOnly->setText(OnboardingState::runOnlyText(lang));
    // An empty key never equals a real one, which contains a slash, so the coming refresh() loads
    // the terms again and starts them at the top.
    m_shownTermsKey.clear();
    refresh();
}

// Brings the whole panel in line with the state. It only reads the state and may run at any time
// after construction.
void OnboardingTermsView::refresh()
{
    const AppLanguage lang = language();
    const OnboardingState &state = *m_state;
    const bool terms = state.step() == Step::showTerms;
    m_steps->setCurrentIndex(terms ? 1 : 0);
    // Exactly one of the back button and its spacer is visible, so the left side of the header
    // stays occupied.
    m_back->setVisible(terms);
    m_backSpacer->setVisible(!terms);
    // Going back is blocked while the answers are being stored.
    m_back->setEnabled(!state.isStoring());
    m_dots->setCurrent(terms ? 1 : 0);

    // Both ticks come from the same value, so two cards can never be selected together.
    // setChecked() emits toggled but not clicked, so the cards redraw without calling selectType()
    // again.
    m_personalCard->setChecked(state.selectedType() == UsageType::personal);
    m_professionalCard->setChecked(state.selectedType() == UsageType::professional);

    const std::optional<ConsentManager::KeychainFailure> readFailure = state.readFailure();
    m_readFailureBox->setVisible(readFailure.has_value());
    if (readFailure)
        m_readFailureReason->setText(OnboardingState::failureReason(lang, *readFailure));

    const bool professional = state.selectedType() == UsageType::professional;
    m_termsSymbol->setPixmap(
        symbolPixmap(professional ? Symbol::briefcase : Symbol::person, 15, white(0.55), devicePixelRatioF()));
    m_termsTitle->setText(UIStr::label(
        professional ? UIStr::LabelKey::termsProfessionalTitle : UIStr::LabelKey::termsPersonalTitle, lang));
    // The text is set only when it changes, so a refresh never scrolls the box back to the top.
    const QString termsKey = QStringLiteral("%1/%2").arg(lang.code(), toRaw(state.selectedType()));
    // The key joins the language code and the usage type, so a change of either loads new text,
    // while ticking the accept row leaves the key and the reading position alone.
    if (termsKey != m_shownTermsKey) {
        m_shownTermsKey = termsKey;
        m_termsBox->setPlainText(professional ? UIStr::termsTextProfessional(lang) : UIStr::termsTextPersonal(lang));
        // Done after setPlainText(), which replaces the content the format applies to. Merging
        // changes only the line spacing, adding 4 pixels between lines in every paragraph.
        QTextCursor cursor(m_termsBox->document());
        cursor.select(QTextCursor::Document);
        QTextBlockFormat spacing;
        spacing.setLineHeight(4, QTextBlockFormat::LineDistanceHeight);
        cursor.mergeBlockFormat(spacing);
        m_termsBox->verticalScrollBar()->setValue(0);
    }

    m_acceptRow->setChecked(state.accepted());
    m_acceptRow->setEnabled(!state.isStoring());
    const std::optional<ConsentManager::KeychainFailure> storeFailure = state.storeFailure();
    m_storeFailureBox->setVisible(storeFailure.has_value());
    // Continue gives way to the retry button of the failure box, so the two are not shown
    // together.
    m_finish->setVisible(!storeFailure.has_value());
    if (storeFailure)
        m_storeFailureReason->setText(OnboardingState::failureReason(lang, *storeFailure));
    // The finish, retry and run-only buttons share the one condition from the state, so none of
    // them can be used while another is refused.
    m_finish->setEnabled(state.canFinish());
    m_finish->setText(state.isStoring() ? OnboardingState::storingText(lang)
                                        : UIStr::label(UIStr::LabelKey::continueBtn, lang));
    m_storeRetry->setEnabled(state.canFinish());
    m_runOnly->setEnabled(state.canFinish());
}

// Fills the area around the fixed panel when the window is larger than it; the panel paints over
// the middle as a child.
void OnboardingTermsView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), appWindowBackground());
}

}  // namespace pvx

#include "moc_OnboardingTermsView.cpp"
