/*
 * Builds the settings dialog once and afterwards rewrites just the texts and states that can
 * change. The constructor runs the build functions, which create the cards and keep the widgets to
 * be updated in members; followChanges then connects the signals, and the refresh functions fill
 * in the first values. The appearance segments and the lock switch write to the user defaults, and
 * the change signal, matched by its key, calls the refresh function that reads the value back. The
 * refresh functions use the stored widgets without a null check, so they may run only after the
 * build functions.
 */
#include "settings/ui/SettingsSheetView.h"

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
#include "settings/ui/SettingsSheetParts.h"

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

namespace pvx {
using namespace settingsparts;
using Key = UIStr::LabelKey;

namespace {

// A container of the three appearance segments: white at 0.06 in a rounded rectangle, padded 3.
class SegmentRow : public QWidget
{
public:
    explicit SegmentRow(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("appearanceSegments"));
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(3, 3, 3, 3);
        // No gap between the segments: their expanding size policy divides the row's width among
        // them, and the 3 pixel margin alone separates the highlight from the container's edge.
        layout->setSpacing(0);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(white(0.06));
        painter.drawRoundedRect(QRectF(rect()), 10, 10);
    }
};

// One appearance segment: symbol and label over a highlight that fades in when it is selected. It is
// checked while selected; a click does not change that by itself (the stored setting decides), so
// a stored text that is none of the three values leaves every segment unchecked.
class SegmentButton : public QAbstractButton
{
public:
    // The text serves as the painted label and as the accessible name. The button owns the fade
    // animation, whose value changes are written into m_highlight, so paintEvent needs to know
    // nothing of the animation.
    SegmentButton(const QString &symbol, const QString &text, QWidget *parent)
        : QAbstractButton(parent), m_symbol(symbol)
    {
        setText(text);
        setAccessibleName(text);
        setCheckable(true);
        setFont(pixelFont(12, QFont::DemiBold));
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        m_fade = new QVariantAnimation(this);
        m_fade->setEasingCurve(QEasingCurve::InOutQuad);
        connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
            m_highlight = value.toDouble();
            update();
        });
    }

    // Moves the button to the given state and fades the highlight towards it. An unchanged state
    // returns at once, so refreshing the row again neither restarts nor disturbs a fade that is
    // under way.
    void setSelected(bool selected)
    {
        if (isChecked() == selected)
            return;
        setChecked(selected);
        const double target = selected ? 1.0 : 0.0;
        m_fade->stop();
        const int duration = Animations::duration(200);
        // Without a duration there is nothing to animate: the highlight jumps to its end value,
        // and the repaint has to be asked for here because no valueChanged will do it.
        if (duration <= 0) {
            m_highlight = target;
            update();
            return;
        }
        m_fade->setDuration(duration);
        // The fade starts from the strength reached so far, not from 0 or 1. A button deselected
        // when its highlight is at 0.5 fades from 0.5 to 0, without a jump to full strength first.
        m_fade->setStartValue(m_highlight);
        m_fade->setEndValue(target);
        m_fade->start();
    }

    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        // Symbol, gap and text, plus 8 pixels on each side: a text 40 pixels wide gives 13 + 5 +
        // 40 + 16 = 74. The same value is the minimum size, so a layout does not squeeze the
        // label.
        return {iconSide + gap + metrics.horizontalAdvance(text()) + 16, metrics.height() + 16};
    }

    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    // QAbstractButton calls this on a click, before it emits clicked, and by default it would
    // toggle the check. setSelected would then find the button already in the wanted state, return
    // early and leave the highlight as it was.
    void nextCheckState() override {}

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (m_highlight > 0) {
            painter.setPen(Qt::NoPen);
            // The highlight's opacity follows the fade: half way, at 0.5, the white is drawn at
            // 0.09.
            painter.setBrush(white(0.18 * m_highlight));
            painter.drawRoundedRect(QRectF(rect()), 8, 8);
        }
        // The text and symbol colour depends on the checked state, not on m_highlight, so it
        // changes at once while the background is still fading.
        const QColor colour = isChecked() ? white(1) : white(0.45);
        const QFontMetrics metrics(font());
        const int textWidth = metrics.horizontalAdvance(text());
        // Centres symbol, gap and text as one block. In a button 140 pixels wide with a text of 62
        // the block takes 80, so the symbol starts at 30 and the text at 48.
        const int left = (width() - (iconSide + gap + textWidth)) / 2;
        const QPixmap symbol = tintedSymbol(m_symbol, colour, iconSide);
        // A symbol that could not be produced is left out, but its room stays, so the text stands
        // at the same place either way.
        if (!symbol.isNull())
            painter.drawPixmap(QPoint(left, (height() - iconSide) / 2), symbol);
        painter.setPen(colour);
        painter.setFont(font());
        // The rectangle is one pixel wider than the measured text, which leaves some slack at the
        // right edge where drawText would clip.
        painter.drawText(QRect(left + iconSide + gap, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft,
                         text());
    }

private:
    static constexpr int iconSide = 13;
    static constexpr int gap = 5;

    QString m_symbol;
    double m_highlight = 0;
    QVariantAnimation *m_fade = nullptr;
};

// One row of the table below. The symbol is a plain character pointer rather than a QString so
// that the table can be constexpr; buildAppearanceCard converts it as Latin-1, so the names must
// stay within that set.
struct Segment
{
    AppearanceMode mode;
    const char *symbol;
    Key label;
};

// The order here is the order on screen and also the link between the two lists: refreshAppearance
// compares button i with entry i. Reordering the entries is fine as long as the buttons are still
// created by walking this table.
constexpr Segment segments[] = {
    {AppearanceMode::dark, "moon.fill", Key::settingsAppearanceDark},
    {AppearanceMode::automatic, "circle.lefthalf.filled", Key::settingsAppearanceAutomatic},
    {AppearanceMode::light, "sun.max.fill", Key::settingsAppearanceLight},
};
}  // namespace

// The model, the prompt manager, the defaults, the updater and the lock manager are kept as
// references, so they must outlive the sheet. The presenting flag is taken by value and moved into
// its member.
SettingsSheetView::SettingsSheetView(ReaderModel &model, PromptManager &prompts, UserDefaults &defaults,
                                     LegalDatabaseUpdater &updater, BiometricLockManager &lock,
                                     Binding<bool> isPresented, QWidget *parent)
    : QDialog(parent), m_model(model), m_prompts(prompts), m_defaults(defaults), m_updater(updater), m_lock(lock),
      m_isPresented(std::move(isPresented))
{
    setObjectName(QStringLiteral("settingsSheet"));
    SheetPresentation::apply(this);
    setWindowTitle(UIStr::label(Key::settingsSheetTitle, m_model.uiLanguage()));
    // The sheet keeps its dark look whatever appearance the user chooses.
    setPalette(DarkPalette::palette());
    // This minimum is also the lower bound of the opening height computed below.
    setMinimumSize(minimumSheetWidth, minimumSheetHeight);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *topBarRow = new QHBoxLayout();
    topBarRow->setContentsMargins(16, 20, 16, 0);
    topBarRow->addWidget(new Fill(white(0.15), 3, 2, this));
    layout->addLayout(topBarRow);
    QWidget *header = buildHeader();
    layout->addWidget(header);
    auto *separatorRow = new QHBoxLayout();
    separatorRow->setContentsMargins(16, 0, 16, 0);
    separatorRow->addWidget(new Fill(white(0.1), 1, 0, this));
    layout->addLayout(separatorRow);

    QScrollArea *scroll = buildScrollPage();
    // The page belongs to the scroll area by now; it is fetched back because its size hint, not
    // that of the scroll area, tells how high the cards want to be.
    QWidget *page = scroll->widget();
    // The stretch of 1 gives the spare height to the scroll area, so the bar, the header and the
    // separator keep their heights when the sheet is resized.
    layout->addWidget(scroll, 1);

    // Opens at its ideal width and as high as its content, within the screen.
    const int natural = 20 + 3 + header->sizeHint().height() + 1 + page->sizeHint().height();
    // The sheet is not on screen yet, so the parent's screen is used, or the primary one without a
    // parent. If there is no screen either, the natural height counts as available.
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const int available = screen ? screen->availableGeometry().height() - 40 : natural;
    // The minimum wins over the screen. A natural height of 900 with 1040 available opens at 900,
    // with 760 available at 760, and with 500 available at 560; what does not fit is reached by
    // scrolling.
    resize(idealSheetWidth, std::max(minimumSheetHeight, std::min(natural, available)));

    followChanges();

    // The build functions leave the changing labels empty, so this first pass is what gives them
    // their texts. refreshAboutTexts writes the origin line from the remembered source, and
    // refreshLegalDatabase then reads the meta file and writes that line again.
    refreshAppearance();
    refreshSecurity();
    refreshAboutTexts();
    refreshLegalDatabase();
    refreshActivity();
}

// Changes the flag and nothing else: the dialog is not closed from here, that is left to whoever
// reacts to the binding.
void SettingsSheetView::dismiss()
{
    m_isPresented.set(false);
}

void SettingsSheetView::paintEvent(QPaintEvent *)
{
    // Black at 0.85 over the application's window background.
    QPainter painter(this);
    // Both fills are needed, as the second is translucent. A background channel of 200 ends up at
    // 200 × 0.15 = 30, so the sheet keeps a trace of the window colour.
    painter.fillRect(rect(), appWindowBackground());
    painter.fillRect(rect(), QColor::fromRgbF(0, 0, 0, 0.85f));
}

// The cards in a scroll area whose page lets the sheet's background through.
QScrollArea *SettingsSheetView::buildScrollPage()
{
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("settingsScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The page follows the width of the viewport, which lets the cards stretch with the sheet;
    // with the horizontal bar switched off, scrolling is vertical.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto *page = new QWidget(scroll);
    page->setObjectName(QStringLiteral("settingsPage"));
    auto *cards = new QVBoxLayout(page);
    cards->setContentsMargins(16, 14, 16, 14);
    cards->setSpacing(12);
    cards->addWidget(buildAppearanceCard());
    cards->addWidget(buildSecurityCard());
    // Stands between the security and the About card, next to the settings it reports on. While
    // hidden it takes no room in the layout. Its text can be selected with the mouse, so that a
    // reason can be copied.
    m_writeError =
        textLabel({}, pixelFont(12, QFont::Medium), SystemColors::red(), page, QStringLiteral("settingsWriteError"));
    m_writeError->setWordWrap(true);
    m_writeError->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_writeError->hide();
    cards->addWidget(m_writeError);
    cards->addWidget(buildAboutCard());
    cards->addWidget(buildActivityCard());
    cards->addWidget(buildPromptsCard());
    // Takes up the spare height under the last card, so a tall sheet does not pull the cards
    // apart.
    cards->addStretch(1);
    // setWidget switches the page's autoFillBackground on, so the call that switches it off has to
    // come after this one.
    scroll->setWidget(page);
    // The scroll area fills its page by default; the sheet's own background shows through instead.
    page->setAutoFillBackground(false);
    return scroll;
}

void SettingsSheetView::followChanges()
{
    // Every published change updates the rows in place.
    connect(&m_model, &ReaderModel::uiLanguageChanged, this, [this] {
        // These three functions ask the model for its language when they run, so they need no
        // argument. The write error is among them because its sentence is built anew from the
        // stored reason.
        refreshAboutTexts();
        refreshSecurity();
        refreshWriteError();
    });
    // The loop deduces one pointer type for the three signals, so a signal with other parameters
    // cannot join this list and needs its own connect.
    for (auto changed :
         {&ReaderModel::isTranscribingChanged, &ReaderModel::isTranslatingChanged, &ReaderModel::stageChanged})
        connect(&m_model, changed, this, &SettingsSheetView::refreshActivity);
    // One signal serves the whole store, so the key decides which part is read again; other keys
    // are ignored. The stored language key affects the prompt panel alone, while the labels follow
    // the model's language signal above.
    connect(&m_defaults, &UserDefaults::changed, this, [this](const QString &key) {
        if (key == Settings::appearanceMode.key)
            refreshAppearance();
        else if (key == Settings::biometricEnabled.key)
            refreshSecurity();
        else if (key == Settings::uiLanguage.key)
            refreshPromptLanguage();
    });
    // Availability can change while the sheet is open; refreshSecurity then enables or disables
    // the switch.
    connect(&m_lock, &BiometricLockManager::canUseBiometricsChanged, this, &SettingsSheetView::refreshSecurity);
    // A change of this sheet's settings that the file did not take is told under its cards; the
    // value stays in use and goes into the file with the next write that succeeds.
    connect(&m_defaults, &UserDefaults::writeFailed, this, [this](const QString &key, const QString &reason) {
        // Failures of other keys are not this sheet's concern and leave the line alone. The bare
        // reason is stored, not the finished sentence, so that it can be worded again in another
        // language.
        if (key == Settings::appearanceMode.key || key == Settings::biometricEnabled.key) {
            m_failedWrite = reason;
            refreshWriteError();
        }
    });
    connect(&m_defaults, &UserDefaults::writeErrorChanged, this, [this] {
        // The signal also comes when an error appears, so the error must be empty before the
        // reason is dropped. The second condition skips the work when no failure is being shown.
        if (m_defaults.writeError().isEmpty() && !m_failedWrite.isEmpty()) {
            m_failedWrite.clear();
            refreshWriteError();
        }
    });
    // Version and source are announced separately. If both change, the meta file is simply read
    // twice, with the same result.
    connect(&m_updater, &LegalDatabaseUpdater::localVersionChanged, this, &SettingsSheetView::refreshLegalDatabase);
    connect(&m_updater, &LegalDatabaseUpdater::localSourceChanged, this, &SettingsSheetView::refreshLegalDatabase);
    // Closed by Escape or the window manager: the flag follows, so the sheet can be opened again.
    connect(this, &QDialog::finished, this, [this] { m_isPresented.set(false); });
}

// Creates the title, a stretch and the close button. The constructor uses the returned widget's
// size hint for the opening height, so the texts are already set here.
QWidget *SettingsSheetView::buildHeader()
{
    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("settingsHeader"));
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(20, 12, 20, 10);
    row->addWidget(textLabel(UIStr::label(Key::settingsSheetTitle, m_model.uiLanguage()),
                             pixelFont(13, QFont::Bold, true), white(0.9), header, QStringLiteral("settingsTitle")));
    row->addStretch(1);
    auto *close = new QToolButton(header);
    close->setObjectName(QStringLiteral("settingsCloseButton"));
    close->setAutoRaise(true);
    close->setCursor(Qt::PointingHandCursor);
    close->setIcon(QIcon(tintedSymbol(QStringLiteral("xmark.circle.fill"), white(0.28), 20)));
    close->setIconSize(QSize(20, 20));
    // The button shows an icon without text, so this name is what a screen reader has to go by.
    close->setAccessibleName(UIStr::label(UIStr::LabelKey::doneBtn, m_model.uiLanguage()));
    Style::setTextButton(close, {}, QStringLiteral("0px"));
    connect(close, &QToolButton::clicked, this, &SettingsSheetView::dismiss);
    row->addWidget(close);
    return header;
}

// Creates the segments from the table and collects them in m_segments in the same order. None is
// selected here; the constructor's call of refreshAppearance does that.
QWidget *SettingsSheetView::buildAppearanceCard()
{
    auto *card = new SheetCard(QStringLiteral("appearanceCard"), 10, this);
    const AppLanguage language = m_model.uiLanguage();
    card->content()->addWidget(
        cardTitle(UIStr::label(Key::settingsAppearanceTitle, language), card, QStringLiteral("appearanceTitle")));
    auto *row = new SegmentRow(card);
    for (const Segment &segment : segments) {
        auto *button =
            new SegmentButton(QString::fromLatin1(segment.symbol), UIStr::label(segment.label, language), row);
        button->setObjectName(QStringLiteral("appearanceSegment_") + toRaw(segment.mode));
        // The lambda runs long after the loop has ended, so it takes a copy of the mode rather
        // than the loop's reference.
        const AppearanceMode mode = segment.mode;
        connect(button, &QAbstractButton::clicked, this, [this, mode] { chooseAppearance(mode); });
        row->layout()->addWidget(button);
        m_segments.append(button);
    }
    card->content()->addWidget(row);
    return card;
}

// Lays out the title, the label and the switch without their texts and state. refreshSecurity
// supplies these, both at the start and after a change, so they are set in one place.
QWidget *SettingsSheetView::buildSecurityCard()
{
    auto *card = new SheetCard(QStringLiteral("securityCard"), 10, this);
    m_securityTitle = cardTitle({}, card, QStringLiteral("securityTitle"));
    card->content()->addWidget(m_securityTitle);
    auto *row = new QHBoxLayout();
    row->setSpacing(10);
    m_lockLabel = textLabel({}, pixelFont(13, QFont::Normal), white(0.7), card, QStringLiteral("biometricLockLabel"));
    row->addWidget(m_lockLabel);
    row->addStretch(1);
    m_lockSwitch = new ToggleSwitch(SystemColors::green(), card);
    m_lockSwitch->setObjectName(QStringLiteral("biometricLockSwitch"));
    // The switch writes straight to the store. The change signal then leads to refreshSecurity,
    // which puts the stored value back into the switch.
    connect(m_lockSwitch, &ToggleSwitch::toggled, this,
            [this](bool on) { Settings::setValue(m_defaults, Settings::biometricEnabled, on); });
    row->addWidget(m_lockSwitch);
    card->content()->addLayout(row);
    return card;
}

QWidget *SettingsSheetView::buildAboutCard()
{
    // The card's own spacing is 0 because the gaps differ: 12 under the title, 14 under the
    // identity, 10 around the separators. The helpers append to the same layout, so the order of
    // the calls is the order of the rows.
    auto *card = new SheetCard(QStringLiteral("aboutCard"), 0, this);
    QVBoxLayout *content = card->content();
    m_aboutTitle = cardTitle({}, card, QStringLiteral("aboutTitle"));
    content->addWidget(m_aboutTitle);
    content->addSpacing(12);

    content->addLayout(buildAboutIdentity(card));
    content->addSpacing(14);
    content->addWidget(new Fill(white(0.08), 1, 0, card));
    content->addSpacing(10);

    addAboutVersions(content, card);

    content->addSpacing(10);
    content->addWidget(new Fill(white(0.08), 1, 0, card));
    content->addSpacing(10);

    addAboutMaker(content, card);

    content->addSpacing(10);
    m_copyright = textLabel({}, pixelFont(10, QFont::Normal), white(0.2), card, QStringLiteral("copyrightNotice"));
    m_copyright->setWordWrap(true);
    content->addWidget(m_copyright);
    return card;
}

// The application's icon and name.
QHBoxLayout *SettingsSheetView::buildAboutIdentity(QWidget *card)
{
    // The layout is created without a parent; the caller's addLayout takes it over. The widgets in
    // it get the card as their parent from the start.
    auto *identity = new QHBoxLayout();
    identity->setSpacing(12);
    auto *icon = new QLabel(card);
    icon->setObjectName(QStringLiteral("aboutAppIcon"));
    icon->setFixedSize(52, 52);
    QPixmap image = QApplication::windowIcon().pixmap(QSize(52, 52));
    if (image.isNull()) {
        // Without an application icon: the plain filled app tile.
        image = QPixmap(QSize(52, 52));
        // A new pixmap has undefined contents, so it must be filled before it is used.
        image.fill(white(0.85));
    }
    icon->setPixmap(roundedIcon(image, 52, 12));
    auto *shadow = new QGraphicsDropShadowEffect(icon);
    shadow->setColor(QColor::fromRgbF(0, 0, 0, 0.45f));
    shadow->setBlurRadius(12);
    shadow->setOffset(0, 3);
    // The label takes ownership of the effect. A widget holds one graphics effect at a time, so
    // setting another here would delete the shadow.
    icon->setGraphicsEffect(shadow);
    identity->addWidget(icon);
    identity->addWidget(textLabel(QStringLiteral("Parlavox"), pixelFont(17, QFont::Bold), white(1), card,
                                  QStringLiteral("aboutProductName")));
    identity->addStretch(1);
    return identity;
}

// The application's version and the legal database's version and origin.
void SettingsSheetView::addAboutVersions(QVBoxLayout *content, QWidget *card)
{
    // Badges are created empty: refreshAboutTexts writes the application's version into this one,
    // and refreshLegalDatabase fills the other. The labels returned by aboutRow are kept so that
    // their language can change later.
    m_versionBadge = new QLabel(card);
    m_versionBadge->setObjectName(QStringLiteral("appVersionBadge"));
    styleBadge(m_versionBadge, appBadgeColour());
    m_versionLabel = aboutRow(content, m_versionBadge, QStringLiteral("versionLabel"), card);

    // aboutRow takes a single value widget, so the badge and the origin text are wrapped in one
    // container. Its zero margins keep this row level with the others.
    auto *legalDatabase = new QWidget(card);
    auto *legalRow = new QHBoxLayout(legalDatabase);
    legalRow->setContentsMargins(0, 0, 0, 0);
    legalRow->setSpacing(6);
    m_legalDatabaseBadge = new QLabel(legalDatabase);
    m_legalDatabaseBadge->setObjectName(QStringLiteral("legalDatabaseBadge"));
    styleBadge(m_legalDatabaseBadge, legalDatabaseBadgeColour());
    legalRow->addWidget(m_legalDatabaseBadge);
    m_originLabel =
        textLabel({}, pixelFont(10, QFont::Normal), white(0.25), legalDatabase, QStringLiteral("legalDatabaseOrigin"));
    legalRow->addWidget(m_originLabel);
    m_legalDatabaseLabel = aboutRow(content, legalDatabase, QStringLiteral("legalDatabaseLabel"), card);
}

// The developer, the website, the contact address and the privacy policy.
void SettingsSheetView::addAboutMaker(QVBoxLayout *content, QWidget *card)
{
    // A local copy that is gone when the function returns. The click handlers below therefore
    // capture their own copy of the address they open.
    const MakerInfo maker = MakerInfo::standard();
    m_developerLabel = aboutRow(
        content,
        textLabel(maker.developer, pixelFont(13, QFont::Normal), white(0.7), card, QStringLiteral("developerName")),
        QStringLiteral("developerLabel"), card);

    QPushButton *website = linkButton(QStringLiteral("websiteLink"), card);
    website->setText(maker.websiteDisplay);
    connect(website, &QPushButton::clicked, this, [url = maker.website] { Links::instance().open(url); });
    m_websiteLabel = aboutRow(content, website, QStringLiteral("websiteLabel"), card);

    QPushButton *contact = linkButton(QStringLiteral("contactLink"), card);
    contact->setText(maker.contactEmail);
    connect(contact, &QPushButton::clicked, this, [url = maker.contactURL()] { Links::instance().open(url); });
    m_contactLabel = aboutRow(content, contact, QStringLiteral("contactLabel"), card);

    // The theme has no plain north-east arrow; the font's arrow stands in for the symbol.
    QPushButton *privacy = linkButton(QStringLiteral("privacyLink"), card);
    // The visible text is just an arrow, so refreshAboutTexts gives this button an accessible
    // name. It looks the button up by the name privacyLink; renaming it in one place alone would
    // silently leave the accessible name unset.
    privacy->setText(QStringLiteral("\u2197"));
    privacy->setFont(pixelFont(13, QFont::DemiBold));
    connect(privacy, &QPushButton::clicked, this, [url = maker.privacyPolicy] { Links::instance().open(url); });
    m_privacyLabel = aboutRow(content, privacy, QStringLiteral("privacyLabel"), card);
}

QWidget *SettingsSheetView::buildActivityCard()
{
    auto *card = new SheetCard(QStringLiteral("activityCard"), 10, this);
    const AppLanguage language = m_model.uiLanguage();
    card->content()->addWidget(
        cardTitle(UIStr::label(Key::settingsActivityTitle, language), card, QStringLiteral("activityTitle")));

    // The card holds an active and an idle row, and refreshActivity shows exactly one of them.
    // Both are built in full here, so a change of activity creates no widgets.
    m_activeRow = new QWidget(card);
    m_activeRow->setObjectName(QStringLiteral("activityActiveRow"));
    auto *active = new QHBoxLayout(m_activeRow);
    active->setContentsMargins(0, 0, 0, 0);
    active->setSpacing(10);
    active->addWidget(dot(SystemColors::orange(), m_activeRow), 0, Qt::AlignVCenter);
    m_activityText =
        textLabel({}, pixelFont(13, QFont::Normal), white(0.75), m_activeRow, QStringLiteral("activityText"));
    active->addWidget(m_activityText);
    active->addStretch(1);
    m_stopButton = new QPushButton(UIStr::label(Key::settingsStopActivityBtn, language), m_activeRow);
    m_stopButton->setObjectName(QStringLiteral("activityStopButton"));
    m_stopButton->setCursor(Qt::PointingHandCursor);
    m_stopButton->setFont(pixelFont(13, QFont::DemiBold));
    // The symbol keeps 6 pixels of room before the text inside its own image.
    const QPixmap stopSymbol = tintedSymbol(QStringLiteral("stop.circle.fill"), white(1), 13);
    // The image is 13 pixels of symbol and 6 of empty room, 19 by 13 in logical pixels. At a
    // device pixel ratio of 2 that makes 38 by 26 real pixels, and setting the ratio on the image
    // brings it back to 19 by 13.
    QPixmap stopIcon(QSize(19, 13) * stopSymbol.devicePixelRatio());
    stopIcon.setDevicePixelRatio(stopSymbol.devicePixelRatio());
    stopIcon.fill(Qt::transparent);
    // The block ends the painter's life before the pixmap is handed to the icon. Without a symbol
    // the image stays fully transparent, and the button shows its text alone.
    if (!stopSymbol.isNull()) {
        QPainter painter(&stopIcon);
        painter.drawPixmap(0, 0, stopSymbol);
    }
    m_stopButton->setIcon(QIcon(stopIcon));
    m_stopButton->setIconSize(QSize(19, 13));
    Style::setFilledButton(m_stopButton, Qt::white, withAlpha(SystemColors::red(), 0.75), 9,
                           QStringLiteral("7px 12px"));
    // Goes straight to the model. The row is not changed here; it switches to idle when the
    // model's signals report that the work has ended.
    connect(m_stopButton, &QPushButton::clicked, &m_model, &ReaderModel::stopAll);
    active->addWidget(m_stopButton);
    card->content()->addWidget(m_activeRow);

    m_idleRow = new QWidget(card);
    m_idleRow->setObjectName(QStringLiteral("activityIdleRow"));
    auto *idle = new QHBoxLayout(m_idleRow);
    idle->setContentsMargins(0, 0, 0, 0);
    idle->setSpacing(10);
    idle->addWidget(dot(withAlpha(SystemColors::green(), 0.7), m_idleRow), 0, Qt::AlignVCenter);
    idle->addWidget(textLabel(UIStr::label(Key::settingsNoActiveActivity, language), pixelFont(13, QFont::Normal),
                              white(0.45), m_idleRow, QStringLiteral("activityIdleText")));
    idle->addStretch(1);
    card->content()->addWidget(m_idleRow);
    return card;
}

QWidget *SettingsSheetView::buildPromptsCard()
{
    auto *card = new SheetCard(QStringLiteral("promptsCard"), 10, this);
    card->content()->addWidget(
        cardTitle(UIStr::label(Key::settingsPromptsTitle, m_model.uiLanguage()), card, QStringLiteral("promptsTitle")));
    // The panel starts in the stored language, the same source refreshPromptLanguage uses later,
    // and not in the model's language like the title above it.
    m_promptPanel = new PromptVersionPanel(m_prompts, storedLanguage(), card);
    card->content()->addWidget(m_promptPanel);
    return card;
}

void SettingsSheetView::chooseAppearance(AppearanceMode mode)
{
    // The raw text of the mode is stored. If the change signal has already refreshed the row, the
    // call below finds the states matching and does nothing.
    Settings::setValue(m_defaults, Settings::appearanceMode, toRaw(mode));
    // Another store than the one the change signal came from still shows the choice.
    refreshAppearance();
}

void SettingsSheetView::refreshAppearance()
{
    // Empty when the stored text names no known mode. The comparison is then false for the three
    // segments, and none is highlighted.
    const std::optional<AppearanceMode> selected = SettingsValues::selectedAppearance(m_defaults);
    for (qsizetype i = 0; i < m_segments.size(); ++i)
        static_cast<SegmentButton *>(m_segments.at(i))->setSelected(selected && *selected == segments[i].mode);
}

void SettingsSheetView::refreshSecurity()
{
    const AppLanguage language = m_model.uiLanguage();
    m_securityTitle->setText(UIStr::label(UIStr::LabelKey::securitySectionLabel, language).toUpper());
    const QString label = UIStr::label(UIStr::LabelKey::biometricSettingLabel, language);
    m_lockLabel->setText(label);
    m_lockSwitch->setAccessibleName(label);
    // Setting the switch must not count as a user's action: a toggled signal from here would write
    // back the setting that has just been read.
    m_lockSwitch->setCheckedSilently(Settings::value(m_defaults, Settings::biometricEnabled));
    // A switch that cannot be used still shows the stored value; it just cannot be moved.
    m_lockSwitch->setEnabled(m_lock.canUseBiometrics());
}

void SettingsSheetView::refreshAboutTexts()
{
    const AboutTexts texts = AboutTexts::forLanguage(m_model.uiLanguage());
    m_aboutTitle->setText(texts.title);
    m_versionLabel->setText(texts.versionLabel);
    m_versionBadge->setText(QStringLiteral("v") + SettingsValues::applicationVersionText());
    m_legalDatabaseLabel->setText(texts.legalDatabaseLabel);
    // Uses the source remembered by the last refreshLegalDatabase, so a change of language does
    // not read the meta file again.
    m_originLabel->setText(texts.originText(m_legalDatabaseSource));
    m_developerLabel->setText(texts.developerLabel);
    m_websiteLabel->setText(texts.websiteLabel);
    m_contactLabel->setText(texts.contactLabel);
    m_privacyLabel->setText(texts.privacyLabel);
    if (auto *privacy = findChild<QPushButton *>(QStringLiteral("privacyLink")))
        privacy->setAccessibleName(texts.privacyLabel);
    m_copyright->setText(texts.copyright(MakerInfo::standard()));
}

void SettingsSheetView::refreshLegalDatabase()
{
    const LegalDBLocalMeta meta = SettingsValues::legalDatabaseMeta();
    // Kept for refreshAboutTexts, which has to word the origin again when the language changes.
    m_legalDatabaseSource = meta.source;
    m_legalDatabaseBadge->setText(QStringLiteral("v") + meta.version);
    m_originLabel->setText(AboutTexts::forLanguage(m_model.uiLanguage()).originText(meta.source));
}

void SettingsSheetView::refreshActivity()
{
    // Text and state come from one snapshot, so the row that is shown and the words in it belong
    // together.
    const CurrentActivity activity = CurrentActivity::of(m_model);
    m_activityText->setText(activity.text);
    m_activeRow->setVisible(activity.active);
    m_idleRow->setVisible(!activity.active);
}

void SettingsSheetView::refreshWriteError()
{
    // The stored reason doubles as the flag: while it is empty the line is cleared and hidden,
    // otherwise the sentence is built in the model's current language.
    m_writeError->setText(
        m_failedWrite.isEmpty() ? QString() : SettingsValues::writeFailedText(m_failedWrite, m_model.uiLanguage()));
    m_writeError->setVisible(!m_failedWrite.isEmpty());
}

void SettingsSheetView::refreshPromptLanguage()
{
    m_promptPanel->setLanguage(storedLanguage());
}

AppLanguage SettingsSheetView::storedLanguage() const
{
    // Reads the setting itself, because refreshPromptLanguage runs on the change of this very key
    // and must not depend on whether the model has followed yet.
    return AppLanguage::fromCodeOrHungarian(Settings::value(m_defaults, Settings::uiLanguage));
}

}  // namespace pvx

#include "moc_SettingsSheetView.cpp"
